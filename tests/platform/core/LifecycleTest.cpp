/*
 * Runs an engine frame by frame and checks the order in which component hooks run, from creation
 * to quit. Recorder components append entries such as "a.awake" to a journal owned by the test,
 * which then compares the journal with an expected list or measures positions in it. Scenes are
 * built either directly with createScene or by a CodeSceneSource whose builders run on load.
 * Several tests clear the journal after a settling frame so that only the step under test is left
 * in it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.hpp"
#include "platform/core/Engine.hpp"

namespace boleia::test {
namespace {

// Keeps the entries that end with the hook, in journal order. An entry must be longer than the
// hook, which also keeps the subtraction from wrapping below zero.
std::vector<std::string> only(const std::vector<std::string>& journal, std::string_view hook) {
  std::vector<std::string> out;
  for (const auto& e : journal)
    if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0) out.push_back(e);
  return out;
}

// Gives the journal's size when nothing matches, one past the last valid index.
std::size_t firstIndex(const std::vector<std::string>& journal, std::string_view hook) {
  for (std::size_t i = 0; i < journal.size(); ++i)
    if (journal[i].find(hook) != std::string::npos) return i;
  return journal.size();
}
// Starts from the journal's size, so a hook that never ran yields a value no index exceeds, and an
// EXPECT_LT with it on the left fails.
std::size_t lastIndex(const std::vector<std::string>& journal, std::string_view hook) {
  std::size_t last = journal.size();
  for (std::size_t i = 0; i < journal.size(); ++i)
    if (journal[i].find(hook) != std::string::npos) last = i;
  return last;
}

// A loader that fills a value before the first frame and a writer that saves
// it every frame: the writer must never see the value before it is loaded.
int gStored = 0;
// The value is written in start, not on creation, so a reader sees 42 only if starts come before
// updates.
struct Loader : Component {
  int* value = nullptr;
  void start() override { *value = 42; }
};
// Dereferences without a check: the pointer must be set before the first frame.
struct Writer : Component {
  int* value = nullptr;
  void update() override { gStored = *value; }
};

TEST(Lifecycle, StartingSceneRunsEveryCreationHookThenEveryStartThenFrames) {
  std::vector<std::string> journal;
  int value = 0;
  // The global outlives a test, so it is reset to a value the loader never writes.
  gStored = -1;
  Engine engine;
  auto source = std::make_unique<CodeSceneSource>();
  source->add("first", [&](Engine& e, Scene& s) {
    // The writer comes first in the scene, so only the order of the phases
    // keeps its first write after the loader's load.
    GameObject& w = e.createObject("writer", nullptr, &s);
    w.addComponent<Writer>().value = &value;
    addRecorder(w, journal, "a");
    GameObject& l = e.createObject("data", nullptr, &s);
    l.addComponent<Loader>().value = &value;
    addRecorder(l, journal, "b");
    GameObject& child = e.createObject("child", &l);
    addRecorder(child, journal, "c");
  });
  engine.setSceneSource(std::move(source));
  ASSERT_TRUE(engine.loadSceneNow("first"));
  // Creation hooks run at load, in scene order, and nothing else yet.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable", "c.awake", "c.enable"}));
  engine.frame(kFrame);
  EXPECT_EQ(gStored, 42);
  EXPECT_LT(lastIndex(journal, ".enable"), firstIndex(journal, ".start"));
  EXPECT_LT(lastIndex(journal, ".start"), firstIndex(journal, ".update"));
  EXPECT_LT(lastIndex(journal, ".update"), firstIndex(journal, ".late"));
  EXPECT_EQ(only(journal, ".start").size(), 3u);
  engine.frame(kFrame);
  EXPECT_EQ(only(journal, ".start").size(), 3u) << "start runs once";
  // Three recorders over two frames make six updates, while the starts stay at three.
  EXPECT_EQ(only(journal, ".update").size(), 6u);
}

TEST(Lifecycle, InactiveObjectAwakesOnFirstActivationOnly) {
  std::vector<std::string> journal;
  Engine engine;
  engine.createScene("s");
  GameObject& panel = engine.createObject("panel");
  // Deactivated before the recorder is added, so that even awake has to wait for the first
  // activation.
  panel.setActive(false);
  auto& r = addRecorder(panel, journal, "p");
  // Frame hooks stay out of the journal, which lets the whole list be compared exactly.
  r.recordFrames = false;
  engine.frame(kFrame);
  EXPECT_TRUE(journal.empty());
  panel.setActive(true);
  panel.setActive(false);
  panel.setActive(true);
  engine.frame(kFrame);
  // Two activations give two enables but one awake, and start waits for the next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"p.awake", "p.enable", "p.disable", "p.enable", "p.start"}));
}

TEST(Lifecycle, DisabledComponentGetsNoFrameHooksAndParentsGateVisibility) {
  std::vector<std::string> journal;
  Engine engine;
  engine.createScene("s");
  GameObject& parent = engine.createObject("parent");
  GameObject& child = engine.createObject("child", &parent);
  auto& r = addRecorder(child, journal, "c");
  engine.frame(kFrame);
  journal.clear();

  r.setEnabled(false);
  engine.frame(kFrame);
  // The single entry also proves that the frame added no update or late hook.
  EXPECT_EQ(journal, (std::vector<std::string>{"c.disable"}));
  r.setEnabled(true);
  // Drops what re-enabling recorded, so the next disable can only come from the parent.
  journal.clear();

  parent.setActive(false);
  // The child's own flag is untouched by the parent; only its state in the hierarchy changes.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  engine.frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.disable"}));
  parent.setActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  std::vector<std::string> journal;
  Engine engine;
  engine.createScene("s");
  GameObject& victim = engine.createObject("victim");
  addRecorder(victim, journal, "v");
  // Looks the victim up right after asking for its destruction, in the same hook, to show that it
  // can still be found until the frame ends.
  struct Killer : Component {
    GameObject* target = nullptr;
    bool sawTarget = false;
    void update() override {
      engine().destroy(*target);
      sawTarget = engine().findObject("victim") != nullptr;
    }
  };
  GameObject& k = engine.createObject("killer");
  auto& killer = k.addComponent<Killer>();
  killer.target = &victim;
  engine.frame(kFrame);  // starts, then the killer asks; victim is gone after the frame
  EXPECT_TRUE(killer.sawTarget);
  EXPECT_EQ(engine.findObject("victim"), nullptr);
  EXPECT_EQ(journal.back(), "v.destroy");
  // Frame hooks are recorded here too, so the test counts one entry instead of comparing the full
  // list.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "v.disable"), 1);
}

TEST(Lifecycle, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
  std::vector<std::string> journal;
  Engine engine;
  engine.createScene("s");
  GameObject& o = engine.createObject("early");
  o.setActive(false);
  addRecorder(o, journal, "e");
  o.setActive(true);
  engine.destroy(o);
  engine.frame(kFrame);
  // Enabled but destroyed before any frame, it still gets its disable and destroy, with no start
  // between them.
  EXPECT_EQ(journal, (std::vector<std::string>{"e.awake", "e.enable", "e.disable", "e.destroy"}));
}

TEST(Lifecycle, ThrowingHookIsLoggedAndTheFrameGoesOn) {
  // Counts the call before at(5) throws std::out_of_range on a list of two, so calls shows that
  // the hook runs again in the next frame despite the first throw.
  struct Bad : Component {
    std::vector<int> list{1, 2};
    int calls = 0;
    void update() override {
      ++calls;
      (void)list.at(5);  // a designer list too short
    }
  };
  std::vector<std::string> journal;
  Engine engine;
  engine.log().setCapture(true);
  engine.createScene("s");
  GameObject& bad = engine.createObject("Broken");
  auto& b = bad.addComponent<Bad>();
  GameObject& good = engine.createObject("Fine");
  addRecorder(good, journal, "g");
  engine.frame(kFrame);
  engine.frame(kFrame);
  EXPECT_EQ(b.calls, 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "g.update"), 2);
  EXPECT_EQ(engine.hookErrors(), 2u);
  EXPECT_EQ(engine.log().count("Broken (Component) update"), 2u);
}

TEST(Lifecycle, TagSearchReturnsNewestSceneFirstAndSurvivorsLast) {
  Engine engine;
  auto source = std::make_unique<CodeSceneSource>();
  source->add("menu", [](Engine& e, Scene& s) { e.createObject("data-menu", nullptr, &s).setTag("DATA"); });
  source->add("garage", [](Engine& e, Scene& s) {
    e.createObject("data-garage", nullptr, &s).setTag("DATA");
    GameObject& hidden = e.createObject("hidden", nullptr, &s);
    hidden.setTag("DATA");
    hidden.setActive(false);
  });
  engine.setSceneSource(std::move(source));
  ASSERT_TRUE(engine.loadSceneNow("menu"));
  // Must come before the second load, which would otherwise take this object away with its scene.
  engine.dontDestroyOnLoad(*engine.findObject("data-menu"));
  ASSERT_TRUE(engine.loadSceneNow("garage"));
  auto found = engine.findObjectsWithTag("DATA");
  ASSERT_EQ(found.size(), 2u) << "inactive objects are not found";
  EXPECT_EQ(found[0]->name(), "data-garage");
  EXPECT_EQ(found[1]->name(), "data-menu");
  // The index follows the order of the add calls from zero: menu is 0, garage is 1.
  EXPECT_EQ(engine.activeBuildIndex(), 1);
}

TEST(Lifecycle, SceneLoadReplacesTheSceneAndKeepsSurvivors) {
  std::vector<std::string> journal;
  Engine engine;
  auto source = std::make_unique<CodeSceneSource>();
  source->add("a", [&](Engine& e, Scene& s) {
    addRecorder(e.createObject("keeper", nullptr, &s), journal, "k").recordFrames = false;
    addRecorder(e.createObject("local", nullptr, &s), journal, "l").recordFrames = false;
  });
  source->add("b", [&](Engine& e, Scene& s) {
    addRecorder(e.createObject("newcomer", nullptr, &s), journal, "n").recordFrames = false;
  });
  engine.setSceneSource(std::move(source));
  ASSERT_TRUE(engine.loadSceneNow("a"));
  engine.dontDestroyOnLoad(*engine.findObject("keeper"));
  engine.frame(kFrame);
  journal.clear();

  struct Switcher : Component {
    void update() override { engine().loadScene("b"); }
  };
  engine.findObject("local")->addComponent<Switcher>();
  engine.frame(kFrame);  // Switcher starts, asks, the load happens at the frame's end
  EXPECT_EQ(engine.activeScene()->name(), "b");
  // The old scene's objects are gone before the new scene's awake. The keeper adds no entry, and
  // the newcomer has no start yet because the load came after this frame's starts.
  EXPECT_EQ(journal, (std::vector<std::string>{"l.disable", "l.destroy", "n.awake", "n.enable"}));
  EXPECT_NE(engine.findObject("keeper"), nullptr);
  EXPECT_EQ(engine.findObject("local"), nullptr);
  EXPECT_FALSE(engine.loadSceneNow("missing"));
  EXPECT_EQ(engine.activeScene()->name(), "b") << "a failed load keeps the current scene";
}

TEST(Lifecycle, QuitHooksRunBeforeTheSceneUnloads) {
  std::vector<std::string> journal;
  // Extends the recorder so that the quit entry lands in the same journal as disable and destroy
  // and their order can be compared.
  struct Quitter : Recorder {
    void onQuit() override { note("quit"); }
  };
  Engine engine;
  engine.createScene("s");
  auto& q = engine.createObject("q").addComponent<Quitter>();
  // Added directly rather than through addRecorder, so its journal and label are filled in by hand
  // before the first frame.
  q.journal = &journal;
  q.label = "q";
  q.recordFrames = false;
  engine.frame(kFrame);
  journal.clear();
  engine.shutdown();
  EXPECT_EQ(journal, (std::vector<std::string>{"q.quit", "q.disable", "q.destroy"}));
}

}  // namespace
}  // namespace boleia::test
