#include <gtest/gtest.h>

#include <algorithm>

#include "DriveFixture.hpp"

namespace boleia::test {
namespace {

constexpr DriverInput kNone{};
constexpr DriverInput kFull{1.f, 0.f};
constexpr DriverInput kBrake{-1.f, 0.f};

double firstTimeAbove(const std::vector<DriveSample>& log, float kmh) {
  for (const DriveSample& s : log)
    if (s.speedKmh >= kmh) return s.t;
  return 1e9;
}

TEST_F(DriveFixture, FullThrottleFromRestAcceleratesShiftsAndHoldsTheLimiter) {
  drive(3.f, kNone);  // settle
  const double t0 = time;
  std::vector<DriveSample> log;
  drive(90.f, kFull, &log);
  const double t50 = firstTimeAbove(log, 50.f) - t0;
  const double t80 = firstTimeAbove(log, 80.f) - t0;
  EXPECT_GE(t50, 8.0);
  EXPECT_LE(t50, 15.0);
  EXPECT_GE(t80, 15.0);
  EXPECT_LE(t80, 24.0);
  float peak = 0;
  for (const DriveSample& s : log) peak = std::max(peak, s.speedKmh);
  EXPECT_LT(peak, 91.f);
  const DriveSample& last = log.back();
  EXPECT_GE(last.speedKmh, 88.f);
  EXPECT_LE(last.speedKmh, 90.5f);
  EXPECT_EQ(last.gear, 12);
  EXPECT_GE(last.rpm, 1050.f);
  EXPECT_LE(last.rpm, 1250.f);
  // Shifts at least 2 s apart.
  double lastShift = -1e9;
  int shifts = 0;
  for (std::size_t i = 1; i < log.size(); ++i) {
    if (log[i].gear == log[i - 1].gear) continue;
    EXPECT_GE(log[i].t - lastShift, 2.0 - 1e-6) << "shift to " << log[i].gear;
    lastShift = log[i].t;
    ++shifts;
  }
  EXPECT_GE(shifts, 3);
  std::printf("0-50 %.2f s, 0-80 %.2f s, end %.2f km/h at %.0f rpm, peak %.2f, %d shifts\n", t50, t80,
              last.speedKmh, last.rpm, peak, shifts);
}

}  // namespace
}  // namespace boleia::test
