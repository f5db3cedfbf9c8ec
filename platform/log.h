#pragma once
// The engine log: one line per event, to standard error, and to an optional
// capture that tests read. Lines carry a level and are never used for logic.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace rc {

enum class LogLevel { Info, Warning, Error };

void LogLine(LogLevel level, std::string_view text);

template <typename... Args>
void LogInfo(fmt::format_string<Args...> f, Args&&... args) {
  LogLine(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
  LogLine(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> f, Args&&... args) {
  LogLine(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Silences standard error (the lines still reach any capture).
void SetLogQuiet(bool quiet);

// Records every line while alive; captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // Number of captured lines that contain `needle`.
  int Count(std::string_view needle) const;
  bool Contains(std::string_view needle) const { return Count(needle) > 0; }

 private:
  friend void LogLine(LogLevel, std::string_view);
  std::vector<std::string> lines_;
  LogCapture* outer_;
};

}  // namespace rc
