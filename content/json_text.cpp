#include "content/json_text.h"

#include <fmt/format.h>

#include <vector>

#include "platform/quoted.h"

namespace rc {
namespace {

using nlohmann::json;

constexpr std::size_t kMessageMax = 200;  // of the JSON library's message, which quotes the file

// Where the parser is: the key or the element index of each open container.
struct Frame {
  bool array = false;
  long index = -1;  // of the last element begun, in an array
  std::string key;  // the last key read, in an object
};

std::string FieldPath(const std::string& source, const std::vector<Frame>& frames) {
  std::string path = source;
  for (const Frame& f : frames) {
    if (f.array) {
      path += fmt::format("[{}]", f.index < 0 ? 0 : f.index);
    } else if (!f.key.empty()) {
      path += "." + Escaped(f.key);
    }
  }
  return path;
}

}  // namespace

std::string ParseJsonText(const std::string& text, const std::string& source, json& out) {
  std::vector<Frame> frames;
  // An element counts as begun at its first token, so a fault inside it
  // names it.
  const auto begin_element = [&] {
    if (!frames.empty() && frames.back().array) ++frames.back().index;
  };
  const json::parser_callback_t track = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        begin_element();
        frames.push_back(Frame{event == json::parse_event_t::array_start, -1, {}});
        break;
      case json::parse_event_t::key:
        if (!frames.empty() && parsed.is_string()) frames.back().key = parsed.get<std::string>();
        break;
      case json::parse_event_t::value:
        begin_element();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!frames.empty()) frames.pop_back();
        break;
    }
    return true;
  };
  try {
    out = json::parse(text, track);
    return "";
  } catch (const json::exception& e) {
    // The failing value has not been counted yet when it is an array's.
    if (!frames.empty() && frames.back().array) ++frames.back().index;
    return fmt::format("{}: not valid JSON: {}", FieldPath(source, frames), Escaped(e.what(), kMessageMax));
  } catch (const std::exception& e) {
    return fmt::format("{}: cannot be read: {}", source, Escaped(e.what(), kMessageMax));
  }
}

}  // namespace rc
