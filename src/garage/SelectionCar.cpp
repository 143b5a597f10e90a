/*
 * Turns the selection index and the owned trucks into what is visible in the garage. The buttons
 * change little themselves: they move the index or ask the wallet for a purchase, and the next
 * update() shows the result. The order inside update() matters, since its last step overrides the
 * buy buttons set before it. The lists are read by position, so the check at the end demands
 * enough entries in them.
 */
#include "garage/SelectionCar.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/format/NumberFormat.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataGame.hpp"
#include "state/Wallet.hpp"

namespace boleia {

namespace {
// An empty reference is skipped, so a list may hold unset entries, though it still needs the entry
// itself.
void show(const ObjectRef<>& o, bool visible) {
  if (GameObject* target = o.get()) target->setActive(visible);
}
}  // namespace

void SelectionCar::awake() {
  format_ = &numberFormatter(engine().services());
  wallet_ = &Wallet::of(engine());
}

void SelectionCar::update() {
  const std::int32_t i = DataGame::SelectionIndexCar;
  // A negative index becomes a huge size_t, so at() throws for it just as for one past the end,
  // instead of reading outside the list.
  const auto at = [](const std::vector<ObjectRef<>>& list, std::int32_t k) -> const ObjectRef<>& {
    return list.at(static_cast<std::size_t>(k));
  };

  // This only switches a panel on; Proximo() and Anterior() switch off the one being left.
  show(at(PainelBotoes, i), true);

  // The chosen truck is switched on again after each switch-off, so it ends active wherever it
  // stands in the list.
  for (std::size_t j = 0; j < Veiculos.size(); ++j) {
    show(Veiculos[j], false);
    show(at(Veiculos, i), true);
  }

  show(BotaoAnterior, i != 0);
  // QuantidadeVeiculos is the last index, not a count: with 4, the button goes away at index 4,
  // the fifth truck.
  show(BotaoProximo, QuantidadeVeiculos != static_cast<float>(i));

  // Ownership is copied one way: a flag is set here but not cleared.
  for (int n = 1; n <= 5; ++n)
    if (wallet_->owns(n)) DataGame::carroOwned(n) = true;

  // Prices and buy buttons exist for indices 0 to 4; on a later truck the label keeps its text.
  if (i >= 0 && i <= 4) {
    const float price = ValorCarros.at(static_cast<std::size_t>(i));
    format_->generalInto(price, price_);
    label_.assign("R$: ").append(price_);
    if (ValorVeiculos) ValorVeiculos->setText(label_);
    show(at(BotoesComprar, i), true);
    for (std::int32_t k = 0; k <= 4; ++k)
      if (k != i) show(at(BotoesComprar, k), false);
  }

  // Runs after the buy buttons are set, so that hiding wins for an owned truck. With truck 3 owned
  // and on show, BotoesComprar[2] was just switched on and goes off again here, leaving its start
  // button.
  for (int n = 1; n <= 5; ++n) {
    if (!DataGame::carroOwned(n)) continue;
    show(at(BotaoComeçar, n - 1), true);
    show(at(BotoesComprar, n - 1), false);
  }
}

void SelectionCar::Proximo() {
  std::int32_t& i = DataGame::SelectionIndexCar;
  ++i;
  // The index has already moved, so i - 1 is the truck just left: going from 1 to 2 hides panel 1.
  if (i > 0) show(PainelBotoes.at(static_cast<std::size_t>(i - 1)), false);
}

void SelectionCar::Anterior() {
  std::int32_t& i = DataGame::SelectionIndexCar;
  --i;
  show(PainelBotoes.at(static_cast<std::size_t>(i) + 1), false);
}

// Trucks are numbered from 1 and the lists from 0, so truck 3 has its price and message at index
// 2. Only a refusal changes the display here; after a purchase update() finds the new owner in the
// wallet.
void SelectionCar::comprar(int truck) {
  const float price = ValorCarros.at(static_cast<std::size_t>(truck - 1));
  // A truck already owned (a second press before its buy button goes) costs
  // nothing.
  if (wallet_->buyTruck(truck, price, "truck " + std::to_string(truck)) == Wallet::Purchase::Refused)
    show(DinheiroInsuficiente.at(static_cast<std::size_t>(truck - 1)), true);
}

BOLEIA_COMPONENT(SelectionCar) {
  t.field("BotaoProximo", &SelectionCar::BotaoProximo);
  t.field("BotaoAnterior", &SelectionCar::BotaoAnterior);
  t.field("Veiculos", &SelectionCar::Veiculos);
  t.field("BotoesComprar", &SelectionCar::BotoesComprar);
  t.field("DinheiroInsuficiente", &SelectionCar::DinheiroInsuficiente);
  t.field("DesejaComprar", &SelectionCar::DesejaComprar);
  t.field("PainelBotoes", &SelectionCar::PainelBotoes);
  t.field("ValorCarros", &SelectionCar::ValorCarros);
  t.field("BotaoComeçar", &SelectionCar::BotaoComeçar);
  t.field("QuantidadeVeiculos", &SelectionCar::QuantidadeVeiculos);
  t.field("ValorVeiculos", &SelectionCar::ValorVeiculos);
  t.staticField("carroatual", &SelectionCar::carroatual);
  t.op("Proximo", &SelectionCar::Proximo);
  t.op("Anterior", &SelectionCar::Anterior);
  t.op("ComprarVeiculo1", &SelectionCar::ComprarVeiculo1);
  t.op("ComprarVeiculo2", &SelectionCar::ComprarVeiculo2);
  t.op("ComprarVeiculo3", &SelectionCar::ComprarVeiculo3);
  t.op("ComprarVeiculo4", &SelectionCar::ComprarVeiculo4);
  t.op("ComprarVeiculo5", &SelectionCar::ComprarVeiculo5);
  t.op("selecao0", &SelectionCar::selecao0);
  t.op("selecao1", &SelectionCar::selecao1);
  t.op("selecao2", &SelectionCar::selecao2);
  t.op("selecao3", &SelectionCar::selecao3);
  t.op("selecao4", &SelectionCar::selecao4);
  t.check([](const SelectionCar& c, ComponentCheck& k) {
    const float last = c.QuantidadeVeiculos;
    // Written as a negated range so that NaN fails too. The return matters: the counts below come
    // from casting this value to an unsigned size.
    if (!(last >= 0 && last <= 1000) || last != std::floor(last)) {
      k.error("QuantidadeVeiculos", "must be a whole number from 0: the index of the last truck on show");
      return;
    }
    // The truck on show runs from 0 to QuantidadeVeiculos; the five garage
    // trucks are priced, bought and started by their number.
    const auto shown = static_cast<std::size_t>(last) + 1;
    const std::string range = "one per truck on show, 0 to QuantidadeVeiculos";
    k.needEntries("Veiculos", c.Veiculos.size(), shown, range);
    k.needEntries("PainelBotoes", c.PainelBotoes.size(), shown, range);
    // Prices are read for at most five trucks: a last index of 2 needs 3 prices, one of 7 needs 5.
    k.needEntries("ValorCarros", c.ValorCarros.size(), std::min<std::size_t>(shown, 5),
                  "the price of each garage truck on show");
    k.needEntries("BotoesComprar", c.BotoesComprar.size(), 5,
                  "the buy buttons of the five garage trucks are shown and hidden by number");
    k.needEntries("BotaoComeçar", c.BotaoComeçar.size(), 5,
                  "the start button of each of the five garage trucks the player may own");
    k.needEntries("DinheiroInsuficiente", c.DinheiroInsuficiente.size(), 5,
                  "ComprarVeiculo1 to ComprarVeiculo5 show the message of their truck");
  });
}

}  // namespace boleia
