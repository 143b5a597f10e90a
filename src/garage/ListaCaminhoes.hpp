#pragma once
// The garage's list of trucks on its side panel: one row a truck, its name
// and either its price in the money display's form ("GRÁTIS" when it costs
// nothing) or "COMPRADO" once it is the player's, the row of the truck on show picked out in `corAtual`. So a
// player sees what each truck costs and which are theirs before pressing
// anything. It only reads: the prices are the SelectionCar's `ValorCarros`,
// the truck on show DataGame's selection index, ownership the Wallet's.
//
// `atual` (the row picked out, -1 for none) and `comprados` (the numbers,
// from 1, of the trucks whose rows read "COMPRADO") are its state for the
// runner.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace boleia {

class Label;
class NumberFormatter;
class SelectionCar;
class Wallet;

class ListaCaminhoes : public Component {
 public:
  ComponentRef<SelectionCar> selecao;
  std::vector<ComponentRef<Label>> nomes;    // each row's name
  std::vector<ComponentRef<Label>> valores;  // each row's price or "COMPRADO"
  std::string textoComprado = "COMPRADO";
  std::string textoGratis = "GRÁTIS";  // a truck that costs nothing
  Color cor{0.96f, 0.96f, 0.94f, 1.f};
  Color corAtual{1.f, 0.76f, 0.16f, 1.f};
  Color corComprado{0.55f, 0.86f, 0.55f, 1.f};

  std::int32_t atual = -1;
  std::vector<std::int32_t> comprados;

  void awake() override;
  void update() override;

 private:
  void refresh();

  const NumberFormatter* format_ = nullptr;
  Wallet* wallet_ = nullptr;
  std::string text_;
  // What the rows show now: rewritten only when one of these moves.
  std::vector<float> shownPrices_;
  std::int32_t shownIndex_ = -2;
  std::uint32_t shownOwned_ = 0;
};

}  // namespace boleia
