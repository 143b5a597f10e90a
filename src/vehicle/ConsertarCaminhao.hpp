#pragma once
// The "CONSERTAR" button: pays for the repair through the wallet and takes
// every dent out of the truck's body (its Deformar switched off, which puts
// the rest shape back, and on again). Short of money it writes
// "DINHEIRO INSUFICIENTE!" into its label and empties it 3 seconds later,
// or, with an `area`, posts it on that message area for 3 seconds.

#include "platform/core/Component.hpp"
#include "platform/core/Sequence.hpp"

namespace boleia {

class Deformar;
class Label;
class MessageArea;

class ConsertarCaminhao : public Component {
 public:
  ComponentRef<Deformar> deformar;
  float preco = 500.f;
  ComponentRef<Label> mensagem;
  ComponentRef<MessageArea> area;

  // Bound to the repair button.
  void Consertar();

 private:
  Sequence clearMessage();
  SequenceId clearing_;
};

}  // namespace boleia
