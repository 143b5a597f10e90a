/*
 * Copies a material's colour into four preference floats on request and back again at start. The
 * material must be resolved in awake before either can work; without one, both return before
 * touching the preferences.
 */
#include "paint/SalvarCorMaterial.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/render/Material.hpp"

namespace boleia {

BOLEIA_COMPONENT(SalvarCorMaterial) {
  t.fieldAt<std::string>(
      "material", [](auto& c) -> auto& { return c.material.name; });
  t.field("chavePrefs", &SalvarCorMaterial::chavePrefs);
  t.field("corPadrao", &SalvarCorMaterial::corPadrao);
  t.op("SalvarCorAtual", &SalvarCorMaterial::SalvarCorAtual);
}

void SalvarCorMaterial::awake() {
  material.resolve(*this, "SalvarCorMaterial");
}

void SalvarCorMaterial::start() {
  Material* m = material.get();
  if (!m) return;
  const Preferences& prefs = engine().prefs();
  // Unlike a restore that skips missing keys, this sets the colour in any case: with nothing
  // stored the material takes corPadrao and loses the colour it came with.
  m->setColor({prefs.getFloat(key("_r"), corPadrao.r), prefs.getFloat(key("_g"), corPadrao.g),
               prefs.getFloat(key("_b"), corPadrao.b), prefs.getFloat(key("_a"), corPadrao.a)});
}

void SalvarCorMaterial::SalvarCorAtual() {
  Material* m = material.get();
  if (!m) return;
  const Color cor = m->color();
  Preferences& prefs = engine().prefs();
  // With the default prefix red goes under "corMaterial_r". Components with the same prefix share
  // one saved colour.
  prefs.setFloat(key("_r"), cor.r);
  prefs.setFloat(key("_g"), cor.g);
  prefs.setFloat(key("_b"), cor.b);
  prefs.setFloat(key("_a"), cor.a);
  prefs.save();
  engine().log().info("Cor salva no Armazem com a chave: {}", chavePrefs);
  engine().log().info("Opacidade salva no Armazem com a chave: {}_a", chavePrefs);
}

}  // namespace boleia
