#pragma once
// The trigger zones of the driving world (the freight depot, the panels and
// objects that show while the player is inside): a collider whose tag is the
// zone's activator tag coming in or going out is all they react to; any
// other collider changes nothing. Each zone says what coming in and going
// out do; the tag test and its spelling live here once.

#include <string_view>

#include "platform/core/Component.hpp"

namespace boleia {

class TriggerZone : public Component {
 public:
  static constexpr std::string_view kPlayerTag = "Player";

  void onZoneEnter(Collider& other) final;
  void onZoneExit(Collider& other) final;

 protected:
  // The tag that counts; exact and case-sensitive. "Player" unless a zone
  // has its own designer field for it.
  virtual std::string_view activatorTag() const { return kPlayerTag; }
  // A collider with the activator tag came in / went out. Every such
  // collider counts on its own: the first of two to leave calls left().
  virtual void entered() = 0;
  virtual void left() = 0;
};

}  // namespace boleia
