#pragma once
// Opens a web address in the desktop's browser through xdg-open, started
// directly (no shell ever sees the address).

#include <sys/types.h>
#include <string>
#include <vector>

#include "platform/core/Application.hpp"

namespace boleia {

class SystemUrlOpener : public UrlOpener {
 public:
  explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~SystemUrlOpener() override;
  bool open(const std::string& url) override;

 private:
  void reap(bool wait);
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace boleia
