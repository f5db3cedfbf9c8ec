#include "platform/menu_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/gui.h"
#include "platform/object.h"
#include "platform/runtime.h"

namespace rc {
namespace {

// A GUI element's rectangle on the screen: its corners through the matrix,
// boxed, and turned to the bottom-left origin.
PixelRect OnScreen(const GuiElement& e, float screen_height) {
  const PixelRect& r = e.rect;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vec2 p : {Vec2(r.x, r.y), Vec2(r.x + r.width, r.y), Vec2(r.x, r.y + r.height),
                       Vec2(r.x + r.width, r.y + r.height)}) {
    const Vec3 q = e.matrix * Vec3(p, 1.0f);
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return PixelRect{x0, screen_height - y1, x1 - x0, y1 - y0};
}

bool Focusable(const GuiElement& e) { return e.kind == GuiElementKind::Button || e.kind == GuiElementKind::TextField; }

}  // namespace

std::vector<std::size_t> ReadingOrder(const std::vector<PixelRect>& rects) {
  std::vector<std::size_t> order(rects.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Highest first; then rows of centres closer than half the lower height.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rects[a].Centre().y > rects[b].Centre().y; });
  std::size_t row = 0;
  for (std::size_t i = 1; i <= order.size(); ++i) {
    const bool ends = i == order.size() || [&] {
      const PixelRect& first = rects[order[row]];
      const PixelRect& r = rects[order[i]];
      return first.Centre().y - r.Centre().y >= 0.5f * std::min(first.height, r.height);
    }();
    if (!ends) continue;
    std::stable_sort(order.begin() + static_cast<long>(row), order.begin() + static_cast<long>(i),
                     [&](std::size_t a, std::size_t b) { return rects[a].x < rects[b].x; });
    row = i;
  }
  return order;
}

std::optional<std::size_t> NearestToward(const std::vector<PixelRect>& rects, const PixelRect& from, MenuMove move) {
  Vec2 dir(0.0f);
  switch (move) {
    case MenuMove::Up: dir = Vec2(0.0f, 1.0f); break;
    case MenuMove::Down: dir = Vec2(0.0f, -1.0f); break;
    case MenuMove::Left: dir = Vec2(-1.0f, 0.0f); break;
    case MenuMove::Right: dir = Vec2(1.0f, 0.0f); break;
    default: return std::nullopt;
  }
  const Vec2 c = from.Centre();
  std::optional<std::size_t> best;
  float best_cost = 0.0f;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Vec2 d = rects[i].Centre() - c;
    const float along = glm::dot(d, dir);
    if (along < 1.0f) continue;  // not that way (the button itself too)
    // Off to the side counts double, so the button straight ahead wins over
    // a slightly nearer one across the screen.
    const float across = std::abs(dir.x != 0.0f ? d.y : d.x);
    const float cost = along + 2.0f * across;
    if (!best || cost < best_cost) {
      best = i;
      best_cost = cost;
    }
  }
  return best;
}

bool MenuFocus::Typing(const Runtime& rt) {
  const ImmediateGui& gui = rt.gui();
  return std::any_of(gui.elements().begin(), gui.elements().end(),
                     [](const GuiElement& e) { return e.kind == GuiElementKind::TextField && e.hot; });
}

std::vector<MenuFocus::Target> MenuFocus::Targets(Runtime& rt) const {
  std::vector<Target> out;
  for (const ObjectRef& o : rt.AllObjects()) {
    const ScriptRef<ScreenImage> img = o ? o->GetScript<ScreenImage>() : ScriptRef<ScreenImage>();
    // A button faded out of sight cannot be seen to be focused.
    if (!img || !img->button || !img->shown() || img->color.a <= 0.01f) continue;
    if (img->rect.width <= 0.0f || img->rect.height <= 0.0f) continue;
    out.push_back(Target{o, -1, false, img->rect});
  }
  if (rt.input().covered()) {
    // An advertisement covers the screen: only its own buttons, drawn over
    // everything, can be reached (a press under it would reach nothing).
    int top = std::numeric_limits<int>::min();
    for (const Target& t : out) top = std::max(top, t.image->GetScript<ScreenImage>()->depth());
    std::erase_if(out, [top](const Target& t) { return t.image->GetScript<ScreenImage>()->depth() < top; });
    return out;
  }
  // Until the new scene's first GUI pass, the GUI's elements are the old scene's.
  if (rt.time().frame == old_gui_frame_) return out;
  int n = 0;
  for (const GuiElement& e : rt.gui().elements()) {
    if (!Focusable(e)) continue;
    out.push_back(Target{ObjectRef(), n++, e.kind == GuiElementKind::TextField,
                         OnScreen(e, static_cast<float>(rt.screen_height()))});
  }
  return out;
}

