/*
 * Covers transform math with its world pose cache, and scene events whose bindings are resolved by
 * component type and operation name. The tests on Counter attach it through the type registry,
 * turn a BindingDecl into a Binding with resolveBinding, and run it through SceneEvent::invoke or
 * invokeBinding. Counter's fields record the calls, so a test can read what ran and with which
 * argument.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "Recorder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia::test {

// A component type registered like the game's, for binding tests.
struct Counter : Component {
  int clicks = 0;
  std::string last;
  float amount = 0;
  void Click() { ++clicks; }
  void Name(const std::string& s) { last = s; }
  void Add(float v) { amount += v; }
};
// The strings given here are what the registry and resolveBinding match at run time, so renaming
// one breaks the tests that spell it out.
BOLEIA_COMPONENT(Counter) {
  t.field("clicks", &Counter::clicks);
  t.op("Click", &Counter::Click);
  t.op("Name", &Counter::Name);
  t.op("Add", &Counter::Add);
}

namespace {

void expectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z;
}

TEST(Transform, WorldAndLocalFollowTheParentChain) {
  Engine engine;
  engine.createScene("s");
  GameObject& parent = engine.createObject("parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& child = engine.createObject("child", &parent);
  child.transform().setLocalPosition({0, 0, 1});
  // +Z of the parent points along world +X after a 90 degree yaw.
  expectNear(child.transform().position(), {12, 0, 0});
  // Undoes the pose in reverse order: minus the position gives (2, 0, 0), turned back by the yaw
  // gives (0, 0, 2), divided by the scale gives (0, 0, 1).
  expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // A direction is turned but neither moved nor scaled, so its length stays 1 despite the parent's
  // scale of 2.
  expectNear(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0});
  child.transform().setPosition({10, 4, 0});
  // The world offset from the parent is (0, 4, 0). It lies on the yaw axis, so the rotation leaves
  // it alone and the scale of 2 halves it.
  expectNear(child.transform().localPosition(), {0, 2, 0});

  child.setParent(nullptr);  // keeps its world pose
  expectNear(child.transform().position(), {10, 4, 0});
  // The child had no rotation of its own. The parent's 90 degrees must move into its local
  // rotation to keep the world pose.
  expectNear(child.transform().eulerAngles(), {0, 90, 0});
}

// The world pose cache: after any change anywhere in a chain, every cached
// world pose equals the one worked out from the locals, and a change marks
// only the changed transform's subtree.
TEST(Transform, CachedWorldPosesFollowEveryKindOfChange) {
  Engine engine;
  engine.createScene("s");
  GameObject& a = engine.createObject("a");
  GameObject& b = engine.createObject("b", &a);
  GameObject& c = engine.createObject("c", &b);
  GameObject& other = engine.createObject("other");
  GameObject& otherChild = engine.createObject("otherChild", &other);
  other.transform().setLocalPosition({0, -5, 0});
  b.transform().setLocalPosition({0, 0, 1});
  c.transform().setLocalPosition({1, 0, 0});
  // Works out the world position without the cache, multiplying local matrices from the object up
  // to its root with the parent on the left. The last column of the product is the translation.
  auto fromLocals = [](const GameObject& o) {
    glm::mat4 m(1.f);
    for (const GameObject* p = &o; p; p = p->parent()) m = p->transform().localMatrix() * m;
    return glm::vec3(m[3]);
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps run in order on the same objects, so each starts from what the last one left; moving
  // back under a, for instance, needs b to be under other. Each step changes c or one of its
  // ancestors and leaves the transforms of other and otherChild alone, which is why the loop can
  // expect the same staleness result every time.
  const Step steps[] = {
      {"root moves",
       [&] {
         a.transform().setLocalPosition({3, 0, 0});
       }},
      {"root turns",
       [&] {
         a.transform().setLocalEulerAngles({0, 90, 0});
       }},
      {"middle scales",
       [&] {
         b.transform().setLocalScale({2, 2, 2});
       }},
      {"middle turns in world space",
       [&] {
         b.transform().rotate({0, 0, 30}, Space::World);
       }},
      {"leaf moves in world space",
       [&] {
         c.transform().setPosition({4, 4, 4});
       }},
      {"root translates",
       [&] {
         a.transform().translate({0, 1, 0});
       }},
      {"middle moves under another parent, keeping its pose", [&] { b.setParent(&other); }},
      {"middle moves back without keeping its pose", [&] { b.setParent(&a, false); }},
      {"middle becomes a root", [&] { b.setParent(nullptr); }},
  };
  for (const Step& step : steps) {
    // Reading a position fills the cache. Without this, a stale c after the change could be left
    // over from an earlier step.
    for (GameObject* o : {&a, &b, &c, &otherChild}) (void)o->transform().position();  // all cached
    step.change();
    // Staleness has to be checked before the positions are read again below, since reading
    // refreshes the cache.
    EXPECT_TRUE(c.transform().worldStale()) << step.what << ": the changed subtree is marked";
    EXPECT_FALSE(otherChild.transform().worldStale()) << step.what << ": the other subtree stays cached";
    for (GameObject* o : {&a, &b, &c, &other, &otherChild})
      expectNear(o->transform().position(), fromLocals(*o));
  }
}

TEST(Transform, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 200}, {0, 270, 0}};
  for (const auto& e : cases) {
    const glm::quat q = Transform::quatFromEuler(e);
    const glm::quat back = Transform::quatFromEuler(Transform::eulerFromQuat(q));
    // Different angle triples can describe one rotation, and q and -q are the same rotation too.
    // The test therefore compares quaternions and takes the absolute value of the dot product,
    // which is 1 for equal rotations.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-5f);
  }
}

TEST(SceneEvent, BindingsRunInOrderThenListenersAndReplacementDropsBoth) {
  Engine engine;
  engine.createScene("s");
  GameObject& o = engine.createObject("counter");
  Component& c = o.addComponent(*TypeRegistry::instance().find("Counter"));
  // The cast holds because "Counter" is registered above for this very type.
  auto& counter = static_cast<Counter&>(c);

  SceneEvent click;
  BindingDecl spec;
  spec.target = &o;
  spec.component = "Counter";
  spec.operation = "Click";
  click.addBinding(resolveBinding(spec, ArgKind::None));
  // The first binding is already resolved, so changing spec for the second one leaves it on Click.
  spec.operation = "Name";
  spec.arg = Arg::string("Garagem");
  click.addBinding(resolveBinding(spec, ArgKind::None));
  std::vector<std::string> order;
  // Records what the Name binding stored. An empty string here would mean that the listener ran
  // first.
  click.addListener([&] { order.push_back(counter.last); });
  click.invoke();
  EXPECT_EQ(counter.clicks, 1);
  EXPECT_EQ(order, std::vector<std::string>{"Garagem"}) << "listeners run after the bindings";

  click = SceneEvent{};  // a component replacing the click event
  click.invoke();
  EXPECT_EQ(counter.clicks, 1);
  click.addListener([&] { ++counter.clicks; });
  click.invoke();
  EXPECT_EQ(counter.clicks, 2);
}

TEST(SceneEvent, BindingErrorsNameWhatIsWrong) {
  Engine engine;
  engine.createScene("s");
  GameObject& o = engine.createObject("counter");
  o.addComponent(*TypeRegistry::instance().find("Counter"));
  struct Case {
    const char* component;
    const char* op;
    Arg arg;
    const char* message;
  };
  const Case cases[] = {
      {"Nope", "Click", {}, "unknown component type 'Nope'"},
      {"Counter", "Missing", {}, "no operation 'Missing'"},
      {"Counter", "Name", Arg::integer(3), "takes a string"},
  };
  for (const auto& k : cases) {
    BindingDecl spec{&o, k.component, k.op, k.arg};
    try {
      // A wrong name or argument type fails while resolving, before there is a binding to invoke.
      // Getting past this line is the failure.
      resolveBinding(spec, ArgKind::None);
      ADD_FAILURE() << k.op;
    } catch (const FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
    }
  }
  // Ints are fine where a float is taken; a destroyed target is skipped.
  BindingDecl add{&o, "Counter", "Add", Arg::integer(5)};
  Binding b = resolveBinding(add, ArgKind::None);
  invokeBinding(b);
  EXPECT_FLOAT_EQ(static_cast<Counter*>(o.findComponent("Counter"))->amount, 5.f);
  engine.destroy(o);
  engine.frame(kFrame);
  // The binding outlives its target here. There is no expectation to check, only that the call
  // returns without touching the destroyed component.
  invokeBinding(b);
}

TEST(SceneEvent, ThrowingOperationIsLoggedWithItsComponent) {
  struct Thrower : Component {
    void Boom() { throw std::out_of_range("index 7"); }
  };
  // Thrower is described in a local ComponentType and the Binding is filled by hand, so
  // resolveBinding takes no part in this test.
  ComponentType type;
  type.name = "Thrower";
  TypeBuilder<Thrower>(type).op("Boom", &Thrower::Boom);
  Engine engine;
  engine.log().setCapture(true);
  engine.createScene("s");
  GameObject& o = engine.createObject("panel");
  auto& t = o.addComponent<Thrower>();
  Binding b;
  b.target = &t;
  b.op = type.operation("Boom");
  // The exception must not leave this call: it ends up as a log line with the object, the
  // operation and the exception's text.
  invokeBinding(b);
  EXPECT_TRUE(engine.log().contains("panel (Component) Boom: index 7"));
}

}  // namespace
}  // namespace boleia::test
