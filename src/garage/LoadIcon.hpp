#pragma once
// The loading indicator: a ring that grows and shrinks and an icon that
// turns once a second, both in game time.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Image;

class LoadIcon : public Component {
 public:
  ComponentRef<Image> disc;
  ObjectRef<> icon;  // turned about its own z axis

  void update() override;
  // The ring's fill at game time t.
  static float fillAt(double t);
};

}  // namespace boleia
