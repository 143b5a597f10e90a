#pragma once
// The engine's log: console (stderr) and optionally a file, with a capture
// that tests read. Game code formats with fmt and never sees the backend.

#include <fmt/format.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace boleia {

enum class LogLevel { Debug, Info, Warn, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void write(LogLevel level, std::string_view text);
  void debug(std::string_view text) { write(LogLevel::Debug, text); }
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warn(std::string_view text) { write(LogLevel::Warn, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }

  template <class... A>
  void info(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  void warn(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Warn, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  void error(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  // Also write to this file (appending). Safe to call once at start.
  void addFile(const std::string& path);
  // Lines below this level are dropped from the console (capture keeps all).
  void setConsoleLevel(LogLevel level);

  // Capture keeps the last lines in memory for tests and the runner's dump:
  // a ring of `captureLimit()` lines, the oldest dropped first.
  void setCapture(bool on);
  void setCaptureLimit(std::size_t lines);
  std::size_t captureLimit() const;
  static constexpr std::size_t kDefaultCaptureLimit = 4096;
  std::vector<LogLine> captured() const;
  bool contains(std::string_view fragment) const;
  std::size_t count(std::string_view fragment) const;
  void clearCapture();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  mutable std::mutex captureMutex_;
  bool capture_ = false;
  std::size_t captureLimit_ = kDefaultCaptureLimit;
  std::deque<LogLine> lines_;
};

}  // namespace boleia
