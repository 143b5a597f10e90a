/*
 * Turns stored preferences into visible objects in two passes, parts first and then accessories.
 * For a part, the children's names decide whether its alternatives sit directly under it or one
 * level down, and showAlternative then switches one set of siblings at a time. Nothing is written
 * back to the store, so Aplicar can be run again after the keys change.
 */
#include "workshop/PecasInstaladas.hpp"

#include <charconv>
#include <string_view>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"

namespace boleia {

BOLEIA_COMPONENT(PecasInstaladas) {
  t.field("chave", &PecasInstaladas::chave);
  t.field("pecas", &PecasInstaladas::pecas);
  t.field("acessorios", &PecasInstaladas::acessorios);
  t.op("Aplicar", &PecasInstaladas::Aplicar);
}

namespace {

constexpr std::string_view kModelo = "Modelo";

// "Modelo3" -> 2; -1 for any other name.
std::int32_t alternativeOf(std::string_view name) {
  if (name.substr(0, kModelo.size()) != kModelo) return -1;
  std::int32_t number = 0;
  const char* end = name.data() + name.size();
  const auto [at, error] = std::from_chars(name.data() + kModelo.size(), end, number);
  // The rest of the name must be a positive number and nothing else: "Modelo12" gives 11, while
  // "Modelo", "Modelo0" and "Modelo3b" give -1, as does a number too large for 32 bits.
  return error == std::errc() && at == end && number > 0 ? number - 1 : -1;
}

// One matching child is enough to treat the object itself as the place.
bool holdsAlternatives(const GameObject& o) {
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (alternativeOf(o.child(i)->name()) >= 0) return true;
  return false;
}

}  // namespace

void PecasInstaladas::showAlternative(GameObject& place, std::int32_t index) {
  for (std::size_t i = 0; i < place.childCount(); ++i) {
    GameObject& c = *place.child(i);
    const std::int32_t alternative = alternativeOf(c.name());
    // Children with other names keep their state, so fixed pieces can sit beside the alternatives.
    if (alternative >= 0) c.setActive(alternative == index);
  }
}

void PecasInstaladas::Aplicar() {
  const Preferences& prefs = engine().prefs();
  std::string key;
  for (const std::string& name : pecas) {
    GameObject* part = gameObject().find(name);
    if (!part) {
      // A missing part is logged and skipped; the remaining names are still applied.
      engine().log().warn("PecasInstaladas: " + gameObject().path() + " has no part '" + name + "'");
      continue;
    }
    key.assign(chave).append(name);
    const std::int32_t index = prefs.getInt(key, 0);
    if (holdsAlternatives(*part)) {
      showAlternative(*part, index);
      continue;
    }
    // Every place gets the same index, so a set such as wheels changes together: a stored 1 shows
    // "Modelo2" under each child.
    for (std::size_t i = 0; i < part->childCount(); ++i) showAlternative(*part->child(i), index);
  }
  for (const std::string& name : acessorios) {
    key.assign(chave).append(name).append("_activated");
    GameObject* accessory = gameObject().find("Acessorios/" + name);
    // An accessory that is not found is passed over without a warning, unlike a part.
    if (accessory && prefs.getInt(key, 0) == 1) accessory->setActive(true);
  }
}

}  // namespace boleia
