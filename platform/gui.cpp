/*
 * An immediate-mode GUI: each control call records an element in a list and answers the touches of
 * the frame in the same call. BeginFrame() must come first; it empties the list and turns the
 * touches into fingers measured from the top-left corner. Between frames only a little survives,
 * mainly which finger holds which control and which text field has focus. Both go by ids that
 * start over each frame, so a control keeps its press or focus only while the same controls are
 * called before it. The layout calls work out a rectangle from a stack of groups and then use the
 * plain controls.
 */
#include "platform/gui.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/font.h"
#include "platform/log.h"

namespace rc {
namespace {

// Text width without a font atlas: DejaVu Sans averages a little over half
// its pixel size per character.
constexpr float kAverageAdvance = 0.56f;
// A multiple of the font size: text of 16 pixels gets a line of 20.
constexpr float kLineHeight = 1.25f;

// The third component is 1 so that the matrix's translation counts; with 0 the point would only be
// turned and scaled.
Vec2 Apply(const Mat3& m, Vec2 p) { return Vec2(m * Vec3(p, 1.0f)); }

// Turns edited code points back into bytes, the reverse of DecodeUtf8(). For example ñ, 0xF1,
// takes the two-byte branch: 0xC0 | 3 gives 0xC3 and 0x80 | 0x31 gives 0xB1.
std::string EncodeUtf8(const std::vector<char32_t>& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

GuiTheme::GuiTheme() {
  const GuiMargins inner{6, 6, 3, 3};
  box.background_color = Color{0.0f, 0.0f, 0.0f, 0.55f};
  box.alignment = TextAnchor::UpperCenter;
  box.padding = inner;
  label.padding = GuiMargins{2, 2, 2, 2};
  button.background_color = Color{0.15f, 0.17f, 0.2f, 0.85f};
  button.alignment = TextAnchor::MiddleCenter;
  button.padding = inner;
  text_field.background_color = Color{0.05f, 0.05f, 0.06f, 0.85f};
  text_field.alignment = TextAnchor::MiddleLeft;
  text_field.padding = inner;
  horizontal_slider.background_color = Color{0.1f, 0.1f, 0.12f, 0.8f};
  horizontal_slider_thumb.background_color = Color{0.85f, 0.85f, 0.88f, 1.0f};
}

void ImmediateGui::BeginFrame(const std::vector<Touch>& touches, int screen_width, int screen_height) {
  (void)screen_width;
  height_ = screen_height;
  elements_.clear();
  groups_.clear();
  // Matrix, tint and theme go back to their defaults here, so a change to one of them lasts until
  // the next frame at most.
  matrix_ = Mat3(1.0f);
  color = Color{1, 1, 1, 1};
  theme_ = &default_theme_;
  next_id_ = 0;
  fingers_.clear();
  for (const Touch& t : touches) {
    // Touches count y from the bottom and the GUI from the top: on a screen 720 high, a touch at y
    // 700 lands at 20.
    fingers_.push_back(Finger{t.finger, Vec2(t.position.x, static_cast<float>(screen_height) - t.position.y),
                              t.phase == TouchState::Began, t.phase == TouchState::Ended});
  }
  // A finger gone since the last frame lets go of what it held.
  std::erase_if(captured_, [&](const auto& c) {
    // A finger whose touch has just ended is still in the list, so its control gets to see the
    // release before the hold is dropped.
    return std::none_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == c.first; });
  });
  // Text typed since the last frame is offered for this one frame; if no field has focus, it is
  // gone at the next.
  frame_typed_ = std::move(typed_);
  typed_.clear();
}

void ImmediateGui::Type(std::string_view utf8) {
  // A byte below 0x20 is never part of a longer UTF-8 character.
  for (const char c : utf8) {
    // Plain char may be signed: without the cast, the bytes of ñ would be negative, count as below
    // 0x20 and be lost.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed_ += c;
  }
}

void ImmediateGui::RotateAroundPivot(float degrees, Vec2 pivot) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  // y runs down, so a positive angle turns clockwise on the screen.
  Mat3 turn(1.0f);
  // glm matrices are indexed by column, so this is where the x axis goes: at 90 degrees (1, 0)
  // becomes (0, 1), right turns to down.
  turn[0] = Vec3(c, s, 0.0f);
  turn[1] = Vec3(-s, c, 0.0f);
  Mat3 to(1.0f), back(1.0f);
  to[2] = Vec3(-pivot, 1.0f);
  back[2] = Vec3(pivot, 1.0f);
  // Read from right to left: the matrix so far, then pivot to origin, turn, and back. The pivot is
  // thus a point on the screen as already transformed, and a second call acts on top of the first.
  matrix_ = back * turn * to * matrix_;
}

