#pragma once
// The window's remembered size, place, fullscreen and vsync: window.json in
// the data folder, read before the window opens and written when it closes.

#include <cstdint>
#include <filesystem>

#include "platform/window/SdlWindow.hpp"

namespace boleia {

class Log;

class WindowSettingsFile {
 public:
  explicit WindowSettingsFile(std::filesystem::path file) : file_(std::move(file)) {}

  // The remembered options, the defaults for whatever is missing or out of
  // range. A file that cannot be read as settings (a folder in its place, an
  // unreadable or oversized file, no JSON object) is set aside as
  // window.json.damaged-YYYYMMDD-HHMMSS, with a log line, and the defaults
  // are used: the window opens all the same.
  WindowOptions read(Log& log) const;
  // Writes the window's state atomically (a synced temporary file renamed
  // over the old one).
  void write(const SdlWindow& window, Log& log) const;

  // Larger than any settings this game writes.
  static constexpr std::uintmax_t kMaxBytes = 64 * 1024;

 private:
  WindowOptions setAside(const std::string& why, Log& log) const;

  std::filesystem::path file_;
};

}  // namespace boleia
