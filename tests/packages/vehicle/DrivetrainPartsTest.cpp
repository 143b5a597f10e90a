#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <numbers>

#include "packages/vehicle/Clutch.hpp"
#include "packages/vehicle/DriveAxis.hpp"
#include "packages/vehicle/EngineModel.hpp"
#include "packages/vehicle/FuelTank.hpp"
#include "packages/vehicle/Gearbox.hpp"
#include "packages/vehicle/SpeedLimiter.hpp"
#include "packages/vehicle/Steering.hpp"
#include "packages/vehicle/TruckConfig.hpp"

namespace boleia::vehicle {
namespace {

constexpr float kRpmToRad = 2.f * std::numbers::pi_v<float> / 60.f;

TEST(EngineModel, FlatTorqueBandIdleAndCutOffAndStop) {
  EngineModel e;
  EXPECT_FLOAT_EQ(e.fullLoadTorque(1000), 2100);
  EXPECT_FLOAT_EQ(e.fullLoadTorque(1200), 2100);
  EXPECT_FLOAT_EQ(e.fullLoadTorque(1400), 2100);
  EXPECT_LT(e.fullLoadTorque(600), 2100);
  EXPECT_FLOAT_EQ(e.torque(2250, 1.f), -e.frictionTorque(2250));  // fuel cut above the cut-off
  // The governor fades the drive out toward the cut-off, without a step.
  EXPECT_GT(e.torque(2100, 1.f), e.torque(2150, 1.f));
  EXPECT_NEAR(e.torque(2199.9f, 1.f), e.torque(2200.1f, 1.f), 2.f);
  EXPECT_LT(e.torque(1200, 0.f), 0.f);  // closed throttle drags
  e.stop();
  EXPECT_FALSE(e.running());
  EXPECT_EQ(e.torque(1200, 1.f), 0.f);
  e.start();
  EXPECT_FLOAT_EQ(e.torque(1200, 1.f), 2100);
}

// Wheel spin that turns the engine at `rpm` in `gear`.
float omegaFor(const Gearbox& g, int gear, float rpm) {
  return rpm * kRpmToRad / g.ratioOf(gear);
}

// One shift from `from` at `rpm`: how long it took, and the torque factor
// through it (below 1 all the way, 0 at its middle).
struct Shift {
  float time = 0, lowest = 1, highest = 0;
};
Shift shiftAt(Gearbox& g, float rpm, float throttle, float dt) {
  const int from = g.gear();
  Shift s;
  g.update(dt, +1, omegaFor(g, from, rpm), throttle, 10);  // starts it
  while (g.shifting()) {
    g.update(dt, +1, omegaFor(g, from, rpm), throttle, 10);
    s.time += dt;
    if (!g.shifting()) break;
    s.lowest = std::min(s.lowest, g.torqueFactor());
    s.highest = std::max(s.highest, g.torqueFactor());
  }
  return s;
}

TEST(Gearbox, ShiftsOneGearWithAShortTorqueDipAndNeverHuntsBack) {
  Gearbox g;
  const float dt = 0.01f;
  g.update(dt, +1, 0, 1, 0);
  EXPECT_EQ(g.gear(), g.params().startGear);
  EXPECT_FLOAT_EQ(g.ratioOf(12), 2.93f);
  EXPECT_FLOAT_EQ(g.ratioOf(1), 14.93f * 2.93f);
  // The clutch still slipping from rest: no upshift however high the revs.
  for (int i = 0; i < 100; ++i) g.update(dt, +1, omegaFor(g, 3, 1900), 1, 3, false);
  EXPECT_FALSE(g.shifting());
  // Past the full-throttle line: the next gear, the torque out and back
  // in over 0.3 to 0.8 s.
  const Shift up = shiftAt(g, 1850, 1, dt);
  EXPECT_EQ(g.gear(), 4);
  EXPECT_GE(up.time, 0.3f);
  EXPECT_LE(up.time, 0.8f);
  EXPECT_EQ(up.lowest, 0.f);
  EXPECT_LT(up.highest, 1.f);
  EXPECT_EQ(g.torqueFactor(), 1.f);
  // Under the downshift line but inside the band: held for a second.
  float t = 0;
  for (; t < 0.98f; t += dt) {
    g.update(dt, +1, omegaFor(g, 4, 900), 1, 8);
    ASSERT_FALSE(g.shifting()) << t;
  }
  for (; t < 1.1f && !g.shifting(); t += dt) g.update(dt, +1, omegaFor(g, 4, 900), 1, 8);
  EXPECT_TRUE(g.shifting());
  while (g.shifting()) g.update(dt, +1, omegaFor(g, 3, 1150), 1, 8);
  EXPECT_EQ(g.gear(), 3);
  // Out of the band (the engine labouring below 750 rpm right after an
  // upshift): down at once.
  for (int i = 0; i < 110; ++i) g.update(dt, +1, omegaFor(g, 3, 1300), 1, 8);  // past the hold
  shiftAt(g, 1850, 1, dt);
  ASSERT_EQ(g.gear(), 4);
  for (int i = 0; i < 40 && !g.shifting(); ++i) g.update(dt, +1, omegaFor(g, 4, 700), 1, 6);
  EXPECT_TRUE(g.shifting());
}

// Manual mode: the driver's requests choose the gear, one at a time, the
// engine revving to the governor without an upshift; a downshift that would
// over-rev the engine is refused; the box steps down by itself only where
// the engine would labour, and to the start gear at rest.
TEST(Gearbox, InManualModeTheDriverChoosesAndTheBoxOnlyGuardsTheEngine) {
  Gearbox g;
  g.setManual(true);
  const float dt = 0.01f;
  auto run = [&](float seconds, int gear, float rpm, float speed) {
    for (float t = 0; t < seconds; t += dt) g.update(dt, +1, omegaFor(g, gear, rpm), 1, speed);
  };
  g.update(dt, +1, 0, 1, 0);
  ASSERT_EQ(g.gear(), g.params().startGear);
  run(2, 3, 2150, 5);  // at the governor: no upshift of its own
  EXPECT_EQ(g.gear(), 3);
  EXPECT_FALSE(g.shifting());
  g.requestShift(+1);
  run(1, 3, 2150, 5);
  EXPECT_EQ(g.gear(), 4);
  EXPECT_EQ(g.shiftCount(), 1);
  // Down from 4 at 1,900 rpm would put 3rd at about 2,440: refused, and not
  // remembered for later.
  g.requestShift(-1);
  run(1, 4, 1900, 8);
  EXPECT_EQ(g.gear(), 4);
  run(1, 4, 1300, 8);
  EXPECT_EQ(g.gear(), 4);
  g.requestShift(-1);
  run(1, 4, 1300, 8);
  EXPECT_EQ(g.gear(), 3);
  // Labouring under 650 rpm: down by itself into the band.
  g.requestShift(+1);
  run(1, 3, 1300, 8);
  g.requestShift(+1);
  run(1, 4, 1300, 8);
  ASSERT_EQ(g.gear(), 5);
  run(1, 5, 700, 8);
  EXPECT_EQ(g.gear(), 5) << "pulling at 700 rpm";
  run(1, 5, 600, 8);
  EXPECT_LT(g.gear(), 5);
  EXPECT_GE(g.rpmIn(g.gear(), omegaFor(g, 5, 600)), g.params().bandLowRpm);
  // Stopped in a high gear with the accelerator up: the start gear.
  g.setGear(9);
  g.update(dt, +1, 0, 0, 0);
  EXPECT_EQ(g.gear(), g.params().startGear);
  // Below the start gear when asked, and never under first.
  for (int i = 0; i < 4; ++i) {
    g.requestShift(-1);
    run(1, g.gear(), 800, 2);
  }
  EXPECT_EQ(g.gear(), 1);
  // Automatic again: the schedule takes over.
  g.setManual(false);
  run(2, 1, 2000, 5);
  EXPECT_GT(g.gear(), 1);
}

// A skip only where the engine is far above the line: lifting off at high
// revs skips one ratio; at full throttle the box takes one at a time.
TEST(Gearbox, SkipsARatioOnlyWhenTheEngineIsFarAboveTheLine) {
  const float dt = 0.01f;
  Gearbox full;
  full.update(dt, +1, 0, 1, 0);
  for (int i = 0; i < 50; ++i) full.update(dt, +1, 0, 1, 10);  // settled in gear
  shiftAt(full, 2000, 1, dt);
  EXPECT_EQ(full.gear(), 4);
  Gearbox lifted;
  lifted.update(dt, +1, 0, 1, 0);
  for (int i = 0; i < 50; ++i) lifted.update(dt, +1, 0, 1, 10);
  shiftAt(lifted, 2000, 0, dt);
  EXPECT_EQ(lifted.gear(), 5);
}

TEST(Gearbox, ReverseAndNeutralOnlyFromRest) {
  Gearbox g;
  g.update(0.02f, +1, 0, 1, 0);
  g.update(0.02f, -1, 5, 0, 3.f);  // moving: stays in drive
  EXPECT_GT(g.gear(), 0);
  g.update(0.02f, -1, 0, 0, 0.f);
  EXPECT_EQ(g.gear(), -1);
  EXPECT_LT(g.ratio(), 0.f);
  g.update(0.02f, 0, 0, 0, 0.f);
  EXPECT_EQ(g.gear(), 0);
  EXPECT_EQ(g.ratio(), 0.f);
}

TEST(Clutch, SlipsFromRestWithoutStallingThenLocksAndOpensBelowIdle) {
  EngineModel e;
  Clutch c;
  // At rest in gear: the engine keeps turning, torque rises as the clutch closes.
  ClutchOutput out = c.update(0.02f, e, 1.f, 0.f, true);
  EXPECT_GE(out.engineRpm, e.params().idleRpm);
  EXPECT_FALSE(out.locked);
  for (int i = 0; i < 30; ++i) out = c.update(0.02f, e, 1.f, 0.f, true);
  EXPECT_NEAR(out.torque, e.fullLoadTorque(c.launchRpm), 1.f);
  // No throttle at rest: nothing passes, the engine idles.
  out = c.update(0.02f, e, 0.f, 0.f, true);
  EXPECT_EQ(out.torque, 0.f);
  EXPECT_FLOAT_EQ(out.engineRpm, e.params().idleRpm);
  // Driveline at the launch speed: locked, the engine follows the wheels.
  for (int i = 0; i < 30; ++i) out = c.update(0.02f, e, 1.f, 1300.f, true);
  EXPECT_TRUE(out.locked);
  EXPECT_FLOAT_EQ(out.engineRpm, 1300.f);
  out = c.update(0.02f, e, 0.f, 400.f, true);
  EXPECT_FALSE(out.locked);
  EXPECT_GE(out.engineRpm, e.params().idleRpm);
}

TEST(DriveAxis, RisesAtSensitivityAndFallsAtGravity) {
  DriveAxis a;
  a.step(1.f, 2.f, 4.f, 0.25f);
  EXPECT_FLOAT_EQ(a.value, 0.5f);
  a.step(1.f, 2.f, 4.f, 0.5f);
  EXPECT_FLOAT_EQ(a.value, 1.f);
  a.step(0.f, 2.f, 4.f, 0.125f);
  EXPECT_FLOAT_EQ(a.value, 0.5f);
  a.step(0.f, 2.f, 4.f, 1.f);
  EXPECT_FLOAT_EQ(a.value, 0.f);
}

TEST(FuelTank, BurnsMoreUnderLoadAndStopsAtEmpty) {
  FuelTank t;
  const float idle = t.rate(600, 0, 600);
  EXPECT_NEAR(idle, t.idleLitresPerHour, 1e-4f);
  EXPECT_GT(t.rate(1200, 2100, 600), 50.f);  // ~264 kW: tens of litres an hour
  EXPECT_GT(t.rate(1800, 0, 600), idle);
  t.amount = 0.001f;
  t.consume(10.f, 1200, 2100, 600);
  EXPECT_EQ(t.amount, 0.f);
  EXPECT_TRUE(t.empty());
}

TEST(LimiterAndSteering, CutAtTheLimitAndNarrowerSteerWithSpeed) {
  SpeedLimiter l;
  EXPECT_EQ(l.throttle(1.f, 80.f), 1.f);
  EXPECT_EQ(l.throttle(1.f, 90.f), 0.f);
  EXPECT_GT(l.throttle(1.f, 89.f), 0.f);
  const SteeringParams s;
  EXPECT_FLOAT_EQ(Steering::limit(s, 0), s.maxAngle);
  EXPECT_GT(Steering::limit(s, 30 / 3.6f), 3.f);
  EXPECT_LT(Steering::limit(s, 25.f), Steering::limit(s, 10.f));
  EXPECT_NEAR(Steering::step(s, 0, 1, 0, 0.1f), s.rate * 0.1f, 1e-4f);
}

TEST(TruckConfig, TractorsFromPublishedFigures) {
  const TruckConfig& a = tractor4x2();
  const TruckConfig& b = tractor6x2();
  EXPECT_FLOAT_EQ(a.mass, 8200.f);
  EXPECT_FLOAT_EQ(b.mass, 9900.f);
  EXPECT_EQ(a.axles.size(), 2u);
  EXPECT_EQ(b.axles.size(), 3u);
  EXPECT_NEAR(a.wheelRadius, 0.52f, 0.01f);
  EXPECT_NEAR(a.wheelbase(), 3.7f, 0.01f);
  EXPECT_EQ(truckConfig("6x2"), &b);
  EXPECT_EQ(truckConfig("8x4"), nullptr);
}

}  // namespace
}  // namespace boleia::vehicle
