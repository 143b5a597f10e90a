/*
 * Plugs a journaling store into the engine and checks which engine calls reach it, and in what
 * order relative to frames and shutdown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"

namespace boleia {
namespace {

// The engine drives any save store it is handed, not just the preferences.
struct JournalStore final : SaveStore {
  std::vector<std::string>* journal;
  explicit JournalStore(std::vector<std::string>& j) : journal(&j) {}
  // Logs the time in whole tenths of a second, so two 0.1 s frames read "tick 1" and "tick 2".
  void tick(double now) override { journal->push_back("tick " + std::to_string(static_cast<int>(now * 10))); }
  void onQuit() override { journal->push_back("quit"); }
  void onBackground() override { journal->push_back("background"); }
};

TEST(SaveStore, TheEngineTicksItEveryFrameAndSavesOnBackgroundAndQuit) {
  std::vector<std::string> journal;
  Engine engine;
  engine.setSaveStore(std::make_unique<JournalStore>(journal));
  EXPECT_EQ(engine.prefsIfAny(), nullptr) << "a store that is not the preferences store";
  // Without a preferences store the pointer form returns null, while the reference form has to
  // throw.
  EXPECT_THROW(engine.prefs(), std::logic_error);
  engine.createScene("s");
  engine.frame(0.1);
  engine.setBackground(true);
  // Coming back to the foreground adds no entry.
  engine.setBackground(false);
  engine.frame(0.1);
  engine.shutdown([&] { journal.push_back("dump"); });
  EXPECT_EQ(journal, (std::vector<std::string>{"tick 1", "background", "tick 2", "quit", "dump"}));
}

}  // namespace
}  // namespace boleia
