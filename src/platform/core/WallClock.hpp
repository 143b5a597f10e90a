#pragma once
// The local date and time, as an engine service so that a test can fix it.

#include <memory>

namespace boleia {

class Engine;

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12
  int hour = 0, minute = 0, second = 0;
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  // The computer's clock in its time zone.
  virtual LocalDateTime now() const;

  // The engine's clock, made on first use; tests provide their own first.
  static WallClock& of(Engine& engine);
};

// A clock that always reads the same time.
class FixedClock : public WallClock {
 public:
  explicit FixedClock(LocalDateTime at) : at_(at) {}
  LocalDateTime now() const override { return at_; }
  void set(LocalDateTime at) { at_ = at; }

 private:
  LocalDateTime at_;
};

}  // namespace boleia
