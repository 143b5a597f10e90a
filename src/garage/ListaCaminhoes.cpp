/*
 * Polls three sources each frame, the shop's prices, the selection index and the wallet, and
 * compares them with what was last written to the labels. On a difference refresh() rewrites the
 * rows and the remembered values together, so the next comparison finds them equal. awake() has to
 * run first, because both methods use the pointers it fetches.
 */
#include "garage/ListaCaminhoes.hpp"

#include <cstdint>

#include "garage/SelectionCar.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/format/NumberFormat.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataGame.hpp"
#include "state/Wallet.hpp"

namespace boleia {

void ListaCaminhoes::awake() {
  format_ = &numberFormatter(engine().services());
  wallet_ = &Wallet::of(engine());
  comprados.reserve(valores.size());
  shownPrices_.reserve(valores.size());
}

void ListaCaminhoes::update() {
  // Most frames nothing moved: compare, and write the rows only on a change.
  const SelectionCar* shop = selecao.get();
  const std::size_t rows = valores.size();
  // The size test also guards the indexing below: while the sizes differ, changed is already true
  // and shownPrices_[k] is not read.
  bool changed = shownIndex_ != DataGame::SelectionIndexCar || shownPrices_.size() != rows;
  std::uint32_t mask = 0;
  for (std::size_t k = 0; k < rows; ++k) {
    const float price = shop && k < shop->ValorCarros.size() ? shop->ValorCarros[k] : 0.f;
    if (!changed && shownPrices_[k] != price) changed = true;
    // Bit k stands for truck k + 1, so owning trucks 1 and 3 gives mask 5. Rows from the 33rd on
    // have no bit, as shifting a 32-bit value that far is undefined.
    if (k < 32 && wallet_->owns(static_cast<int>(k) + 1)) mask |= 1u << k;
  }
  if (changed || mask != shownOwned_) refresh();
}

void ListaCaminhoes::refresh() {
  const SelectionCar* shop = selecao.get();
  const std::size_t rows = valores.size();
  const std::int32_t index = DataGame::SelectionIndexCar;
  shownIndex_ = index;
  shownOwned_ = 0;
  // An index outside the rows picks out none: with 5 rows, 4 is the last one marked and 5 gives
  // -1.
  atual = index >= 0 && static_cast<std::size_t>(index) < rows ? index : -1;
  shownPrices_.assign(rows, 0.f);
  comprados.clear();
  for (std::size_t k = 0; k < rows; ++k) {
    const float price = shop && k < shop->ValorCarros.size() ? shop->ValorCarros[k] : 0.f;
    shownPrices_[k] = price;
    const bool mine = wallet_->owns(static_cast<int>(k) + 1);
    if (mine) {
      comprados.push_back(static_cast<std::int32_t>(k + 1));
      // The limit must match the one in update(), or the two masks would differ and the rows would
      // be rewritten every frame.
      if (k < 32) shownOwned_ |= 1u << k;
    }
    const bool current = static_cast<std::int32_t>(k) == atual;
    if (Label* value = valores[k].get()) {
      if (mine) {
        value->setText(textoComprado);
      } else if (price == 0.f) {
        value->setText(textoGratis);
      } else {
        format_->currencyInto(price, text_);
        value->setText(text_);
      }
      // The truck on show keeps corAtual even when it is owned; its text still tells that it is
      // bought.
      value->color = current ? corAtual : mine ? corComprado : cor;
    }
    if (k < nomes.size())
      if (Label* name = nomes[k].get()) name->color = current ? corAtual : cor;
  }
}

BOLEIA_COMPONENT(ListaCaminhoes) {
  t.field("selecao", &ListaCaminhoes::selecao);
  t.field("nomes", &ListaCaminhoes::nomes);
  t.field("valores", &ListaCaminhoes::valores);
  t.field("textoComprado", &ListaCaminhoes::textoComprado);
  t.field("textoGratis", &ListaCaminhoes::textoGratis);
  t.field("cor", &ListaCaminhoes::cor);
  t.field("corAtual", &ListaCaminhoes::corAtual);
  t.field("corComprado", &ListaCaminhoes::corComprado);
  t.field("atual", &ListaCaminhoes::atual);
  t.field("comprados", &ListaCaminhoes::comprados);
}

}  // namespace boleia
