#pragma once
// An engine with a physics world at 50 Hz; one frame of 0.02 s is exactly
// one physics step. Helpers build bodies and zones and record zone and
// collision hooks as they arrive.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia::test {

// Records the zone and collision hooks of its object.
class HookRecorder : public Component {
 public:
  struct Entry {
    char kind;  // 'E'nter, 'S'tay, 'X' exit, 'C'ollision
    std::string other;
    std::uint64_t step;
  };
  std::vector<Entry> log;
  std::vector<Collision> collisions;

  void onZoneEnter(Collider& other) override { add('E', other); }
  void onZoneStay(Collider& other) override { add('S', other); }
  void onZoneExit(Collider& other) override { add('X', other); }
  void onCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    log.push_back({'C', c.gameObject ? c.gameObject->name() : "", steps()});
  }
  int count(char kind) const {
    int n = 0;
    for (const Entry& e : log) n += e.kind == kind;
    return n;
  }
  // "E S S X" style, for order checks.
  std::string kinds() const {
    std::string s;
    for (const Entry& e : log) s += e.kind;
    return s;
  }

 private:
  std::uint64_t steps() const { return PhysicsWorld::of(engine()).stats().steps; }
  void add(char kind, Collider& other) { log.push_back({kind, other.gameObject().name(), steps()}); }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;

  void SetUp() override {
    engine = std::make_unique<Engine>();
    engine->log().setCapture(true);
    engine->log().setConsoleLevel(LogLevel::Error);
    engine->createScene("Teste", 0);
    world = &PhysicsWorld::of(*engine);
  }
  void TearDown() override { engine.reset(); }

  void steps(int n = 1) {
    for (int i = 0; i < n; ++i) engine->frame(kStep);
  }

  GameObject& object(std::string name, glm::vec3 pos = glm::vec3(0.f), GameObject* parent = nullptr) {
    GameObject& o = engine->createObject(std::move(name), parent);
    o.transform().setPosition(pos);
    return o;
  }
  // A static floor: a wide box whose top is at y = top.
  GameObject& floor(float top = 0.f, float half = 50.f) {
    GameObject& o = object("Chao", {0.f, top - 0.5f, 0.f});
    o.addComponent<BoxCollider>().size = {2 * half, 1.f, 2 * half};
    return o;
  }
  GameObject& box(std::string name, glm::vec3 pos, glm::vec3 size = glm::vec3(1.f), float mass = 1.f) {
    GameObject& o = object(std::move(name), pos);
    o.addComponent<BoxCollider>().size = size;
    o.addComponent<RigidBody>().mass = mass;
    return o;
  }
  GameObject& zone(std::string name, glm::vec3 pos, glm::vec3 size) {
    GameObject& o = object(std::move(name), pos);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = true;
    return o;
  }

  std::unique_ptr<Engine> engine;
  PhysicsWorld* world = nullptr;
};

}  // namespace boleia::test
