/*
 * Connects palette buttons and an opacity slider to one material and to the preferences. At start
 * the stored values are applied first and the listeners attached afterwards; from then on each
 * press or slider change goes through MudarCor or MudarOpacidade, which update the material and
 * record the choice.
 */
#include "paint/MudarCorMaterial.hpp"

#include "paint/HtmlColor.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/render/Material.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia {

BOLEIA_COMPONENT(MudarCorMaterial) {
  t.fieldAt<std::string>(
      "materialAlvo", [](auto& c) -> auto& { return c.materialAlvo.name; });
  t.field("coresDisponiveis", &MudarCorMaterial::coresDisponiveis);
  t.field("botoesCores", &MudarCorMaterial::botoesCores);
  t.field("sliderOpacidade", &MudarCorMaterial::sliderOpacidade);
  t.op("MudarCor", &MudarCorMaterial::MudarCor);
  t.op("MudarOpacidade", &MudarCorMaterial::MudarOpacidade);
}

namespace {
// NaN fails both comparisons, so it is refused like a value outside 0..1.
bool inUnitRange(float v) {
  return v >= 0.f && v <= 1.f;
}
}  // namespace

void MudarCorMaterial::awake() {
  materialAlvo.resolve(*this, "MudarCorMaterial");
}

void MudarCorMaterial::start() {
  Preferences& prefs = engine().prefs();
  Material* material = materialAlvo.get();

  if (material) {
    // Text that does not parse leaves the material's colour alone. This runs before the opacity is
    // restored, because setColor replaces the alpha as well.
    if (const auto saved = parseHtmlColor(prefs.getString(kCorKey))) material->setColor(*saved);
  }

  // A first run has no opacity stored: the material keeps its alpha and the
  // slider its scene value (reading the missing key as 0 would make the
  // paint invisible).
  Slider* slider = sliderOpacidade.get();
  if (slider && prefs.hasKey(kOpacidadeKey)) {
    const float opacidade = prefs.getFloat(kOpacidadeKey);
    if (inUnitRange(opacidade)) {
      slider->setValue(opacidade);
      // Called directly, since this component's slider listener is attached only further down.
      MudarOpacidade(opacidade);
    }
  }
  if (slider && prefs.hasKey(kPosicaoKey)) {
    const float posicao = prefs.getFloat(kPosicaoKey);
    if (inUnitRange(posicao)) {
      slider->setNormalizedValue(posicao);
    }
  }

  // The listeners look this reference up at each call, so one that fires after the component is
  // gone does nothing.
  const ComponentRef<MudarCorMaterial> self(this);
  for (std::size_t i = 0; i < botoesCores.size(); ++i) {
    if (Button* button = botoesCores[i].get()) {
      // The index is the place in the list, so an empty entry is skipped without shifting the
      // colours of later buttons.
      const auto index = static_cast<std::int32_t>(i);
      button->onClick().addListener([self, index] {
        if (MudarCorMaterial* c = self.get()) c->MudarCor(index);
      });
    }
  }
  if (slider) {
    slider->onValueChanged().addListener([self](const float& v) {
      if (MudarCorMaterial* c = self.get()) c->MudarOpacidade(v);
    });
  }
}

void MudarCorMaterial::MudarCor(std::int32_t indiceCor) {
  // The sign is tested first because −1 cast to size_t becomes a huge number. With five colours,
  // index 5 is refused.
  if (indiceCor < 0 || static_cast<std::size_t>(indiceCor) >= coresDisponiveis.size()) return;
  const Color& cor = coresDisponiveis[static_cast<std::size_t>(indiceCor)];
  if (Material* material = materialAlvo.get()) material->setColor(cor);
  // The choice is recorded even when no material was resolved, unlike in MudarOpacidade.
  toHtmlColor(cor, corTexto_);
  engine().prefs().setString(kCorKey, corTexto_);
}

void MudarCorMaterial::MudarOpacidade(float opacidade) {
  Material* material = materialAlvo.get();
  if (!material) return;
  // Starts from the current colour so that only the alpha changes.
  Color cor = material->color();
  cor.a = opacidade;
  material->setColor(cor);
  Preferences& prefs = engine().prefs();
  prefs.setFloat(kOpacidadeKey, opacidade);
  const Slider* slider = sliderOpacidade.get();
  prefs.setFloat(kPosicaoKey, slider ? slider->normalizedValue() : 0.f);
}

}  // namespace boleia
