// Listeners that change the listener list of the event that is calling them.
// Each listener reads its captures after the change, so a list that moves or
// frees entries under the running call shows up under AddressSanitizer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.hpp"

namespace boleia {
namespace {

using Calls = std::vector<std::string>;

// A capture too long for the small-string buffer: it lives on the heap.
std::string longName(const char* name) {
  return std::string(name) + std::string(40, '.');
}

TEST(EventListeners, AddingDuringACallRunsTheNewOnesFromTheNextCall) {
  SceneEvent click;
  Calls calls;
  // Two references: small enough to sit inside the listener entry itself,
  // so an entry that moves takes the running listener's captures with it.
  click.addListener([&click, &calls] {
    for (int i = 0; i < 16; ++i) click.addListener([&calls] { calls.push_back("added"); });  // grows the list
    calls.push_back("first");
  });
  click.invoke();
  EXPECT_EQ(calls, (Calls{"first"}));
  EXPECT_EQ(click.listenerCount(), 17u);
  calls.clear();
  click.invoke();
  EXPECT_EQ(calls.size(), 17u) << "first (adding 16 more), then the 16 added by the first call";
  EXPECT_EQ(click.listenerCount(), 33u);
}

TEST(EventListeners, RemovingDuringACallSkipsTheRemovedAndKeepsTheRunningOneAlive) {
  struct Case {
    const char* what;
    bool clearAll;
    Calls firstCall;
    Calls secondCall;
  };
  const Case cases[] = {
      {"removeAllListeners", true, {"a"}, {}},
      {"removeListener of a later one", false, {"a", "c"}, {"a", "c"}},
  };
  for (const Case& k : cases) {
    SceneEvent click;
    Calls calls;
    ListenerId later = 0;
    click.addListener([&, name = longName("a")] {
      if (k.clearAll) {
        click.removeAllListeners();
      } else {
        click.removeListener(later);
      }
      calls.push_back(name.substr(0, 1));
    });
    later = click.addListener([&] { calls.push_back("b"); });
    click.addListener([&, name = longName("c")] { calls.push_back(name.substr(0, 1)); });
    click.invoke();
    EXPECT_EQ(calls, k.firstCall) << k.what;
    calls.clear();
    click.invoke();
    EXPECT_EQ(calls, k.secondCall) << k.what;
  }
}

TEST(EventListeners, ValueEventAndAReplacedEventAreSafeDuringTheirCall) {
  ValueEvent<float> moved;
  std::vector<float> seen;
  moved.addListener([&, name = longName("slider")](const float& v) {
    moved.removeAllListeners();
    moved.addListener([&](const float& w) { seen.push_back(w * 10); });
    seen.push_back(v + static_cast<float>(name.size() - 46));
  });
  moved.invoke(1.f);
  moved.invoke(2.f);
  EXPECT_EQ(seen, (std::vector<float>{1.f, 20.f}));

  // A component assigning a fresh event over the running one.
  SceneEvent click;
  Calls calls;
  click.addListener([&, name = longName("old")] {
    click = SceneEvent{};
    click.addListener([&] { calls.push_back("new"); });
    calls.push_back(name.substr(0, 3));
  });
  click.addListener([&] { calls.push_back("old second"); });
  click.invoke();
  click.invoke();
  EXPECT_EQ(calls, (Calls{"old", "new"})) << "the old second listener was dropped by the assignment";
}

TEST(EventListeners, AThrowingListenerLeavesTheListUsable) {
  SceneEvent click;
  int calls = 0;
  click.addListener([&] {
    click.addListener([&] { ++calls; });
    throw 7;
  });
  EXPECT_THROW(click.invoke(), int);
  click.removeAllListeners();
  click.addListener([&] { ++calls; });
  click.invoke();
  EXPECT_EQ(calls, 1) << "the list settled after the throw: no call is stuck open";
  EXPECT_EQ(click.listenerCount(), 1u);
}

}  // namespace
}  // namespace boleia
