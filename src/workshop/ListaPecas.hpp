#pragma once
// A part's choices on the workshop's side panel: one row an alternative
// (its name, "MODELO 1" ...), its value "INSTALADO" for the one the truck is
// fitted with and otherwise the price of fitting it in the money display's
// form ("GRÁTIS" where fitting costs nothing), the row on view picked out
// in `corAtual`. The same price goes into the panel's price line (`preco`)
// and into the second line of the part's button on the main panel
// (`resumo`), so a player sees what a change costs before pressing. It only
// reads its selector: the price, the index on view and the fitted index.
//
// `atual` (the row on view, -1 for none) and `instalado` (the fitted row,
// -1 for none) are its state for the runner.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace boleia {

class Label;
class NumberFormatter;
class PartSelector;

class ListaPecas : public Component {
 public:
  ComponentRef<PartSelector> seletor;
  std::vector<ComponentRef<Label>> nomes;    // each row's name
  std::vector<ComponentRef<Label>> valores;  // each row's price or "INSTALADO"
  ComponentRef<Label> preco;                 // the panel's price line
  ComponentRef<Label> resumo;                // the main button's second line
  std::string textoInstalado = "INSTALADO";
  std::string textoGratis = "GRÁTIS";
  Color cor{0.96f, 0.96f, 0.94f, 1.f};
  Color corAtual{1.f, 0.76f, 0.16f, 1.f};
  Color corInstalado{0.55f, 0.86f, 0.55f, 1.f};

  std::int32_t atual = -1;
  std::int32_t instalado = -1;

  void awake() override;
  void update() override;

 private:
  void refresh(const PartSelector& part);

  const NumberFormatter* format_ = nullptr;
  std::string text_;
  // What the rows show now: rewritten only when one of these moves.
  float shownPrice_ = -1.f;
  std::int32_t shownOnView_ = -2;
  std::int32_t shownFitted_ = -2;
};

}  // namespace boleia
