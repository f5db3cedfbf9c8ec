/*
 * Turns a text script of timed touches and typing into events, then replays them against a running
 * game. The parser takes the text line by line and gives either events or one error that names the
 * line. The player gets those events, and each BeforeFrame call applies those that have come due,
 * in file order; they are not sorted, so a line with an earlier moment waits for the lines above
 * it. Places given by name are looked up only when the event is applied, so they follow what is on
 * screen at that moment.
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
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars stops at the first character it cannot use, so "12x", or "1.5" read as an integer,
  // leaves p short of the end and is refused.
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  // from_chars itself accepts "inf" and "nan" for floating types. A minus sign passes too, so
  // callers check the range themselves.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra and must lie inside the text: a lone 0xC3 at
    // the end gives 0 + 1 >= 1 and is refused before the loop reads past it.
    if (i + static_cast<std::size_t>(extra) >= s.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // kLeast is indexed by the number of continuation bytes and holds the smallest code point that
    // needs that many. C0 80 decodes to 0, below 0x80, so it is overlong; ED A0 80 decodes to
    // 0xD800, a surrogate.
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// The quoted text that ends a line: "" and the text, or what is wrong.
std::string ParseQuoted(std::string_view rest, std::string& out) {
  if (rest.empty() || rest.front() != '"') return "expected a text in double quotes";
  std::size_t i = 1;
  bool closed = false;
  for (; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '\\') {
      if (i + 1 >= rest.size() || (rest[i + 1] != '"' && rest[i + 1] != '\\')) return "only \\\" and \\\\ may follow a backslash";
      // The increment steps over the escaped character, so an escaped quote does not end the text:
      // "a\"b" yields the three characters a"b.
      out += rest[++i];
    } else if (c == '"') {
      closed = true;
      ++i;
      break;
    } else {
      out += c;
    }
  }
  if (!closed) return "the text has no closing quote";
  for (; i < rest.size(); ++i) {
    // The carriage return is let through because getline strips only the newline, which leaves one
    // on each line of a CRLF script.
    if (rest[i] != ' ' && rest[i] != '\t' && rest[i] != '\r') return "nothing may follow the closing quote";
  }
  if (out.empty()) return "the text is empty";
  if (out.size() > kMaxScriptText) return fmt::format("the text is longer than {} bytes", kMaxScriptText);
  for (const char c : out) {
    // The cast matters where char is signed: bytes of a multi-byte character would be negative
    // there and count as control bytes. Tabs are refused as well.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the text holds a control byte";
  }
  if (!ValidUtf8(out)) return "the text is not UTF-8";
  return "";
}

}  // namespace

// Stops at the first error. Only single lines are checked, not their sequence: a move or an end
// without an earlier begin is accepted.
TouchScriptParse ParseTouchScript(const std::string& text, const std::string& source_name) {
  TouchScriptParse result;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    // Clearing the events means that an error never comes with a half-read script.
    result.error = fmt::format("{}:{}: {}", source_name, number, why);
    result.events.clear();
    return result;
  };
  while (std::getline(in, line)) {
    ++number;
    // A quoted text runs to the end of the line; the words come before it.
    const std::size_t quote = line.find('"');
    // A view into `line`, good only until the next getline; ParseQuoted copies what it keeps.
    const std::string_view rest = quote == std::string::npos ? std::string_view() : std::string_view(line).substr(quote);
    std::istringstream words(quote == std::string::npos ? line : line.substr(0, quote));
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (!w.empty() && w[0][0] == '#') continue;
    if (w.empty() && rest.empty()) continue;
    // Guards the indexing below: w[0] to w[2] exist from here on, and w[3] too once the type
    // branch has been left. A line with only a quoted text has no words and fails here.
    if (w.size() < 4 && !(w.size() == 3 && w[2] == "type")) return fail("expected '<frame N|time S> <begin|move|end> <finger> [X Y | at NAME]'");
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
    if (w[2] == "type") {
      if (w.size() != 3) return fail("type takes a text in double quotes and nothing else");
      e.action = TouchEvent::Action::Type;
      if (std::string why = ParseQuoted(rest, e.text); !why.empty()) return fail("type: " + why);
      result.events.push_back(std::move(e));
      continue;
    }
    if (w[2] == "begin") e.action = TouchEvent::Action::Begin;
    else if (w[2] == "move") e.action = TouchEvent::Action::Move;
    else if (w[2] == "end") e.action = TouchEvent::Action::End;
    else return fail(fmt::format("unknown action {}: use begin, move, end or type", Quoted(w[2])));
    if (!ParseNumber(w[3], e.finger) || e.finger < 0 || e.finger > kMaxScriptFinger) {
      return fail(fmt::format("finger must be a whole number from 0 to {}, got {}", kMaxScriptFinger, Quoted(w[3])));
    }
    // Type lines have already been handled, so at-gui as the fifth word is the one case left that
    // may carry a quoted text.
    if (!rest.empty() && (w.size() != 5 || w[4] != "at-gui")) return fail("a quoted text belongs only to at-gui and type");
    if (w.size() == 4) {
      if (e.action != TouchEvent::Action::End) return fail("begin and move need a place: 'X Y', 'at NAME' or at-gui \"CAPTION\"");
    } else if (e.action == TouchEvent::Action::End) {
      return fail("an end takes no place");
    } else if (w[4] == "at-field") {
      if (w.size() != 5) return fail("at-field takes nothing after it");
      e.text_field = true;
    } else if (w[4] == "at-gui") {
      if (w.size() != 5) return fail("at-gui takes one caption in double quotes");
      if (std::string why = ParseQuoted(rest, e.gui_caption); !why.empty()) return fail("at-gui: " + why);
    } else if (w[4] == "at") {
      // Words are split at white space, so an object whose name contains a space cannot be
      // addressed this way.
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

// Frames and times count from the moment of construction, unless a start scene is given;
// BeforeFrame then sets both origins anew.
TouchScriptPlayer::TouchScriptPlayer(Runtime& runtime, std::vector<TouchEvent> events, std::string start_scene)
    : runtime_(runtime),
      events_(std::move(events)),
      frame0_(runtime.time().frame),
      time0_(runtime.time().unscaled_time),
      start_scene_(std::move(start_scene)) {}

void TouchScriptPlayer::BeforeFrame() {
  // Runs at the start of the frame whose number and time are already set.
  const GameTime& t = runtime_.time();
  if (!start_scene_.empty()) {
    // Nothing is applied, and no script time passes, until the start scene is active.
    if (runtime_.active_scene() != start_scene_) return;
    // This frame is the scene's first: frame 1, and its time counts.
    frame0_ = t.frame - 1;
    time0_ = t.unscaled_time - static_cast<double>(t.unscaled_frame_duration);
    // The empty name marks the wait as over: leaving the scene later neither pauses nor restarts
    // the script.
    start_scene_.clear();
  }
  while (next_ < events_.size()) {
    const TouchEvent& e = events_[next_];
    // The small allowance keeps rounding in the time subtraction from delaying an event by a whole
    // frame.
    const bool due = e.by_frame ? t.frame - frame0_ >= e.frame : t.unscaled_time - time0_ + 1e-9 >= e.time;
    if (!due) break;
    Apply(e);
    // Moves on even when Apply skipped the touch, so a target that is not there is not tried
    // again. Events due together are all applied in the same frame.
    ++next_;
  }
}

void TouchScriptPlayer::Apply(const TouchEvent& e) {
  Input& input = runtime_.input();
  if (e.action == TouchEvent::Action::Type) {
    runtime_.gui().Type(e.text);
    return;
  }
  // Handled before any place is looked up, so a finger can be lifted even when its target has
  // gone.
  if (e.action == TouchEvent::Action::End) {
    input.ReleaseFinger(e.finger);
    return;
  }
  Vec2 place(0.0f);
  if (e.position) {
    place = *e.position;
  } else if (!e.gui_caption.empty() || e.text_field) {
    // The controls of the last GUI pass; the GUI's y runs down.
    const GuiElement* found = nullptr;
    for (const GuiElement& g : runtime_.gui().elements()) {
      const bool field = g.kind == GuiElementKind::TextField;
      // at-field keeps the first text field. A caption keeps the last match, as the loop runs on,
      // and is compared with a text field's current text as well as with buttons.
      if (e.text_field ? field && found == nullptr
                       : (field || g.kind == GuiElementKind::Button) && g.text == e.gui_caption) {
        found = &g;
      }
    }
    if (found == nullptr) {
      LogError("touch script line {}: no GUI {}; the touch is skipped", e.line,
               e.text_field ? std::string("text field") : "control with the caption " + Quoted(e.gui_caption));
      return;
    }
    // The third component of 1 makes the matrix's translation count. The flip then turns y upward:
    // on a screen 720 high, a centre at y 100 becomes 620.
    const Vec3 centre = found->matrix * Vec3(found->rect.Centre(), 1.0f);
    place = Vec2(centre.x, static_cast<float>(runtime_.screen_height()) - centre.y);
  } else {
    const ObjectRef target = runtime_.Find(e.target);
    const ScriptRef<ScreenImage> image = target ? target->GetScript<ScreenImage>() : ScriptRef<ScreenImage>();
    if (!image) {
      LogError("touch script line {}: no active screen image named {}; the touch is skipped", e.line, Quoted(e.target));
      return;
    }
    // Used as it stands, without the flip that GUI places need.
    place = image->rect.Centre();
  }
  if (e.action == TouchEvent::Action::Begin) input.PressFinger(e.finger, place);
  else input.MoveFinger(e.finger, place);
}

}  // namespace rc
