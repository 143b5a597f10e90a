#include "platform/os/SystemUrlOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace boleia {

SystemUrlOpener::~SystemUrlOpener() {
  reap(false);
}

void SystemUrlOpener::reap(bool wait) {
  std::erase_if(children_, [wait](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, wait ? 0 : WNOHANG) != 0;
  });
}

bool SystemUrlOpener::open(const std::string& url) {
  reap(false);
  // The address is one argument of its own and always starts with http(s)
  // (Application checks), so it cannot be taken for an option.
  std::string program = program_;
  std::string url_copy = url;
  char* argv[] = {program.data(), url_copy.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  children_.push_back(pid);
  return true;
}

}  // namespace boleia
