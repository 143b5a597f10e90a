#include "qa/SignalStop.hpp"

namespace boleia {

namespace {
// Written by the signal handler only: the one piece of process state the
// runner keeps outside the engine.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal) {
  stopSignal = signal;
}
}  // namespace

SignalStop::SignalStop() {
  stopSignal = 0;
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousInt_);
  sigaction(SIGTERM, &action, &previousTerm_);
}

SignalStop::~SignalStop() {
  sigaction(SIGINT, &previousInt_, nullptr);
  sigaction(SIGTERM, &previousTerm_, nullptr);
}

int SignalStop::requested() {
  return stopSignal;
}

}  // namespace boleia
