/*
 * Copies the position and rotation of a chosen marker to the truck. The operations registered here
 * take no argument and each passes its own fixed index to one shared method, while the check
 * reports incomplete setups.
 */
#include "garage/CIDADEINICIAR.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

void CIDADEINICIAR::irPara(std::size_t marker) {
  // at() throws when the list is too short for the index, whereas an empty entry or an unset truck
  // leaves everything as it is.
  const GameObject* m = localcidades.at(marker).get();
  if (!m || !caminhao) return;
  caminhao->transform().setPosition(m->transform().position());
  caminhao->transform().setRotation(m->transform().rotation());
}

BOLEIA_COMPONENT(CIDADEINICIAR) {
  t.field("localcidades", &CIDADEINICIAR::localcidades);
  t.field("caminhao", &CIDADEINICIAR::caminhao);
  t.field("nomedacidade", &CIDADEINICIAR::nomedacidade);
  t.op("ircidade0", &CIDADEINICIAR::ircidade0);
  t.op("ircidade1", &CIDADEINICIAR::ircidade1);
  t.op("ircidade2", &CIDADEINICIAR::ircidade2);
  t.op("ircidade3", &CIDADEINICIAR::ircidade3);
  t.op("ircidade4", &CIDADEINICIAR::ircidade4);
  t.op("ircidade5", &CIDADEINICIAR::ircidade5);
  t.op("ircidade6", &CIDADEINICIAR::ircidade6);
  t.op("ircidade7", &CIDADEINICIAR::ircidade7);
  t.op("ircidade8", &CIDADEINICIAR::ircidade8);
  t.op("ircidade9", &CIDADEINICIAR::ircidade9);
  t.check([](const CIDADEINICIAR& c, ComponentCheck& k) {
    k.needEntries("localcidades", c.localcidades.size(), 1,
                  "the city buttons place the truck at its markers");
    // The size is also the first index that fails: with 7 markers, 0 to 6 work and the warning
    // names ircidade7 to ircidade9.
    if (c.localcidades.size() < 10)
      k.warning("localcidades", "has " + std::to_string(c.localcidades.size()) + " markers; ircidade" +
                                    std::to_string(c.localcidades.size()) +
                                    " to ircidade9 would fail if a button calls them");
    if (!c.caminhao) k.warning("caminhao", "is not set: the city buttons move nothing");
  });
}

}  // namespace boleia
