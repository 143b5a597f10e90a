#pragma once
// The creator-code box: while its input field holds the code, the balance is
// pinned at `Valor`. It also saves the code-used marker and hides a button
// once the code counts as used.

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class InputField;

class DinheiroGravadores : public Component {
 public:
  ComponentRef<InputField> Field;
  ObjectRef<> BotaoMais;
  // The code; its default is the build setting "creatorCode".
  std::string Key;
  float Valor = 0;

  void update() override;
};

}  // namespace boleia