bool ImmediateGui::Hits(const GuiElement& e, Vec2 point) {
  // The point is taken back into the element's unturned space, where a plain rectangle test is
  // enough. The matrix must be invertible for this.
  return e.rect.Contains(Apply(glm::inverse(e.matrix), point));
}

GuiLook ImmediateGui::Resolve(const GuiLook& look) const {
  GuiLook s = look;
  // A size of 0 or less means the theme's size; the change is made on the copy, so the caller's
  // look stays as it was.
  if (s.font_size <= 0) s.font_size = theme_->font_size;
  return s;
}

namespace {
// A finger holds the element: it lights up, in its held picture if it has one.
void Hold(GuiElement& e) {
  e.hot = true;
  if (!e.look.held_background.empty()) e.texture = e.look.held_background;
}
}  // namespace

// The reference returned is good only until the next record, as the list may move. Matrix and tint
// are copied, so later changes to them touch only the elements that follow.
GuiElement& ImmediateGui::Record(GuiElementKind kind, const PixelRect& rect, const GuiLook& look) {
  GuiElement& e = elements_.emplace_back();
  e.kind = kind;
  e.rect = rect;
  e.matrix = matrix_;
  e.look = Resolve(look);
  e.texture = look.background;
  e.tint = color;
  return e;
}

void ImmediateGui::Box(const PixelRect& rect, std::string_view text) {
  Record(GuiElementKind::Box, rect, theme_->box).text = text;
}

void ImmediateGui::Label(const PixelRect& rect, std::string_view text) { Label(rect, text, theme_->label); }

void ImmediateGui::Label(const PixelRect& rect, std::string_view text, const GuiLook& look) {
  Record(GuiElementKind::Label, rect, look).text = text;
}

bool ImmediateGui::Button(const PixelRect& rect, std::string_view text) { return Button(rect, text, theme_->button); }

bool ImmediateGui::Button(const PixelRect& rect, std::string_view text, const GuiLook& look) {
  return ButtonControl(rect, text, look);
}

// A press needs the same finger to begin and end on the button, and true is returned only in the
// frame it ends. Sliding off and back still counts; lifting the finger elsewhere lets go without a
// press.
bool ImmediateGui::ButtonControl(const PixelRect& rect, std::string_view text, const GuiLook& look) {
  const int id = NextId();
  GuiElement& e = Record(GuiElementKind::Button, rect, look);
  e.text = text;
  bool pressed = false;
  for (const Finger& f : fingers_) {
    if (f.began && Hits(e, f.at)) captured_.emplace_back(f.id, id);
    const auto held = std::find(captured_.begin(), captured_.end(), std::pair{f.id, id});
    if (held == captured_.end()) continue;
    if (f.ended) {
      // An earlier finger's press is kept even if this one was lifted outside.
      pressed = pressed || Hits(e, f.at);
      captured_.erase(held);
    } else {
      Hold(e);
    }
  }
  return pressed;
}

// The field stores no text: the caller keeps the returned string and passes it in again next
// frame. Only focus is remembered here.
std::string ImmediateGui::TextField(const PixelRect& rect, std::string_view text, int max_length) {
  const int id = NextId();
  GuiElement& e = Record(GuiElementKind::TextField, rect, theme_->text_field);
  for (const Finger& f : fingers_) {
    if (!f.began) continue;
    if (Hits(e, f.at)) {
      focused_ = id;
    } else if (focused_ == id) {
      // A field clears only its own focus. When a touch moves from one field to another, the new
      // one therefore keeps the focus whichever of the two is called first.
      focused_ = -1;
    }
  }
  std::vector<char32_t> chars = DecodeUtf8(text);
  if (focused_ == id) {
    // Backspace takes the last whole character, never a byte of one.
    for (char32_t c : DecodeUtf8(frame_typed_)) {
      if (c == static_cast<char32_t>(kErase)) {
        if (!chars.empty()) chars.pop_back();
      } else if (max_length < 0 || chars.size() < static_cast<std::size_t>(max_length)) {
        chars.push_back(c);  // a full field takes no more, as a phone's does
      }
    }
    e.hot = true;
    // Text still being composed goes to the element for display and is not part of the returned
    // string.
    e.composing = composing_;
  }
  // Also trims text that came in too long, focused or not. The limit counts characters, not bytes:
  // ñandú fits in 5 though it takes 7 bytes. A negative limit means none.
  if (max_length >= 0 && chars.size() > static_cast<std::size_t>(max_length)) chars.resize(static_cast<std::size_t>(max_length));
  e.text = EncodeUtf8(chars);
  return e.text;
}

