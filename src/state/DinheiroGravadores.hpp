#pragma once
// The creator-code box: while its input field holds the code, the balance is
// pinned at `Valor`. It also hides a button once the code counts as used (the
// marker itself is saved by the Wallet). When the player finishes typing (or
// presses the box's button, bound to Conferir) the line `Resultado`
// (optional) says whether the text is the code: "código aceito" in
// `corAceito` or "código inválido" in `corInvalido`; it empties as soon as
// the text changes, and an empty field says nothing.

#include <string>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class InputField;
class Label;
class Wallet;

class DinheiroGravadores : public Component {
 public:
  ComponentRef<InputField> Field;
  ObjectRef<> BotaoMais;
  // The code; its default is the build setting "creatorCode".
  std::string Key;
  float Valor = 0;
  ComponentRef<Label> Resultado;
  Color corAceito{0.55f, 0.86f, 0.55f, 1.f};
  Color corInvalido{1.f, 0.47f, 0.42f, 1.f};

  static constexpr const char* kAceito = "código aceito";
  static constexpr const char* kInvalido = "código inválido";

  // Judges the field's text on the result line.
  void Conferir();

  void awake() override;
  void start() override;
  void update() override;

 private:
  Wallet* wallet_ = nullptr;
};

}  // namespace boleia
