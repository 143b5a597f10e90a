#pragma once
// Spins its object about one of its own axes at a steady speed.

#include <cstdint>

#include "platform/core/Component.hpp"

namespace boleia {

class RotateObject : public Component {
 public:
  enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };

  Axis axis = Axis::Y;
  float rotationSpeed = 90.f;  // degrees per second

  void update() override;
};

}  // namespace boleia
