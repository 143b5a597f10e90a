/*
 * Turns resource names into shared textures and a material in awake, then swaps that material's
 * main texture: to Lama on zone entry, to pneulimpo through the limparpneu operation. Both swaps
 * do nothing without a material.
 */
#include "world/LAMATESTE.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Texture.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "world/ZoneCheck.hpp"

namespace boleia {

BOLEIA_COMPONENT(LAMATESTE) {
  // The scene keys bind to the name strings; the resource pointers themselves are not registered
  // as fields.
  t.field("Lama", &LAMATESTE::LamaName);
  t.field("pneulimpo", &LAMATESTE::pneulimpoName);
  t.field("MaterialRoda", &LAMATESTE::MaterialRodaName);
  t.op("limparpneu", &LAMATESTE::limparpneu);
  t.check([](const LAMATESTE& c, ComponentCheck& k) { checkZone(c, k); });
}

void LAMATESTE::awake() {
  const ResourceLibrary& library = ResourceLibrary::of(engine());
  auto warn = [&](const std::string& name) {
    engine().log().warn("{} (LAMATESTE): no resource named '{}' in the resource library", gameObject().path(),
                        name);
  };
  // The order of the tests matters: a pointer already set is kept, an empty name is skipped
  // silently, and a warning comes just for a name that the library could not resolve.
  if (!Lama && !LamaName.empty() && !(Lama = library.texture(LamaName))) warn(LamaName);
  if (!pneulimpo && !pneulimpoName.empty() && !(pneulimpo = library.texture(pneulimpoName)))
    warn(pneulimpoName);
  if (!MaterialRoda && !MaterialRodaName.empty() && !(MaterialRoda = library.material(MaterialRodaName)))
    warn(MaterialRodaName);
}

void LAMATESTE::onZoneEnter(Collider& other) {
  if (other.gameObject().compareTag("Player") && MaterialRoda) MaterialRoda->setMainTexture(Lama);
}

void LAMATESTE::limparpneu() {
  if (MaterialRoda) MaterialRoda->setMainTexture(pneulimpo);
}

}  // namespace boleia
