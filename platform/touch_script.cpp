#include "platform/touch_script.h"

#include <charconv>
#include <sstream>

#include "platform/log.h"
#include "platform/screen_image.h"

namespace rc {
namespace {

template <typename T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    try {
      std::size_t used = 0;
      out = static_cast<T>(std::stod(s, &used));
      return used == s.size();
    } catch (...) {
      return false;
    }
  } else {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }
}

}  // namespace

TouchScriptParse ParseTouchScript(const std::string& text, const std::string& source_name) {
  TouchScriptParse result;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    result.error = fmt::format("{}:{}: {}", source_name, number, why);
    result.events.clear();
    return result;
  };
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty() || w[0][0] == '#') continue;
    if (w.size() < 4) return fail("expected '<frame N|time S> <begin|move|end> <finger> [X Y | at NAME]'");
    TouchEvent e;
    e.line = number;
    if (w[0] == "frame") {
      if (!ParseNumber(w[1], e.frame) || e.frame == 0) return fail("frame must be a whole number from 1");
    } else if (w[0] == "time") {
      e.by_frame = false;
      if (!ParseNumber(w[1], e.time) || !(e.time >= 0.0)) return fail("time must be a number of seconds, 0 or more");
    } else {
      return fail(fmt::format("unknown moment '{}': use 'frame' or 'time'", w[0]));
    }
    if (w[2] == "begin") e.action = TouchEvent::Action::Begin;
    else if (w[2] == "move") e.action = TouchEvent::Action::Move;
    else if (w[2] == "end") e.action = TouchEvent::Action::End;
    else return fail(fmt::format("unknown action '{}': use begin, move or end", w[2]));
    if (!ParseNumber(w[3], e.finger) || e.finger < 0) return fail("finger must be a whole number, 0 or more");
    if (w.size() == 4) {
      if (e.action != TouchEvent::Action::End) return fail("begin and move need a place: 'X Y' or 'at NAME'");
    } else if (w[4] == "at") {
      if (w.size() != 6) return fail("'at' takes one object name");
      e.target = w[5];
    } else {
      float x = 0, y = 0;
      if (w.size() != 6 || !ParseNumber(w[4], x) || !ParseNumber(w[5], y)) return fail("a place is two pixel numbers X Y");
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
    const bool due = e.by_frame ? t.frame >= e.frame : t.unscaled_time + 1e-9 >= e.time;
    if (!due) break;
    Apply(e);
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
      LogError("touch script line {}: no active screen image named '{}'; the touch is skipped", e.line, e.target);
      return;
    }
    place = image->rect.Centre();
  }
  if (e.action == TouchEvent::Action::Begin) input.PressFinger(e.finger, place);
  else input.MoveFinger(e.finger, place);
}

}  // namespace rc
