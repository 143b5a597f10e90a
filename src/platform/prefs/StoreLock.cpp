#include "platform/prefs/StoreLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace boleia {

StoreLock::~StoreLock() {
  release();
}

void StoreLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the file drops the lock
  fd_ = -1;
}

StoreLock::Result StoreLock::acquire(const std::filesystem::path& file, int& errnoOut) {
  errnoOut = 0;
  if (fd_ >= 0) return Result::Held;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    // A read-only folder may still hold the lock file of an earlier run: a
    // read-only descriptor takes the same lock. If it has none, the reason
    // stays the folder's.
    const int why = errno;
    if (why == EROFS || why == EACCES || why == EPERM)
      fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
      errnoOut = why;
      return Result::Unavailable;
    }
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    errnoOut = errno;
    ::close(fd);
    return errnoOut == EWOULDBLOCK ? Result::Busy : Result::Unavailable;
  }
  fd_ = fd;
  return Result::Held;
}

}  // namespace boleia
