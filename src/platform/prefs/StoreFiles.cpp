/*
 * Replaces small files by writing a sibling file and renaming it over the target, so a reader
 * finds either the old bytes or the new ones. The helpers share no state and use the error_code
 * overloads of std::filesystem, so a missing or unreadable file does not throw. Sibling names are
 * made by appending to the whole file name, which keeps them in the target's own folder.
 */
#include "platform/prefs/StoreFiles.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

namespace boleia::prefs_files {

namespace fs = std::filesystem;

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  // += keeps the extension and adds no separator: prefs.sqlite3 with -wal gives prefs.sqlite3-wal.
  out += std::string(suffix);
  return out;
}

bool fileExists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool syncPath(const fs::path& p, bool directory) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | (directory ? O_DIRECTORY : 0));
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

namespace {
std::string formatLocal(std::time_t t, const char* format) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}
}  // namespace

std::string timeStamp() {
  return formatLocal(std::time(nullptr), "%Y%m%d-%H%M%S");
}

std::string localDateOf(const fs::path& p) {
  std::error_code ec;
  const auto when = fs::last_write_time(p, ec);
  if (ec) return {};
  const auto sys = std::chrono::file_clock::to_sys(when);
  return formatLocal(std::chrono::system_clock::to_time_t(sys), "%d/%m/%Y às %H:%M");
}

void removeWithCompanions(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
  for (auto c : kCompanions) fs::remove(withSuffix(p, c), ec);
}

bool replaceFile(const fs::path& p, std::string_view bytes, bool sync) {
  const fs::path tmp = withSuffix(p, ".tmp");
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    // write may take only a part: if it accepts 6 of 10 bytes, the next turn offers the last 4.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else
      ok = false;
  }
  // Synced before the rename, so the new name cannot reach the disk ahead of its bytes.
  if (ok && sync) ok = ::fsync(fd) == 0;
  // close stands first so that the descriptor is released even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmp.c_str(), p.c_str()) == 0;
  if (!ok) {
    // unlink may overwrite errno, which still holds the reason of the failed step.
    const int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return false;
  }
  if (sync) syncPath(p.parent_path().empty() ? fs::path(".") : p.parent_path(), true);
  return true;
}

std::optional<std::string> readSmallFile(const fs::path& p, std::size_t maxBytes) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  const auto size = fs::file_size(p, ec);
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace boleia::prefs_files
