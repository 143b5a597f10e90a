/*
 * Sends each log line to spdlog's stderr sink and to any file sink added later, then keeps a copy
 * in a bounded deque while capture is on. Console level and capture are independent, so a line
 * hidden from the console can still be captured. One mutex guards the capture flag, the limit and
 * the deque, and the reading methods copy or count under it.
 */
#include "platform/core/Log.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace boleia {

namespace {
spdlog::level::level_enum toSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warn:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}
}  // namespace

struct Log::Impl {
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
};

Log::Log() : impl_(std::make_unique<Impl>()) {
  impl_->console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  impl_->console->set_level(spdlog::level::info);
  impl_->logger = std::make_shared<spdlog::logger>("boleia", impl_->console);
  // Lets debug lines through the logger so that each sink's own level decides: the console stays
  // at info while an added file gets debug too.
  impl_->logger->set_level(spdlog::level::debug);
  impl_->logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
}

Log::~Log() = default;

void Log::write(LogLevel level, std::string_view text) {
  // The text goes in as an argument, so braces in it are printed, not parsed as a format.
  impl_->logger->log(toSpd(level), "{}", text);
  std::lock_guard lock(captureMutex_);
  // A limit of 0 must return here: 0 >= 0 on the next line would pop an empty deque.
  if (!capture_ || captureLimit_ == 0) return;
  if (lines_.size() >= captureLimit_) lines_.pop_front();
  lines_.push_back({level, std::string(text)});
}

void Log::addFile(const std::string& path) {
  auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
  sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
  impl_->logger->sinks().push_back(std::move(sink));
}

void Log::setConsoleLevel(LogLevel level) {
  impl_->console->set_level(toSpd(level));
}

void Log::setCapture(bool on) {
  std::lock_guard lock(captureMutex_);
  capture_ = on;
}

void Log::setCaptureLimit(std::size_t lines) {
  std::lock_guard lock(captureMutex_);
  captureLimit_ = lines;
  while (lines_.size() > captureLimit_) lines_.pop_front();
}

std::size_t Log::captureLimit() const {
  std::lock_guard lock(captureMutex_);
  return captureLimit_;
}

std::vector<LogLine> Log::captured() const {
  std::lock_guard lock(captureMutex_);
  return {lines_.begin(), lines_.end()};
}

bool Log::contains(std::string_view fragment) const {
  return count(fragment) > 0;
}

std::size_t Log::count(std::string_view fragment) const {
  std::lock_guard lock(captureMutex_);
  std::size_t n = 0;
  for (const auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

void Log::clearCapture() {
  std::lock_guard lock(captureMutex_);
  lines_.clear();
}

}  // namespace boleia
