#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiLayer.hpp"

namespace boleia {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Body {
  explicit Body(std::string n) : name(std::move(n)) {}
  std::string name;
  WorldMember<Body> member;
};

std::vector<std::string> names(World<Body>& world) {
  std::vector<std::string> out;
  world.forEach([&](Body& b) { out.push_back(b.name); });
  return out;
}

using Names = std::vector<std::string>;

TEST(World, JoinsAndLeavesInOrderAndHandlersSeeEveryChange) {
  World<Body> world;
  Names journal;
  world.onJoin([&](Body& b) { journal.push_back("+" + b.name); });
  world.onLeave([&](Body& b) { journal.push_back("-" + b.name); });
  Body a("a"), b("b"), c("c");
  world.join(a, a.member);
  world.join(b, b.member);
  world.join(c, c.member);
  world.join(b, b.member);  // twice: no change
  b.member.leave();
  EXPECT_EQ(names(world), (Names{"a", "c"}));
  world.join(b, b.member);
  EXPECT_EQ(names(world), (Names{"a", "c", "b"}));
  c.member.leave();
  a.member.leave();
  EXPECT_EQ(names(world), (Names{"b"}));
  EXPECT_EQ(journal, (Names{"+a", "+b", "+c", "-b", "+b", "-c", "-a"}));
  EXPECT_FALSE(a.member.joined());
  EXPECT_TRUE(b.member.joined());
}

TEST(World, ChangesDuringAStepWaitForItsEnd) {
  World<Body> world;
  Names journal;
  world.onJoin([&](Body& b) { journal.push_back("+" + b.name); });
  world.onLeave([&](Body& b) { journal.push_back("-" + b.name); });
  Body a("a"), b("b"), c("c"), d("d"), e("e");
  world.join(a, a.member);
  world.join(b, b.member);
  world.join(c, c.member);
  journal.clear();
  Names seen;
  world.forEach([&](Body& body) {
    seen.push_back(body.name);
    if (body.name == "a") {
      b.member.leave();  // skipped at once
      world.join(d, d.member);
      world.join(e, e.member);
      e.member.leave();  // never listed: no handler at all
      c.member.leave();
      world.join(c, c.member);  // back within the step: it never went
    }
  });
  EXPECT_EQ(seen, (Names{"a", "c"})) << "no joiner in the running step, a leaver skipped";
  EXPECT_EQ(journal, (Names{"-b", "+d"})) << "handlers run as the step ends";
  EXPECT_EQ(names(world), (Names{"a", "c", "d"}));
  EXPECT_EQ(world.size(), 3u);
}

// A scene that unloads takes its members out one by one, outside any step:
// the list keeps its order and counts through the holes they leave, read
// by slot or by step, with leavers, a destroyed member and a rejoiner mixed.
TEST(World, LeavesOutsideAStepKeepOrderAndCounts) {
  World<Body> world;
  int left = 0;
  world.onLeave([&](Body&) { ++left; });
  std::vector<std::unique_ptr<Body>> bodies;
  for (int i = 0; i < 10; ++i) {
    bodies.push_back(std::make_unique<Body>(std::to_string(i)));
    world.join(*bodies.back(), bodies.back()->member);
  }
  bodies[0]->member.leave();
  bodies[1]->member.leave();
  bodies[3].reset();  // destroyed while listed: no handler
  bodies[5]->member.leave();
  world.join(*bodies[1], bodies[1]->member);  // back, at the end
  EXPECT_EQ(left, 3);
  EXPECT_EQ(world.size(), 7u);
  EXPECT_FALSE(bodies[0]->member.joined());
  Names bySlot;
  for (std::size_t i = 0; i < world.slotCount(); ++i)
    if (Body* b = world.slot(i)) bySlot.push_back(b->name);
  const Names expected{"2", "4", "6", "7", "8", "9", "1"};
  EXPECT_EQ(bySlot, expected);
  EXPECT_EQ(names(world), expected);
  for (int i : {2, 4, 6, 7, 8}) bodies[static_cast<std::size_t>(i)]->member.leave();
  EXPECT_EQ(world.size(), 2u);
  EXPECT_EQ(names(world), (Names{"9", "1"}));
  bodies[9]->member.leave();
  world.join(*bodies[9], bodies[9]->member);
  EXPECT_EQ(names(world), (Names{"1", "9"}));
}

TEST(World, MembersAndWorldsMayGoInAnyOrder) {
  World<Body> world;
  auto a = std::make_unique<Body>("a");
  auto b = std::make_unique<Body>("b");
  Body c("c");
  world.join(*a, a->member);
  world.join(*b, b->member);
  world.join(c, c.member);
  a.reset();  // leaves by itself
  EXPECT_EQ(names(world), (Names{"b", "c"}));
  world.forEach([&](Body& body) {
    if (body.name == "b") b.reset();  // destroyed inside a step
  });
  EXPECT_EQ(names(world), (Names{"c"}));
  {
    auto gone = std::make_unique<World<Body>>();
    gone->join(c, c.member);
  }
  EXPECT_FALSE(c.member.joined()) << "the world forgot it";
  c.member.leave();
}

// Every system list the engine's components join, with the count a filled
// scene gives and after the objects are switched off, disabled and destroyed.
TEST(World, EngineComponentsJoinTheirSystemWhileEnabledOnActiveObjects) {
  Engine engine;
  engine.log().setConsoleLevel(LogLevel::Error);
  engine.createScene("s");
  GameObject& o = engine.createObject("thing");
  auto& renderer = o.addComponent<MeshRenderer>();
  o.addComponent<Light>();
  o.addComponent<Camera>();
  o.addComponent<AudioSource>();
  o.addComponent<Canvas>();
  GameObject& off = engine.createObject("off");
  off.setActive(false);
  off.addComponent<MeshRenderer>();

  RenderWorld& render = RenderWorld::of(engine);
  AudioMixer& mixer = AudioMixer::of(engine);
  UiLayer& ui = UiLayer::of(engine);
  auto counts = [&] {
    return std::vector<std::size_t>{render.renderers.size(), render.lights.size(), render.cameras.size(),
                                    mixer.sources.size(), ui.canvases.size()};
  };
  using Counts = std::vector<std::size_t>;
  EXPECT_EQ(counts(), (Counts{1, 1, 1, 1, 1}));
  renderer.setEnabled(false);
  EXPECT_EQ(counts(), (Counts{0, 1, 1, 1, 1}));
  off.setActive(true);
  EXPECT_EQ(counts(), (Counts{1, 1, 1, 1, 1}));
  o.setActive(false);
  EXPECT_EQ(counts(), (Counts{1, 0, 0, 0, 0}));
  o.setActive(true);
  renderer.setEnabled(true);
  EXPECT_EQ(counts(), (Counts{2, 1, 1, 1, 1}));
  engine.destroy(o);
  engine.frame(kFrame);
  EXPECT_EQ(counts(), (Counts{1, 0, 0, 0, 0}));
}

// A contact callback that hides an object (or disables a component) inside
// the physics step: the change lands after the step, and the step's world
// never changes under it.
TEST(World, ActivationChangesInsideAPhysicsStepTakeEffectAfterIt) {
  Engine engine;
  engine.log().setConsoleLevel(LogLevel::Error);
  engine.createScene("s");
  GameObject& truck = engine.createObject("truck");
  auto& light = truck.addComponent<Light>();
  GameObject& lamp = engine.createObject("lamp");
  auto& lampLight = lamp.addComponent<Light>();
  World<Light>& lights = RenderWorld::of(engine).lights;

  std::vector<bool> seenInStep;
  int steps = 0;
  engine.setPhysicsStep([&](float) {
    if (steps++ > 0) return;
    World<Light>::StepGuard guard(lights);
    truck.setActive(false);
    lampLight.setEnabled(false);
    lampLight.setEnabled(true);
    lampLight.setEnabled(false);
    seenInStep = {truck.activeSelf(), truck.activeInHierarchy(), lampLight.enabled(),
                  light.isActiveAndEnabled()};
    EXPECT_EQ(lights.size(), 2u);
  });
  engine.frame(0.05);
  EXPECT_EQ(seenInStep, (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(truck.activeSelf());
  EXPECT_FALSE(lampLight.enabled());
  EXPECT_EQ(lights.size(), 0u);
  EXPECT_FALSE(engine.inStep());
  truck.setActive(true);  // outside a step: at once
  EXPECT_EQ(lights.size(), 1u);
}

}  // namespace
}  // namespace boleia
