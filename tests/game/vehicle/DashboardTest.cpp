/*
 * Checks the truck's dashboard parts frame by frame: a test builds objects in an empty scene,
 * wires them together through public fields, steps the engine by 0.02 s and reads back angles,
 * label text, active flags, wheel friction or mesh vertices. The readouts of speed use a bare body
 * with a set velocity, so the expected number is known beforehand; controls, lamps and skid use a
 * complete truck, on a flat road or in the air. Components are wired before they first run, and a
 * changed input is checked after a further frame, except where the skid test calls fixedUpdate
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/GameFixture.hpp"
#include "packages/vehicle/TruckBuilder.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "vehicle/CheckVehicleMovement.hpp"
#include "vehicle/DashboardLamps.hpp"
#include "vehicle/Handbrake.hpp"
#include "vehicle/Lameiro.hpp"
#include "vehicle/SpeedReadout.hpp"
#include "vehicle/Velocimetro.hpp"
#include "vehicle/WheelSkidAdjuster.hpp"

namespace boleia::test {
namespace {

class Dashboard : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->createScene("Estrada", 0);
    PhysicsWorld::of(*engine);
  }
  // A floating body moving at `speed` m/s along z.
  GameObject& glider(float speed) {
    GameObject& o = engine->createObject("Caminhao");
    o.addComponent<BoxCollider>();
    auto& rb = o.addComponent<RigidBody>();
    rb.mass = 1000.f;
    rb.useGravity = false;
    // With no gravity the velocity stays along z, and a zero threshold keeps a slow body awake: at
    // 0.1 m/s it could otherwise be put to sleep and read as stopped.
    rb.sleepThreshold = 0;
    rb.setVelocity({0, 0, speed});
    return o;
  }
};

// The needle's own angle at the start is its zero mark: 100 km/h is 27.78 m/s, half of 100 is 50,
// so a needle resting at 10 degrees ends at 10 - 50 = -40.
TEST_F(Dashboard, NeedleTurnsHalfADegreeBackPerKmh) {
  GameObject& needle = engine->createObject("Ponteiro");
  needle.transform().setLocalEulerAngles({0, 0, 10});
  GameObject& truck = glider(100.f / 3.6f);
  auto& v = truck.addComponent<Velocimetro>();
  v.ponteiroEixoZ = &needle;
  engine->frame(0.02);
  EXPECT_NEAR(v.velocidade, 100.f, 0.01f);
  EXPECT_NEAR(v.startEulerAngles.z, 10.f, 1e-3f);
  const float z = needle.transform().localEulerAngles().z;
  // Euler angles may come back as 320 instead of -40, so the difference is folded by whole turns
  // before it is compared with zero.
  EXPECT_NEAR(std::remainder(z - (10.f - 50.f), 360.f), 0.f, 0.01f);
  // Back at rest the needle must return to 10, which shows the angle is worked out from the start
  // angle each time and not added up from frame to frame.
  truck.getComponent<RigidBody>()->setVelocity({0, 0, 0});
  engine->frame(0.02);
  EXPECT_NEAR(needle.transform().localEulerAngles().z, 10.f, 0.01f);
}

// On the dashboard instead of the truck (no body of its own), the
// speedometer keeps the truck's body the scene gave it.
TEST_F(Dashboard, NeedleOffTheTruckReadsTheBodyItWasGiven) {
  GameObject& needle = engine->createObject("Ponteiro");
  GameObject& truck = glider(60.f / 3.6f);
  GameObject& panel = engine->createObject("Painel");
  auto& v = panel.addComponent<Velocimetro>();
  v.ponteiroEixoZ = &needle;
  // Set before the first frame, since the panel has no body to find. At 60 km/h the needle turns
  // from 0 to -30, which may be read as 330; adding 30 gives a whole turn, and the remainder is 0.
  v._rigidbody = truck.getComponent<RigidBody>();
  engine->frame(0.02);
  EXPECT_NEAR(v.velocidade, 60.f, 0.01f);
  EXPECT_NEAR(std::remainder(needle.transform().localEulerAngles().z + 30.f, 360.f), 0.f, 0.01f);
}

// The digits show the whole km/h the needle shows, rounded, and change
// the label only when the number does.
TEST_F(Dashboard, SpeedDigitsShowTheRoundedKmh) {
  GameObject& digits = engine->createObject("Velocidade");
  auto& label = digits.addComponent<TextLabel>();
  GameObject& truck = glider(0.f);
  auto& readout = truck.addComponent<SpeedReadout>();
  readout.label = &label;
  struct Case {
    float kmh;
    const char* shown;
  };
  // 57.4 and 57.6 lie on either side of the rounding point: cutting off the decimals would show 57
  // for both.
  for (const Case c : {Case{0.f, "0"}, Case{57.4f, "57"}, Case{57.6f, "58"}, Case{121.f, "121"}}) {
    truck.getComponent<RigidBody>()->setVelocity({0, 0, c.kmh / 3.6f});
    engine->frame(0.02);
    EXPECT_EQ(label.text(), c.shown) << c.kmh;
  }
  // The speed is still 121 km/h in the next frame, so an equal revision proves that the text was
  // not set again.
  const auto revision = label.revision();
  engine->frame(0.02);
  EXPECT_EQ(label.revision(), revision);
  EXPECT_EQ(readout.kmh, 121);
}

// The limit is left at the component's default: 0.1 m/s still counts as standing and 0.2 does not.
// The sign starts hidden, so finding it active proves the component switched it on.
TEST_F(Dashboard, StandingStillIndicatorShowsUpToMinVelocityInclusive) {
  GameObject& sign = engine->createObject("Parado");
  GameObject& truck = glider(0.1f);
  auto& c = truck.addComponent<CheckVehicleMovement>();
  c.objectToDisable = &sign;
  sign.setActive(false);
  engine->frame(0.02);
  EXPECT_TRUE(sign.activeSelf());
  truck.getComponent<RigidBody>()->setVelocity({0, 0, 0.2f});
  engine->frame(0.02);
  EXPECT_FALSE(sign.activeSelf());
}

// The latch in the component is the one source of the handbrake value. It is copied to the
// controller as the frames run, so a 1 written by another control is back to 0 after one frame
// while the latch is off.
TEST_F(Dashboard, HandbrakeLatchIsWrittenEveryStepAndTwoPressesRelease) {
  GameObject& road = engine->createObject("Chao");
  // The box is 1 thick and centred at -0.5, which puts the road's surface at y = 0, where the
  // truck is placed.
  road.transform().setPosition({0, -0.5f, 0});
  road.addComponent<BoxCollider>().size = {100, 1, 100};
  GameObject& truck = buildTruck(*engine, "Caminhao", "4x2", {0, 0, 0});
  auto* vc = truck.getComponent<VehicleController>();
  GameObject& button = engine->createObject("BotaoFreio");
  auto& h = button.addComponent<Handbrake>();
  h.carController = vc;
  vc->handbrakeInput = 1.f;  // another control wrote it
  engine->frame(0.02);
  EXPECT_EQ(vc->handbrakeInput, 0.f);
  h.OnHandbrakeButtonClicked();
  engine->frame(0.02);
  EXPECT_EQ(vc->handbrakeInput, 1.f);
  h.OnHandbrakeButtonClicked();
  engine->frame(0.02);
  EXPECT_EQ(vc->handbrakeInput, 0.f);
  EXPECT_FALSE(h.handbrakeActive);
  // The keyboard's controls: space latches the handbrake; I starts a
  // stopped engine (and only a stopped one).
  engine->input().press(Key::Space);
  engine->frame(0.02);
  // The second frame runs with the key up: the latch has to survive the release, unlike a brake
  // that works only while held.
  engine->input().release(Key::Space);
  engine->frame(0.02);
  EXPECT_TRUE(h.handbrakeActive);
  vc->stopEngine();
  engine->input().press(Key::I);
  engine->frame(0.02);
  EXPECT_TRUE(vc->engineRunning);
}

// One frame must carry both states to the lamps, in both directions. The first check also covers
// the start: buildTruck leaves the engine running and the latch is off, so both lamps have to be
// dark.
TEST_F(Dashboard, LampsShowTheLatchedHandbrakeAndTheStoppedEngine) {
  GameObject& road = engine->createObject("Chao");
  road.transform().setPosition({0, -0.5f, 0});
  road.addComponent<BoxCollider>().size = {100, 1, 100};
  auto* vc = buildTruck(*engine, "Caminhao", "4x2", {0, 0, 0}).getComponent<VehicleController>();
  GameObject& panel = engine->createObject("Painel");
  auto& h = panel.addComponent<Handbrake>();
  h.carController = vc;
  GameObject& brakeLamp = engine->createObject("LuzFreioDeMao");
  GameObject& engineLamp = engine->createObject("LuzMotor");
  GameObject& button = engine->createObject("FreioDeMao");
  auto& b = button.addComponent<Button>();
  auto& lamps = panel.addComponent<DashboardLamps>();
  lamps.handbrake = &h;
  lamps.vehicle = vc;
  lamps.handbrakeLamp = &brakeLamp;
  lamps.handbrakeButton = &b;
  lamps.engineOffLamp = &engineLamp;
  engine->frame(0.02);
  EXPECT_FALSE(brakeLamp.activeSelf());
  EXPECT_FALSE(b.latched);
  EXPECT_FALSE(engineLamp.activeSelf());
  h.OnHandbrakeButtonClicked();
  vc->stopEngine();
  engine->frame(0.02);
  EXPECT_TRUE(brakeLamp.activeSelf());
  EXPECT_TRUE(b.latched);
  EXPECT_TRUE(engineLamp.activeSelf());
  h.OnHandbrakeButtonClicked();
  vc->startEngine();
  engine->frame(0.02);
  EXPECT_FALSE(brakeLamp.activeSelf());
  EXPECT_FALSE(b.latched);
  EXPECT_FALSE(engineLamp.activeSelf());
}

TEST_F(Dashboard, GamepadTriggersAndStickDriveTheTruck) {
  GameObject& road = engine->createObject("Chao");
  road.transform().setPosition({0, -0.5f, 0});
  road.addComponent<BoxCollider>().size = {100, 1, 100};
  auto* vc = buildTruck(*engine, "Caminhao", "4x2", {0, 0, 0}).getComponent<VehicleController>();
  // A full second at this small deflection must leave throttle and steering at exactly zero, so a
  // stick that doesn't quite centre cannot creep the truck.
  engine->input().setAxis(Axis::Steer, 0.05f);  // inside the dead zone: a resting stick
  for (int i = 0; i < 50; ++i) engine->frame(0.02);
  EXPECT_EQ(vc->throttle, 0.f);
  EXPECT_EQ(vc->steerAngle, 0.f);
  engine->input().setAxis(Axis::Throttle, 1.f);
  engine->input().setAxis(Axis::Steer, -1.f);
  // Two seconds of full throttle give the gearbox time to engage and the truck time to move;
  // checked after a few frames, the speed could still be near zero. Steering to -1 must give a
  // negative angle.
  for (int i = 0; i < 100; ++i) engine->frame(0.02);  // past the first shift from neutral
  EXPECT_GT(vc->throttle, 0.f);
  EXPECT_LT(vc->steerAngle, -5.f);
  EXPECT_GT(vc->speedKmh, 2.f);
}

// The comparison is strict, and the stiffness written is the threshold itself. With a slip of 0.4,
// a threshold of 0.4 changes nothing, while the next float below it becomes the new stiffness.
TEST_F(Dashboard, SkidStiffnessOnlyAboveTheThreshold) {
  GameObject& road = engine->createObject("Chao");
  road.transform().setPosition({0, -0.5f, 0});
  road.addComponent<BoxCollider>().size = {100, 1, 100};
  GameObject& truck = buildTruck(*engine, "Caminhao", "4x2", {0, 0, 0});
  truck.getComponent<RigidBody>()->setVelocity({0.f, 0.f, 0.f});
  auto* vc = truck.getComponent<VehicleController>();
  // One second lets the truck settle on its wheels, so that the spun wheel has ground contact to
  // slip against.
  for (int i = 0; i < 50; ++i) engine->frame(0.02);
  // Spin a rear wheel far faster than the road: it slips forward.
  WheelCollider* w = vc->wheels()[2];
  w->setAngularVelocity(30.f);
  GameObject& o = engine->createObject("Ajuste");
  auto& adj = o.addComponent<WheelSkidAdjuster>();
  adj.wheelColliders = {w};
  // Left enabled, it would run inside the next frame and could alter the stiffness before the slip
  // is read.
  adj.setEnabled(false);  // called by hand below, on a known reading
  engine->frame(0.02);
  WheelHit hit;
  ASSERT_TRUE(w->getGroundHit(hit));
  const float slip = std::abs(hit.forwardSlip);
  ASSERT_GT(slip, 0.05f);
  const float before = w->forwardFriction.stiffness;
  // No frame runs between here and the last check, so both calls see the same slip as the one
  // measured above.
  adj.skidFriction = slip;  // exactly at the threshold: nothing changes
  adj.fixedUpdate();
  EXPECT_EQ(w->forwardFriction.stiffness, before);
  adj.skidFriction = std::nextafter(slip, 0.f);
  adj.fixedUpdate();
  EXPECT_EQ(w->forwardFriction.stiffness, adj.skidFriction);
  EXPECT_EQ(w->forwardFriction.extremumSlip, 0.12f);  // the curve's points stay
}

// A wheel off the ground has no slip to read: a spinning wheel in the air,
// a threshold any slip would pass, and a wheel that is gone change nothing.
TEST_F(Dashboard, SkidStiffnessStaysForWheelsInTheAir) {
  GameObject& road = engine->createObject("Chao");
  road.transform().setPosition({0, -0.5f, 0});
  road.addComponent<BoxCollider>().size = {100, 1, 100};
  GameObject& truck = buildTruck(*engine, "Caminhao", "4x2", {0, 5, 0});
  auto* vc = truck.getComponent<VehicleController>();
  GameObject& o = engine->createObject("Ajuste");
  auto& adj = o.addComponent<WheelSkidAdjuster>();
  adj.skidFriction = 0.001f;
  // The empty reference comes first, so the component has to skip it and still go on to the real
  // wheels.
  adj.wheelColliders.emplace_back();  // a wheel that is gone
  for (WheelCollider* w : vc->wheels()) adj.wheelColliders.emplace_back(w);
  engine->frame(0.02);
  vc->wheels()[2]->setAngularVelocity(30.f);
  // These curves of wheel 2 are the reference for all the wheels below, so the test relies on the
  // builder giving every wheel equal curves.
  const WheelFrictionCurve forward = vc->wheels()[2]->forwardFriction;
  const WheelFrictionCurve sideways = vc->wheels()[2]->sidewaysFriction;
  // Starting at a height of 5, the truck falls only about a quarter of a metre in these frames
  // under ordinary gravity, so no wheel can touch the road.
  for (int i = 0; i < 10; ++i) engine->frame(0.02);
  for (WheelCollider* w : vc->wheels()) {
    ASSERT_FALSE(w->isGrounded());
    EXPECT_EQ(w->forwardFriction, forward);
    EXPECT_EQ(w->sidewaysFriction, sideways);
    EXPECT_TRUE(std::isfinite(w->rpm()));
    EXPECT_EQ(w->lastHit().forwardSlip, 0.f);
    EXPECT_EQ(w->lastHit().sidewaysSlip, 0.f);
  }
  EXPECT_GT(vc->wheels()[2]->rpm(), 0.f);  // still spinning: the air gave it nothing to slip on
}

// World positions are turned into the flap's local space: with the flap at x = 1 and scale 2,
// anchor 3 at (7, 2, 0) becomes ((7 - 1) / 2, 2 / 2) = (3, 1).
TEST_F(Dashboard, MudFlapVerticesFollowTheirAnchorsInLocalSpace) {
  GameObject& flap = engine->createObject("Lameiro");
  flap.transform().setPosition({1, 0, 0});
  flap.transform().setLocalScale({2, 2, 2});
  auto& renderer = flap.addComponent<MeshRenderer>();
  auto mesh = std::make_shared<Mesh>("lameiro");
  mesh->setVertices(std::vector<glm::vec3>(8, glm::vec3(0.f)));
  renderer.mesh = mesh;
  auto& l = flap.addComponent<Lameiro>();
  l.lameiroMesh = &renderer;
  // The order here is the vertex order: A and B alternate, so A1 drives vertex 0, B1 vertex 1 and
  // B4 vertex 7.
  ObjectRef<>* refs[8] = {&l.A1, &l.B1, &l.A2, &l.B2, &l.A3, &l.B3, &l.A4, &l.B4};
  std::vector<GameObject*> anchors;
  for (int i = 0; i < 8; ++i) {
    GameObject& a = engine->createObject("Ancora" + std::to_string(i));
    a.transform().setPosition({1.f + 2.f * static_cast<float>(i), 2.f, 0.f});
    *refs[i] = &a;
    anchors.push_back(&a);
  }
  engine->frame(0.02);
  // The component writes to the renderer's own copy. The pointer is kept across the next frame, so
  // later updates must change this same copy.
  const Mesh* own = renderer.ownMesh();
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->vertexCount(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(own->vertices()[i].x, static_cast<float>(i), 1e-4f) << i;  // (x - 1) / 2
    EXPECT_NEAR(own->vertices()[i].y, 1.f, 1e-4f) << i;
  }
  EXPECT_EQ(mesh->vertices()[3], glm::vec3(0.f));  // the shared mesh is untouched
  // Moving one anchor (B2, vertex 3) moves only its vertex.
  anchors[3]->transform().setPosition({7, 4, 0});
  engine->frame(0.02);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(own->vertices()[i].y, i == 3 ? 2.f : 1.f, 1e-4f) << i;
}

}  // namespace
}  // namespace boleia::test
