#pragma once
// Scripted touches for headless runs. One event per line:
//
//   <when> <action> <finger> [<where>]
//
//   when:    "frame N" (the N-th frame, from 1) or "time S" (the first frame
//            whose unscaled time since start reaches S seconds)
//   action:  begin | move | end
//   finger:  a whole number from 0 to kMaxScriptFinger naming the finger
//   where:   "X Y" pixels from the bottom-left corner (0 to kMaxScriptPixel),
//            or "at NAME", the centre of the screen image of the object
//            named NAME, or at-gui "CAPTION", the centre of the
//            immediate-GUI control last drawn with that caption, or
//            "at-field", the centre of the first text field drawn (an empty
//            field has no caption); an end needs no place
//
//   <when> type "TEXT"
//
//            types TEXT into the focused text field, as a keyboard would
//
// A quoted text is UTF-8 between double quotes that end the line, with \"
// for a quote and \\ for a backslash; no control bytes, at most
// kMaxScriptText bytes, never empty.
//
// Numbers are plain decimals ("0x10", "+3", "inf", "nan" are refused);
// frames run from 1 to kMaxScriptFrame and times from 0 to kMaxScriptTime.
// Blank lines and lines starting with # are ignored. Events fire in file
// order once their moment has come, counted from when the script starts
// playing (a stage run starts it with the race).
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/runtime.h"

namespace rc {

inline constexpr std::uint64_t kMaxScriptFrame = 60ull * 60 * 60 * 24;  // a day of frames at 60 per second
inline constexpr double kMaxScriptTime = 60.0 * 60 * 24;                // a day, seconds
inline constexpr int kMaxScriptFinger = 31;
inline constexpr float kMaxScriptPixel = 16384.0f;                      // the largest screen side
inline constexpr std::size_t kMaxScriptText = 256;                      // bytes of a quoted text

struct TouchEvent {
  enum class Action { Begin, Move, End, Type };
  bool by_frame = true;
  std::uint64_t frame = 0;
  double time = 0.0;
  Action action = Action::Begin;
  int finger = 0;
  std::optional<Vec2> position;  // pixels
  std::string target;            // named screen image, when no position
  std::string gui_caption;       // or the caption of an immediate-GUI control
  bool text_field = false;       // or the first immediate-GUI text field
  std::string text;              // typed text
  int line = 0;
};

struct TouchScriptParse {
  std::vector<TouchEvent> events;
  std::string error;  // "" when the whole text parsed; names the line
};

TouchScriptParse ParseTouchScript(const std::string& text, const std::string& source_name);

// Plays the events into the runtime's input before each frame.
class TouchScriptPlayer : public System {
 public:
  // Moments count from the runtime's time when the player is made, or with
  // `start_scene` from the first frame of that scene.
  TouchScriptPlayer(Runtime& runtime, std::vector<TouchEvent> events, std::string start_scene = "");
  void BeforeFrame() override;
  bool finished() const { return next_ >= events_.size(); }

 private:
  void Apply(const TouchEvent& e);
  Runtime& runtime_;
  std::vector<TouchEvent> events_;
  std::size_t next_ = 0;
  std::uint64_t frame0_ = 0;
  double time0_ = 0.0;
  std::string start_scene_;  // "" once counting
};

}  // namespace rc
