#pragma once
// The peer benchmark's scripted nodes, as components: one adds to a float
// every frame, the other also writes that number into a label; and the
// controller every config runs, which writes three keys of the preferences
// store each frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "NullBackend.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Label.hpp"

namespace boleia::bench {

struct Worker : Component {
  float accumulator = 0;
  void update() override { accumulator += 1.5f * engine().time().deltaTime(); }
};

struct LabelWorker : Component {
  float accumulator = 0;
  TextLabel* label = nullptr;
  char buffer[32];
  void update() override {
    accumulator += 1.5f * engine().time().deltaTime();
    auto end = fmt::format_to_n(buffer, sizeof buffer, "{}", accumulator).out;
    label->setText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
  }
};

// Three keys that change every frame, as the peer's controller writes them.
struct Controller : Component {
  int frame = 0;
  void update() override {
    Preferences& p = engine().prefs();
    ++frame;
    p.setInt("frame", frame);
    p.setFloat("odometer", static_cast<float>(frame) * 0.25f);
    p.setFloat("fuel", 100.0f - static_cast<float>(frame) * 0.001f);
  }
};

// An engine with the preferences store on a null backend, a scene and the
// controller: what every peer config starts from.
inline std::unique_ptr<Engine> makePeerEngine() {
  auto engine = std::make_unique<Engine>();
  engine->log().setConsoleLevel(LogLevel::Warn);
  engine->setPreferences(std::make_unique<Preferences>(std::make_unique<NullBackend>()));
  engine->createScene("bench");
  engine->createObject("controller").addComponent<Controller>();
  return engine;
}

}  // namespace boleia::bench
