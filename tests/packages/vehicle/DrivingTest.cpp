/*
 * Drives a simulated truck through whole manoeuvres and holds the outcome to ranges rather than
 * exact values. The fixture's drive() advances the world for some seconds under one input and can
 * log samples, from which the tests take times, speeds, gears and yaw. make() sets up a run with
 * another step, slope or truck, so it comes before anything is measured. Most measurements also
 * follow a spell without input, so that the truck settling on its suspension is not counted. The
 * braking run is shared by the two truck models.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DriveFixture.hpp"

namespace boleia::test {
namespace {

// The first value is a single axis for both pedals, 1 for full throttle and -1 for full brake. The
// handbrake is not part of it and is set on the truck itself.
constexpr DriverInput kNone{};
constexpr DriverInput kFull{1.f, 0.f};
constexpr DriverInput kBrake{-1.f, 0.f};

// Gives the time on the simulation clock, not the time elapsed, so callers subtract their own
// start. A speed that is never reached gives 1e9, which fails the upper limit instead of passing
// unnoticed.
double firstTimeAbove(const std::vector<DriveSample>& log, float kmh) {
  for (const DriveSample& s : log)
    if (s.speedKmh >= kmh) return s.t;
  return 1e9;
}

TEST_F(DriveFixture, FullThrottleFromRestAcceleratesShiftsAndHoldsTheLimiter) {
  drive(3.f, kNone);  // settle
  // Taken after settling: if 50 km/h first shows at 13 s on a clock that stood at 3 s, t50 is 10
  // s.
  const double t0 = time;
  std::vector<DriveSample> log;
  drive(90.f, kFull, &log);
  const double t50 = firstTimeAbove(log, 50.f) - t0;
  const double t80 = firstTimeAbove(log, 80.f) - t0;
  EXPECT_GE(t50, 6.0);
  EXPECT_LE(t50, 15.0);
  EXPECT_GE(t80, 15.0);
  EXPECT_LE(t80, 25.0);
  float peak = 0;
  for (const DriveSample& s : log) peak = std::max(peak, s.speedKmh);
  // The peak may overshoot a little more than the final speed may, so a limiter that swings before
  // it settles is caught here.
  EXPECT_LT(peak, 91.f);
  const DriveSample& last = log.back();
  EXPECT_GE(last.speedKmh, 88.f);
  EXPECT_LE(last.speedKmh, 90.5f);
  EXPECT_EQ(last.gear, 12);
  // At 90 km/h (25 m/s) a wheel of 0.52 m radius turns at about 48 rad/s; times the 2.93 ratio of
  // 12th gear that is about 1,345 rpm.
  EXPECT_GE(last.rpm, 1200.f);
  EXPECT_LE(last.rpm, 1400.f);
  // One gear up at a time, never back down.
  int shifts = 0;
  // Compares neighbouring samples, so both a downshift and a skipped gear fail.
  for (std::size_t i = 1; i < log.size(); ++i) {
    if (log[i].gear == log[i - 1].gear) continue;
    EXPECT_EQ(log[i].gear, log[i - 1].gear + 1) << "at " << log[i].t << " s";
    ++shifts;
  }
  EXPECT_GE(shifts, 3);
  std::printf("0-50 %.2f s, 0-80 %.2f s, end %.2f km/h at %.0f rpm, peak %.2f, %d shifts\n", t50, t80,
              last.speedKmh, last.rpm, peak, shifts);
}

}  // namespace
}  // namespace boleia::test

namespace boleia::test {
namespace {

// Distance along the start line and sideways drift of a full stop from 80 km/h.
struct Stop {
  // All in metres: the way along the starting direction, the offset to its side, and the movement
  // in the five seconds after the stop with the pedal released.
  float distance, drift, creep;
};
Stop brakeFrom80(DriveFixture& f) {
  f.drive(2.f, kNone);
  while (f.truck->speedKmh < 80.f) f.drive(f.step, kFull);
  // Read before the first braking step, so the distance includes any delay while the brakes build
  // up.
  const glm::vec3 start = f.truck->transform().position();
  glm::vec3 dir = f.truck->transform().forward();
  dir = glm::normalize(glm::vec3(dir.x, 0.f, dir.z));  // along the road, not the pitched body
  // Ends the loop if the truck never comes to rest: 20,000 steps are 400 s at a step of 0.02 s.
  int guard = 0;
  while (f.truck->speedKmh > 0.05f && ++guard < 20000) f.drive(f.step, kBrake);
  const glm::vec3 stop = f.truck->transform().position();
  f.drive(5.f, kNone);
  const glm::vec3 later = f.truck->transform().position();
  glm::vec3 d = stop - start;
  d.y = 0.f;
  // The projection on the unit direction is the distance, and what is left is the drift: a move of
  // (3, 0, 50) along +z gives 50 m and 3 m.
  const float along = glm::dot(d, dir);
  return {along, glm::length(d - dir * along), glm::distance(later, stop)};
}

TEST_F(DriveFixture, FullBrakeFrom80StopsStraightWithinTheDistanceAtAnyStep) {
  float distances[3] = {};
  const float stepsToTry[3] = {0.02f, 1.f / 60.f, 1.f / 240.f};
  for (int i = 0; i < 3; ++i) {
    // Starts afresh for each step size, so no speed or position carries over from the run before.
    make(stepsToTry[i]);
    const Stop s = brakeFrom80(*this);
    distances[i] = s.distance;
    // From 22.2 m/s, 45 to 60 m means an average deceleration of about 5.5 down to 4.1 m/s².
    EXPECT_GE(s.distance, 45.f) << "step " << stepsToTry[i];
    EXPECT_LE(s.distance, 60.f) << "step " << stepsToTry[i];
    EXPECT_LT(s.drift, 0.5f) << "step " << stepsToTry[i];
    EXPECT_LT(s.creep, 0.01f) << "step " << stepsToTry[i];
    std::printf("brake from 80 at step %.4f: %.2f m, drift %.3f m, creep %.4f m\n", stepsToTry[i], s.distance,
                s.drift, s.creep);
  }
  // Only the two finer steps must agree with each other, within 5%; the 0.02 s run just has to
  // stay in the range above.
  EXPECT_NEAR(distances[1], distances[2], 0.05f * distances[2]);
}

TEST_F(DriveFixture, StandingStillItStaysPutAndTheWheelsCarryItsWeight) {
  drive(5.f, kNone);
  const glm::vec3 p0 = truck->transform().position();
  const float yaw0 = sample().yaw;
  drive(60.f, kNone);
  EXPECT_LT(glm::distance(truck->transform().position(), p0), 0.01f);
  EXPECT_LT(std::abs(sample().yaw - yaw0), 0.05f);
  // The suspension loads, averaged over a second (each step's reading
  // carries the dampers' share of the small vibrations at rest).
  double sum = 0;
  const int n = static_cast<int>(1.f / step);
  for (int i = 0; i < n; ++i) {
    drive(step, kNone);
    for (WheelCollider* w : truck->wheels()) {
      ASSERT_TRUE(w->isGrounded());
      // Adds up the wheels as well as the steps, so dividing by the number of steps gives the load
      // of the whole truck, not of one wheel.
      sum += w->lastHit().force;
    }
  }
  sum /= n;
  // For 8,200 kg the weight is about 80,400 N, and the loads may differ from it by some 800 N.
  EXPECT_NEAR(sum, body->mass * 9.81f, 0.01f * body->mass * 9.81f);
  std::printf("standing: wheel loads %.0f N for a weight of %.0f N\n", sum, body->mass * 9.81f);
}

TEST_F(DriveFixture, HandbrakeHoldsOnAnEightPercentSlopeAndThrottleMovesItAtOnce) {
  make(0.02f, 8.f);
  // Stays set through the drives below, whose input has no handbrake, until it is released by
  // hand.
  truck->handbrakeInput = 1.f;
  drive(5.f, kNone);
  const glm::vec3 p0 = truck->transform().position();
  drive(20.f, kNone);
  EXPECT_LT(glm::distance(truck->transform().position(), p0), 0.02f);
  // Uphill with the handbrake released: moving forward within half a second.
  truck->handbrakeInput = 0.f;
  const glm::vec3 p1 = truck->transform().position();
  drive(0.5f, kFull);
  // Measured along the truck's nose, so rolling back down the slope counts as negative and fails.
  EXPECT_GT(glm::dot(truck->transform().position() - p1, truck->transform().forward()), 0.001f);
  EXPECT_GT(truck->speed(), 0.f);
}

TEST_F(DriveFixture, SteadyCircleAt30MatchesTheGeometryBothWays) {
  const float wheelbase = truck->truckConfig().wheelbase();
  // Turning radius from wheelbase and steering angle, for small angles: 3.7 m over 3 degrees
  // (0.0524 rad) is about 70.7 m.
  const float expected = wheelbase / glm::radians(3.f);
  float radii[2] = {};
  for (int side = 0; side < 2; ++side) {
    make(0.02f);
    drive(2.f, kNone);
    const float sign = side == 0 ? 1.f : -1.f;
    // Cruise at 30 km/h with a simple speed hold on the throttle and brake.
    auto hold = [&](float seconds, std::vector<DriveSample>* log) {
      const int n = static_cast<int>(seconds / step);
      for (int i = 0; i < n; ++i) {
        const float err = 30.f - truck->speedKmh;
        // Throttle in proportion to the missing speed: 20 km/h asks for 3 and is cut to 1, 29 km/h
        // gives 0.3, and 32 km/h brakes at no more than 0.3.
        DriverInput in{std::clamp(err * 0.3f, -0.3f, 1.f), 0.f, sign * 3.f};
        drive(step, in, log);
      }
    };
    // Left out of the log, so that the average below covers steady cornering and not the run-up to
    // speed.
    hold(40.f, nullptr);
    std::vector<DriveSample> log;
    hold(20.f, &log);
    // Radius from speed and yaw rate over the logged span.
    const float yawRate = glm::radians(std::abs(log.back().yaw - log.front().yaw)) /
                          static_cast<float>(log.back().t - log.front().t);
    float v = 0;
    for (const DriveSample& s : log) v += s.speedKmh / 3.6f;
    v /= static_cast<float>(log.size());
    // Speed over yaw rate is the radius: 8.33 m/s at 0.118 rad/s gives about 70.7 m. Yaw is logged
    // in degrees and speed in km/h, hence the conversions above.
    radii[side] = v / yawRate;
    EXPECT_GE(radii[side], 0.97f * expected);
    EXPECT_LE(radii[side], 1.20f * expected);
    std::printf("circle %s: radius %.2f m (geometry %.2f m), %.2f km/h\n", side == 0 ? "right" : "left",
                radii[side], expected, v * 3.6f);
  }
  EXPECT_NEAR(radii[0], radii[1], 0.02f * radii[0]);
}

TEST_F(DriveFixture, AnEmptyTankStopsTheEngineAndTheControlRestartsIt) {
  // So little that it runs out almost at once: at 50 litres an hour it lasts about 0.07 s.
  truck->fuel = 0.001f;
  drive(2.f, kFull);
  EXPECT_FALSE(truck->engineRunning);
  EXPECT_EQ(truck->fuel, 0.f);
  EXPECT_EQ(truck->engineRpm, 0.f);
  truck->startEngine();
  EXPECT_FALSE(truck->engineRunning);  // no fuel, no start
  truck->fuel = 100.f;
  truck->startEngine();
  drive(3.f, kFull);
  EXPECT_TRUE(truck->engineRunning);
  EXPECT_GT(truck->speedKmh, 3.f);
  EXPECT_LT(truck->fuel, 100.f);
  truck->stopEngine();
  // The accelerator is held down on purpose: it must not bring a stopped engine back.
  drive(0.2f, kFull);
  EXPECT_FALSE(truck->engineRunning);
}

// The 6x2 (9.9 t, a tag axle behind the driven one) on the same road: it
// brakes like the 4x2 (the brakes share the pedal by load), parks without
// creeping on its six wheels, and pulls to the limiter a little slower.
TEST_F(DriveFixture, The6x2BrakesStandsAndHoldsTheLimiter) {
  make(0.02f, 0.f, "6x2");
  ASSERT_EQ(truck->wheels().size(), 6u);
  // Leaves the truck at rest after five seconds without input, so the parking check can follow
  // directly.
  const Stop s = brakeFrom80(*this);
  EXPECT_GE(s.distance, 45.f);
  EXPECT_LE(s.distance, 60.f);
  EXPECT_LT(s.drift, 0.5f);
  EXPECT_LT(s.creep, 0.01f);

  const glm::vec3 p0 = truck->transform().position();
  drive(20.f, kNone);
  EXPECT_LT(glm::distance(truck->transform().position(), p0), 0.01f);
  double load = 0;
  const int n = static_cast<int>(1.f / step);
  for (int i = 0; i < n; ++i) {
    drive(step, kNone);
    // A wheel off the ground adds nothing here instead of ending the test; the total must still
    // match the weight.
    for (WheelCollider* w : truck->wheels()) load += w->isGrounded() ? w->lastHit().force : 0.f;
  }
  load /= n;
  const float weight = body->mass * 9.81f;
  EXPECT_NEAR(load, weight, 0.01f * weight);

  // The clock has already run through the braking and parking above, so the times need this new
  // start.
  const double t0 = time;
  std::vector<DriveSample> log;
  drive(100.f, kFull, &log);
  const double t50 = firstTimeAbove(log, 50.f) - t0;
  const double t80 = firstTimeAbove(log, 80.f) - t0;
  EXPECT_GE(t50, 8.0);
  EXPECT_LE(t50, 18.0);
  EXPECT_GE(t80, 15.0);
  EXPECT_LE(t80, 29.0);
  float peak = 0;
  for (const DriveSample& d : log) peak = std::max(peak, d.speedKmh);
  EXPECT_LT(peak, 91.f);
  EXPECT_GE(log.back().speedKmh, 88.f);
  EXPECT_LE(log.back().speedKmh, 90.5f);
  EXPECT_EQ(log.back().gear, 12);
  std::printf(
      "6x2: brake from 80 %.2f m, drift %.3f, creep %.4f; loads %.0f N of %.0f N; 0-50 %.2f s, "
      "0-80 %.2f s, end %.2f km/h, peak %.2f\n",
      s.distance, s.drift, s.creep, load, weight, t50, t80, log.back().speedKmh, peak);
}

TEST_F(DriveFixture, WithoutControlTheInputsAreIgnoredAndItBrakesToRest) {
  drive(8.f, kFull);
  // Without real speed here, coming to rest below would prove nothing.
  ASSERT_GT(truck->speedKmh, 20.f);
  truck->canControl = false;
  drive(10.f, kFull);
  EXPECT_LT(std::abs(truck->speedKmh), 0.1f);
  EXPECT_EQ(truck->throttle, 0.f);
}

}  // namespace
}  // namespace boleia::test
