/*
 * Builds each log line once, stores a copy in every live capture, then writes it to standard error
 * unless quiet. The captures form a linked list from g_capture outward through outer_.
 */
#include "platform/log.h"

#include <cstdio>

namespace rc {
namespace {
LogCapture* g_capture = nullptr;
bool g_quiet = false;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void LogLine(LogLevel level, std::string_view text) {
  std::string line = fmt::format("[{}] {}", LevelName(level), text);
  for (LogCapture* c = g_capture; c != nullptr; c = c->outer_) c->lines_.push_back(line);
  if (!g_quiet) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
}

void SetLogQuiet(bool quiet) { g_quiet = quiet; }

LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }
// Captures must end in the reverse order of their creation, or g_capture would point at the wrong
// one.
LogCapture::~LogCapture() { g_capture = outer_; }

int LogCapture::Count(std::string_view needle) const {
  int n = 0;
  // A line counts once however often it holds the needle.
  for (const auto& l : lines_) n += l.find(needle) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace rc
