/*
 * Checks how a press and a release on a widget travel to their handlers: first to those on the
 * object itself, then to those registered on its Image. Each test starts with a fresh engine
 * holding a canvas and one Image object below it. The handlers append to one shared list, so
 * comparing that list checks order and count together. Tests clear the list between steps but keep
 * the engine, so registrations, disabled handlers and the error count carry over within a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"

namespace boleia {
namespace {

// A game component that takes the press and release of its widget.
struct Holder : Component, PointerHandler {
  // Must be set before the first event, since both handlers use it without a null check; holder()
  // does this.
  std::vector<std::string>* log = nullptr;
  std::string name;
  bool throwOnDown = false;
  void onPointerDown() override {
    // Logged before the throw, so a handler that fails still shows up in the list.
    log->push_back(name + " down");
    if (throwOnDown) throw std::runtime_error("buzina sem som");
  }
  void onPointerUp() override { log->push_back(name + " up"); }
};

class PointerTest : public ::testing::Test {
 protected:
  PointerTest() {
    e.log().setConsoleLevel(LogLevel::Error);
    // Captured messages are what lets a test search the log for the report of a failed handler.
    e.log().setCapture(true);
    e.createScene("t");
    canvas = &e.createObject("HUD");
    canvas->addComponent<Canvas>();
    horn = &e.createObject("Buzina", canvas);
    image = &horn->addComponent<Image>();
  }
  Holder& holder(GameObject& o, std::string name) {
    auto& h = o.addComponent<Holder>();
    h.log = &calls;
    h.name = std::move(name);
    return h;
  }

  Engine e;
  GameObject* canvas = nullptr;
  GameObject* horn = nullptr;
  Image* image = nullptr;
  std::vector<std::string> calls;
};

TEST_F(PointerTest, PressAndReleaseReachEveryEnabledHandlerOfTheObject) {
  holder(*horn, "a");
  Holder& b = holder(*horn, "b");
  holder(*horn, "c").setEnabled(false);
  // Three handlers sit on the object, but the disabled one is neither called nor counted.
  EXPECT_EQ(pressWidget(*horn), 2u);
  EXPECT_EQ(releaseWidget(*horn), 2u);
  EXPECT_EQ(calls, (std::vector<std::string>{"a down", "b down", "a up", "b up"}));

  // A throwing handler is reported; the others still get the event.
  calls.clear();
  // "c" is still disabled and "d" joins at the end, so the failing "b" sits between two handlers
  // that must both run.
  b.throwOnDown = true;
  holder(*horn, "d");
  pressWidget(*horn);
  EXPECT_EQ(calls, (std::vector<std::string>{"a down", "b down", "d down"}));
  EXPECT_EQ(e.hookErrors(), 1u);
  EXPECT_TRUE(e.log().contains("HUD/Buzina (Component) onPointerDown: buzina sem som"));
}

TEST_F(PointerTest, UnreachableObjectsGetNothing) {
  holder(*horn, "a");
  horn->setActive(false);
  EXPECT_EQ(pressWidget(*horn), 0u);
  // Switched back on so that the next zero can come only from the disabled canvas; each cause is
  // tested alone.
  horn->setActive(true);
  canvas->getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(pressWidget(*horn), 0u);
  canvas->getComponent<Canvas>()->setEnabled(true);
  // The group sits on the parent, yet it cuts off the widget below it.
  canvas->addComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(releaseWidget(*horn), 0u);
  EXPECT_TRUE(calls.empty());
}

TEST_F(PointerTest, RegisteredHandlerOnAnotherObjectFollowsItsOwnStateAndGoesWithIt) {
  GameObject& controller = e.createObject("Controle");
  Holder& remote = holder(controller, "remote");
  image->addPressHandler(remote);
  image->addPressHandler(remote);  // once only
  Holder& local = holder(*horn, "local");
  image->addPressHandler(local);  // reached through the object already
  // Only "remote" has an entry: neither the repeated add nor the handler on the image's own object
  // makes another.
  EXPECT_EQ(image->pressHandlerCount(), 1u);

  tapWidget(*horn);
  EXPECT_EQ(calls, (std::vector<std::string>{"local down", "remote down", "local up", "remote up"}));

  calls.clear();
  // The registered handler's own object decides here; the pressed widget is still active.
  controller.setActive(false);
  pressWidget(*horn);
  EXPECT_EQ(calls, (std::vector<std::string>{"local down"}));

  controller.setActive(true);
  e.destroy(controller);
  // A frame runs after destroy() and before the checks, which then expect the entry to be gone
  // without a call to remove it.
  e.frame(1 / 60.);
  calls.clear();
  pressWidget(*horn);
  EXPECT_EQ(calls, (std::vector<std::string>{"local down"}));
  EXPECT_EQ(image->pressHandlerCount(), 0u);
}

// A handler that is not a component (a controller object of the game's own)
// is held weakly too: once it is gone, presses never call into it.
TEST_F(PointerTest, ARegisteredHandlerThatIsNotAComponentIsDroppedWhenDestroyed) {
  struct Remote : PointerHandler {
    std::vector<std::string>* log = nullptr;
    void onPointerDown() override { log->push_back("remote down"); }
  };
  auto remote = std::make_unique<Remote>();
  remote->log = &calls;
  image->addPressHandler(*remote);
  pressWidget(*horn);
  EXPECT_EQ(calls, (std::vector<std::string>{"remote down"}));

  // Nothing unregisters the handler first; the image has to notice by itself that it is gone.
  remote.reset();
  calls.clear();
  EXPECT_EQ(pressWidget(*horn), 0u);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(image->pressHandlerCount(), 0u);
}

TEST_F(PointerTest, ReleaseClicksAPressedButtonAfterTheReleaseHandlers) {
  auto& button = horn->addComponent<Button>();
  holder(*horn, "h");
  // Clicks go into the same list as the handler calls, so their order against "h up" is checked
  // too.
  button.onClick().addListener([&] { calls.push_back("click"); });

  releaseWidget(*horn);  // no press before: no click
  EXPECT_EQ(calls, (std::vector<std::string>{"h up"}));

  calls.clear();
  pressWidget(*horn);
  EXPECT_TRUE(button.isPressed());
  releaseWidget(*horn);
  EXPECT_EQ(calls, (std::vector<std::string>{"h down", "h up", "click"}));

  // A press whose object is switched off in between does not click later.
  calls.clear();
  pressWidget(*horn);
  // Switching the object off ends the press, and switching it on again does not bring it back.
  horn->setActive(false);
  horn->setActive(true);
  releaseWidget(*horn);
  EXPECT_EQ(calls, (std::vector<std::string>{"h down", "h up"}));

  // Nor does a press released while the canvas is off.
  calls.clear();
  pressWidget(*horn);
  canvas->getComponent<Canvas>()->setEnabled(false);
  releaseWidget(*horn);
  canvas->getComponent<Canvas>()->setEnabled(true);
  releaseWidget(*horn);
  // The single "h up" comes from the second release. The first reached no handler while the canvas
  // was off, but it still ended the press, so the second does not click.
  EXPECT_EQ(calls, (std::vector<std::string>{"h down", "h up"}));
}

}  // namespace
}  // namespace boleia
