#pragma once
// The loading indicator: a ring that grows and shrinks and an icon that
// turns once a second, both in game time.

#include "platform/core/Component.hpp"

namespace boleia {

class Image;
class Transform;

class LoadIcon : public Component {
 public:
  Image* disc = nullptr;
  Transform* icon = nullptr;

  void update() override;
  // The ring's fill at game time t.
  static float fillAt(double t);
};

}  // namespace boleia
