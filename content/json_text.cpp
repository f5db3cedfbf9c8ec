#include "content/json_text.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

std::string ShortFieldPath(const std::string& path) {
  if (path.size() <= kFieldPathMax) return path;
  return path.substr(0, kFieldPathMax) + "...";
}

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
        if (frames.size() >= kMaxJsonDepth) throw JsonTooDeep();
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
  } catch (const JsonTooDeep& e) {
    return fmt::format("{}: {}", ShortFieldPath(FieldPath(source, frames)), e.what());
  } catch (const json::exception& e) {
    // The failing value has not been counted yet when it is an array's.
    if (!frames.empty() && frames.back().array) ++frames.back().index;
    return fmt::format("{}: not valid JSON: {}", ShortFieldPath(FieldPath(source, frames)), Escaped(e.what(), kMessageMax));
  } catch (const std::exception& e) {
    return fmt::format("{}: cannot be read: {}", source, Escaped(e.what(), kMessageMax));
  }
}

std::string ReadDataFile(const std::string& path, std::size_t max_bytes, std::string& text) {
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fmt::format("{}: cannot be read: {}", path, std::strerror(errno));
  struct stat st;
  std::string why;
  if (::fstat(fd, &st) != 0) {
    why = fmt::format("{}: cannot be read: {}", path, std::strerror(errno));
  } else if (!S_ISREG(st.st_mode)) {
    why = fmt::format("{}: not a regular file ({}); a data file is a plain text file", path,
                      S_ISDIR(st.st_mode)    ? "a folder"
                      : S_ISFIFO(st.st_mode) ? "a FIFO"
                      : S_ISSOCK(st.st_mode) ? "a socket"
                                             : "a device");
  } else if (static_cast<unsigned long long>(st.st_size) > max_bytes) {
    why = fmt::format("{}: larger than {} bytes", path, max_bytes);
  }
  if (why.empty()) {
    text.clear();
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = fmt::format("{}: cannot be read: {}", path, std::strerror(errno));
        break;
      }
      if (n == 0) break;
      // A file that grows while it is read is cut at the limit.
      if (text.size() + static_cast<std::size_t>(n) > max_bytes) {
        why = fmt::format("{}: larger than {} bytes", path, max_bytes);
        break;
      }
      text.append(buf, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (!why.empty()) text.clear();
  return why;
}

}  // namespace rc
