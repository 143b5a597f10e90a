// Per-type scene checks and warnings, run by the loader and the validator
// after every field is read; the built-in SetActive component.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/SetActive.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {
namespace {

// Reads `values` at indexes 0 to `last`, and needs its object tagged "Alvo".
class SceneTestIndexed : public Component {
 public:
  std::vector<float> values;
  std::int32_t last = 0;
  std::string code;
};

BOLEIA_COMPONENT(SceneTestIndexed) {
  t.field("values", &SceneTestIndexed::values);
  t.field("last", &SceneTestIndexed::last);
  t.field("code", &SceneTestIndexed::code);
  t.settingDefault("code", "test.code");
  // Runs on the component after its fields are read, so it can compare one field with another.
  t.check([](const SceneTestIndexed& c, ComponentCheck& k) {
    // Must come before the cast below: -1 turned into a size_t and raised by one wraps to 0, which
    // even an empty list would satisfy.
    if (c.last < 0) throw std::runtime_error("negative");
    // Indexes 0 to `last` take last + 1 entries, so last = 2 needs 3.
    k.needEntries("values", c.values.size(), static_cast<std::size_t>(c.last) + 1, "read at 0 to last");
    // The empty field name puts the warning on the component itself.
    if (c.gameObject().tag() != "Alvo") k.warning({}, "its object is not tagged \"Alvo\"");
  });
}

// What one validation gave, with errors and warnings as text, one per line, so a test can compare
// them whole.
struct Outcome {
  bool ok;
  std::string errors;
  std::string warnings;
};

// Puts the fields and the tag into a scene of one object. The default tag satisfies the
// component's check, so a test has to pass another one to get that warning.
Outcome check(Engine& engine, const std::string& fields, const std::string& tag = "Alvo") {
  const std::string text = R"({"objects": [{"name": "A", "tag": ")" + tag +
                           R"(", "components": [{"type": "SceneTestIndexed", "fields": {)" + fields +
                           "}}]}]}";
  SceneErrors errors;
  // The braces set `ok` from the validation, which fills `errors` before the loops below read it.
  Outcome out{SceneLoader::validateText(text, "Cena.json", engine, errors), {}, {}};
  for (const auto& e : errors.all()) out.errors += e.text() + "\n";
  for (const auto& w : errors.warnings()) out.warnings += w.text() + "\n";
  return out;
}

TEST(SceneChecksTest, ChecksRunOnTheReadValuesAndNameTheFieldOrTheComponent) {
  Engine engine;
  // Without this setting each scene that leaves out "code" would add a warning, and the exact
  // comparison of warnings below would fail.
  engine.settings().set("test.code", "X");
  EXPECT_TRUE(check(engine, R"("values": [1, 2, 3], "last": 2)").ok);

  // A short list: at the field when the file gives it, else at the component.
  Outcome o = check(engine, R"("values": [1, 2], "last": 2)");
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(
      o.errors,
      "Cena.json: /objects/0/components/0/fields/values: SceneTestIndexed.values: has 2 entries, needs at "
      "least 3 (read at 0 to last)\n");
  // The list is not in the file, so there is no field to point at and the error path stops at the
  // component.
  o = check(engine, R"("last": 1)");
  EXPECT_EQ(
      o.errors,
      "Cena.json: /objects/0/components/0: SceneTestIndexed.values: has 0 entries, needs at least 2 (read "
      "at 0 to last)\n");

  // A warning leaves the scene loadable.
  o = check(engine, R"("values": [1])", "Outro");
  EXPECT_TRUE(o.ok);
  EXPECT_EQ(o.warnings,
            "Cena.json: /objects/0/components/0: SceneTestIndexed: its object is not tagged \"Alvo\"\n");

  // A check that throws is an error of the component, not a crash.
  o = check(engine, R"("last": -1)");
  EXPECT_EQ(o.errors, "Cena.json: /objects/0/components/0: SceneTestIndexed: its check failed: negative\n");

  // Checks read values only once every field has been read without errors.
  o = check(engine, R"("values": [1], "last": "dois")");
  // The error of the unreadable field stands alone, with no line from the check beside it.
  EXPECT_EQ(o.errors,
            "Cena.json: /objects/0/components/0/fields/last: expected an integer, found a string\n");
}

TEST(SceneChecksTest, ASettingDefaultMissingFromTheBuildSettingsIsAWarning) {
  Engine engine;
  // The engine has no settings yet, and the scene leaves "code" to its default.
  Outcome o = check(engine, R"("values": [1])");
  EXPECT_TRUE(o.ok);
  EXPECT_EQ(
      o.warnings,
      "Cena.json: /objects/0/components/0: SceneTestIndexed.code: keeps its built-in default: the build "
      "settings have no 'test.code'\n");
  EXPECT_EQ(check(engine, R"("values": [1], "code": "Y")").warnings, "");  // the scene gives it
  // The same engine is used again: the settings are looked up at each validation, so the warning
  // goes away once the key exists.
  engine.settings().set("test.code", "X");
  EXPECT_EQ(check(engine, R"("values": [1])").warnings, "");
}

TEST(SceneChecksTest, AnUnknownPictureNameIsAWarning) {
  Engine engine;
  SceneErrors errors;
  EXPECT_TRUE(SceneLoader::validateText(
      R"({"objects": [{"name": "A", "components": [{"type": "Image", "fields": {"sprite": "icone"}}]}]})",
      "Cena.json", engine, errors));
  // The scene still validates, as a missing picture is no error. The single warning points at the
  // field that names it.
  ASSERT_EQ(errors.warnings().size(), 1u);
  EXPECT_EQ(errors.warnings()[0].text(),
            "Cena.json: /objects/0/components/0/fields/sprite: Image.sprite: no picture named 'icone' in the "
            "resource library");
}

TEST(SetActiveTest, ButtonsShowHideAndToggleAnObjectWithoutAGameComponent) {
  Engine engine;
  // Keeps log lines below the error level off the console.
  engine.log().setConsoleLevel(LogLevel::Error);
  Scene& scene = engine.createScene("Cena", 0);
  SceneErrors errors;
  // The buttons reach the panel through "Comandos", whose component holds the target. The bindings
  // name the component and the operation, so showing and hiding need no code.
  ASSERT_TRUE(SceneLoader::loadText(R"({"objects": [
    {"name": "Painel", "active": false},
    {"name": "Comandos", "id": "cmd", "components": [{"type": "SetActive", "fields": {"target": "Painel"}}]},
    {"name": "Proprio", "id": "own", "components": [{"type": "SetActive"}]},
    {"name": "Abrir", "components": [{"type": "Button", "fields": {"onClick": [
      {"target": "#cmd", "component": "SetActive", "op": "Show"}]}}]},
    {"name": "Fechar", "components": [{"type": "Button", "fields": {"onClick": [
      {"target": "#cmd", "component": "SetActive", "op": "Hide"}]}}]},
    {"name": "Alternar", "components": [{"type": "Button", "fields": {"onClick": [
      {"target": "#cmd", "component": "SetActive", "op": "Toggle"}]}}]},
    {"name": "Ligar", "components": [{"type": "Button", "fields": {"onClick": [
      {"target": "#cmd", "component": "SetActive", "op": "SetActive", "arg": true},
      {"target": "#own", "component": "SetActive", "op": "SetActive", "arg": false}]}}]}
  ]})",
                                    "Cena.json", engine, scene, errors))
      << (errors.empty() ? "" : errors[0].text());
  // Found by name although it starts inactive.
  GameObject* painel = scene.find("Painel");
  const auto tap = [&](const char* name) { tapWidget(*scene.find(name)); };

  // The taps build on each other: hidden, shown, hidden, then toggled on and off again. Changing
  // their order changes what Toggle should give.
  tap("Abrir");
  EXPECT_TRUE(painel->activeSelf());
  tap("Fechar");
  EXPECT_FALSE(painel->activeSelf());
  tap("Alternar");
  EXPECT_TRUE(painel->activeSelf());
  tap("Alternar");
  EXPECT_FALSE(painel->activeSelf());
  // One click runs both bindings: the first shows the panel again, the second turns off the object
  // that holds the component.
  tap("Ligar");
  EXPECT_TRUE(painel->activeSelf());
  EXPECT_FALSE(scene.find("Proprio")->activeSelf());  // no target: its own object
}

}  // namespace
}  // namespace boleia
