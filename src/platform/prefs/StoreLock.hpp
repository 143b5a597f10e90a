#pragma once
// The lock that keeps a second copy of the game away from the store: an
// exclusive flock on a small file beside it (prefs.sqlite3.lock), taken before
// any other file of the store is touched and held while the store is open.
// flock locks belong to the open file, so two stores opened in one process
// exclude each other too, and the kernel drops the lock when the game dies.

#include <filesystem>

namespace boleia {

class StoreLock {
 public:
  enum class Result {
    Held,         // this copy owns the store
    Busy,         // another copy holds the lock
    Unavailable,  // the lock file cannot be made or opened (a read-only or missing folder)
  };

  StoreLock() = default;
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // Takes the lock unless it is held already; errnoOut tells why it was not.
  Result acquire(const std::filesystem::path& file, int& errnoOut);
  bool held() const { return fd_ >= 0; }
  void release();

 private:
  int fd_ = -1;
};

}  // namespace boleia
