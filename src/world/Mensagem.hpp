#pragma once
// A text label that shows while the player is nearer than `distancia`.
// The player (the object tagged "Player") is looked for once, before the
// first frame.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Label;

class Mensagem : public Component {
 public:
  ComponentRef<Label> texto;
  ObjectRef<> Jogador;
  float distancia = 3.f;

  void start() override;
  void update() override;
};

}  // namespace boleia
