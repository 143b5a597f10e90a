// The scene checks of the game's components: what their behaviour indexes
// and looks up, refused before the scene runs rather than failing in play.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace boleia {
namespace {

// Puts the given object text into a scene, validates it with a fresh engine and returns one error
// per line, so an empty result means the scene is accepted. The text is inserted as it is and must
// be valid JSON. Warnings are appended to the caller's string, which is not cleared, and are
// dropped when no string is given.
std::string errorsOf(const std::string& objects, std::string* warnings = nullptr) {
  Engine engine;
  engine.log().setConsoleLevel(LogLevel::Error);
  SceneErrors errors;
  SceneLoader::validateText(R"({"objects": [)" + objects + "]}", "Cena.json", engine, errors);
  std::string out;
  for (const auto& e : errors.all()) out += e.text() + "\n";
  if (warnings)
    for (const auto& w : errors.warnings()) *warnings += w.text() + "\n";
  return out;
}

// A garage with `trucks` of everything and the given last index.
std::string garage(int trucks, int prices, const char* last) {
  // Writes a comma before every item except the first: three nulls give [null, null, null], and a
  // count of 0 gives an empty list.
  const auto list = [](int n, const char* item) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += std::string(i ? ", " : "") + item;
    return s + "]";
  };
  // Only the truck and panel lists follow `trucks`; the button and insufficient-money lists keep
  // five entries. The last index is pasted in as text, which lets a test pass 4.5.
  return R"({"name": "G", "components": [{"type": "SelectionCar", "fields": {"Veiculos": )" +
         list(trucks, "null") + R"(, "PainelBotoes": )" + list(trucks, "null") + R"(, "BotoesComprar": )" +
         list(5, "null") + R"(, "BotaoComeçar": )" + list(5, "null") + R"(, "DinheiroInsuficiente": )" +
         list(5, "null") + R"(, "ValorCarros": )" + list(prices, "1000") + R"(, "QuantidadeVeiculos": )" +
         last + "}}]}";
}

// The lists are measured against the last index plus one: with 4, five entries are needed, so
// three prices are refused.
TEST(GameSceneChecksTest, TheGarageListsMustCoverEveryTruckItShows) {
  EXPECT_EQ(errorsOf(garage(5, 5, "4")), "");
  EXPECT_EQ(
      errorsOf(garage(5, 3, "4")),
      "Cena.json: /objects/0/components/0/fields/ValorCarros: SelectionCar.ValorCarros: has 3 entries, needs "
      "at least 5 (the price of each garage truck on show)\n");
  // Looks for one message instead of the whole text, because the panel list is as short as the
  // truck list here.
  EXPECT_NE(errorsOf(garage(4, 5, "4")).find("SelectionCar.Veiculos: has 4 entries, needs at least 5"),
            std::string::npos);
  EXPECT_NE(errorsOf(garage(5, 5, "4.5")).find("SelectionCar.QuantidadeVeiculos: must be a whole number"),
            std::string::npos);
  // The shipped garage scene's shape, with its default (an empty garage).
  EXPECT_NE(errorsOf(R"({"name": "G", "components": [{"type": "SelectionCar"}]})")
                .find("/objects/0/components/0: SelectionCar.Veiculos: has 0 entries, needs at least 1"),
            std::string::npos);
}

// Each component is tried alone in a small scene, so a message can come only from its own check.
TEST(GameSceneChecksTest, TagsListsAndBuildSettingsTheGameNeeds) {
  EXPECT_EQ(errorsOf(R"({"name": "DATA", "tag": "DATA", "components": [{"type": "DataGame"}]})"), "");
  EXPECT_EQ(
      errorsOf(R"({"name": "DATA", "components": [{"type": "DataGame"}]})"),
      "Cena.json: /objects/0/components/0: DataGame: its object must be tagged \"DATA\" (found \"\")\n");
  EXPECT_NE(errorsOf(R"({"name": "C", "components": [{"type": "CIDADEINICIAR"}]})")
                .find("CIDADEINICIAR.localcidades: has 0 entries, needs at least 1"),
            std::string::npos);
  EXPECT_NE(errorsOf(R"({"name": "C", "components": [{"type": "CameraController"}]})")
                .find("CameraController.cameraPositions: has 0 entries"),
            std::string::npos);

  // The creator code built into the code, with no build setting to replace it.
  std::string warnings;
  // A missing setting is a warning and not an error: the error text stays empty while the warning
  // names the setting.
  EXPECT_EQ(errorsOf(R"({"name": "C", "components": [{"type": "DinheiroGravadores"}]})", &warnings), "");
  EXPECT_EQ(
      warnings,
      "Cena.json: /objects/0/components/0: DinheiroGravadores.Key: keeps its built-in default: the build "
      "settings have no 'creatorCode'\n");
}

}  // namespace
}  // namespace boleia
