#pragma once
// City start points: each city button puts the truck on its marker's pose.

#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class CIDADEINICIAR : public Component {
 public:
  std::vector<ObjectRef<>> localcidades;
  ObjectRef<> caminhao;
  std::string nomedacidade;

  void ircidade0() { irPara(0); }
  void ircidade1() { irPara(1); }
  void ircidade2() { irPara(2); }
  void ircidade3() { irPara(3); }
  void ircidade4() { irPara(4); }
  void ircidade5() { irPara(5); }
  void ircidade6() { irPara(6); }
  void ircidade7() { irPara(7); }
  void ircidade8() { irPara(8); }
  void ircidade9() { irPara(9); }

 private:
  // The pose is written directly; velocities are left as they are.
  void irPara(std::size_t marker);
};

}  // namespace boleia
