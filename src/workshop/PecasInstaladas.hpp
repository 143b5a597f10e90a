#pragma once
// Dresses a truck model outside the workshop (the garage's, the city's) with
// what the player fitted there: on the truck's own object, it reads the
// workshop's keys when it starts, the way the workshop's selectors and
// accessory shop read them, and shows the same objects.
//
// Each name of `pecas` is a child of the truck holding a part's
// alternatives, "Modelo1" ... "ModeloN" (alternative i is Modelo<i+1>),
// directly or under one child per place ("Lugar1", ...). Its key is `chave`
// followed by the name ("Caminhao1" + "Defletor"): the alternative stored
// there is shown at every place and the others hidden; a missing key shows
// the first, an index out of the list none. Each name of `acessorios` is a
// child of "Acessorios": shown when `chave` + name + "_activated" is 1,
// otherwise left as the scene has it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace boleia {

class GameObject;

class PecasInstaladas : public Component {
 public:
  std::string chave;  // the workshop's key prefix for this truck
  std::vector<std::string> pecas;
  std::vector<std::string> acessorios;

  void start() override { Aplicar(); }

  // Reads the keys again and shows what they say.
  void Aplicar();

 private:
  void showAlternative(GameObject& place, std::int32_t index);
};

}  // namespace boleia
