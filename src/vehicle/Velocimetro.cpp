/*
 * Turns the needle from its rest angles by an amount proportional to the body's speed. start()
 * must read those angles before update() first moves the needle, or the offset would be counted
 * from a turned one.
 */
#include "vehicle/Velocimetro.hpp"

#include "platform/core/Reflection.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia {

BOLEIA_COMPONENT(Velocimetro) {
  t.field("ponteiroEixoZ", &Velocimetro::ponteiroEixoZ);
  t.field("angleFactor", &Velocimetro::angleFactor);
  t.field("startEulerAngles", &Velocimetro::startEulerAngles);
  t.field("_rigidbody", &Velocimetro::_rigidbody);
  t.field("velocidade", &Velocimetro::velocidade);
}

void Velocimetro::start() {
  if (GameObject* needle = ponteiroEixoZ.get()) startEulerAngles = needle->transform().localEulerAngles();
  // The truck's own body; a speedometer placed elsewhere keeps the body
  // the scene gave it.
  if (RigidBody* own = gameObject().getComponent<RigidBody>()) _rigidbody = own;
}

void Velocimetro::update() {
  RigidBody* rb = _rigidbody.get();
  GameObject* needle = ponteiroEixoZ.get();
  if (!rb || !needle) return;
  // At 20 m/s this is 72 km/h, which the default angleFactor makes -36 degrees. Reversing turns
  // the needle the same way, as a length has no sign.
  velocidade = glm::length(rb->velocity()) * 3.6f;
  needle->transform().setLocalEulerAngles(
      {startEulerAngles.x, startEulerAngles.y, startEulerAngles.z + velocidade * angleFactor});
}

}  // namespace boleia
