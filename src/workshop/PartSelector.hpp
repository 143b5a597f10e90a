#pragma once
// The workshop's part selectors: one kind of truck part, several ready-made
// alternatives on the truck, at most one of them on view. The arrows step
// through them with wrap-around (a preview), buy charges the price and
// stores the index on view under the selector's key, back shows the fitted
// one again. The stored index is all the game keeps: every purchase pays.
//
// Wheels and hub caps are fitted as sets, so an alternative may be spread
// over several groups (one per place on the truck): alternative i is element
// i of every group. Group 1's length is the number of alternatives; longer
// groups keep their extra elements as the scene leaves them.
//
// Every member (TrocarDefletor, TrocarRodasTras, ...) is this one mechanism
// with its own names, price, label prefix and default key, listed in
// PartSelectors.cpp. The designer fields below are registered under each
// member's own names (chaveDefletor, Roda1, comprarCapaButton, ...).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Button;
class Label;

// What makes one member of the family.
struct SelectorMember {
  // Designer names.
  const char* keyField = nullptr;     // "chaveDefletor"
  const char* defaultKey = nullptr;   // "CapaAtual"
  const char* listField = nullptr;    // single list: "Defletor"; several groups: null
  const char* groupPrefix = nullptr;  // several groups: "Roda" gives Roda1 ... RodaN
  std::size_t groups = 1;             // N
  const char* buyButton = nullptr;    // "comprarDefletorButton"
  bool buyBeforeBack = true;          // field order of the buy and back buttons
  const char* numberLabel = nullptr;  // "lanternaAtualText"; null: no labels, panels or message
  const char* panel = nullptr;        // "CanvasDefletor"
  // Public operations.
  const char* buyOp = nullptr;   // "ComprarRoda"
  const char* saveOp = nullptr;  // "SalvarLanterna"; null: none
  // The money side; a member without labels fits for free.
  float price = 0;
  std::string_view prefix;  // "ATUAL: "
};

class PartSelector : public Component {
 public:
  static constexpr const char* kMessage = "DINHEIRO INSUFICIENTE!";
  static constexpr float kMessageSeconds = 3.f;

  // Designer values.
  std::string chave;                             // preferences key of the fitted index
  std::vector<std::vector<ObjectRef<>>> grupos;  // group 1 ... group N
  ComponentRef<Button> esquerda;                 // _buttonEsquerda
  ComponentRef<Button> direita;                  // _buttonDireita
  ComponentRef<Button> comprar;                  // the buy button
  ComponentRef<Button> voltarButton;
  ComponentRef<Label> mensagemErro;  // the insufficient-money message
  ComponentRef<Label> textoAtual;    // the number of the alternative on view
  ObjectRef<> painel;                // this selector's panel
  ObjectRef<> CanvasBotões;          // the workshop's main button panel

  // The alternative on view (may be a preview); set-up replaces whatever a
  // scene gives it. `rodaComprada` is kept at -1 and read by nothing.
  std::int32_t Atual = 0;
  std::int32_t rodaComprada = -1;

  std::int32_t alternatives() const;
  // What the workshop's lists read: the price of a purchase (0 for a member
  // that fits for free) and the fitted index, the one stored under the key.
  float preco() const { return full() ? member_.price : 0.f; }
  std::int32_t instalado() const { return storedIndex(); }

  void start() override;

  // Public operations, registered under the member's names.
  void Comprar();  // ComprarRoda / ComprarCapa
  void Salvar();   // SalvarLanterna / SalvarRoda / SalvarCapa
  void Voltar();

  // The arrows (set-up binds them; scenes cannot).
  void trocar(std::int32_t direcao);

 protected:
  explicit PartSelector(const SelectorMember& member);

 private:
  bool full() const { return member_.numberLabel != nullptr; }
  std::int32_t storedIndex() const;
  void setAlternative(std::int32_t i, bool active);
  void atualizarRodas();
  void atualizarTexto();
  Sequence limparMensagemErro();
  // The error line for 3 seconds.
  void mostrarErro(std::string_view message);

  const SelectorMember& member_;
  std::string text_;  // the number label's text, built in place
};

}  // namespace boleia
