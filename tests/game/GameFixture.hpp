#pragma once
// An engine set up as the game runs it, with an in-memory store, the pt-BR
// number forms and a local ads service whose loads finish at the next frame.
// Scenes are built by code in build order; the shared game state starts from
// a new process's values.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "packages/ads/AdsService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/format/NumberFormat.hpp"
#include "platform/prefs/MemoryBackend.hpp"
#include "platform/prefs/Preferences.hpp"
#include "state/DataGame.hpp"

namespace boleia::test {

constexpr double kFrame = 1.0 / 60.0;

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    DataGame::resetSharedState();
    engine = std::make_unique<Engine>();
    engine->log().setCapture(true);
    engine->log().setConsoleLevel(LogLevel::Error);
    engine->settings().set("creatorCode", "QZMW47TX");
    auto b = std::make_unique<MemoryBackend>(initialStore());
    backend = b.get();
    engine->setPreferences(std::make_unique<Preferences>(std::move(b), &engine->log()));
    engine->services().provide(std::make_shared<NumberFormatter>(culture()));
    ads::AdsSettings adsSettings;
    adsSettings.loadDelay = 0;
    adsSettings.videoSeconds = 1;
    adsService = &engine->services().provide(std::make_shared<ads::AdsService>(adsSettings, &engine->log()));
    engine->addFrameTicker([this](double dt) { adsService->advance(dt); });
    auto s = std::make_unique<CodeSceneSource>();
    scenes = s.get();
    engine->setSceneSource(std::move(s));
  }
  void TearDown() override {
    engine.reset();
    DataGame::resetSharedState();
  }

  // What the store holds at start; override per test.
  virtual std::vector<PrefEntry> initialStore() { return {}; }
  virtual std::string culture() { return "pt-BR"; }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->frame(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  // A component created by its registered name, as a scene file does.
  template <class T>
  T& add(GameObject& o) {
    const ComponentType* type = typeOf<T>();
    EXPECT_NE(type, nullptr) << "not registered";
    return static_cast<T&>(o.addComponent(*type));
  }
  // Calls a public operation by name, as a button binding does.
  void call(Component& c, std::string_view op, Arg arg = {}) {
    const OperationInfo* info = c.type()->operation(op);
    ASSERT_NE(info, nullptr) << op;
    info->call(c, arg);
  }
  Preferences& prefs() { return engine->prefs(); }
  GameObject& object(std::string name, GameObject* parent = nullptr, Scene* scene = nullptr) {
    return engine->createObject(std::move(name), parent, scene);
  }

  std::unique_ptr<Engine> engine;
  MemoryBackend* backend = nullptr;
  ads::AdsService* adsService = nullptr;
  CodeSceneSource* scenes = nullptr;
};

}  // namespace boleia::test