bool MenuFocus::RaceShown(Runtime& rt) const {
  for (const std::string& z : race_zones_) {
    const ObjectRef o = rt.Find(z);
    const ScriptRef<ScreenImage> img = o ? o->GetScript<ScreenImage>() : ScriptRef<ScreenImage>();
    if (img && img->shown()) return true;
  }
  return false;
}

void MenuFocus::Tap(Runtime& rt, Vec2 at) {
  rt.input().PressFinger(kFinger, at);
  finger_down_ = true;
}

void MenuFocus::Update(Runtime& rt) {
  // Down on one frame, up on the next, and then a frame with no touch at
  // all, so that buttons acting once every finger is gone act in between.
  const bool resting = finger_down_ || lifted_;
  lifted_ = false;
  if (finger_down_) {
    rt.input().ReleaseFinger(kFinger);
    finger_down_ = false;
    lifted_ = true;
  }
  if (rt.scene_history().size() != scene_loads_) {
    scene_loads_ = rt.scene_history().size();
    focused_.reset();
    field_tapped_ = false;
    queued_.clear();  // keys struck on the old screen were meant for it
    old_gui_frame_ = rt.time().frame;
  }
  if (RaceShown(rt)) {
    focused_.reset();
    queued_.clear();
    return;
  }
  const std::vector<Target> targets = Targets(rt);
  // The focus follows its button as it moves, and lets go of a hidden one.
  if (focused_) {
    const auto still = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.Same(*focused_); });
    if (still == targets.end()) focused_.reset();
    else focused_ = *still;
  }
  // A screen with a text field gives it the typing, as a phone opens its
  // keyboard when the player taps the field.
  if (!field_tapped_ && !resting && !Typing(rt)) {
    const auto field = std::find_if(targets.begin(), targets.end(), [](const Target& t) { return t.text_field; });
    if (field != targets.end()) {
      field_tapped_ = true;
      focused_ = *field;
      Tap(rt, field->rect.Centre());
    }
  }
  std::size_t done = 0;
  for (; done < queued_.size(); ++done) {
    const MenuMove m = queued_[done];
    const bool touches = m == MenuMove::Press || m == MenuMove::Confirm || m == MenuMove::Back;
    if (touches && (resting || finger_down_)) break;  // one tap at a time: the rest waits
    Apply(rt, m, targets);
  }
  queued_.erase(queued_.begin(), queued_.begin() + static_cast<long>(done));
}

void MenuFocus::Apply(Runtime& rt, MenuMove move, const std::vector<Target>& targets) {
  std::vector<PixelRect> rects;
  for (const Target& t : targets) rects.push_back(t.rect);
  const auto current = focused_ ? std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.Same(*focused_); })
                                : targets.end();
  const bool typing = Typing(rt);
  switch (move) {
    case MenuMove::Back:
    case MenuMove::Confirm:
      // Enter in a text field is done typing: the screen's way back keeps the text.
      if (move == MenuMove::Back || (typing && (current == targets.end() || current->text_field))) {
        for (const ObjectRef& o : rt.AllObjects()) {
          const ScriptRef<ScreenImage> img = o ? o->GetScript<ScreenImage>() : ScriptRef<ScreenImage>();
          if (img && img->way_back && img->shown()) {
            Tap(rt, img->rect.Centre());
            return;
          }
        }
        return;
      }
      [[fallthrough]];
    case MenuMove::Press:
      if (move == MenuMove::Press && typing) return;  // a space in the text
      if (current != targets.end()) {
        Tap(rt, current->rect.Centre());
      } else if (!targets.empty()) {
        focused_ = targets[ReadingOrder(rects).front()];  // first show where the focus is
      }
      return;
    case MenuMove::Next:
    case MenuMove::Previous: {
      if (targets.empty()) return;
      const std::vector<std::size_t> order = ReadingOrder(rects);
      const long n = static_cast<long>(order.size());
      long at = -1;
      if (current != targets.end()) {
        at = std::find(order.begin(), order.end(), static_cast<std::size_t>(current - targets.begin())) - order.begin();
      }
      const long next = move == MenuMove::Next ? (at + 1) % n : (at < 0 ? n - 1 : (at - 1 + n) % n);
      focused_ = targets[order[static_cast<std::size_t>(next)]];
      return;
    }
    default: {
      if (targets.empty()) return;
      if (current == targets.end()) {
        focused_ = targets[ReadingOrder(rects).front()];
        return;
      }
      if (const auto to = NearestToward(rects, current->rect, move)) focused_ = targets[*to];
      return;
    }
  }
}

}  // namespace rc
