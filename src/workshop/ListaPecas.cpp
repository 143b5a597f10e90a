/*
 * Polls the selector each frame and keeps the last price, index on view and fitted index as the
 * record of what is on the labels. When one differs, refresh stores all three and rewrites every
 * row from them. awake must have fetched the formatter before the first priced refresh.
 */
#include "workshop/ListaPecas.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/format/NumberFormat.hpp"
#include "platform/ui/Label.hpp"
#include "workshop/PartSelector.hpp"

namespace boleia {

void ListaPecas::awake() {
  format_ = &numberFormatter(engine().services());
}

void ListaPecas::update() {
  // Most frames nothing moved: compare, and write the rows only on a change.
  const PartSelector* part = seletor.get();
  if (!part) return;
  if (part->preco() != shownPrice_ || part->Atual != shownOnView_ || part->instalado() != shownFitted_)
    refresh(*part);
}

void ListaPecas::refresh(const PartSelector& part) {
  // The raw indices are remembered, not the row numbers derived below, so an index outside the
  // rows does not cause a rewrite every frame.
  shownPrice_ = part.preco();
  shownOnView_ = part.Atual;
  shownFitted_ = part.instalado();
  const auto rows = static_cast<std::int32_t>(valores.size());
  // With 3 rows, index 2 stays 2 while 3 or -5 becomes -1, which matches no row and leaves none
  // picked out.
  const auto row = [rows](std::int32_t i) { return i >= 0 && i < rows ? i : -1; };
  atual = row(shownOnView_);
  instalado = row(shownFitted_);
  if (shownPrice_ == 0.f)
    text_ = textoGratis;
  else
    format_->currencyInto(shownPrice_, text_);
  // Both lines show the price even while the fitted alternative is on view, since buying it again
  // is charged too.
  if (Label* l = preco.get()) l->setText(text_);
  if (Label* l = resumo.get()) l->setText(text_);
  for (std::int32_t k = 0; k < rows; ++k) {
    const bool current = k == atual;
    const bool fitted = k == instalado;
    if (Label* value = valores[static_cast<std::size_t>(k)].get()) {
      value->setText(fitted ? textoInstalado : text_);
      // Being on view outranks being fitted: a row that is both reads `textoInstalado` but takes
      // `corAtual`.
      value->color = current ? corAtual : fitted ? corInstalado : cor;
    }
    // The two lists may differ in length: a missing name is skipped, and names past the last value
    // row are left untouched.
    if (static_cast<std::size_t>(k) < nomes.size())
      if (Label* name = nomes[static_cast<std::size_t>(k)].get()) name->color = current ? corAtual : cor;
  }
}

BOLEIA_COMPONENT(ListaPecas) {
  t.field("seletor", &ListaPecas::seletor);
  t.field("nomes", &ListaPecas::nomes);
  t.field("valores", &ListaPecas::valores);
  t.field("preco", &ListaPecas::preco);
  t.field("resumo", &ListaPecas::resumo);
  t.field("textoInstalado", &ListaPecas::textoInstalado);
  t.field("textoGratis", &ListaPecas::textoGratis);
  t.field("cor", &ListaPecas::cor);
  t.field("corAtual", &ListaPecas::corAtual);
  t.field("corInstalado", &ListaPecas::corInstalado);
  t.field("atual", &ListaPecas::atual);
  t.field("instalado", &ListaPecas::instalado);
}

}  // namespace boleia
