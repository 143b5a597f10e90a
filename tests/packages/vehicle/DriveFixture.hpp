/*
 * Builds an engine, a road and a truck for each test, then steps them in frames as long as the
 * physics step. SetUp makes a flat default world; a test calls make again for another step, slope
 * or configuration, which replaces the engine and leaves earlier pointers into it stale. drive
 * holds one input for a span of time and can record a sample after each frame.
 */
#pragma once
// A flat road (grip 0.9) and one truck built from its configuration,
// stepped at a chosen physics step. Logs every step's readings.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "packages/vehicle/TruckBuilder.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace boleia::test {

struct DriveSample {
  double t;
  float speedKmh, rpm;
  int gear;
  glm::vec3 position;
  // Taken from atan2, so it jumps between 180 and -180 when the heading passes straight back along
  // -z.
  float yaw;  // degrees
};

class DriveFixture : public ::testing::Test {
 public:
  void SetUp() override { make(0.02f); }

  void make(float physicsStep, float slopePercent = 0.f, const char* config = "4x2") {
    truck = nullptr;
    engine = std::make_unique<Engine>();
    engine->log().setCapture(true);
    engine->log().setConsoleLevel(LogLevel::Error);
    PhysicsWorld::of(*engine);  // sets its default step first
    engine->time().setFixedDeltaTime(physicsStep);
    step = physicsStep;
    engine->createScene("Estrada", 0);
    // Tiles of 100 m: ray casts against one huge box lose precision.
    const float pitch = std::atan(slopePercent / 100.f);
    // The negative angle about x makes the road climb towards +z: 8 percent gives a pitch of about
    // 4.6 degrees.
    const glm::quat tilt = glm::angleAxis(-pitch, glm::vec3(1, 0, 0));
    for (int i = -2; i < 32; ++i) {
      for (int j = -1; j <= 1; ++j) {
        GameObject& road = engine->createObject("Estrada");
        // Half a metre down with a thickness of 1 m puts the flat road's surface at y = 0.
        road.transform().setPosition(tilt * glm::vec3(j * 100.f, -0.5f, i * 100.f));
        road.transform().setRotation(tilt);
        road.addComponent<BoxCollider>().size = {100.f, 1.f, 100.f};
      }
    }
    GameObject& t = buildTruck(*engine, "Caminhao", config, {0, 0, 0});
    t.transform().setRotation(glm::angleAxis(-pitch, glm::vec3(1, 0, 0)));
    truck = t.getComponent<VehicleController>();
    body = t.getComponent<RigidBody>();
    time = 0;
  }

  void drive(float seconds, DriverInput in, std::vector<DriveSample>* log = nullptr) {
    truck->setInputOverride(in);
    // Rounds to the nearest whole number of steps, so 0.5 s at 0.02 s is 25 frames.
    const int n = static_cast<int>(std::lround(seconds / step));
    for (int i = 0; i < n; ++i) {
      engine->frame(step);
      time += step;
      if (log) log->push_back(sample());
    }
  }
  DriveSample sample() const {
    const glm::vec3 f = truck->transform().forward();
    return {time,
            truck->speedKmh,
            truck->engineRpm,
            truck->gear,
            truck->transform().position(),
            glm::degrees(std::atan2(f.x, f.z))};
  }

  std::unique_ptr<Engine> engine;
  VehicleController* truck = nullptr;
  RigidBody* body = nullptr;
  float step = 0.02f;
  double time = 0;
};

}  // namespace boleia::test
