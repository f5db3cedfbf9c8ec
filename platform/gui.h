#pragma once
// The immediate GUI of the GUI pass. Scripts call it from OnGuiPass();
// rectangles are pixels from the top-left corner, y down. Every call is
// recorded as a drawn element with its rectangle, and controls are
// hit-tested against the frame's touches, so a headless run plays the GUI
// exactly as a window does; a window only draws the recorded list.
//
// A button is pressed on the frame a finger that went down on it is lifted
// over it; a slider follows a finger that went down on it while it is held;
// a text field takes the typed text while it has the focus (a tap on it).
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/screen_image.h"

namespace rc {

using Mat3 = glm::mat3;  // 2D affine: columns x, y and the translation

struct GuiMargins {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// How one kind of element looks and how big the layout makes it.
struct GuiLook {
  int font_size = 0;  // 0: the theme's font size
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color text_color{1, 1, 1, 1};
  Color background_color{0, 0, 0, 0};  // drawn under the background picture's colour
  std::string background;              // picture resource path; "" for none
  std::string held_background;         // the picture while a finger holds it; "" keeps `background`
  GuiMargins padding;                  // inside the rectangle, around the text
  GuiMargins margin{4, 4, 4, 4};       // space the layout leaves around the element
  float fixed_width = 0, fixed_height = 0;  // 0: sized by the layout
};

struct GuiTheme {
  int font_size = 16;
  GuiLook box, label, button, text_field, horizontal_slider, horizontal_slider_thumb;
  GuiTheme();
};

enum class GuiElementKind { Box, Label, Button, TextField, Texture, Slider, SliderThumb };

struct GuiElement {
  GuiElementKind kind;
  PixelRect rect;     // top-left origin, y down, before the matrix
  Mat3 matrix{1.0f};  // the GUI matrix when it was drawn (pixels to pixels)
  std::string text;   // label and button text, a field's contents
  std::string texture;
  GuiLook look;     // resolved: font size set, colours as drawn
  Color tint{1, 1, 1, 1};
  bool hot = false;   // held by a finger (buttons, sliders) or focused (fields)
  std::string composing;  // a focused field's text still being composed, shown after `text`
};

class ImmediateGui {
 public:
  // --- the runtime's side: each frame starts with the touches and the size.
  void BeginFrame(const std::vector<Touch>& touches, int screen_width, int screen_height);
  // Text typed since the last frame (UTF-8) and Backspace presses, for the
  // focused field, in the order they came. Control characters are no text.
  void Type(std::string_view utf8);
  void Erase() { typed_ += kErase; }
  // Text an input method is still composing (not typed yet): the focused
  // field shows it after its text; "" when composition ends.
  void Compose(std::string_view utf8) { composing_ = utf8; }
  const std::vector<GuiElement>& elements() const { return elements_; }

  // --- the scripts' side.
  void UseTheme(const GuiTheme* theme) { theme_ = theme != nullptr ? theme : &default_theme_; }
  const GuiTheme& theme() const { return *theme_; }
  Color color{1, 1, 1, 1};  // tints everything drawn after it is set

  // The matrix applied to what is drawn next; Rotate turns it about a pivot.
  Mat3 matrix() const { return matrix_; }
  void set_matrix(const Mat3& m) { matrix_ = m; }
  void RotateAroundPivot(float degrees, Vec2 pivot);

  void Box(const PixelRect& rect, std::string_view text = {});
  void Label(const PixelRect& rect, std::string_view text);
  void Label(const PixelRect& rect, std::string_view text, const GuiLook& look);
  bool Button(const PixelRect& rect, std::string_view text);
  bool Button(const PixelRect& rect, std::string_view text, const GuiLook& look);
  // Keeps at most max_length characters (code points); returns the text.
  std::string TextField(const PixelRect& rect, std::string_view text, int max_length);
  void DrawTexture(const PixelRect& rect, std::string_view texture);
  float HorizontalSlider(const PixelRect& rect, float value, float left, float right);

  // --- automatic layout: areas hold groups; elements go down a vertical
  // group (the area is one) or across a horizontal one.
  void BeginArea(const PixelRect& rect);
  void EndArea();
  void BeginVertical();
  void EndVertical();
  void BeginHorizontal();
  void EndHorizontal();
  void Space(float pixels);
  void LayoutLabel(std::string_view text);
  bool LayoutButton(std::string_view text);
  float LayoutHorizontalSlider(float value, float left, float right);
  std::string LayoutTextField(std::string_view text, int max_length);

  // A point on the screen (GUI coordinates) inside the element's rectangle,
  // with the matrix undone.
  static bool Hits(const GuiElement& e, Vec2 point);

 private:
  struct Group {
    bool horizontal;
    PixelRect rect;     // the space it may use
    Vec2 cursor;        // where the next element goes
    float extent = 0;   // height of a horizontal group, width of a vertical one
    bool area;
  };
  struct Finger {
    int id;
    Vec2 at;      // GUI coordinates
    bool began, ended;
  };
  GuiElement& Record(GuiElementKind kind, const PixelRect& rect, const GuiLook& look);
  GuiLook Resolve(const GuiLook& look) const;
  int NextId() { return next_id_++; }
  bool ButtonControl(const PixelRect& rect, std::string_view text, const GuiLook& look);
  PixelRect Place(const GuiLook& look, float natural_width, float natural_height);
  float TextWidth(std::string_view text, int font_size) const;

  GuiTheme default_theme_;
  const GuiTheme* theme_ = &default_theme_;
  Mat3 matrix_{1.0f};
  std::vector<GuiElement> elements_;
  std::vector<Finger> fingers_;
  std::vector<Group> groups_;
  // Control ids (the order of the calls in a frame) held by each finger.
  std::vector<std::pair<int, int>> captured_;  // finger id, control id
  int next_id_ = 0;
  int focused_ = -1;
  // Typed text between frames and this frame's, with kErase for a Backspace.
  static constexpr char kErase = '\b';
  std::string typed_, frame_typed_;
  std::string composing_;
  int height_ = 0;
};

}  // namespace rc
