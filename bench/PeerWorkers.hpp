#pragma once
// The peer benchmark's two scripted nodes, as components: one adds to a
// float every frame, the other also writes that number into a label.

#include <string_view>

#include <fmt/format.h>

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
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

}  // namespace boleia::bench
