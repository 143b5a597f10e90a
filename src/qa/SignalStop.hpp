#pragma once
// SIGINT and SIGTERM ask the runner to stop: it finishes the frame it is in
// and shuts down normally, so the preferences store saves.

#include <csignal>

namespace boleia {

class SignalStop {
 public:
  // Installs the handlers for the lifetime of this object; the previous
  // handlers come back after it.
  SignalStop();
  ~SignalStop();
  SignalStop(const SignalStop&) = delete;
  SignalStop& operator=(const SignalStop&) = delete;

  // The signal that asked to stop, or 0.
  static int requested();

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
};

}  // namespace boleia
