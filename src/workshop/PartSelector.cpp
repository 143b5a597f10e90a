#include "workshop/PartSelector.hpp"

#include <charconv>

#include "platform/core/Engine.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "state/Wallet.hpp"
#include "workshop/BloqueioCaminhao.hpp"

namespace boleia {

namespace {
void show(const ObjectRef<>& ref, bool active) {
  if (GameObject* o = ref.get()) o->setActive(active);
}
}  // namespace

PartSelector::PartSelector(const SelectorMember& member) : chave(member.defaultKey), member_(member) {
  grupos.resize(member.groups);
}

std::int32_t PartSelector::alternatives() const {
  return grupos.empty() ? 0 : static_cast<std::int32_t>(grupos.front().size());
}

std::int32_t PartSelector::storedIndex() const {
  const Preferences& prefs = engine().prefs();
  return prefs.hasKey(chave) ? prefs.getInt(chave, 0) : 0;
}

void PartSelector::start() {
  text_.reserve(member_.prefix.size() + 12);
  Atual = storedIndex();
  atualizarRodas();
  if (full()) atualizarTexto();

  // The arrows answer to this selector alone; the buy and back buttons keep
  // what the scene bound to them (closing the panel, for instance).
  if (Button* b = esquerda.get()) b->replaceClickEvent();
  if (Button* b = direita.get()) b->replaceClickEvent();
  const ComponentRef<PartSelector> self(this);
  const auto wire = [&](const ComponentRef<Button>& button, auto action) {
    if (Button* b = button.get())
      b->onClick().addListener([self, action] {
        if (PartSelector* s = self.get()) action(*s);
      });
  };
  wire(esquerda, [](PartSelector& s) { s.trocar(-1); });
  wire(direita, [](PartSelector& s) { s.trocar(+1); });
  wire(comprar, [](PartSelector& s) { s.Comprar(); });
  wire(voltarButton, [](PartSelector& s) { s.Voltar(); });
}

// A group shorter than group 1 has nothing at the missing places (the scene
// is not meant to set one up that way).
void PartSelector::setAlternative(std::int32_t i, bool active) {
  const auto at = static_cast<std::size_t>(i);
  for (const auto& group : grupos)
    if (at < group.size()) show(group[at], active);
}

void PartSelector::atualizarRodas() {
  const std::int32_t count = alternatives();
  if (Atual >= 0 && Atual < count) setAlternative(Atual, true);
  for (std::int32_t i = 0; i < count; ++i)
    if (i != Atual) setAlternative(i, false);
}

void PartSelector::atualizarTexto() {
  Label* label = textoAtual.get();
  if (!label) return;
  char digits[24];
  // Wide enough for a stored index of any 32-bit value.
  const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(Atual) + 1).ptr;
  text_.assign(member_.prefix).append(digits, end);
  label->setText(text_);
}

void PartSelector::trocar(std::int32_t direcao) {
  const std::int32_t count = alternatives();
  if (Atual >= 0 && Atual < count) setAlternative(Atual, false);
  // From an index outside the list (a key shared with a longer list) the
  // step wraps like any other: past the end to the first, below 0 to the last.
  const std::int64_t next = static_cast<std::int64_t>(Atual) + direcao;
  if (next < 0) {
    Atual = count - 1;
  } else if (next >= count) {
    Atual = 0;
  } else {
    Atual = static_cast<std::int32_t>(next);
  }
  atualizarRodas();
  if (full()) atualizarTexto();
}

void PartSelector::Comprar() {
  Preferences& prefs = engine().prefs();
  if (!full()) {
    prefs.setInt(chave, Atual);
    return;
  }
  // A closed panel sells nothing: a second press in the frame of a purchase
  // (which closed it) is not charged again.
  if (const GameObject* p = painel.get(); p && !p->activeInHierarchy()) return;
  if (const BloqueioCaminhao* lock = BloqueioCaminhao::doCaminhao(gameObject()); lock && lock->bloqueado()) {
    mostrarErro(BloqueioCaminhao::kMensagem);
    return;
  }
  if (Wallet::of(engine()).pay(member_.price, chave)) {
    prefs.setInt(chave, Atual);
    show(painel, false);
    show(CanvasBotões, true);
    return;
  }
  mostrarErro(kMessage);
}

void PartSelector::mostrarErro(std::string_view message) {
  if (Label* label = mensagemErro.get()) {
    label->setText(message);
    startSequence(limparMensagemErro());
  }
}

void PartSelector::Salvar() {
  engine().prefs().setInt(chave, Atual);
}

void PartSelector::Voltar() {
  Atual = storedIndex();
  atualizarRodas();
  if (full()) atualizarTexto();
}

// Each failed purchase starts its own clear; an older one may empty a newer
// message early.
Sequence PartSelector::limparMensagemErro() {
  co_await wait::seconds(kMessageSeconds);
  if (Label* label = mensagemErro.get()) label->setText("");
}

}  // namespace boleia