void ImmediateGui::DrawTexture(const PixelRect& rect, std::string_view texture) {
  GuiLook plain;
  plain.background = texture;
  // Takes no id, so pictures can come and go without shifting the ids of the controls after them.
  Record(GuiElementKind::Texture, rect, plain);
}

float ImmediateGui::HorizontalSlider(const PixelRect& rect, float value, float left, float right) {
  const int id = NextId();
  GuiElement& track = Record(GuiElementKind::Slider, rect, theme_->horizontal_slider);
  const GuiLook& ts = theme_->horizontal_slider_thumb;
  const float thumb_w = ts.fixed_width > 0 ? ts.fixed_width : rect.height;
  const float thumb_h = ts.fixed_height > 0 ? ts.fixed_height : rect.height;
  const float travel = std::max(rect.width - thumb_w, 0.0f);
  // An untouched slider hands its value back as it came, even out of range.
  float v = value;
  for (const Finger& f : fingers_) {
    if (f.began && Hits(track, f.at)) captured_.emplace_back(f.id, id);
    if (std::find(captured_.begin(), captured_.end(), std::pair{f.id, id}) == captured_.end()) continue;
    const Vec2 local = Apply(glm::inverse(track.matrix), f.at);
    // The thumb's centre follows the finger. With x 0, width 200 and a thumb 20 wide, travel is
    // 180, so a finger at 100 gives (100 - 10) / 180 = 0.5, which is 5 on a range of 0 to 10. A
    // finger dragged past either end stays at that end.
    const float t = travel > 0 ? std::clamp((local.x - rect.x - 0.5f * thumb_w) / travel, 0.0f, 1.0f) : 0.0f;
    v = left + t * (right - left);
    // The release still sets the value but no longer lights the slider. The hold itself is dropped
    // by BeginFrame() once the finger is gone.
    if (!f.ended) Hold(track);
  }
  // Only the thumb's place is clamped, not the value. This also works when left is greater than
  // right, and equal ends put the thumb at the start instead of dividing by zero.
  const float t = right != left ? std::clamp((v - left) / (right - left), 0.0f, 1.0f) : 0.0f;
  const PixelRect thumb{rect.x + t * travel, rect.y + 0.5f * (rect.height - thumb_h), thumb_w, thumb_h};
  const bool held = track.hot;  // `track` does not outlive the next record
  GuiElement& thumb_element = Record(GuiElementKind::SliderThumb, thumb, ts);
  if (held) Hold(thumb_element);
  return v;
}

// ---------------------------------------------------------------- layout

namespace {
GuiLook Bare();
}

void ImmediateGui::BeginArea(const PixelRect& rect) {
  // An area sits where its rectangle says, not at the cursor of a group around it, and does not
  // move that cursor.
  groups_.push_back(Group{false, rect, Vec2(rect.x, rect.y), 0.0f, true});
}

void ImmediateGui::EndArea() {
  while (!groups_.empty() && !groups_.back().area) groups_.pop_back();
  // Groups still open inside the area were closed with it by the loop above.
  if (groups_.empty()) {
    LogError("immediate GUI: EndArea without BeginArea");
    return;
  }
  groups_.pop_back();
}

namespace {
GuiLook Bare() {
  GuiLook s;
  s.margin = GuiMargins{};
  return s;
}
}  // namespace

void ImmediateGui::BeginVertical() {
  // A natural size of 0 by 0 asks Place() for the room that is left without moving the cursor.
  const PixelRect r = Place(Bare(), 0.0f, 0.0f);
  groups_.push_back(Group{false, r, Vec2(r.x, r.y), 0.0f, false});
}

void ImmediateGui::BeginHorizontal() {
  const PixelRect r = Place(Bare(), 0.0f, 0.0f);
  groups_.push_back(Group{true, r, Vec2(r.x, r.y), 0.0f, false});
}

// The group knows its own direction, so one function closes both kinds.
void ImmediateGui::EndVertical() { EndHorizontal(); }

void ImmediateGui::EndHorizontal() {
  if (groups_.empty() || groups_.back().area) {
    LogError("immediate GUI: a group ended that was not begun");
    return;
  }
  const Group g = groups_.back();
  groups_.pop_back();
  // There is always a parent: the stack's lowest entry is an area, since Place() opens one if
  // needed, and areas were turned away above.
  Group& parent = groups_.back();
  // Place() above reserved nothing: the parent moves on by what the group used.
  const float used_w = g.horizontal ? g.cursor.x - g.rect.x : g.extent;
  // Two bare elements of 60x24 and 80x30 in a row use 140 by 30, so a vertical parent moves down
  // by 30.
  const float used_h = g.horizontal ? g.extent : g.cursor.y - g.rect.y;
  if (parent.horizontal) {
    parent.cursor.x += used_w;
    parent.extent = std::max(parent.extent, used_h);
  } else {
    parent.cursor.y += used_h;
    parent.extent = std::max(parent.extent, used_w);
  }
}

