// Engine calls that free objects, made from inside a frame while the hook
// lists are being walked, and engine work that throws what is not a
// standard exception. Run under AddressSanitizer these show any read of
// freed memory.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/Curve.hpp"
#include "platform/core/Engine.hpp"

namespace boleia {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Ticking : Component {
  int updates = 0;
  void update() override { ++updates; }
};

// Asks for a scene change at once from its every-frame hook, then keeps
// using itself.
struct ImpatientLoader : Component {
  std::string target;
  bool answer = false;
  int after = 0;
  void update() override {
    if (target.empty()) return;
    answer = engine().loadSceneNow(target);
    target.clear();
    ++after;
  }
};

// Discards a scratch scene (one a scene check spawned into, never run) from
// its every-frame hook. The scratch objects were made before the frame, so
// their components sit later in the hook list being walked.
struct ScratchUser : Component {
  Scene* scratch = nullptr;
  void update() override {
    if (!scratch) return;
    engine().discardScene(*scratch);
    scratch = nullptr;
  }
};

std::unique_ptr<Engine> twoSceneEngine(int tickersInFirst) {
  auto engine = std::make_unique<Engine>();
  engine->log().setConsoleLevel(LogLevel::Error);
  engine->log().setCapture(true);
  auto source = std::make_unique<CodeSceneSource>();
  source->add("first", [tickersInFirst](Engine& e, Scene& s) {
    e.createObject("loader", nullptr, &s).addComponent<ImpatientLoader>();
    for (int i = 0; i < tickersInFirst; ++i) e.createObject("t", nullptr, &s).addComponent<Ticking>();
  });
  source->add("second", [](Engine& e, Scene& s) { e.createObject("marker", nullptr, &s); });
  engine->setSceneSource(std::move(source));
  return engine;
}

TEST(FrameSafety, LoadSceneNowInsideAFrameWaitsForTheEndOfTheFrame) {
  auto engine = twoSceneEngine(100);
  ASSERT_TRUE(engine->loadSceneNow("first"));
  engine->frame(kFrame);
  auto* loader = engine->findObject("loader")->getComponent<ImpatientLoader>();
  loader->target = "second";
  engine->frame(kFrame);
  // The rest of the frame ran on the first scene, which went at its end.
  EXPECT_TRUE(engine->log().contains("it loads at the end of the frame"));
  EXPECT_EQ(engine->activeScene()->name(), "second");
  EXPECT_NE(engine->findObject("marker"), nullptr);
  EXPECT_EQ(engine->findObject("loader"), nullptr);

  // Unknown names are refused at once, inside a frame too.
  auto again = twoSceneEngine(0);
  ASSERT_TRUE(again->loadSceneNow("first"));
  again->frame(kFrame);
  auto* l = again->findObject("loader")->getComponent<ImpatientLoader>();
  l->target = "nowhere";
  again->frame(kFrame);
  EXPECT_FALSE(l->answer);
  EXPECT_EQ(l->after, 1);
  EXPECT_FALSE(again->sceneLoadPending());
  EXPECT_EQ(again->activeScene()->name(), "first");
}

TEST(FrameSafety, LoadSceneNowBetweenFramesLoadsAtOnce) {
  auto engine = twoSceneEngine(3);
  ASSERT_TRUE(engine->loadSceneNow("first"));
  ObjectRef<> loader = engine->findObject("loader");
  ASSERT_TRUE(engine->loadSceneNow("second"));
  EXPECT_EQ(engine->activeScene()->name(), "second");
  EXPECT_FALSE(loader) << "the first scene's objects are freed before the call returns";
  EXPECT_FALSE(engine->loadSceneNow("nowhere"));
  EXPECT_EQ(engine->activeScene()->name(), "second");
}

TEST(FrameSafety, DiscardingASceneInsideAFrameFreesItsObjectsAtTheEndOfTheFrame) {
  Engine engine;
  engine.log().setConsoleLevel(LogLevel::Error);
  engine.createScene("s");
  auto& user = engine.createObject("user").addComponent<ScratchUser>();
  std::vector<Ticking*> after;
  for (int i = 0; i < 32; ++i) after.push_back(&engine.createObject("t").addComponent<Ticking>());
  Scene scratch("(scratch)", -1);
  ObjectRef<> spawned;
  for (int i = 0; i < 64; ++i) {
    GameObject& o = engine.createObject("temp", nullptr, &scratch);
    o.addComponent<Ticking>();
    if (i == 0) spawned = &o;
  }
  user.scratch = &scratch;
  engine.frame(kFrame);
  EXPECT_EQ(scratch.rootCount(), 0u);
  EXPECT_FALSE(spawned) << "freed by the end of the frame";
  engine.frame(kFrame);
  for (Ticking* t : after) EXPECT_EQ(t->updates, 2) << "the components after it ran every frame";

  // Between frames the objects go at once.
  ObjectRef<> temp = &engine.createObject("temp", nullptr, &scratch);
  engine.discardScene(scratch);
  EXPECT_FALSE(temp);
  engine.frame(kFrame);
}

TEST(FrameSafety, ThrowingPostedTasksAndTickersAreReportedAndTheFrameGoesOn) {
  Engine engine;
  engine.log().setConsoleLevel(LogLevel::Error);
  engine.log().setCapture(true);
  engine.createScene("s");
  auto& ticking = engine.createObject("t").addComponent<Ticking>();
  int laterTicks = 0;
  engine.addFrameTicker([](double) { throw 42; });
  engine.addFrameTicker([&](double) { ++laterTicks; });
  engine.postToMainThread([] { throw std::string("not a standard exception"); });
  engine.postToMainThread([] { throw std::runtime_error("fila cheia"); });
  engine.frame(kFrame);
  engine.frame(kFrame);
  EXPECT_EQ(laterTicks, 2);
  EXPECT_EQ(ticking.updates, 2);
  EXPECT_EQ(engine.hookErrors(), 4u) << "two posted tasks and the ticker twice";
  EXPECT_TRUE(engine.log().contains("posted task: unknown error"));
  EXPECT_TRUE(engine.log().contains("posted task: fila cheia"));
  EXPECT_TRUE(engine.log().contains("frame ticker: unknown error"));
  EXPECT_FALSE(engine.inFrame());
}

TEST(Curve, InputsOutsideTheKeysReadDefinedValues) {
  const Curve curve({{0.f, 0.2f}, {0.5f, 1.f}, {1.f, 0.6f}});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float t;
    float expected;
  };
  const Case cases[] = {{nan, 0.2f}, {-inf, 0.2f}, {inf, 0.6f}, {-3.f, 0.2f}, {7.f, 0.6f}, {0.25f, 0.6f}};
  for (const Case& k : cases) EXPECT_FLOAT_EQ(curve.evaluate(k.t), k.expected) << k.t;
  EXPECT_FLOAT_EQ(Curve({{0.3f, 4.f}}).evaluate(nan), 4.f);
  EXPECT_FLOAT_EQ(Curve().evaluate(nan), 0.f);
}

}  // namespace
}  // namespace boleia
