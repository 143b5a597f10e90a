/*
 * Lets a test observe the order of engine callbacks: each hook override appends "label.hook" to a
 * vector that the test owns and that several recorders can share.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"

namespace boleia::test {

struct Recorder : Component {
  // Not owned. The vector must outlive the component, because onDestroy writes to it as well.
  std::vector<std::string>* journal = nullptr;
  std::string label;
  bool recordFrames = true;

  void note(const char* hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void start() override { note("start"); }
  void update() override {
    if (recordFrames) note("update");
  }
  void lateUpdate() override {
    if (recordFrames) note("late");
  }
  void onDestroy() override { note("destroy"); }
};

inline Recorder& addRecorder(GameObject& o, std::vector<std::string>& journal, std::string label) {
  auto& r = o.addComponent<Recorder>();
  // A hook that fires inside addComponent comes before this assignment, finds a null journal and
  // leaves no entry.
  r.journal = &journal;
  r.label = std::move(label);
  return r;
}

constexpr double kFrame = 1.0 / 60.0;

}  // namespace boleia::test
