#pragma once
// A trigger zone that shows one scene object while the activator is inside:
// hidden before the first frame, shown when an activator comes in, hidden
// when one goes out. Whatever else shows or hides the object in between is
// left alone until the next zone event. Each member names the object with
// its own designer field (canvasObject, objetoAtivado, CanvasIniciarFretes).

#include "platform/core/GameObject.hpp"
#include "world/TriggerZone.hpp"

namespace boleia {

class ShowingZone : public TriggerZone {
 public:
  void start() override;

 protected:
  // The member's designer field for the object shown while inside.
  virtual const ObjectRef<>& shownObject() const = 0;
  void show() { setShown(true); }
  void hide() { setShown(false); }

 private:
  void entered() final { show(); }
  void left() final { hide(); }
  void setShown(bool shown) const;
};

}  // namespace boleia
