/*
 * Turns the settings file into WindowOptions and an open window's state back into JSON. A missing
 * file gives the defaults at once; one that fails a later check on its kind, size, contents or
 * JSON goes through setAside, which renames it and returns the defaults. Once the JSON object is
 * parsed, a bad value costs only its own field.
 */
#include "app/WindowSettingsFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"

namespace boleia {

namespace fs = std::filesystem;

namespace {

std::string timeStamp() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// write may take fewer bytes than asked, so it resumes at done; a return of 0 counts as failure,
// or the loop could spin.
bool writeAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

WindowOptions WindowSettingsFile::setAside(const std::string& why, Log& log) const {
  const std::string base = file_.string() + ".damaged-" + timeStamp();
  fs::path aside = base;
  std::error_code ec;
  // rename would replace an existing file, so a taken name gets -2, then -3. symlink_status counts
  // a dangling link as taken too.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(file_, aside, ec);
  if (ec)
    log.warn("the window settings {} {} and cannot be set aside ({}); using the defaults", file_.string(),
             why, ec.message());
  else
    log.warn("the window settings {} {}; kept them as {} and used the defaults", file_.string(), why,
             aside.filename().string());
  return {};
}

WindowOptions WindowSettingsFile::read(Log& log) const {
  WindowOptions o;
  std::error_code ec;
  // The link itself is examined, so a dangling one is set aside below instead of passing for a
  // first start.
  const fs::file_status st = fs::symlink_status(file_, ec);
  if (ec || st.type() == fs::file_type::not_found) return o;  // the first start
  if (!fs::is_regular_file(file_, ec)) return setAside("are not a file", log);
  const auto size = fs::file_size(file_, ec);
  if (ec || size > kMaxBytes) return setAside("are larger than " + std::to_string(kMaxBytes) + " bytes", log);
  std::ifstream in(file_, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), {});
  if (!in && !in.eof()) return setAside(std::string("cannot be read: ") + std::strerror(errno), log);
  // With exceptions off, bad JSON gives a discarded value, which is not an object either: one test
  // covers both.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return setAside("are not a JSON object", log);

  // The range is checked as long long, before the narrowing to int: 2000000 counts as missing, and
  // so does 1280.5.
  auto whole = [&](const char* key) -> std::optional<int> {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<long long>();
    if (v < -1'000'000 || v > 1'000'000) return std::nullopt;
    return static_cast<int>(v);
  };
  // The size is fitted to the display when the window opens.
  if (auto w = whole("width"); w && *w >= SdlWindow::kMinWidth) o.width = *w;
  if (auto h = whole("height"); h && *h >= SdlWindow::kMinHeight) o.height = *h;
  // A place needs both coordinates; one alone is ignored. Negative ones are accepted.
  if (auto x = whole("x"), y = whole("y"); x && y) o.x = *x, o.y = *y;
  if (auto it = j.find("fullscreen"); it != j.end() && it->is_boolean()) o.fullscreen = it->get<bool>();
  if (auto it = j.find("vsync"); it != j.end() && it->is_boolean()) o.vsync = it->get<bool>();
  return o;
}

void WindowSettingsFile::write(const SdlWindow& window, Log& log) const {
  int w = 0, h = 0;
  window.windowSize(w, h);
  nlohmann::json j = {
      {"width", w}, {"height", h}, {"fullscreen", window.fullscreen()}, {"vsync", window.vsync()}};
  // In fullscreen no place is written, so the next read keeps the default x and y.
  if (!window.fullscreen()) {
    int x = 0, y = 0;
    window.windowPosition(x, y);
    j["x"] = x;
    j["y"] = y;
  }
  const std::string text = j.dump(1) + "\n";
  const fs::path tmp = file_.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Synced before the rename, so the final name does not come to stand for contents still
  // unwritten.
  bool ok = fd >= 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  // close comes first in the condition so that the descriptor is released even after a failed
  // write.
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(tmp.c_str(), file_.c_str()) == 0;
  if (!ok) {
    log.warn("cannot write the window settings to {}: {}", file_.string(), std::strerror(errno));
    ::unlink(tmp.c_str());
  }
}

}  // namespace boleia
