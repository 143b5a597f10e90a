#pragma once
// The creator-code box: while its input field holds the code, the balance is
// pinned at `Valor`. It also hides a button once the code counts as used (the
// marker itself is saved by the Wallet).

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class InputField;
class Wallet;

class DinheiroGravadores : public Component {
 public:
  ComponentRef<InputField> Field;
  ObjectRef<> BotaoMais;
  // The code; its default is the build setting "creatorCode".
  std::string Key;
  float Valor = 0;

  void awake() override;
  void update() override;

 private:
  Wallet* wallet_ = nullptr;
};

}  // namespace boleia
