/*
 * Both zone events start the same coroutine, each with its own delay and flag.
 */
#include "world/Point.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/Collider.hpp"
#include "world/ZoneCheck.hpp"

namespace boleia {

BOLEIA_COMPONENT(Point) {
  t.field("Tag", &Point::Tag);
  t.field("triggerEnter", &Point::triggerEnter);
  t.field("triggerExit", &Point::triggerExit);
  t.field("delayEnter", &Point::delayEnter);
  t.field("delayExit", &Point::delayExit);
  t.check([](const Point& c, ComponentCheck& k) { checkZone(c, k); });
}

void Point::onZoneEnter(Collider& other) {
  startSequence(fireLater(&other, delayEnter, true));
}

void Point::onZoneExit(Collider& other) {
  startSequence(fireLater(&other, delayExit, false));
}

// The parameters are taken by value so that they last across the wait; a plain Collider reference
// could dangle by then. With delayEnter 3 and delayExit 0, entering at 0 s and leaving at 1 s
// fires triggerExit before triggerEnter.
Sequence Point::fireLater(ComponentRef<Collider> who, float delay, bool enter) {
  co_await wait::seconds(delay);
  const Collider* c = who.get();
  if (!c || !c->gameObject().compareTag(Tag)) co_return;
  (enter ? triggerEnter : triggerExit).invoke();
}

}  // namespace boleia
