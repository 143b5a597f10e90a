/*
 * Writes a file by way of a sibling `.tmp` that is renamed into place, and reads one whole after a
 * size check. Both return false with the reason in `error`.
 */
#include "platform/os/AtomicFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace boleia {

namespace fs = std::filesystem;

namespace {

// Reads errno, so it must run before close or unlink can change it.
std::string why(const fs::path& path, const char* what) {
  return path.string() + ": " + what + " (" + std::strerror(errno) + ")";
}

}  // namespace

bool writeFileAtomic(const fs::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
  // Same directory as the target, because rename cannot cross file systems.
  const fs::path tmp = path.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = why(tmp, "cannot create");
    return false;
  }
  std::size_t done = 0;
  // write may take only part of the bytes, so the loop goes on from `done`; a signal's
  // interruption is simply retried.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = why(tmp, "cannot write");
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // Must come before the rename, or a crash could leave the new name on data that never reached
  // the disk.
  if (::fsync(fd) != 0) {
    error = why(tmp, "cannot flush");
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  ::close(fd);
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    error = why(path, "cannot replace");
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool readWholeFile(const fs::path& path, std::vector<std::uint8_t>& out, std::int64_t maxBytes,
                   std::string& error) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) {
    error = path.string() + ": " + ec.message();
    return false;
  }
  if (static_cast<std::int64_t>(size) > maxBytes) {
    error = path.string() + ": the file is larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  // Sized before reading, so after a failed read `out` no longer has its old contents.
  out.resize(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
    error = path.string() + ": cannot read";
    return false;
  }
  return true;
}

}  // namespace boleia
