/*
 * Feeds JSON texts to the scene loader and checks either the objects, fields and event bindings
 * that result or the text and place of the errors. The fixture holds a temporary asset folder and
 * an engine: loadScene() writes files and goes through the build list and the scene source, while
 * errorsOf() validates a text held in memory. Prefab tests write their files into that folder
 * before the scene is loaded or validated. The last two tests need no fixture and call the JSON
 * position helpers and the build list parser directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "SceneTestTypes.hpp"
#include "platform/core/Engine.hpp"
#include "platform/scene/AssetsValidator.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/JsonFile.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace boleia::scenetest {
namespace {

namespace fs = std::filesystem;

// Owns one uniquely named folder for its lifetime, so tests running side by side do not share
// files. The scenes and prefabs folders exist from the start; a deeper one must be created before
// write() can put a file in it, because opening a stream creates no directories.
class TempAssets {
 public:
  TempAssets() {
    std::string tmpl = (fs::temp_directory_path() / "boleia-scene-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
    // string holds the real path only after the call.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "prefabs");
  }
  ~TempAssets() {
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing; an exception leaving a
    // destructor would end the test program.
    fs::remove_all(dir_, ec);
  }
  void write(const std::string& relative, const std::string& text) const {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the caller reads it. An existing file is replaced, which tests use to swap a scene, and
    // binary mode keeps the bytes as given.
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

// A scene with one object of each shape and every kind of field.
constexpr const char* kGoodScene = R"({
  "objects": [
    {"name": "Canvas", "id": "canvas", "tag": "UI",
     "children": [
       {"name": "Money", "id": "money", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [{"type": "SceneTestTarget"}]},
       {"name": "Hidden", "active": false, "components": [{"type": "AlvoAção", "fields": {"nome": "ação"}}]}
     ]},
    {"name": "Probe", "components": [
      {"type": "SceneTestProbe", "enabled": false, "fields": {
        "// note": "comments are ignored",
        "speed": 2.5, "count": 7, "flag": true, "label": "Olá",
        "other": "Canvas/Hidden", "pivot": "#money", "target": "Canvas/Money",
        "list": ["#canvas", null, "Canvas/Money"],
        "offset": [1, 0, -1], "tint": [0.5, 0.25, 1, 1], "curve": [[0, 0], [1, 10]],
        "onClick": [
          {"target": "#money", "component": "SceneTestTarget", "op": "ping"},
          {"target": "Canvas/Money", "component": "SceneTestTarget", "op": "say", "arg": "Garagem"},
          {"target": "#money", "component": "SceneTestTarget", "op": "count", "arg": 9800},
          {"target": "#money", "component": "SceneTestTarget", "op": "level", "arg": 3},
          {"target": "#money", "component": "SceneTestTarget", "op": "toggle", "arg": false}
        ],
        "onValue": [
          {"target": "#money", "component": "SceneTestTarget", "op": "level", "dynamic": true},
          {"target": "#money", "component": "SceneTestTarget", "op": "level", "arg": 0.5}
        ]
      }}]}
  ]
})";

class SceneLoaderTest : public ::testing::Test {
 protected:
  // Capture has to be on before a load fails, since the tests search the log for the message
  // afterwards.
  void SetUp() override { engine.log().setCapture(true); }

  // Loads `text` as the only scene of a build, the way the game does.
  bool loadScene(const std::string& text) {
    // Each call rewrites the build list and Cena.json and gives the engine a new scene source.
    // Prefabs that the text refers to must already be written, because the load happens before
    // this method returns.
    assets.write("build.json", R"({"scenes": ["Cena"]})");
    assets.write("scenes/Cena.json", text);
    SceneErrors errors;
    auto build = BuildList::read(assets.dir() / "build.json", errors);
    EXPECT_TRUE(build) << (errors.empty() ? "" : errors[0].text());
    engine.setSceneSource(std::make_unique<FileSceneSource>(assets.dir(), *build));
    return engine.loadSceneNow("Cena");
  }

  // Every error of a dry run, one text per line.
  std::string errorsOf(const std::string& text) {
    // Each message gets a line break, so an empty result means no errors, and counting the line
    // breaks counts the errors as long as no message contains one itself.
    SceneErrors errors;
    SceneLoader::validateText(text, "Cena.json", engine, errors);
    std::string out;
    for (const auto& e : errors.all()) out += e.text() + "\n";
    return out;
  }

  // Members are destroyed in reverse order of declaration: the engine goes first, then the folder
  // its scene source was built on.
  TempAssets assets;
  Engine engine;
};

TEST_F(SceneLoaderTest, SpawnsObjectsTransformsAndEveryKindOfField) {
  ASSERT_TRUE(loadScene(kGoodScene));
  GameObject* canvas = engine.findObject("Canvas");
  GameObject* money = engine.findObject("Canvas/Money");
  GameObject* hidden = engine.findObject("Canvas/Hidden");
  GameObject* probeObject = engine.findObject("Probe");
  ASSERT_TRUE(canvas && money && hidden && probeObject);

  EXPECT_EQ(canvas->tag(), "UI");
  EXPECT_EQ(canvas->childCount(), 2u);
  // Hidden is inactive, yet both the lookup above and the probe's "Canvas/Hidden" reference find
  // it.
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(money->activeInHierarchy());
  EXPECT_EQ(money->transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(money->transform().localEulerAngles().y, 90.f, 1e-3);
  EXPECT_EQ(money->transform().localScale(), glm::vec3(2, 2, 2));
  EXPECT_EQ(hidden->getComponent<AlvoAção>()->nome, "ação");

  auto* probe = probeObject->getComponent<SceneTestProbe>();
  ASSERT_NE(probe, nullptr);
  // Being disabled does not keep the component's fields from being filled, as the checks below
  // show.
  EXPECT_FALSE(probe->enabled());
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->count, 7);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->label, "Olá");
  // References come in two forms: "#money" looks up an id, "Canvas/Money" follows object names
  // from a root. The same form serves an object, a transform and a component field; the field's
  // type decides which part of the object is stored.
  EXPECT_EQ(probe->other.get(), hidden);
  EXPECT_EQ(probe->pivot, &money->transform());
  EXPECT_EQ(probe->target.get(), money->getComponent<SceneTestTarget>());
  // A null in the list keeps its slot, so the later elements do not move up.
  EXPECT_EQ(probe->list, (std::vector<GameObject*>{canvas, nullptr, money}));
  EXPECT_EQ(probe->offset, glm::vec3(1, 0, -1));
  EXPECT_FLOAT_EQ(probe->tint.g, 0.25f);
  // The keys are (0, 0) and (1, 10), so halfway between them the curve has to give 5.
  EXPECT_FLOAT_EQ(probe->curve.evaluate(0.5f), 5.f);
}

TEST_F(SceneLoaderTest, BindingsBecomeTypedCallsWithTheirArguments) {
  ASSERT_TRUE(loadScene(kGoodScene));
  auto* probe = engine.findObject("Probe")->getComponent<SceneTestProbe>();
  auto* target = engine.findObject("Canvas/Money")->getComponent<SceneTestTarget>();

  // The target records each call as text, so this one comparison covers the order of the bindings,
  // the chosen operation and the argument. The JSON integer 3 reaches level as a float, which is
  // why the expected text is built from 3.f.
  probe->onClick.invoke();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"ping()", "say(Garagem)", "count(9800)",
                                                     "level(" + std::to_string(3.f) + ")", "toggle(false)"}));
  // Cleared so that the next comparison sees the calls of onValue alone.
  target->calls.clear();
  // The first binding is dynamic and passes on the event's 0.75; the second has a fixed argument
  // and calls with 0.5 whatever the event carries.
  probe->onValue.invoke(0.75f);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"level(" + std::to_string(0.75f) + ")",
                                                     "level(" + std::to_string(0.5f) + ")"}));
}

TEST_F(SceneLoaderTest, HooksRunOnlyOnceTheSceneRunsAndADryRunRunsNone) {
  SceneErrors errors;
  // A scene built by hand, to look at the state between spawning the objects and running them,
  // which a normal load does not stop at.
  Scene scratch("scratch", -1);
  ASSERT_TRUE(SceneLoader::loadText(kGoodScene, "Cena.json", engine, scratch, errors));
  auto* target = scratch.find("Canvas/Money")->getComponent<SceneTestTarget>();
  EXPECT_EQ(target->awakes, 0);
  // The objects are removed while the scratch scene is still alive; the root count shows that the
  // scene is left empty.
  engine.discardScene(scratch);
  EXPECT_EQ(scratch.rootCount(), 0u);

  EXPECT_EQ(errorsOf(kGoodScene), "");
  EXPECT_EQ(engine.findObject("Canvas"), nullptr);  // nothing of the dry run is left

  ASSERT_TRUE(loadScene(kGoodScene));
  // Exactly one awake, so neither the scratch load nor the dry run before it has any effect on
  // this count.
  EXPECT_EQ(engine.findObject("Canvas/Money")->getComponent<SceneTestTarget>()->awakes, 1);
}

TEST_F(SceneLoaderTest, ARootThatMovesToTheSurvivorsAtCreationLeavesTheNextRootActive) {
  // DATA moves to the survivor scene while the roots are being brought to life. If that pass went
  // by index over the shrinking list, Next would slide from slot 1 to slot 0 and be skipped.
  ASSERT_TRUE(loadScene(R"({"objects": [{"name": "DATA", "components": [{"type": "SceneTestSurvivor"}]},
      {"name": "Next", "components": [{"type": "SceneTestTarget"}]}, {"name": "Last"}]})"));
  EXPECT_EQ(engine.findObject("DATA")->scene(), &engine.survivorScene());
  EXPECT_TRUE(engine.findObject("Next")->activeInHierarchy());
  // A count of 1 rules out both a skipped root and one that was woken twice.
  EXPECT_EQ(engine.findObject("Next")->getComponent<SceneTestTarget>()->awakes, 1);
  EXPECT_TRUE(engine.findObject("Last")->activeInHierarchy());
}

// One row of the error table. The name is printed when the row fails and does not affect the
// check.
struct ErrorCase {
  const char* name;
  const char* scene;
  const char* expected;  // a line of the error output
};

// One object "A" (id "a") with a target, then the component under test.
#define PROBE_SCENE(FIELDS)                                                                \
  R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "SceneTestTarget"}]},)" \
  R"({"name": "B", "components": [{"type": "SceneTestProbe", "fields": {)" FIELDS R"(}}]}]})"

// PROBE_SCENE puts A at root 0 and the probe on B at root 1, hence the prefix
// /objects/1/components/0/fields in the rows that use it. It joins adjacent string literals at
// compile time, so its argument must be a literal and not a variable.
TEST_F(SceneLoaderTest, EachErrorNamesTheFileAndThePlace) {
  // Errors found after parsing carry a JSON pointer; syntax errors carry line and column instead,
  // as there is no tree to point into. Columns count characters: in the "Ação" row the second
  // comma is at column 19, though the two accented letters make it byte 21. The range rows sit
  // just past a limit: 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, and
  // 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit value. 1e39 fits a double but
  // not a float, while 1e400 fits neither and already fails in the parser.
  const ErrorCase cases[] = {
      {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "SceneTestProb"}]}]})",
       "Cena.json: /objects/0/components/0/type: unknown component type 'SceneTestProb' (did you mean "
       "'SceneTestProbe'?)"},
      {"accent missing from type", R"({"objects": [{"name": "A", "components": [{"type": "AlvoAcao"}]}]})",
       "Cena.json: /objects/0/components/0/type: unknown component type 'AlvoAcao' (did you mean "
       "'AlvoAção'?)"},
      {"unknown field", PROBE_SCENE(R"("sped": 1)"),
       "Cena.json: /objects/1/components/0/fields/sped: unknown field 'sped' of SceneTestProbe"},
      {"dangling path", PROBE_SCENE(R"("other": "A/Missing")"),
       "Cena.json: /objects/1/components/0/fields/other: dangling reference 'A/Missing'"},
      {"dangling id in a list", PROBE_SCENE(R"("list": ["#a", "#nope"])"),
       "Cena.json: /objects/1/components/0/fields/list/1: dangling reference '#nope' (no object has this "
       "id)"},
      {"object without the component", PROBE_SCENE(R"("target": "B")"),
       "Cena.json: /objects/1/components/0/fields/target: object 'B' has no component of the field's type"},
      {"wrong kind", PROBE_SCENE(R"("speed": "fast")"),
       "Cena.json: /objects/1/components/0/fields/speed: expected a number, found a string"},
      {"not an integer", PROBE_SCENE(R"("count": 2.5)"),
       "Cena.json: /objects/1/components/0/fields/count: expected an integer, found a number"},
      {"vector size", PROBE_SCENE(R"("offset": [1, 2])"),
       "Cena.json: /objects/1/components/0/fields/offset: expected vec3 as a list of 3 numbers"},
      {"unknown op",
       PROBE_SCENE(R"("onClick": [{"target": "#a", "component": "SceneTestTarget", "op": "pong"}])"),
       "Cena.json: /objects/1/components/0/fields/onClick/0: SceneTestTarget has no operation 'pong'"},
      {"wrong argument kind",
       PROBE_SCENE(
           R"("onClick": [{"target": "#a", "component": "SceneTestTarget", "op": "count", "arg": "x"}])"),
       "Cena.json: /objects/1/components/0/fields/onClick/0: SceneTestTarget.count takes an int, the binding "
       "gives a string"},
      {"missing argument",
       PROBE_SCENE(R"("onClick": [{"target": "#a", "component": "SceneTestTarget", "op": "say"}])"),
       "Cena.json: /objects/1/components/0/fields/onClick/0: SceneTestTarget.say takes a string, the binding "
       "gives no argument"},
      {"dynamic on a plain event",
       PROBE_SCENE(
           R"("onClick": [{"target": "#a", "component": "SceneTestTarget", "op": "level", "dynamic": true}])"),
       "Cena.json: /objects/1/components/0/fields/onClick: SceneTestTarget.level takes a float; this event "
       "passes "
       "no argument"},
      {"dynamic of another kind",
       PROBE_SCENE(
           R"("onValue": [{"target": "#a", "component": "SceneTestTarget", "op": "say", "dynamic": true}])"),
       "Cena.json: /objects/1/components/0/fields/onValue: SceneTestTarget.say takes a string; this event "
       "passes "
       "a float"},
      {"binding target missing",
       PROBE_SCENE(R"("onClick": [{"target": "#b", "component": "SceneTestTarget", "op": "ping"}])"),
       "Cena.json: /objects/1/components/0/fields/onClick/0/target: dangling reference '#b' (no object has "
       "this id)"},
      {"binding target lacks the component",
       PROBE_SCENE(R"("onClick": [{"target": "B", "component": "SceneTestTarget", "op": "ping"}])"),
       "Cena.json: /objects/1/components/0/fields/onClick/0: object 'B' has no SceneTestTarget"},
      {"duplicate id",
       R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "children": [{"name": "C", "id": "x"}]}]})",
       "Cena.json: /objects/1/children/0/id: duplicate id 'x' (first used at /objects/0)"},
      {"ambiguous path", R"({"objects": [{"name": "A"}, {"name": "A"},
          {"name": "B", "components": [{"type": "SceneTestProbe", "fields": {"other": "A"}}]}]})",
       "Cena.json: /objects/2/components/0/fields/other: ambiguous reference 'A': several objects have this "
       "path; "
       "give one an id"},
      {"bad position", R"({"objects": [{"name": "A", "position": [0, 1]}]})",
       "Cena.json: /objects/0/position: expected a list of 3 numbers"},
      {"misspelt key", R"({"objects": [{"name": "A", "compnents": []}]})",
       "Cena.json: /objects/0/compnents: unknown key 'compnents' (an object has name, id, tag, active, "
       "position, "
       "rotation, scale, components, children; or prefab and overrides)"},
      {"no name", R"({"objects": [{"id": "a"}]})", "Cena.json: /objects/0: the object has no name"},
      {"slash in a name", R"({"objects": [{"name": "A/B"}]})",
       "Cena.json: /objects/0/name: an object's name must not contain '/'"},
      {"no object list", R"({"objs": []})", "Cena.json: the scene has no \"objects\" list"},
      {"malformed JSON", "{\"objects\": [\n  {\"name\": \"Ação\",, }\n]}",
       "Cena.json:2:19: malformed JSON: syntax error while parsing object key - unexpected ','; expected "
       "string "
       "literal"},
      {"int past 32 bits", PROBE_SCENE(R"("count": 4294967297)"),
       "Cena.json: /objects/1/components/0/fields/count: integer 4294967297 is out of the field's range "
       "(-2147483648 to 2147483647)"},
      {"negative int past 32 bits", PROBE_SCENE(R"("count": -2147483649)"),
       "Cena.json: /objects/1/components/0/fields/count: integer -2147483649 is out of the field's range "
       "(-2147483648 to 2147483647)"},
      {"int past 63 bits", PROBE_SCENE(R"("count": 18446744073709551615)"),
       "Cena.json: /objects/1/components/0/fields/count: integer 18446744073709551615 is out of range"},
      {"float past 32 bits", PROBE_SCENE(R"("speed": 1e39)"),
       "Cena.json: /objects/1/components/0/fields/speed: number 1e+39 is out of the range of a 32-bit float"},
      {"vector element past 32 bits", PROBE_SCENE(R"("offset": [0, -1e300, 0])"),
       "Cena.json: /objects/1/components/0/fields/offset/1: number -1e+300 is out of the range of a 32-bit "
       "float"},
      {"argument past 32 bits",
       PROBE_SCENE(
           R"("onClick": [{"target": "#a", "component": "SceneTestTarget", "op": "count", "arg": 4294967297}])"),
       "Cena.json: /objects/1/components/0/fields/onClick/0/arg: an argument is a string, a 32-bit integer, "
       "a "
       "number or a bool; found an integer"},
      {"number overflow", "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e400, 0, 0]}]}",
       "Cena.json:2:34: malformed JSON: number overflow parsing '1e400'"},
      {"negative number overflow", "{\"objects\": [{\"name\": \"A\", \"position\": [-1e400, 0, 0]}]}",
       "Cena.json:1:46: malformed JSON: number overflow parsing '-1e400'"},
      {"integer past 64 bits", "{\"objects\": [\n{\"name\": \"A\", \"x\": 123456789012345678901234567890}]}",
       "Cena.json:2:20: malformed JSON: integer out of range: 123456789012345678901234567890"},
      {"unterminated", "{\"objects\": [\n",
       "Cena.json:2:1: malformed JSON: syntax error while parsing value - "
       "unexpected end of input; expected '[', '{', or a literal"},
  };
  for (const auto& c : cases) {
    const std::string out = errorsOf(c.scene);
    // The added line break makes the expected text reach the end of a line, so a message with
    // something after it does not match. Other lines may stand around it; a row does not claim to
    // be the only error.
    EXPECT_NE(out.find(std::string(c.expected) + "\n"), std::string::npos) << c.name << ":\n" << out;
  }
}

TEST_F(SceneLoaderTest, CollectsEveryErrorOfAFile) {
  // Eight faults spread over two objects, among them an unknown component placed before the probe.
  // It does not shift the numbering: the probe is still reported as components/1.
  const std::string out = errorsOf(R"({"objects": [
    {"name": "A", "id": "a", "components": [{"type": "Nada"}, {"type": "SceneTestProbe", "fields": {
      "other": "#gone", "speed": true, "extra": 1,
      "onClick": [{"target": "#a", "component": "SceneTestProbe", "op": "x"},
                  {"target": "#a", "component": "Nada", "op": "y"}]}}]},
    {"name": "B", "id": "a", "scale": "big"}]})");
  for (const char* fragment :
       {"/objects/0/components/0/type: unknown component type 'Nada'",
        "/objects/0/components/1/fields/other: dangling reference '#gone'",
        "/objects/0/components/1/fields/speed: expected a number",
        "/objects/0/components/1/fields/extra: unknown field",
        "/objects/0/components/1/fields/onClick/0: SceneTestProbe has no operation 'x'",
        "/objects/0/components/1/fields/onClick/1: unknown component type 'Nada' in binding",
        "/objects/1/id: duplicate id 'a'", "/objects/1/scale: expected a list of 3 numbers"})
    EXPECT_NE(out.find(fragment), std::string::npos) << fragment << "\n" << out;
  // The exact count shows that no fault causes a second message. For instance, "#a" draws no
  // reference error of its own although two objects claim that id.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 8) << out;
}

TEST_F(SceneLoaderTest, ABrokenSceneIsNotLoadedAndTheLogNamesFileAndPlace) {
  // A good scene goes in first, so that there is something to keep when the next load fails.
  ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Old"}]})"));
  // Overwrites the same file; the engine reads it again on the next load, so the build list and
  // the scene source can stay as they are.
  assets.write("scenes/Cena.json", PROBE_SCENE(R"("other": "Canvas/Mony")"));
  EXPECT_FALSE(engine.loadSceneNow("Cena"));
  EXPECT_NE(engine.findObject("Old"), nullptr);  // the current scene stays
  // Scenes loaded from disk are named by their full path in messages, unlike the bare "Cena.json"
  // label that errorsOf() passes in.
  const std::string file = (assets.dir() / "scenes" / "Cena.json").string();
  EXPECT_TRUE(engine.log().contains(
      file + ": /objects/1/components/0/fields/other: dangling reference 'Canvas/Mony'"));

  // With the file gone, the load must again return false and log a message, this time without a
  // place, since no text was read.
  fs::remove(assets.dir() / "scenes" / "Cena.json");
  EXPECT_FALSE(engine.loadSceneNow("Cena"));
  EXPECT_TRUE(engine.log().contains(file + ": cannot read the file"));
}

TEST_F(SceneLoaderTest, DeepNestingIsAnErrorNamingTheObjectNotACrash) {
  // 300 objects, each the only child of the one before.
  std::string deep = R"({"objects": [)";
  // This loop opens 300 objects with their child lists and the next one closes them, so N0 is the
  // outermost and N299 the innermost.
  for (int i = 0; i < 300; ++i) deep += R"({"name": "N)" + std::to_string(i) + R"(", "children": [)";
  for (int i = 0; i < 300; ++i) deep += "]}";
  deep += "]}";
  const std::string out = errorsOf(deep);
  EXPECT_NE(out.find("Cena.json: /objects/0" + std::string() + "/children/0"), std::string::npos) << out;
  EXPECT_NE(out.find("objects nested deeper than 256 levels (under 'N0/N1/N2/"), std::string::npos) << out;
  // N0 to N255 are the 256 allowed levels, so the message names N255 as the parent of the first
  // object that is too deep.
  EXPECT_NE(out.find("/N255')"), std::string::npos) << out.substr(0, 300);
  // One error and not one for each of the 44 objects below the limit: the descent stops at the
  // first that is too deep.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);

  // 100,000 nested lists in a field: refused by the parser, with the place.
  std::string lists = "{\"objects\": [{\"name\": \"A\", \"x\": " + std::string(100000, '[') +
                      std::string(100000, ']') + "}]}";
  // The text before the first bracket is 32 characters long and already opens three levels: the
  // scene, its list and the object. Bracket 1022 is therefore level 1025, the first over the
  // limit, and stands at column 32 + 1022 = 1054.
  EXPECT_EQ(errorsOf(lists), "Cena.json:1:1054: malformed JSON: nesting deeper than 1024 levels\n");
}

TEST_F(SceneLoaderTest, BadNumbersAndLargeFilesInTheBuildListAndSettingsAreErrorsWithThePlace) {
  SceneErrors errors;
  EXPECT_FALSE(BuildList::parse("{\"scenes\": [\"A\"],\n \"n\": -1e400}", "build.json", errors));
  ASSERT_EQ(errors.size(), 1u);
  // The column is that of the number's last character: on the second line -1e400 fills columns 7
  // to 12.
  EXPECT_EQ(errors[0].text(), "build.json:2:12: malformed JSON: number overflow parsing '-1e400'");

  assets.write("settings.json", "{\"prefsAutoSaveSeconds\": 1e400}");
  SceneErrors settingsErrors;
  // The validator's reader returns a failure and records the place, whereas the engine's own
  // reader, tried below, throws a runtime_error.
  EXPECT_FALSE(AssetsValidator::readSettings(assets.dir() / "settings.json", settingsErrors));
  ASSERT_EQ(settingsErrors.size(), 1u);
  EXPECT_NE(settingsErrors[0].text().find("settings.json:1:30: malformed JSON: number overflow"),
            std::string::npos)
      << settingsErrors[0].text();
  // The settings reader of the engine itself no longer lets it escape either.
  EXPECT_THROW(BuildSettings::fromJsonText("{\"a\": 1e400}"), std::runtime_error);

  // A file over the limit is refused without being read (a sparse file).
  const fs::path big = assets.dir() / "scenes" / "Grande.json";
  std::ofstream(big).put('{');
  // Growing the file by resizing spares the test from writing 16 MB itself; the added part reads
  // as zero bytes.
  fs::resize_file(big, JsonFile::kMaxBytes + 1);
  SceneErrors sizeErrors;
  EXPECT_FALSE(JsonFile::readText(big, sizeErrors));
  ASSERT_EQ(sizeErrors.size(), 1u);
  EXPECT_EQ(sizeErrors[0].text(), big.string() + ": the file is larger than 16 MB; refused");
  // Exactly kMaxBytes is still accepted, so the limit is inclusive. readText() hands back the text
  // without parsing it, which is why a brace followed by zero bytes is enough here.
  fs::resize_file(big, JsonFile::kMaxBytes);
  SceneErrors atLimit;
  EXPECT_TRUE(JsonFile::readText(big, atLimit));
}

TEST_F(SceneLoaderTest, PrefabInstancesTakeTheirHeaderAndFieldOverridesNested) {
  // The panel contains an object of its own and an instance of a second prefab renamed to Rotulo2,
  // so overrides have to reach through both kinds of child.
  assets.write("prefabs/Painel.json", R"({"objects": [{"name": "Painel", "active": false,
    "components": [{"type": "SceneTestProbe", "fields": {"label": "base", "count": 1}}],
    "children": [{"name": "Botao", "components": [{"type": "SceneTestProbe", "fields": {"label": "botao"}}]},
                 {"prefab": "Rotulo", "name": "Rotulo2"}]}]})");
  assets.write(
      "prefabs/Rotulo.json",
      R"({"objects": [{"name": "Rotulo", "components": [{"type": "AlvoAção", "fields": {"nome": "r"}}]}]})");
  // An override key is a path inside the instance, a colon, then type and field. The empty path in
  // ":SceneTestProbe.label" means the instance's own root, and Rotulo2 is found under its new
  // name. Keys beside "prefab", such as active and position, replace those of the prefab's root.
  ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Canvas", "children": [
    {"prefab": "Painel", "name": "P1", "active": true, "position": [1, 2, 3], "overrides": {
      ":SceneTestProbe.label": "um", "Botao:SceneTestProbe.count": 5, "Rotulo2:AlvoAção.nome": "dois",
      "Botao:SceneTestProbe.other": "Canvas/Painel"}},
    {"prefab": "Painel"}]}]})"));
  GameObject* p1 = engine.findObject("Canvas/P1");
  GameObject* plain = engine.findObject("Canvas/Painel");
  ASSERT_TRUE(p1 && plain);
  EXPECT_TRUE(p1->activeSelf());
  EXPECT_EQ(p1->transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(p1->getComponent<SceneTestProbe>()->label, "um");
  // Overriding label leaves the other fields of the same component at the prefab's values.
  EXPECT_EQ(p1->getComponent<SceneTestProbe>()->count, 1);
  auto* botao = engine.findObject("Canvas/P1/Botao")->getComponent<SceneTestProbe>();
  EXPECT_EQ(botao->count, 5);
  EXPECT_EQ(botao->label, "botao");
  // The path in an override's value starts at the scene's roots, not at the instance, and here it
  // names an object that is listed later. References can therefore be resolved only after the
  // objects they name exist.
  EXPECT_EQ(botao->other.get(), plain);
  EXPECT_EQ(engine.findObject("Canvas/P1/Rotulo2")->getComponent<AlvoAção>()->nome, "dois");
  // The second instance is the prefab as written.
  EXPECT_FALSE(plain->activeSelf());
  // Guards against the overrides of P1 leaking into prefab data shared between instances.
  EXPECT_EQ(plain->getComponent<SceneTestProbe>()->label, "base");
  // The prefab sets no count on Botao, so this is the component's default and not the 5 given to
  // P1.
  EXPECT_EQ(engine.findObject("Canvas/Painel/Botao")->getComponent<SceneTestProbe>()->count, 0);
  EXPECT_EQ(engine.findObject("Canvas/Painel/Rotulo2")->getComponent<AlvoAção>()->nome, "r");
}

// The city's cells are prefabs one folder down (prefabs/Cidade/...).
TEST_F(SceneLoaderTest, APrefabMayLiveInAFolderOfThePrefabsFolder) {
  // write() does not create folders, so this one has to exist before the two files below are
  // written.
  fs::create_directories(assets.dir() / "prefabs" / "Cidade");
  // A nested prefab name starts at the prefabs folder and not at the file that uses it, so the
  // cell writes "Cidade/Poste" although both files lie in the same folder.
  assets.write("prefabs/Cidade/Celula_1_2.json", R"({"objects": [{"name": "Celula_1_2", "children": [
    {"prefab": "Cidade/Poste"}]}]})");
  assets.write("prefabs/Cidade/Poste.json", R"({"objects": [{"name": "Poste"}]})");
  ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Celulas", "children": [
    {"prefab": "Cidade/Celula_1_2", "position": [250, 0, 500]}]}]})"));
  GameObject* poste = engine.findObject("Celulas/Celula_1_2/Poste");
  ASSERT_TRUE(poste);
  // Poste has no position of its own, so its world position is the one given to the cell instance.
  EXPECT_EQ(poste->transform().position(), glm::vec3(250, 0, 500));
}

TEST_F(SceneLoaderTest, PrefabErrorsNameTheFileThePlaceAndACycle) {
  // A and B contain each other, which would expand without end if the chain of open prefabs were
  // not checked.
  assets.write("prefabs/A.json", R"({"objects": [{"name": "A", "children": [{"prefab": "B"}]}]})");
  assets.write("prefabs/B.json", R"({"objects": [{"name": "B", "children": [{"prefab": "A"}]}]})");
  assets.write("prefabs/Probe.json", R"({"objects": [{"name": "P", "children": [
    {"name": "Botao", "components": [{"type": "SceneTestProbe"}]}]}]})");
  assets.write("prefabs/Dois.json", R"({"objects": [{"name": "X"}, {"name": "Y"}]})");
  // Validates a scene written to disk instead of a text in memory, so that the prefabs folder
  // beside the scenes folder can be found from the file's path. No scene source is set up for
  // this.
  const auto errorsIn = [&](const std::string& scene) {
    assets.write("scenes/Cena.json", scene);
    SceneErrors errors;
    SceneLoader::validate(assets.dir() / "scenes" / "Cena.json", engine, errors);
    std::string out;
    for (const auto& e : errors.all()) out += e.text() + "\n";
    return out;
  };
  const std::string prefabs = (assets.dir() / "prefabs").string() + "/";
  const std::string scene = (assets.dir() / "scenes" / "Cena.json").string() + ": ";
  // The place is part of the constant, so it fits the scenes whose first object carries the bad
  // prefab name.
  const std::string kBadName =
      "/objects/0/prefab: expected a prefab name (a file of the prefabs folder or of one folder in it, "
      "without .json)";
  // Each row expects the file where the fault lies: the cycle is reported in B.json, where the
  // reference back to A stands, and a missing prefab under its own path. Names that climb out of
  // the folder, are absolute, end in a slash or contain a backslash or colon are refused in the
  // scene itself. An instance without a name takes the prefab's, hence 'P/Botao'.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"objects": [{"prefab": "A"}]})",
       prefabs + "B.json: /objects/0/children/0/prefab: prefab cycle: A -> B -> A"},
      {R"({"objects": [{"prefab": "Nada"}]})", prefabs + "Nada.json: cannot read the file"},
      {R"({"objects": [{"prefab": "../scenes/Cena"}]})", scene + kBadName},
      {R"({"objects": [{"prefab": "Cidade/../../scenes/Cena"}]})", scene + kBadName},
      {R"({"objects": [{"prefab": "/etc/passwd"}]})", scene + kBadName},
      {R"({"objects": [{"prefab": "Cidade/"}]})", scene + kBadName},
      {R"({"objects": [{"prefab": "./Probe"}]})", scene + kBadName},
      {R"({"objects": [{"prefab": "a\\\\b"}]})", scene + kBadName},
      {R"({"objects": [{"prefab": "C:Probe"}]})", scene + kBadName},
      {R"({"objects": [{"prefab": ""}]})", scene + kBadName},
      {R"({"objects": [{"prefab": "Dois"}]})",
       prefabs + "Dois.json: a prefab is {\"objects\": [one object]}"},
      {R"({"objects": [{"prefab": "Probe", "children": []}]})",
       scene + "/objects/0/children: unknown key 'children' (a prefab instance has prefab, name, id, tag, "
               "active, "
               "position, rotation, scale, overrides)"},
      {R"({"objects": [{"prefab": "Probe", "overrides": {"Botao.count": 1}}]})",
       scene + "/objects/0/overrides/Botao.count: an override is \"path:Type.field\" (path relative to the "
               "instance, empty for the instance)"},
      {R"({"objects": [{"prefab": "Probe", "overrides": {"Nada:SceneTestProbe.count": 1}}]})",
       scene + "/objects/0/overrides/Nada:SceneTestProbe.count: no object 'Nada' in the prefab instance"},
      {R"({"objects": [{"prefab": "Probe", "overrides": {"Botao:AlvoAção.nome": "x"}}]})",
       scene + "/objects/0/overrides/Botao:AlvoAção.nome: object 'P/Botao' has no AlvoAção"},
      {R"({"objects": [{"prefab": "Probe", "overrides": {"Botao:SceneTestProbe.sped": 1}}]})",
       scene + "/objects/0/overrides/Botao:SceneTestProbe.sped: unknown field 'sped' of SceneTestProbe"},
      {R"({"objects": [{"prefab": "Probe", "overrides": {"Botao:SceneTestProbe.count": "x"}}]})",
       scene + "/objects/0/overrides/Botao:SceneTestProbe.count: expected an integer, found a string"},
  };
  // A full comparison, stricter than the error table above: each scene must give exactly this one
  // error.
  for (const auto& [text, expected] : cases) EXPECT_EQ(errorsIn(text), expected + "\n") << text;
}

TEST(JsonFileTest, LineAndColumnCountCharactersNotBytes) {
  // Two bytes for each accented letter put x at byte 7. A hex escape in C++ takes in every hex
  // digit that follows, so the last one ends properly only because x is not such a digit.
  const std::string text = "ab\n\xC3\xA7\xC3\xA3x\ny";  // "ab\nçãx\ny"
  // Lines and columns start at 1, while offsets start at 0.
  EXPECT_EQ(JsonFile::lineColumn(text, 0), std::make_pair(1, 1));
  EXPECT_EQ(JsonFile::lineColumn(text, 2), std::make_pair(1, 3));
  EXPECT_EQ(JsonFile::lineColumn(text, 3), std::make_pair(2, 1));
  EXPECT_EQ(JsonFile::lineColumn(text, 7), std::make_pair(2, 3));  // the 'x' after two accented letters
  EXPECT_EQ(JsonFile::lineColumn(text, 99), std::make_pair(3, 2));
  // In a JSON pointer "/" separates the steps, so a slash inside a key becomes ~1, and "~" itself
  // becomes ~0.
  EXPECT_EQ(JsonFile::pointer("/fields", "a/b~c"), "/fields/a~1b~0c");
}

TEST(BuildListTest, NamesIndexesAndErrors) {
  SceneErrors errors;
  auto list = BuildList::parse(R"({"scenes": ["Inicio", "Garagem"]})", "build.json", errors);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->indexOf("Garagem"), 1);
  // An unknown name gives -1, and an index past the end gives an empty name below; neither lookup
  // throws.
  EXPECT_EQ(list->indexOf("Cidade"), -1);
  EXPECT_EQ(list->nameAt(0), "Inicio");
  EXPECT_EQ(list->nameAt(2), "");

  // Unlike a prefab, a scene may not be named with a folder, so any slash is refused. Numbers in
  // the paths are list positions: the repeated 'A' is reported at its second use, /scenes/1.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"scenes": ["A", "A"]})", "build.json: /scenes/1: scene 'A' is listed twice"},
      {R"({"scenes": ["../x"]})", "build.json: /scenes/0: a scene name must not contain '/' or '\\'"},
      {R"({"scenes": [3]})", "build.json: /scenes/0: expected a scene name, found an integer"},
      {R"({"scenes": []})", "build.json: /scenes: expected a list of at least one scene name"},
      {R"({"scenes": ["A"], "extra": 1})",
       "build.json: /extra: unknown key 'extra' (the build list has scenes)"},
      {R"(["A"])", "build.json: expected {\"scenes\": [names...]}"},
  };
  for (const auto& [text, expected] : bad) {
    SceneErrors e;
    EXPECT_FALSE(BuildList::parse(text, "build.json", e)) << text;
    // Stops the test before e[0] is read from an empty list.
    ASSERT_FALSE(e.empty()) << text;
    // Compares the first error and leaves open whether more follow it.
    EXPECT_EQ(e[0].text(), expected);
  }
}

}  // namespace
}  // namespace boleia::scenetest
