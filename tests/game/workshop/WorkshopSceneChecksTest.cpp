// What the loader and the validator refuse in a workshop scene: lists that
// the selectors and swappers cannot work with.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/scene/SceneError.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace boleia::test {
namespace {

// Wraps one component in a scene of three objects. A and B come first so that the component's
// lists can name them, which puts the component at /objects/2/components/0, the path in the
// expected messages. The result has one line for each error and is empty when there are none.
std::string errorsOf(const std::string& component) {
  Engine engine;
  engine.log().setCapture(true);
  SceneErrors errors;
  SceneLoader::validateText(R"({"objects": [{"name": "A"}, {"name": "B"},
      {"name": "Oficina", "components": [)" +
                                component + "]}]}",
                            "Oficina.json", engine, errors);
  std::string out;
  for (const auto& e : errors.all()) out += e.text() + "\n";
  return out;
}

// A list may be longer than the one it is matched with, as three entries against two in the first
// case, but not shorter. An error about a list that is present points at its field; one about a
// list left out points at the component, as there is no field to name.
TEST(WorkshopSceneChecksTest, ListsTheComponentsCannotWorkWithAreRefused) {
  const struct {
    const char* component;
    const char* error;  // "" when the scene is fine
  } cases[] = {
      {R"({"type": "TrocarRodasFrente", "fields": {"Roda1": ["A", "B"], "Roda2": ["B", "A", "A"]}})", ""},
      {R"({"type": "TrocarRodasFrente", "fields": {"Roda1": ["A", "B"], "Roda2": ["B"]}})",
       "Oficina.json: /objects/2/components/0/fields/Roda2: TrocarRodasFrente.Roda2: has 1 entry, needs at "
       "least 2 (one per "
       "alternative of Roda1)\n"},
      {R"({"type": "TrocarParachoque"})",
       "Oficina.json: /objects/2/components/0: TrocarParachoque.Parachoque: has 0 entries, needs at least 1 "
       "(the "
       "alternatives of this part)\n"},
      {R"({"type": "TrocaObjeto", "fields": {"objetoParaTrocar": "A"}})",
       "Oficina.json: /objects/2/components/0: TrocaObjeto.objetos: has 0 entries, needs at least 1 (the "
       "objects "
       "the swap-in object takes the place of)\n"},
      {R"({"type": "WheelSwitcher", "fields": {"originalWheels": ["A", "B"], "replacementWheels": ["B"]}})",
       "Oficina.json: /objects/2/components/0/fields/replacementWheels: WheelSwitcher.replacementWheels: has "
       "1 entry, needs at least 2 (one "
       "per standard wheel, in the same order)\n"},
  };
  // The whole text is compared, so an additional error fails a case just as a missing one does.
  for (const auto& c : cases) EXPECT_EQ(errorsOf(c.component), c.error) << c.component;
}

}  // namespace
}  // namespace boleia::test
