/*
 * Checks what a click on a button runs, when it runs nothing, and what survives a replaced event
 * or a throwing listener. Each test builds its own rig, attaches scene bindings, code listeners or
 * both, clicks, and compares the calls recorded. Bindings reach the record through the receiver's
 * log pointer and listeners push to the same vector, so one comparison covers the order across
 * both kinds.
 */
#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestSupport.hpp"
#include "platform/ui/Canvas.hpp"

namespace boleia {
namespace {

using uitest::sceneBinding;
using uitest::SceneValue;
using uitest::UiTestReceiver;

// A canvas with a group, a button under it and a receiver for bindings.
struct ButtonRig {
  // Objects and components are created through this engine; the raw pointers below only refer to
  // them and must not be deleted.
  Engine e;
  GameObject* canvas = nullptr;
  GameObject* object = nullptr;
  Button* button = nullptr;
  UiTestReceiver* receiver = nullptr;
  std::vector<std::string> calls;

  ButtonRig() {
    e.log().setConsoleLevel(LogLevel::Error);
    // Captured log text is what the throwing-listener test searches with contains.
    e.log().setCapture(true);
    e.createScene("t");
    canvas = &e.createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<CanvasGroup>();
    object = &e.createObject("Comprar", canvas);
    button = &object->addComponent<Button>();
    // The receiver sits on a root object outside the canvas, so a case that deactivates or
    // disables the canvas changes the button's side only.
    GameObject& target = e.createObject("Loja");
    receiver = &target.addComponent<UiTestReceiver>();
    receiver->log = &calls;
  }
  // Binds as a scene does: through the "onClick" field.
  void bindFromScene(std::vector<BindingDecl> entries) {
    uitest::writeField(*button, "onClick", SceneValue::bindings(std::move(entries)));
  }
};

TEST(Button, ClickRunsSceneBindingsInOrderWithTheirArgumentsThenListeners) {
  ButtonRig r;
  GameObject& target = r.receiver->gameObject();
  r.bindFromScene({sceneBinding(target, "SetName", Arg::string("Oficina")),
                   sceneBinding(target, "SetCount", Arg::integer(7)),
                   sceneBinding(target, "SetAmount", Arg::integer(3)),  // an int where a float is taken
                   sceneBinding(target, "SetOn", Arg::boolean(true)), sceneBinding(target, "Ping")});
  r.button->onClick().addListener([&] { r.calls.push_back("listener"); });

  EXPECT_TRUE(r.button->click());
  // The integer 3 arrives as a float and is recorded with six decimals, as 3.000000. The listener
  // comes last, after the five bindings.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"SetName:Oficina", "SetCount:7", "SetAmount:3.000000",
                                               "SetOn:true", "Ping", "listener"}));
}

TEST(Button, ClickDoesNothingUnlessActiveEnabledReachableAndInteractable) {
  struct Case {
    const char* what;
    // Makes the one change to a working rig that should stop the click.
    std::function<void(ButtonRig&)> setUp;
  };
  const std::vector<Case> cases = {
      {"not interactable", [](ButtonRig& r) { r.button->interactable = false; }},
      {"object inactive", [](ButtonRig& r) { r.object->setActive(false); }},
      {"parent inactive", [](ButtonRig& r) { r.canvas->setActive(false); }},
      {"component disabled", [](ButtonRig& r) { r.button->setEnabled(false); }},
      {"canvas disabled", [](ButtonRig& r) { r.canvas->getComponent<Canvas>()->setEnabled(false); }},
      {"group not interactable",
       [](ButtonRig& r) { r.canvas->getComponent<CanvasGroup>()->interactable = false; }},
      {"group lets touches through",
       [](ButtonRig& r) { r.canvas->getComponent<CanvasGroup>()->blocksRaycasts = false; }},
  };
  for (const Case& c : cases) {
    // A fresh rig for each case keeps one case's change from hiding the result of the next.
    ButtonRig r;
    r.bindFromScene({sceneBinding(r.receiver->gameObject(), "Ping")});
    r.button->onClick().addListener([&] { r.calls.push_back("listener"); });
    // Applied after the binding and the listener are attached, so an empty record means the click
    // was refused, not that there was nothing to run.
    c.setUp(r);
    EXPECT_FALSE(r.button->click()) << c.what;
    EXPECT_TRUE(r.calls.empty()) << c.what;
  }
  // A disabled group has no say; the button's own setting ignores groups.
  ButtonRig r;
  auto* group = r.canvas->getComponent<CanvasGroup>();
  group->interactable = false;
  group->setEnabled(false);
  EXPECT_TRUE(r.button->isInteractable());
  // With the group enabled again its false setting counts: the button's own field still reads
  // true, yet isInteractable is false.
  group->setEnabled(true);
  EXPECT_TRUE(r.button->interactable);
  EXPECT_FALSE(r.button->isInteractable());
}

TEST(Button, ReplacedClickEventDropsSceneBindingsAndListenersAndTakesNewListeners) {
  ButtonRig r;
  r.bindFromScene({sceneBinding(r.receiver->gameObject(), "Ping")});
  r.button->onClick().addListener([&] { r.calls.push_back("old listener"); });

  r.button->replaceClickEvent();
  EXPECT_TRUE(r.button->onClick().bindings().empty());
  EXPECT_EQ(r.button->onClick().listenerCount(), 0u);
  r.button->onClick().addListener([&] { r.calls.push_back("new listener"); });
  r.button->click();
  r.button->click();
  // Two clicks give two entries, so the new listener stays attached after it has run, and neither
  // the old listener nor the Ping binding appears.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"new listener", "new listener"}));
}

TEST(Button, ReplacingTheClickEventDuringAClickFinishesThatClickOnTheOldEvent) {
  ButtonRig r;
  int state = 0;  // captured state of the running listener must stay alive
  r.button->onClick().addListener([&r, counter = std::string("first")] {
    // Replaces the event while this listener is being run from it. The old listeners, with their
    // captures, have to outlive the call, because counter is read below and the second listener
    // has yet to run.
    r.button->replaceClickEvent();
    // onClick() is asked for again after the replacement, so this listener lands on the new event
    // and waits for the next click.
    r.button->onClick().addListener([&r] { r.calls.push_back("added"); });
    r.calls.push_back(counter);  // reads the capture after the replacement
  });
  r.button->onClick().addListener([&] {
    r.calls.push_back("second");
    ++state;
  });

  r.button->click();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"first", "second"}));
  r.button->click();
  // The second click adds only "added". The old listeners are gone, which is also why state stays
  // at 1.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"first", "second", "added"}));
  EXPECT_EQ(state, 1);
}

TEST(Button, ThrowingListenerIsReportedUnderOnClickAndTheNextClickStillWorks) {
  ButtonRig r;
  bool fail = true;
  r.button->onClick().addListener([&] {
    r.calls.push_back("listener");
    if (fail) throw std::runtime_error("índice fora da lista");
  });
  // The result is true although the listener threw: it tells that the click was accepted, not that
  // each listener succeeded.
  EXPECT_TRUE(r.button->click());
  EXPECT_EQ(r.e.hookErrors(), 1u);
  // The message carries the object's path, the component type, the event name and the exception's
  // text.
  EXPECT_TRUE(r.e.log().contains("Canvas/Comprar (Button) onClick: índice fora da lista"));
  fail = false;
  r.button->click();
  // The listener records its call before it throws, so both clicks count here, while the error
  // count stays at 1.
  EXPECT_EQ(r.calls.size(), 2u);
  EXPECT_EQ(r.e.hookErrors(), 1u);
}

}  // namespace
}  // namespace boleia
