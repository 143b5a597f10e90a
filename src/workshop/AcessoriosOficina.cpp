/*
 * Lets the player try, buy and switch truck accessories, one list entry for each. start() wires
 * the entry's buttons and restores its state from the preferences; from then on the listeners call
 * the preview, back, buy and toggle methods. The flags isCharged and isPreviewing tell an
 * accessory that stays on from one only being tried. In the preferences, "_disabled" records the
 * purchase, "_activated" whether the accessory is on, and "_ativar" whether its activate button
 * can be used.
 */
#include "workshop/AcessoriosOficina.hpp"

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataGame.hpp"
#include "state/Wallet.hpp"
#include "workshop/BloqueioCaminhao.hpp"

namespace boleia {

namespace {

void setActive(const ObjectRef<>& ref, bool active) {
  if (GameObject* o = ref.get()) o->setActive(active);
}

void setInteractable(const ComponentRef<Button>& ref, bool on) {
  if (Button* b = ref.get()) b->interactable = on;
}

}  // namespace

// Builds the name in one shared buffer, so the result holds only until the next call and must be
// used at once. A playerPrefKey of "horn" with "_activated" gives "horn_activated".
const std::string& AcessoriosOficina::key(const Oficina& pair, std::string_view suffix) {
  key_.assign(pair.playerPrefKey).append(suffix);
  return key_;
}

void AcessoriosOficina::start() {
  Preferences& prefs = engine().prefs();
  const ComponentRef<AcessoriosOficina> self(this);
  // Each listener finds its own entry again by its place in the list.
  const auto listen = [&](const ComponentRef<Button>& button, std::size_t entry, auto action) {
    if (Button* b = button.get())
      b->onClick().addListener([self, entry, action] {
        // The entry is looked up at each click, so no pointer into the vector is kept that a
        // reallocation would break. Nothing happens if the component is gone.
        if (AcessoriosOficina* shop = self.get()) action(*shop, shop->Oficinas.at(entry));
      });
  };

  for (std::size_t i = 0; i < Oficinas.size(); ++i) {
    Oficina& pair = Oficinas[i];
    listen(pair.VisualizarBotão, i, [](AcessoriosOficina& s, Oficina& p) { s.PreviewAccessory(p); });
    listen(pair.ComprarBotão, i, [](AcessoriosOficina& s, Oficina& p) { s.BuyAccessory(p); });
    listen(pair.VoltarBotão, i, [](AcessoriosOficina& s, Oficina& p) { s.voltar(p); });

    // An accessory already owned can be neither bought nor previewed, even if it was stored as
    // switched off.
    const bool canBuy = prefs.getInt(key(pair, "_disabled"), 0) != 1 && !pair.isCharged;
    setInteractable(pair.ComprarBotão, canBuy);
    setInteractable(pair.VisualizarBotão, canBuy);

    listen(pair.AtivarBotão, i, [](AcessoriosOficina& s, Oficina& p) { s.ToggleAccessory(p); });
    setInteractable(pair.AtivarBotão, prefs.getInt(key(pair, "_ativar"), 0) == 1);

    // Has to come after the activate button is set above: an accessory bought but not yet toggled
    // has "_activated" at 1 and no "_ativar" from this class, so this call is what turns its
    // button on.
    UpdateButtonState(pair);

    if (Label* label = pair.valorAcessorio.get())
      label->setText("Preço: R$ " + std::to_string(pair.cobrancaPorObjetoAtivo));
  }
}

// An accessory stored as switched on is back on the truck and counts as paid.
void AcessoriosOficina::UpdateButtonState(Oficina& pair) {
  if (engine().prefs().getInt(key(pair, "_activated"), 0) != 1) return;
  pair.isCharged = true;
  setActive(pair.Acessorio, true);
  pair.isPreviewing = false;
  setInteractable(pair.AtivarBotão, true);
}

void AcessoriosOficina::PreviewAccessory(Oficina& pair) {
  // A paid accessory is only shown, while an unpaid one flips between shown and hidden at each
  // press.
  if (pair.isCharged) {
    setActive(pair.Acessorio, true);
    return;
  }
  pair.isPreviewing = !pair.isPreviewing;
  setActive(pair.Acessorio, pair.isPreviewing);
}

void AcessoriosOficina::voltar(Oficina& pair) {
  // Buying clears isPreviewing, so going back hides a trial but leaves a bought accessory on the
  // truck.
  if (!pair.isPreviewing) return;
  setActive(pair.Acessorio, false);
  pair.isPreviewing = false;
}

void AcessoriosOficina::BuyAccessory(Oficina& pair) {
  Preferences& prefs = engine().prefs();
  // Bought earlier (switched off since, so not counted as paid this run):
  // the store's purchase record says so and nothing is charged again.
  if (pair.isCharged || prefs.getInt(key(pair, "_disabled"), 0) == 1) return;
  // The lock is tested before the wallet, so a locked truck costs nothing.
  if (const BloqueioCaminhao* lock = BloqueioCaminhao::doCaminhao(gameObject()); lock && lock->bloqueado()) {
    SetTextWithDuration(pair.textDinheiroInsuficiente, BloqueioCaminhao::kMensagem, kMessageSeconds);
    return;
  }
  const auto price = static_cast<float>(pair.cobrancaPorObjetoAtivo);
  // Payment is the last condition; the flags, buttons and records below change only once it
  // succeeds.
  if (!Wallet::of(engine()).pay(price, "accessory " + pair.playerPrefKey)) {
    SetTextWithDuration(pair.textDinheiroInsuficiente, kMessage, kMessageSeconds);
    return;
  }
  pair.isCharged = true;
  setInteractable(pair.ComprarBotão, false);
  // Stays at 1 when the accessory is later switched off, unlike "_activated", which follows the
  // toggle.
  prefs.setInt(key(pair, "_disabled"), 1);
  pair.isPreviewing = false;
  setActive(pair.Acessorio, true);
  prefs.setInt(key(pair, "_activated"), 1);
  setInteractable(pair.AtivarBotão, true);
  setInteractable(pair.VisualizarBotão, false);
  prefs.setInt(pair.playerPrefKey, 1);
}

// Free, and reachable only through the activate button.
void AcessoriosOficina::ToggleAccessory(Oficina& pair) {
  GameObject* accessory = pair.Acessorio.get();
  if (!accessory) return;
  Preferences& prefs = engine().prefs();
  const bool on = !accessory->activeSelf();
  accessory->setActive(on);
  prefs.setInt(key(pair, "_activated"), on ? 1 : 0);
  const Button* activate = pair.AtivarBotão.get();
  // start() needs this for an accessory switched off: its "_activated" is 0, so
  // UpdateButtonState() returns early and only this record makes the button usable again.
  prefs.setInt(key(pair, "_ativar"), activate && activate->interactable ? 1 : 0);
}

void AcessoriosOficina::SetTextWithDuration(const ComponentRef<Label>& label, std::string_view message,
                                            float duration) {
  Label* l = label.get();
  if (!l) return;
  l->setText(message);
  startSequence(ClearText(label, duration));
}

// Takes the label reference by value because the sequence outlives the call that started it, and
// resolves it again after the wait, when the label may be gone.
Sequence AcessoriosOficina::ClearText(ComponentRef<Label> label, float duration) {
  co_await wait::seconds(duration);
  if (Label* l = label.get()) l->setText("");
}

void AcessoriosOficina::Oficina::describe(RecordBuilder<Oficina>& r) {
  r.field("nomeAcessório", &Oficina::nomeAcessório)
      .field("Acessorio", &Oficina::Acessorio)
      .field("VisualizarBotão", &Oficina::VisualizarBotão)
      .field("ComprarBotão", &Oficina::ComprarBotão)
      .field("VoltarBotão", &Oficina::VoltarBotão)
      .field("AtivarBotão", &Oficina::AtivarBotão)
      .field("playerPrefKey", &Oficina::playerPrefKey)
      .field("cobrancaPorObjetoAtivo", &Oficina::cobrancaPorObjetoAtivo)
      .field("isCharged", &Oficina::isCharged)
      .field("isPreviewing", &Oficina::isPreviewing)
      .field("textDinheiroInsuficiente", &Oficina::textDinheiroInsuficiente)
      .field("valorAcessorio", &Oficina::valorAcessorio);
}

BOLEIA_COMPONENT(AcessoriosOficina) {
  t.field("Oficinas", &AcessoriosOficina::Oficinas);
  t.field("dataGame", &AcessoriosOficina::dataGame);
}

}  // namespace boleia
