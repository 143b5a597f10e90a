// The physics world: one busy step (200 dynamic boxes, 50 zones, 4 trucks
// on 6 wheels each), and whole frames with 0 and with 50 zones that nothing
// is inside.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace boleia::bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<Engine> makeWorld() {
  auto e = std::make_unique<Engine>();
  e->log().setConsoleLevel(LogLevel::Warn);
  e->createScene("bench");
  GameObject& ground = e->createObject("Chao");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().size = {400, 1, 400};
  return e;
}

void addZones(Engine& e, int n, float y) {
  for (int i = 0; i < n; ++i) {
    GameObject& z = e.createObject("Zona" + std::to_string(i));
    z.transform().setPosition(
        {static_cast<float>(i % 10) * 12.f - 60.f, y, static_cast<float>(i / 10) * 12.f + 40.f});
    auto& c = z.addComponent<BoxCollider>();
    c.size = {6, 4, 6};
    c.isTrigger = true;
  }
}

void addTruck(Engine& e, glm::vec3 at) {
  GameObject& truck = e.createObject("Caminhao");
  truck.transform().setPosition(at);
  truck.addComponent<BoxCollider>().size = {2.4f, 1.f, 7.f};
  auto& rb = truck.addComponent<RigidBody>();
  rb.mass = 8000;
  rb.sleepThreshold = 0;
  rb.automaticCenterOfMass = false;
  rb.centerOfMass = {0, -0.3f, 0};
  const float zs[3] = {2.8f, -1.2f, -2.6f};
  for (int i = 0; i < 6; ++i) {
    GameObject& w = e.createObject("Roda", &truck);
    w.transform().setLocalPosition({i % 2 ? 1.1f : -1.1f, -0.4f, zs[i / 2]});
    auto& wc = w.addComponent<WheelCollider>();
    wc.suspensionSpring = {250000.f, 20000.f, 0.5f};
    wc.mass = 80;
  }
}

// 200 boxes on the floor (kept awake), 50 zones the trucks stand in, and
// 4 trucks resting on their wheels.
void BM_PhysicsStep_Busy(benchmark::State& state) {
  auto e = makeWorld();
  for (int i = 0; i < 200; ++i) {
    GameObject& b = e->createObject("Caixa");
    b.transform().setPosition({static_cast<float>(i % 20) * 1.5f - 15.f,
                               0.5f + static_cast<float>(i / 100) * 1.01f,
                               static_cast<float>((i / 20) % 5) * 1.5f});
    b.addComponent<BoxCollider>();
    auto& rb = b.addComponent<RigidBody>();
    rb.mass = 20;
    rb.sleepThreshold = 0;
  }
  addZones(*e, 46, 1.f);
  for (int t = 0; t < 4; ++t) {
    const glm::vec3 at{static_cast<float>(t) * 6.f - 9.f, 1.2f, -20.f};
    addTruck(*e, at);
    // A zone around each truck: it is inside one every step.
    GameObject& z = e->createObject("Balanca");
    z.transform().setPosition(at);
    auto& c = z.addComponent<BoxCollider>();
    c.size = {4, 4, 10};
    c.isTrigger = true;
  }
  PhysicsWorld& world = PhysicsWorld::of(*e);
  for (int i = 0; i < 100; ++i) e->frame(0.02);  // settled, caches grown
  for (auto _ : state) world.step(0.02f);
  const std::uint64_t before = allocationCount();
  for (int i = 0; i < 200; ++i) world.step(0.02f);
  state.counters["allocs/step"] = static_cast<double>(allocationCount() - before) / 200;
  state.counters["zonePairs"] = world.stats().zonePairs;
  state.counters["solidPairs"] = world.stats().solidPairs;
}
BENCHMARK(BM_PhysicsStep_Busy);

// Whole frames of a resting scene with N zones that nothing is inside.
void BM_IdleTriggers(benchmark::State& state) {
  auto e = makeWorld();
  GameObject& b = e->createObject("Caixa");
  b.transform().setPosition({0, 0.5f, 0});
  b.addComponent<BoxCollider>();
  b.addComponent<RigidBody>();
  addZones(*e, static_cast<int>(state.range(0)), 3.f);
  PhysicsWorld::of(*e);
  for (int i = 0; i < 200; ++i) e->frame(kFrame);  // the box is asleep by now
  for (auto _ : state) e->frame(kFrame);
  const std::uint64_t before = allocationCount();
  for (int i = 0; i < 300; ++i) e->frame(kFrame);
  state.counters["allocs/frame"] = static_cast<double>(allocationCount() - before) / 300;
}
BENCHMARK(BM_IdleTriggers)->Arg(0)->Arg(50);

}  // namespace
}  // namespace boleia::bench
