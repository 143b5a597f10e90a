/*
 * Puts vehicles on sprung wheels and checks them at rest, under torque, under braking and with a
 * custom tyre model; a last test checks the friction curve by itself. The vehicle builder stores a
 * pointer to each wheel in the order of the mounts, and the tests pick wheels by that index. The
 * vehicle tests need a floor, and those that measure rest first step long enough for the springs
 * to settle.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace boleia::test {
namespace {

class Wheels : public PhysicsFixture {
 protected:
  // A chassis box with wheels at the given local points, resting height
  // chosen so the wheels touch at about half travel.
  GameObject& vehicle(float mass, std::vector<glm::vec3> mounts, glm::vec3 size, float spring, float damper) {
    GameObject& body = box("Caminhao", {0, 1.2f, 0}, size, mass);
    auto& rb = *body.getComponent<RigidBody>();
    // Turned off so that the centre set below is used; a low centre makes the body less ready to
    // tip.
    rb.automaticCenterOfMass = false;
    rb.centerOfMass = {0, -0.3f, 0};
    int i = 0;
    for (const glm::vec3& m : mounts) {
      // The helper takes a world position. The body is not rotated at this point, so adding the
      // mount to its position gives the intended local offset.
      GameObject& w = object("Roda" + std::to_string(i++), body.transform().position() + m, &body);
      auto& wc = w.addComponent<WheelCollider>();
      wc.radius = 0.5f;
      wc.suspensionDistance = 0.3f;
      wc.suspensionSpring = {spring, damper, 0.5f};
      wc.mass = 80.f;
      wheels.push_back(&wc);
    }
    return body;
  }
  std::vector<WheelCollider*> wheels;
};

TEST_F(Wheels, AtRestGroundedWithNearZeroSlipThenSpinningUnderTorqueSlips) {
  floor();
  GameObject& car = vehicle(
      1200.f, {{-0.8f, -0.3f, 1.3f}, {0.8f, -0.3f, 1.3f}, {-0.8f, -0.3f, -1.3f}, {0.8f, -0.3f, -1.3f}},
      {1.8f, 0.6f, 4.f}, 35000.f, 4500.f);
  steps(250);
  for (WheelCollider* w : wheels) {
    WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(hit)) << w->gameObject().name();
    EXPECT_EQ(hit.collider->gameObject().name(), "Chao");
    // The mounts are symmetric about the centre of mass, so each wheel carries a quarter: 1200 *
    // 9.81 / 4 = 2943 N, and 300 kg of sprung mass. The wheels' own 80 kg are not part of that
    // share.
    EXPECT_NEAR(hit.force, 1200.f * 9.81f / 4, 600.f);
    EXPECT_LT(std::abs(hit.forwardSlip), 0.01f);
    EXPECT_LT(std::abs(hit.sidewaysSlip), 0.01f);
    EXPECT_LT(std::abs(w->rpm()), 1.f);
    EXPECT_NEAR(w->sprungMass(), 300.f, 1e-3f);
  }
  EXPECT_LT(glm::length(car.getComponent<RigidBody>()->velocity()), 0.01f);

  // Far more torque than the tyre can pass on: the driven wheels spin.
  wheels[2]->motorTorque = wheels[3]->motorTorque = 20000.f;
  steps(25);
  WheelHit hit;
  ASSERT_TRUE(wheels[2]->getGroundHit(hit));
  EXPECT_GT(hit.forwardSlip, 0.5f);
  EXPECT_GT(wheels[2]->rpm(), 100.f);
  EXPECT_GT(car.getComponent<RigidBody>()->velocity().z, 0.5f);
  ASSERT_TRUE(wheels[0]->getGroundHit(hit));
  EXPECT_LT(std::abs(hit.forwardSlip), 0.1f);  // the free wheels roll along
}

TEST_F(Wheels, HeavyTruckOnSixWheelsStaysPutAtRestAndBrakesHoldIt) {
  floor();
  const float mass = 10000.f;
  GameObject& truck = vehicle(mass,
                              {{-1.1f, -0.4f, 2.8f},
                               {1.1f, -0.4f, 2.8f},
                               {-1.1f, -0.4f, -1.2f},
                               {1.1f, -0.4f, -1.2f},
                               {-1.1f, -0.4f, -2.6f},
                               {1.1f, -0.4f, -2.6f}},
                              {2.4f, 1.f, 7.f}, 250000.f, 20000.f);
  auto& rb = *truck.getComponent<RigidBody>();
  rb.sleepThreshold = 0;  // stays awake: the wheels work every step
  steps(150);
  const glm::vec3 settled = truck.transform().position();
  steps(500);  // ten more seconds
  EXPECT_LT(glm::distance(truck.transform().position(), settled), 0.01f);
  EXPECT_LT(glm::length(rb.velocity()), 0.01f);
  EXPECT_LT(glm::length(rb.angularVelocity()), 0.01f);
  // The axles at z 2.8, -1.2 and -2.6 are not spaced evenly about the centre of mass, so the loads
  // differ and a range is checked instead of one value.
  for (WheelCollider* w : wheels) {
    EXPECT_TRUE(w->isGrounded());
    EXPECT_GT(w->compression(), 0.2f);
    EXPECT_LT(w->compression(), 0.8f);
  }
  // Pushed at 2 m/s with every brake on, it stops within a few metres.
  for (WheelCollider* w : wheels) w->brakeTorque = 20000.f;
  rb.setVelocity({0, 0, 2});
  steps(150);
  // Without brakes, 2 m/s would carry the truck 6 m in these 150 steps, which are 3 s.
  EXPECT_LT(truck.transform().position().z - settled.z, 3.f);
  EXPECT_LT(glm::length(rb.velocity()), 0.05f);
}

TEST_F(Wheels, ATyreModelReplacesTheCurvesWithinTheSameLimits) {
  struct Grippy : TyreModel {
    int calls = 0;
    TyreForce compute(const WheelCollider&, const TyreInput& in) override {
      // At 0.3 m/s sideways this returns -3,000,000 N. Applied in full to 1200 kg for one step of
      // 0.02 s it would change the speed by 50 m/s and throw the car about.
      ++calls;
      // Far too strong: the wheel's limits must keep the body at rest.
      return {-in.forwardSpeed * 1e7f, -in.sidewaysSpeed * 1e7f};
    }
  } model;
  floor();
  GameObject& car = vehicle(
      1200.f, {{-0.8f, -0.3f, 1.3f}, {0.8f, -0.3f, 1.3f}, {-0.8f, -0.3f, -1.3f}, {0.8f, -0.3f, -1.3f}},
      {1.8f, 0.6f, 4.f}, 35000.f, 4500.f);
  // The wheels get a pointer to a local object, so it has to live as long as the world is stepped
  // with it.
  for (WheelCollider* w : wheels) w->setTyreModel(&model);
  car.getComponent<RigidBody>()->setVelocity({0.3f, 0, 0});
  steps(200);
  // Four wheels over 200 steps leave room for up to 800 calls at one per wheel and step; the low
  // limit allows for steps without ground contact.
  EXPECT_GT(model.calls, 100);
  EXPECT_LT(glm::length(car.getComponent<RigidBody>()->velocity()), 0.01f);
}

TEST(WheelFrictionCurve, RisesToTheExtremumThenSettlesOnTheAsymptote) {
  // The peak is 1 at slip 0.4 and the tail 0.5 from slip 0.8 on, both multiplied by 2. So the
  // results are 2 at the peak, 1 halfway up to it and 1 along the whole tail. A negative slip
  // gives the same positive value as its opposite.
  const WheelFrictionCurve c{0.4f, 1.f, 0.8f, 0.5f, 2.f};
  EXPECT_FLOAT_EQ(c.evaluate(0.f), 0.f);
  EXPECT_FLOAT_EQ(c.evaluate(0.2f), 1.f);
  EXPECT_FLOAT_EQ(c.evaluate(-0.4f), 2.f);
  EXPECT_FLOAT_EQ(c.evaluate(0.8f), 1.f);
  EXPECT_FLOAT_EQ(c.evaluate(5.f), 1.f);
  EXPECT_GT(c.evaluate(0.5f), c.evaluate(0.7f));
}

}  // namespace
}  // namespace boleia::test