void ImmediateGui::Space(float pixels) {
  if (groups_.empty()) return;
  Group& g = groups_.back();
  (g.horizontal ? g.cursor.x : g.cursor.y) += pixels;
}

PixelRect ImmediateGui::Place(const GuiLook& look, float natural_width, float natural_height) {
  if (groups_.empty()) {
    LogError("immediate GUI: a layout element outside BeginArea; drawn at the corner");
    // This area stays open until EndArea() or the next frame, so a run of stray elements is logged
    // once.
    BeginArea(PixelRect{0, 0, 0, 0});
  }
  Group& g = groups_.back();
  const GuiMargins& m = look.margin;
  const float room_w = g.rect.x + g.rect.width - g.cursor.x - m.left - m.right;
  const float room_h = g.rect.y + g.rect.height - g.cursor.y - m.top - m.bottom;
  // A fixed width wins; otherwise a row uses the natural width and a column stretches to its room:
  // 300 wide with margins of 4 gives 292.
  const float w = look.fixed_width > 0 ? look.fixed_width : (g.horizontal ? natural_width : std::max(room_w, 0.0f));
  const float h = look.fixed_height > 0 ? look.fixed_height : (natural_height > 0 ? natural_height : std::max(room_h, 0.0f));
  const PixelRect r{g.cursor.x + m.left, g.cursor.y + m.top, w, h};
  // Must return before the cursor moves, or EndHorizontal() would count the group's space twice.
  if (natural_width == 0.0f && natural_height == 0.0f) return PixelRect{g.cursor.x, g.cursor.y, std::max(room_w, 0.0f), std::max(room_h, 0.0f)};
  if (g.horizontal) {
    g.cursor.x += m.left + w + m.right;
    g.extent = std::max(g.extent, m.top + h + m.bottom);
  } else {
    g.cursor.y += m.top + h + m.bottom;
    g.extent = std::max(g.extent, m.left + w + m.right);
  }
  return r;
}

float ImmediateGui::TextWidth(std::string_view text, int font_size) const {
  // Counts characters, not bytes: Menú at size 20 is 4 * 0.56 * 20 = 44.8 pixels.
  return static_cast<float>(DecodeUtf8(text).size()) * kAverageAdvance * static_cast<float>(font_size);
}

void ImmediateGui::LayoutLabel(std::string_view text) {
  // Resolved first, since an unset font size would measure the text as nothing.
  const GuiLook s = Resolve(theme_->label);
  const float fs = static_cast<float>(s.font_size);
  Label(Place(s, TextWidth(text, s.font_size) + s.padding.left + s.padding.right,
              fs * kLineHeight + s.padding.top + s.padding.bottom),
        text);
}

bool ImmediateGui::LayoutButton(std::string_view text) {
  const GuiLook s = Resolve(theme_->button);
  const float fs = static_cast<float>(s.font_size);
  return Button(Place(s, TextWidth(text, s.font_size) + s.padding.left + s.padding.right,
                      fs * kLineHeight + s.padding.top + s.padding.bottom),
                text);
}

float ImmediateGui::LayoutHorizontalSlider(float value, float left, float right) {
  const GuiLook s = Resolve(theme_->horizontal_slider);
  const float thumb_h = theme_->horizontal_slider_thumb.fixed_height;
  const float h = thumb_h > 0 ? thumb_h : static_cast<float>(s.font_size);
  // The natural width of eight heights matters only in a row; a column stretches the slider.
  return HorizontalSlider(Place(s, 8.0f * h, h), value, left, right);
}

std::string ImmediateGui::LayoutTextField(std::string_view text, int max_length) {
  const GuiLook s = Resolve(theme_->text_field);
  const float fs = static_cast<float>(s.font_size);
  // Sized for the longest text, so the field does not grow while typing. The minimum of 4 also
  // keeps a negative limit from becoming a huge length.
  return TextField(Place(s, TextWidth(std::string(static_cast<std::size_t>(std::max(max_length, 4)), 'M'), s.font_size),
                         fs * kLineHeight + s.padding.top + s.padding.bottom),
                   text, max_length);
}

}  // namespace rc
