/*
 * Each update boils the shop's entries down to a bit mask of the bought ones and compares it, with
 * the entry count, to what was last shown. Only a difference reaches refresh, which rebuilds the
 * list, the summary line and the row marks from that mask alone.
 */
#include "workshop/ContagemAcessorios.hpp"

#include <bit>
#include <charconv>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Label.hpp"
#include "workshop/AcessoriosOficina.hpp"

namespace boleia {

namespace {
// A 64-bit number has at most 20 digits, so the buffer cannot run out and the conversion's error
// needs no check.
void appendNumber(std::string& out, std::size_t n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}
}  // namespace

void ContagemAcessorios::awake() {
  key_.reserve(64);
  text_.reserve(32);
  comprados.reserve(marcas.size());
}

void ContagemAcessorios::update() {
  const AcessoriosOficina* shop = loja.get();
  if (!shop) return;
  const Preferences& prefs = engine().prefs();
  // A shop holds a handful of entries: the first 64 are told apart, any
  // past them are not counted.
  std::uint64_t owned = 0;
  const std::size_t entries = shop->Oficinas.size();
  for (std::size_t i = 0; i < entries && i < 64; ++i) {
    const AcessoriosOficina::Oficina& entry = shop->Oficinas[i];
    key_.assign(entry.playerPrefKey).append("_disabled");
    // Bit i stands for entry i: with entries 0 and 2 bought the mask is 5, and `comprados` becomes
    // 1 and 3.
    if (entry.isCharged || prefs.getInt(key_, 0) == 1) owned |= std::uint64_t{1} << i;
  }
  // The remembered mask starts as all ones with a count of 0, a pair no shop can produce, so the
  // first pass writes the labels even for an empty shop ("0/0 COMPRADOS").
  if (owned != shownOwned_ || entries != shownEntries_) refresh(owned, entries);
}

void ContagemAcessorios::refresh(std::uint64_t owned, std::size_t entries) {
  shownOwned_ = owned;
  shownEntries_ = entries;
  comprados.clear();
  for (std::size_t i = 0; i < entries && i < 64; ++i)
    if (owned >> i & 1u) comprados.push_back(static_cast<std::int32_t>(i + 1));
  if (Label* l = resumo.get()) {
    text_.clear();
    appendNumber(text_, static_cast<std::size_t>(std::popcount(owned)));
    text_.push_back('/');
    // The total is the full entry count, so 70 entries, all bought, read "64/70 COMPRADOS".
    appendNumber(text_, entries);
    text_.append(" COMPRADOS");
    l->setText(text_);
  }
  for (std::size_t i = 0; i < marcas.size(); ++i)
    if (Label* l = marcas[i].get())
      l->setText(i < 64 && (owned >> i & 1u) ? std::string_view(textoComprado) : "");
}

BOLEIA_COMPONENT(ContagemAcessorios) {
  t.field("loja", &ContagemAcessorios::loja);
  t.field("resumo", &ContagemAcessorios::resumo);
  t.field("marcas", &ContagemAcessorios::marcas);
  t.field("textoComprado", &ContagemAcessorios::textoComprado);
  t.field("comprados", &ContagemAcessorios::comprados);
}

}  // namespace boleia
