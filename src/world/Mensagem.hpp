#pragma once
// A text label that shows while the player is nearer than `distancia`.
// The player (the object tagged "Player") is looked for once, before the
// first frame. With an `area`, the label's text is shown on a line of that
// message area instead (held there while the player is near), so hints
// never stack on each other; the label itself stays hidden.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Label;
class MessageArea;

class Mensagem : public Component {
 public:
  ComponentRef<Label> texto;
  ObjectRef<> Jogador;
  float distancia = 3.f;
  ComponentRef<MessageArea> area;

  void start() override;
  void update() override;
  void onDisable() override;

 private:
  bool shown_ = false;  // held on the area
};

}  // namespace boleia
