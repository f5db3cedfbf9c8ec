#pragma once
// Keyboard and controller focus on menu screens. The arrow keys (or a
// d-pad) move a focus between the shown buttons, Tab and Shift+Tab go
// through them in reading order, and a press touches the focused button's
// centre for one frame, lifting the finger on the next, exactly as a finger
// would: the menu scripts only ever see touches. The screen's way back is
// the shown image marked `way_back`.
//
// Buttons are the shown screen images marked `button` and the immediate
// GUI's buttons and text fields of the last frame. While any of the race's
// touch zones is shown, the keys drive those instead and the focus is off.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/screen_image.h"

namespace rc {

class Runtime;

enum class MenuMove {
  Up, Down, Left, Right,
  Next, Previous,  // Tab, Shift+Tab
  Press,           // Space: the focused button
  Confirm,         // Enter, the controller's A: the focused button, or the way back while typing
  Back,            // Escape, the controller's B: the way back
};

class MenuFocus {
 public:
  static constexpr int kFinger = 300;  // apart from the mouse, the screen's fingers and the key zones

  void Queue(MenuMove move) { queued_.push_back(move); }
  // Object names of the race's touch zones.
  void set_race_zones(std::vector<std::string> names) { race_zones_ = std::move(names); }
  // Between frames, before the input is sampled: applies the queued moves
  // and reports the finger to the runtime's input.
  void Update(Runtime& rt);

  // The focused control, bottom-left origin; none before the first move of
  // a scene, or when it was hidden.
  std::optional<PixelRect> focus_rect() const { return focused_ ? std::optional(focused_->rect) : std::nullopt; }
  ObjectRef focused_image() const { return focused_ ? focused_->image : ObjectRef(); }
  // A text field of the immediate GUI has the typing (as of the last frame).
  static bool Typing(const Runtime& rt);

 private:
  struct Target {
    ObjectRef image;     // a screen image, or
    int gui_index = -1;  // the n-th focusable element of the immediate GUI
    bool text_field = false;
    PixelRect rect;
    bool Same(const Target& o) const { return image == o.image && gui_index == o.gui_index; }
  };
  std::vector<Target> Targets(Runtime& rt) const;
  bool RaceShown(Runtime& rt) const;
  void Apply(Runtime& rt, MenuMove move, const std::vector<Target>& targets);
  void Tap(Runtime& rt, Vec2 at);

  std::vector<MenuMove> queued_;
  std::vector<std::string> race_zones_;
  std::optional<Target> focused_;
  std::size_t scene_loads_ = 0;  // scenes seen: a new one starts without focus
  bool finger_down_ = false;
  bool lifted_ = false;          // the finger went up before the last frame
  bool field_tapped_ = false;    // this scene's text field was given the typing
  std::uint64_t old_gui_frame_ = ~std::uint64_t{0};  // the frame whose GUI pass drew the old scene
};

// The reading order of rectangles (bottom-left origin): rows from the top,
// left to right within a row. Indices into `rects`.
std::vector<std::size_t> ReadingOrder(const std::vector<PixelRect>& rects);
// The rectangle nearest to `from` in the direction of the move (Up, Down,
// Left or Right), or none when nothing lies that way.
std::optional<std::size_t> NearestToward(const std::vector<PixelRect>& rects, const PixelRect& from, MenuMove move);

}  // namespace rc
