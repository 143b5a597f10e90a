#pragma once
// What of the accessory shop is the player's, on view before a press: the
// second line of the shop's button on the workshop's main panel ("2/6
// COMPRADOS") and, on each entry's row, "COMPRADO" once it is bought (empty
// before). It only reads: an entry counts as bought when the shop marks it
// paid or the store says its buy button stays off (K "_disabled" is 1).
//
// `comprados` (the entries, from 1, that read "COMPRADO") is its state for
// the runner.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace boleia {

class AcessoriosOficina;
class Label;

class ContagemAcessorios : public Component {
 public:
  ComponentRef<AcessoriosOficina> loja;
  ComponentRef<Label> resumo;               // "<n>/<total> COMPRADOS"
  std::vector<ComponentRef<Label>> marcas;  // one an entry: "COMPRADO" or empty
  std::string textoComprado = "COMPRADO";

  std::vector<std::int32_t> comprados;

  void awake() override;
  void update() override;

 private:
  void refresh(std::uint64_t owned, std::size_t entries);

  std::string key_;
  std::string text_;
  std::uint64_t shownOwned_ = ~std::uint64_t{0};
  std::size_t shownEntries_ = 0;
};

}  // namespace boleia
