/*
 * Plays back scripted touches. ParseTouchScript turns the text into a list of events, or into an
 * error with no events, and TouchScriptPlayer feeds that list to the runtime's input. BeforeFrame
 * moves one cursor through the list in script order and hands each due event to Apply, which looks
 * up a named target only at that moment. The cursor stops at the first event that is not due, so a
 * line placed after a later moment waits for it.
 */
#include "platform/touch_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/log.h"
#include "platform/quoted.h"
#include "platform/screen_image.h"

namespace rc {
namespace {

// A plain decimal number, the whole word, finite: no sign prefix, no
// "0x", no "inf" or "nan".
template <typename T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty() || s[0] == '+') return false;
  // Parsing stops at the first character that does not fit, so the end pointer must reach the end
  // of the word: "12px" stops at 'p' and "0x10" at 'x', and both are refused.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  // from_chars accepts "inf" and "nan" for floating-point types, so they are turned away here.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

}  // namespace

TouchScriptParse ParseTouchScript(const std::string& text, const std::string& source_name) {
  TouchScriptParse result;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    result.error = fmt::format("{}:{}: {}", source_name, number, why);
    // Events from earlier lines are dropped, so a script with an error is never played in part.
    result.events.clear();
    return result;
  };
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    // Only a '#' that starts the line's first word makes a comment. In "frame 5 end 0 # up" it is
    // read as a place, and the line fails.
    if (w.empty() || w[0][0] == '#') continue;
    if (w.size() < 4) return fail("expected '<frame N|time S> <begin|move|end> <finger> [X Y | at NAME]'");
    TouchEvent e;
    e.line = number;
    if (w[0] == "frame") {
      if (!ParseNumber(w[1], e.frame) || e.frame == 0 || e.frame > kMaxScriptFrame) {
        return fail(fmt::format("frame must be a whole number from 1 to {}, got {}", kMaxScriptFrame, Quoted(w[1])));
      }
    } else if (w[0] == "time") {
      e.by_frame = false;
      if (!ParseNumber(w[1], e.time) || e.time < 0.0 || e.time > kMaxScriptTime) {
        return fail(fmt::format("time must be a number of seconds from 0 to {}, got {}", kMaxScriptTime, Quoted(w[1])));
      }
    } else {
      return fail(fmt::format("unknown moment {}: use 'frame' or 'time'", Quoted(w[0])));
    }
    if (w[2] == "begin") e.action = TouchEvent::Action::Begin;
    else if (w[2] == "move") e.action = TouchEvent::Action::Move;
    else if (w[2] == "end") e.action = TouchEvent::Action::End;
    else return fail(fmt::format("unknown action {}: use begin, move or end", Quoted(w[2])));
    if (!ParseNumber(w[3], e.finger) || e.finger < 0 || e.finger > kMaxScriptFinger) {
      return fail(fmt::format("finger must be a whole number from 0 to {}, got {}", kMaxScriptFinger, Quoted(w[3])));
    }
    // An end may also carry a place, which is checked like the others, but Apply releases the
    // finger without reading it.
    if (w.size() == 4) {
      if (e.action != TouchEvent::Action::End) return fail("begin and move need a place: 'X Y' or 'at NAME'");
    } else if (w[4] == "at") {
      if (w.size() != 6) return fail("'at' takes one object name");
      e.target = w[5];
    } else {
      float x = 0, y = 0;
      const auto pixel = [](const std::string& word, float& v) {
        return ParseNumber(word, v) && v >= 0.0f && v <= kMaxScriptPixel;
      };
      if (w.size() != 6 || !pixel(w[4], x) || !pixel(w[5], y)) {
        return fail(fmt::format("a place is two pixel numbers X Y from 0 to {}", kMaxScriptPixel));
      }
      e.position = Vec2(x, y);
    }
    result.events.push_back(std::move(e));
  }
  return result;
}

TouchScriptPlayer::TouchScriptPlayer(Runtime& runtime, std::vector<TouchEvent> events)
    : runtime_(runtime), events_(std::move(events)) {}

void TouchScriptPlayer::BeforeFrame() {
  // Runs at the start of the frame whose number and time are already set.
  const GameTime& t = runtime_.time();
  while (next_ < events_.size()) {
    const TouchEvent& e = events_[next_];
    // The small margin lets a clock that has summed up to just under the moment, say 0.4999999999
    // for 0.5, count as having reached it.
    const bool due = e.by_frame ? t.frame >= e.frame : t.unscaled_time + 1e-9 >= e.time;
    if (!due) break;
    Apply(e);
    // The cursor moves on even when Apply skipped the touch, so a missing target is reported once
    // and not tried again.
    ++next_;
  }
}

void TouchScriptPlayer::Apply(const TouchEvent& e) {
  Input& input = runtime_.input();
  if (e.action == TouchEvent::Action::End) {
    input.ReleaseFinger(e.finger);
    return;
  }
  Vec2 place(0.0f);
  if (e.position) {
    place = *e.position;
  } else {
    const ObjectRef target = runtime_.Find(e.target);
    const ScriptRef<ScreenImage> image = target ? target->GetScript<ScreenImage>() : ScriptRef<ScreenImage>();
    if (!image) {
      LogError("touch script line {}: no active screen image named {}; the touch is skipped", e.line, Quoted(e.target));
      return;
    }
    place = image->rect.Centre();
  }
  if (e.action == TouchEvent::Action::Begin) input.PressFinger(e.finger, place);
  else input.MoveFinger(e.finger, place);
}

}  // namespace rc
