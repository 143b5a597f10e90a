// The game executable run headless with session scripts, as QA runs it.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <thread>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

using nlohmann::json;

// Widgets only, plus the menu's quit: a button that sets a slider, a slider
// whose value-changed drives a canvas group's alpha, a text box, a label,
// an inactive branch, a locked button and a quit button.
constexpr const char* kWidgets = R"({"objects": [
  {"name": "Menu", "id": "menu", "components": [{"type": "Menu"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Painel", "id": "painel", "components": [{"type": "CanvasGroup"}]},
    {"name": "Botao", "components": [{"type": "Button", "fields": {"onClick": [
      {"target": "Canvas/Volume", "component": "Slider", "op": "setValue", "arg": 0.25}]}}]},
    {"name": "Volume", "components": [{"type": "Slider", "fields": {"onValueChanged": [
      {"target": "#painel", "component": "CanvasGroup", "op": "setAlpha", "dynamic": true}]}}]},
    {"name": "Nome", "components": [{"type": "InputField"}]},
    {"name": "Titulo", "components": [{"type": "TextLabel", "fields": {"text": "Olá"}}]},
    {"name": "Escondido", "active": false, "children": [{"name": "Filho"}]},
    {"name": "Travado", "components": [{"type": "Button", "fields": {"interactable": false, "onClick": [
      {"target": "#menu", "component": "Menu", "op": "Sair"}]}}]},
    {"name": "Sair", "components": [{"type": "Button", "fields": {"onClick": [
      {"target": "#menu", "component": "Menu", "op": "Sair"}]}}]}
  ]}
]})";

// The game data object and the money display.
constexpr const char* kMoney = R"({"objects": [
  {"name": "DATA", "tag": "DATA", "components": [{"type": "DataGame"}]},
  {"name": "Canvas", "components": [{"type": "Dinheiro", "fields": {"MoneyUI": "Canvas/Money"}}],
   "children": [{"name": "Money", "components": [{"type": "RichTextLabel"}]}]}
]})";

// GoogleTest builds a new fixture for each test, so assets, script, dumps and saved data start
// fresh every time. Runs inside one test share the same folder, and the persistence tests depend
// on that: a second run reads what the first one saved.
class RunnerTest : public ::testing::Test {
 protected:
  // Widgets comes first in the list, and a test below expects it at build index 0, so a new scene
  // belongs after it.
  RunnerTest() { writeAssets(tmp, {{"Widgets", kWidgets}, {"Money", kMoney}}); }

  // The data folder lies inside the test's own folder, so a run cannot read or overwrite the saved
  // game of whoever runs the tests. Tests append their own options to this list.
  std::vector<std::string> baseArgs() const {
    return {"--headless", "--assets", tmp / "assets", "--data-dir", tmp / "data"};
  }
  // Each call overwrites the same script.txt, so error messages carry its path and a line number
  // counted from the first line of `script`, with comments and blank lines included. The exit
  // status is left to the caller, as many tests expect a failure.
  ProcessResult runScript(const std::string& script, std::vector<std::string> extra = {}) {
    tmp.write("script.txt", script);
    auto args = baseArgs();
    args.insert(args.end(), {"--script", tmp / "script.txt"});
    args.insert(args.end(), extra.begin(), extra.end());
    return runProcess(gameExe(), args);
  }
  // `name` is relative to the test's folder. A missing or cut-off dump makes json::parse throw,
  // which GoogleTest reports as a failure of the test.
  json readDump(const std::string& name) const { return json::parse(tmp.read(name)); }
  // Plays `script` (it ends by dumping to saved.json and then runs on) in
  // the Money scene, and kills the game once the dump is there.
  ProcessResult killAfterItsDump(const std::string& script) {
    tmp.write("script.txt", script);
    auto args = baseArgs();
    args.insert(args.end(), {"--scene", "Money", "--script", tmp / "script.txt"});
    // The game has to be started without waiting for it, because its script goes on for far longer
    // than any test may last.
    const RunningProcess p = startProcess(gameExe(), args, tmp);
    // This polls for at most 500 * 10 ms = 5 s and goes on to the kill even if no dump came, so a
    // stuck game cannot hang the test. It counts on read giving empty text while the file does not
    // exist.
    for (int i = 0; i < 500 && tmp.read("saved.json").empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // SIGKILL cannot be caught, so no quit hook and no last save can run. What the next start
    // finds was therefore on disk before this line.
    kill(p.pid, SIGKILL);
    return finishProcess(p);
  }
  // What the next start finds of the money in the saved game.
  void expectSavedMoney(double value) {
    // With --frames 0 no frame of play can change the money between loading the store and dumping
    // it.
    auto args = baseArgs();
    args.insert(args.end(), {"--scene", "Money", "--frames", "0", "--dump", "-"});
    const auto r = runProcess(gameExe(), args);
    ASSERT_EQ(r.status, 0) << r.err;
    const json dump = json::parse(r.out);
    const json* saved = pref(dump, "Dinheiro");
    // A failed ASSERT leaves only this helper, not the test that called it. That is enough here,
    // as it guards the dereference below and the callers do nothing afterwards.
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ((*saved)["value"], value);
  }

  // Returns a pointer into `dump`, so the dump must outlive it; the first object wins if two share
  // a path. Operator[] on a const json does not add a missing key, so the dump must hold an
  // "objects" array.
  static const json* object(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
  // Works like object(), with the same lifetime rule, over the saved preferences. A null result
  // means the key is not in the store, which is different from a value of 0.
  static const json* pref(const json& dump, const std::string& key) {
    for (const auto& p : dump["prefs"])
      if (p["key"] == key) return &p;
    return nullptr;
  }

  // All files of a test live under this folder, and the helpers that build paths from it all use
  // the same names: assets, data, script.txt.
  TempDir tmp;
};

TEST_F(RunnerTest, ScriptDrivesTheWidgetsAndTheDumpShowsTheState) {
  // The press and the slider line reach the panel's alpha by the same chain: the slider's value
  // changes, and its onValueChanged binding hands the new value to setAlpha. The dump in the
  // middle catches the first result, 0.25, before the slider line replaces it with 0.75.
  const auto r = runScript(
      "# a session\n"
      "press Canvas/Botao\n"
      "press Canvas/Travado\n"  // locked: nothing happens, the session goes on
      "frames 1\n"
      "dump " +
          tmp / "mid.json" +
          "\n"
          "\n"
          "slider Canvas/Volume 0.75\n"
          "type Canvas/Nome \"Zé da \\\"Boleia\\\"\"\n"
          "expect-text Canvas/Nome Zé da \"Boleia\"\n"
          "expect-text Canvas/Titulo Olá\n"
          "expect Canvas/Titulo active\n"
          "expect Canvas/Escondido/Filho inactive\n"
          "seconds 0.5\n",
      {"--dump", tmp / "final.json", "--scene", "Widgets"});
  ASSERT_EQ(r.status, 0) << r.err;

  const json mid = readDump("mid.json");
  // The presses take no frame of their own; only the `frames 1` line has advanced the count.
  EXPECT_EQ(mid["frame"], 1);
  // Nothing in the script names the panel, so 0.25 here can only have come through the button and
  // then the slider's binding.
  EXPECT_FLOAT_EQ(mid["fields"]["Canvas/Painel:CanvasGroup"]["alpha"].get<float>(), 0.25f);
  EXPECT_FLOAT_EQ(mid["fields"]["Canvas/Volume:Slider"]["value"].get<float>(), 0.25f);

  const json dump = readDump("final.json");
  EXPECT_EQ(dump["frame"], 31);  // 1 + ceil(0.5 s * 60)
  // The time is the frame count times the fixed step of 1/60 s, not the wall clock, so it can be
  // compared this tightly.
  EXPECT_NEAR(dump["time"].get<double>(), 31.0 / 60.0, 1e-9);
  EXPECT_EQ(dump["scene"], json({{"name", "Widgets"}, {"buildIndex", 0}}));
  EXPECT_FLOAT_EQ(dump["fields"]["Canvas/Painel:CanvasGroup"]["alpha"].get<float>(), 0.75f);
  EXPECT_EQ(dump["fields"]["Canvas/Volume:Slider"]["onValueChanged"],
            json::array({"Canvas/Painel:CanvasGroup.setAlpha"}));
  // Both lookups must be non-null before the lines below dereference them. Canvas/Titulo and
  // Canvas/Escondido need no check of their own, as the script's expect lines have already found
  // both.
  ASSERT_TRUE(object(dump, "Canvas/Nome") && object(dump, "Canvas/Escondido/Filho"));
  EXPECT_EQ((*object(dump, "Canvas/Nome"))["text"], "Zé da \"Boleia\"");
  EXPECT_EQ((*object(dump, "Canvas/Titulo"))["text"], "Olá");
  EXPECT_EQ((*object(dump, "Canvas/Escondido"))["active"], false);
  // "active" is the object's own flag and "activeInHierarchy" also takes in its parents. Filho was
  // not switched off itself, only its parent Escondido was, so the two differ.
  EXPECT_EQ((*object(dump, "Canvas/Escondido/Filho"))["active"], true);
  EXPECT_EQ((*object(dump, "Canvas/Escondido/Filho"))["activeInHierarchy"], false);
  // The locked button's press is a warning a player could not have caused.
  ASSERT_EQ(dump["log"].size(), 1u) << dump["log"];
  EXPECT_EQ(dump["log"][0],
            "[warn] " + tmp / "script.txt" +
                ":3: press Canvas/Travado: a player could not do this: it is locked (not interactable)");
}

TEST_F(RunnerTest, PointerDownAndUpMakeAClickOnRelease) {
  // The slider is first set to 0.5 so that the button's 0.25 can be told apart from it. At
  // pointer-down the alpha must still read 0.5; it drops to 0.25 only when the pointer goes up
  // over the same button.
  const auto r = runScript("slider Canvas/Volume 0.5\npointer-down Canvas/Botao\ndump " + tmp / "down.json" +
                               "\npointer-up Canvas/Botao\n",
                           {"--scene", "Widgets", "--dump", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FLOAT_EQ(readDump("down.json")["fields"]["Canvas/Painel:CanvasGroup"]["alpha"].get<float>(), 0.5f);
  EXPECT_FLOAT_EQ(json::parse(r.out)["fields"]["Canvas/Painel:CanvasGroup"]["alpha"].get<float>(), 0.25f);
}

TEST_F(RunnerTest, QuittingEndsTheSessionNormally) {
  // A button bound to the menu's quit, and the script's own quit: the lines
  // after them are not run (the failing expectations below would say so).
  for (const char* quit : {"press Canvas/Sair", "quit"}) {
    const auto r =
        runScript(std::string("frames 3\n") + quit + "\nexpect Canvas/Titulo inactive\nframes 50\n",
                  {"--scene", "Widgets", "--dump", "-"});
    ASSERT_EQ(r.status, 0) << quit << "\n" << r.err;
    // Frame 3 shows that the session ended on the quit line: had the script gone on, the `frames
    // 50` would have brought the count to 53. The expect between them would fail too, as Titulo is
    // active, and turn the status into 1.
    EXPECT_EQ(json::parse(r.out)["frame"], 3) << quit;
  }
}

TEST_F(RunnerTest, KeysAndPreferencesPersistAcrossRuns) {
  // Dinheiro adds 10000 on E going down and takes 10 on T going down: a key
  // tap lasts one frame, a held key goes down once.
  auto r = runScript(
      "frames 1\nkey e\nframes 1\nhold t\nframes 3\nrelease t\nframes 1\n"
      "expect-pref Dinheiro 9990\nexpect-text Canvas/Money \"R$\\u00a09.990\"\n",
      {"--scene", "Money", "--culture", "pt-BR"});
  ASSERT_EQ(r.status, 0) << r.err;

  // A second process on the same data folder, without a script or keys, so whatever money it shows
  // was loaded from disk.
  r = runProcess(gameExe(), [&] {
    auto args = baseArgs();
    args.insert(args.end(), {"--scene", "Money", "--frames", "1", "--dump", "-"});
    return args;
  }());
  ASSERT_EQ(r.status, 0) << r.err;
  const json dump = json::parse(r.out);
  ASSERT_NE(pref(dump, "Dinheiro"), nullptr);
  EXPECT_EQ((*pref(dump, "Dinheiro"))["type"], "float");
  EXPECT_EQ((*pref(dump, "Dinheiro"))["value"], 9990.0);
  // The preference and the game's own state are checked separately: the first shows that the value
  // was stored, the second that the game took it up after starting.
  EXPECT_EQ(dump["state"]["Result"], 9990.0);
  EXPECT_EQ(dump["notice"], "");
}

// An auto-save delay out of its range (1e300 s would mean never) is
// replaced by the default of 2 s, with a warning naming the setting and its
// range: the money earned is on disk when the game is killed 3 s later.
TEST_F(RunnerTest, AutoSaveDelayOutOfRangeFallsBackToTheDefault) {
  // Settings are read by the game process, so writing them here, after the constructor has laid
  // out the assets and before the start, is early enough.
  tmp.write("assets/settings.json", R"({"prefsAutoSaveSeconds": 1e300})");
  // Three seconds of play is longer than the 2 s default, so at least one auto-save falls before
  // the dump that triggers the kill. The huge frame count keeps the game running until then; a
  // script that ended would let it shut down and save normally.
  const auto killed =
      killAfterItsDump("key e\nseconds 3\ndump " + tmp / "saved.json" + "\nframes 100000000\n");
  EXPECT_NE(killed.err.find("setting 'prefsAutoSaveSeconds' is 1e+300, outside its range 0 to 60 s; the "
                            "game uses its default"),
            std::string::npos)
      << killed.err;

  // One press of E earns 10000. Finding it in a new process means that it was saved before the
  // kill.
  expectSavedMoney(10000.0);
}

TEST_F(RunnerTest, GoingToTheBackgroundSavesTheStore) {
  // No auto-save while this run lasts (a minute's delay): only the
  // background event can have saved what the second run reads after the
  // first one is killed.
  tmp.write("assets/settings.json", R"({"prefsAutoSaveSeconds": 60})");
  // The status 128 + 9 = 137 confirms that the kill ended the run. A normal exit would save the
  // store too, and the check below would then prove nothing about the background event. The delay
  // of 60 s is the top of the allowed range, so it is used as given and not replaced by the
  // default.
  EXPECT_EQ(killAfterItsDump("key e\nframes 2\nbackground\nforeground\ndump " + tmp / "saved.json" +
                             "\nframes 100000000\n")
                .status,
            128 + SIGKILL);

  expectSavedMoney(10000.0);
}

TEST_F(RunnerTest, AMalformedScriptLineStopsBeforeAnythingRuns) {
  // These lines are wrong in themselves, whatever scene is loaded: an unknown word, a bad number,
  // a missing or surplus argument. They can therefore be refused while the script is read.
  const std::pair<const char*, const char*> cases[] = {
      {"prss Canvas/Botao", "unknown command 'prss'"},
      {"frames -1", "expected a whole frame count of 0 or more"},
      {"frames two", "expected a frame count, found 'two'"},
      {"slider Canvas/Volume", "missing slider value"},
      {"type Canvas/Nome \"open", "missing closing '\"'"},
      {"key hyperdrive", "unknown key 'hyperdrive'"},
      {"focus maybe", "expected on or off, found 'maybe'"},
      {"expect Canvas/Titulo visible", "expected active or inactive, found 'visible'"},
      {"quit now", "unexpected 'now'"},
  };
  for (const auto& [line, why] : cases) {
    // The bad line is the fourth: the comment and the blank line count, and a valid `frames 1`
    // stands before it.
    const auto r = runScript(std::string("# header\n\nframes 1\n") + line + "\nframes 1\n", {"--dump", "-"});
    EXPECT_EQ(r.status, 1) << line;
    EXPECT_NE(r.err.find(tmp / "script.txt" + ":4: " + why), std::string::npos) << line << "\n" << r.err;
    // The count is 0 although a valid `frames 1` comes before the bad line, so the whole script is
    // read before its first command runs. The dump is still written, which is why it can be parsed
    // here.
    EXPECT_EQ(json::parse(r.out)["frame"], 0) << line;  // nothing ran
  }
}

TEST_F(RunnerTest, ACommandThatFailsStopsWithItsLineAndStatusOne) {
  // These lines are well formed and fail only against the loaded scene, so they are found when
  // their turn comes. Money:Canvas fails although Widgets has a Canvas too, because the prefix
  // limits the search to a scene that is not loaded.
  const std::pair<const char*, const char*> cases[] = {
      {"press Canvas/Nada", "no object 'Canvas/Nada' in the loaded scenes"},
      {"press Canvas/Titulo", "'Canvas/Titulo' has no Button"},
      {"slider Canvas/Nome 3", "'Canvas/Nome' has no Slider"},
      {"type Canvas/Volume x", "'Canvas/Volume' has no InputField"},
      {"pointer-down Money:Canvas", "no object 'Money:Canvas' in the loaded scenes"},
      {"load Cidade", "scene 'Cidade' could not be loaded (see the log)"},
      {"expect Canvas/Escondido active", "expected 'Canvas/Escondido' to be active, it is inactive"},
      {"expect-text Canvas/Titulo Tchau", "expected 'Canvas/Titulo' to read \"Tchau\", it reads \"Olá\""},
      {"expect-text Canvas/Volume 1", "'Canvas/Volume' has no label or input field"},
      {"expect-pref Nada 1", "expected preference 'Nada' = 1, it is not set"},
  };
  for (const auto& [line, why] : cases) {
    const auto r =
        runScript(std::string("frames 2\n") + line + "\nframes 5\n", {"--scene", "Widgets", "--dump", "-"});
    EXPECT_EQ(r.status, 1) << line;
    EXPECT_NE(r.err.find(tmp / "script.txt" + ":2: " + why), std::string::npos) << line << "\n" << r.err;
    // The dump is still written, for the report.
    EXPECT_EQ(json::parse(r.out)["frame"], 2) << line;
  }
}

TEST_F(RunnerTest, ScenePathsNameTheirSceneAndLoadReplacesTheScene) {
  // A path may start with a scene name and a colon. DATA belongs to the Money scene's file but is
  // found under DontDestroyOnLoad, so it has to be looked up there and not under Money.
  const auto r = runScript(
      "frames 1\nexpect Widgets:Canvas/Titulo active\nload Money\nframes 2\n"
      "expect Money:Canvas/Money active\nexpect DontDestroyOnLoad:DATA active\n",
      {"--scene", "Widgets", "--dump", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json dump = json::parse(r.out);
  EXPECT_EQ(dump["scene"]["name"], "Money");
  // Both scenes have an object named Canvas, so that name would show nothing. Titulo exists only
  // in Widgets, and its absence shows that the old scene was unloaded.
  EXPECT_EQ(object(dump, "Canvas/Titulo"), nullptr);
  EXPECT_EQ((*object(dump, "DATA"))["scene"], "DontDestroyOnLoad");
}

TEST_F(RunnerTest, AStopSignalFinishesTheFrameAndShutsDownNormally) {
  auto args = baseArgs();
  // The frame count is far too large to be reached during the test, so the signal is what ends the
  // run.
  args.insert(args.end(), {"--scene", "Money", "--frames", "100000000", "--dump", tmp / "dump.json"});
  // errFile is a full path while tmp.read takes one relative to the folder, so the loop below cuts
  // off the folder's path and the slash after it. Like the other wait it gives up after 5 s.
  const RunningProcess p = startProcess(gameExe(), args, tmp);
  // Wait for the first frames (the log line of the loaded scene).
  for (int i = 0;
       i < 500 && tmp.read(p.errFile.substr(tmp.path().size() + 1)).find("loaded") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The log line appears when the scene is loaded, which may be before the first frame is counted.
  // The extra 50 ms leaves time for some frames, as the test expects a count above 0.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  kill(p.pid, SIGTERM);
  const auto r = finishProcess(p);
  // A process ended by the signal itself would give 128 + 15 = 143. Status 0 means that the game
  // caught it and went through its normal shutdown, dump included.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("stopped by signal 15"), std::string::npos) << r.err;
  const json dump = readDump("dump.json");
  EXPECT_GT(dump["frame"].get<int>(), 0);
  EXPECT_NE(pref(dump, "Dinheiro"), nullptr);
}

TEST_F(RunnerTest, StartFailuresExitWithOne) {
  // The scene refers to Canvas/Mony, which does not exist in it. The message must give the file
  // and the place inside the JSON, so that a typing mistake in a large scene can be found.
  tmp.write("assets/scenes/Money.json", R"({"objects": [{"name": "Canvas", "components": [
      {"type": "Dinheiro", "fields": {"MoneyUI": "Canvas/Mony"}}]}]})");
  auto args = baseArgs();
  args.insert(args.end(), {"--scene", "Money"});
  auto r = runProcess(gameExe(), args);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(
      r.err.find("Money.json: /objects/0/components/0/fields/MoneyUI: dangling reference 'Canvas/Mony'"),
      std::string::npos)
      << r.err;

  args = baseArgs();
  args.insert(args.end(), {"--scene", "Cidade"});
  r = runProcess(gameExe(), args);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("scene 'Cidade' is not in the build"), std::string::npos) << r.err;

  // The value of "a" is missing, and the reader notices at the closing brace, the seventh
  // character, hence 1:7. The broken settings are written after the other cases because they would
  // stop those runs too.
  tmp.write("assets/settings.json", "{\"a\": }");
  r = runProcess(gameExe(), baseArgs());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("settings.json:1:7: malformed JSON"), std::string::npos) << r.err;

  // A bad command line gives status 2, while a problem with the assets or the script gives 1.
  // Scripts that call the game can tell the two apart.
  r = runProcess(gameExe(), {"--frames", "many"});
  EXPECT_EQ(r.status, 2) << r.err;
}

TEST_F(RunnerTest, FieldsStaticFieldsAndOperationsThroughReflection) {
  // Result is reached first as a static field, with nothing before the colon, and then through the
  // object DATA; both must show the same value. While MoneyUI is null the toll still takes 100
  // from Result, 5000 to 4900, but the label keeps its old 5.000. It catches up one frame after
  // the reference is set again.
  auto r = runScript(
      "frames 1\n"
      "set :DataGame.Result 5000\n"
      "expect-field :DataGame.Result 5000\n"
      "expect-field DATA:DataGame.Result 5000\n"
      "frames 1\n"
      "expect-text Canvas/Money \"R$\\u00a05.000\"\n"
      "set Canvas:Dinheiro.MoneyUI null\n"
      "expect-field Canvas:Dinheiro.MoneyUI null\n"
      "call Canvas:Dinheiro.PEDAGIO100\n"
      "frames 1\n"
      "expect-field :DataGame.Result 4900\n"
      "expect-text Canvas/Money \"R$\\u00a05.000\"\n"  // no display any more
      "set Canvas:Dinheiro.MoneyUI Canvas/Money\n"
      "frames 1\n"
      "expect-text Canvas/Money \"R$\\u00a04.900\"\n"
      "expect-field Canvas:Dinheiro.MoneyUI Canvas/Money\n"
      "set :DataGame.Carro3 true\n",
      {"--scene", "Money", "--culture", "pt-BR", "--dump", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  json dump = json::parse(r.out);
  // The call took 100 from 5000. The `set` of Carro3 comes last with no frame after it, so the
  // dump shows the value straight from the field.
  EXPECT_EQ(dump["statics"]["DataGame"]["Result"], 4900.0);
  EXPECT_EQ(dump["statics"]["DataGame"]["Carro3"], true);
  // The list counts from 0, so the third car, Carro3, is at index 2.
  EXPECT_EQ(dump["state"]["owned"][2], true);

  // The optional last number of expect-field is a tolerance: 0.31 passes within 0.02 because it is
  // 0.01 away from 0.3. Setting a text field to 12 must give the text "12", so the value is read
  // according to the type of the field and not by how it looks.
  r = runScript(
      "call Canvas/Painel:CanvasGroup.setAlpha 0.3\n"
      "expect-field Canvas/Painel:CanvasGroup.alpha 0.3\n"
      "expect-field Canvas/Painel:CanvasGroup.alpha 0.31 0.02\n"
      "set Canvas/Titulo:TextLabel.text 12\n"
      "expect-text Canvas/Titulo 12\n"
      "set Canvas/Titulo:TextLabel.text \"Boa viagem\"\n"
      "expect-field Canvas/Titulo:TextLabel.text \"Boa viagem\"\n"
      "set-active Canvas/Escondido on\n"
      "expect Canvas/Escondido/Filho active\n"
      "call Menu:Menu.Sair\n"
      "frames 5\n",
      {"--scene", "Widgets", "--dump", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  dump = json::parse(r.out);
  // No `frames` line comes before the menu's quit, and the `frames 5` after it is not run, so the
  // count stays at 0.
  EXPECT_EQ(dump["frame"], 0) << "the menu's quit ended the session";
  EXPECT_EQ((*object(dump, "Canvas/Escondido"))["active"], true);
}

TEST_F(RunnerTest, BadFieldsValuesAndCallsFailAtTheirLine) {
  // These lines have a valid form and fail when their types, fields and values are looked up.
  // 1e400 is beyond the range of a double and nan is no usable number, so both are refused instead
  // of being stored in a field. Each message gives the full target, so the line can be corrected
  // without opening the scene.
  const std::pair<const char*, const char*> cases[] = {
      {"set Canvas/Titulo:Nada.x 1", "no component type 'Nada'"},
      {"set Canvas/Titulo:TextLabel.nada 1", "TextLabel has no field 'nada'"},
      {"set Canvas/Volume:Slider.value abc",
       "cannot set Canvas/Volume:Slider.value: expected a number, found 'abc'"},
      {"set Canvas/Volume:Slider.value 1e400", "cannot set Canvas/Volume:Slider.value: expected a number"},
      {"set Canvas/Titulo:Slider.value 1", "'Canvas/Titulo' has no Slider"},
      {"set :Slider.value 1", "'Slider.value' is not a static field: name the object"},
      {"expect-field Canvas/Volume:Slider.value 0.9", "expected Canvas/Volume:Slider.value = 0.9, it is 0.0"},
      {"call Canvas/Painel:CanvasGroup.setAlpha", "setAlpha needs an argument"},
      {"call Canvas/Painel:CanvasGroup.setAlpha nan", "expected a number, found 'nan'"},
      {"call Menu:Menu.Sair now", "Sair takes no argument"},
      {"call Menu:Menu.Voar", "Menu has no operation 'Voar'"},
      {"expect-pose Canvas 1 2 3 0.01", "expected 'Canvas' at 1 2 3 (within 0.01), it is at 0 0 0"},
  };
  for (const auto& [line, why] : cases) {
    const auto r =
        runScript(std::string("frames 1\n") + line + "\nframes 5\n", {"--scene", "Widgets", "--dump", "-"});
    EXPECT_EQ(r.status, 1) << line;
    EXPECT_NE(r.err.find(tmp / "script.txt" + ":2: " + why), std::string::npos) << line << "\n" << r.err;
    // The `frames 1` ran and the `frames 5` did not, so the failure came when the line's turn did
    // and not while the script was read.
    EXPECT_EQ(json::parse(r.out)["frame"], 1) << line;
  }
  // Here the form itself is wrong, whatever the scene holds. `expect-pose Canvas 1 2 0.1` has
  // three numbers where a position and a tolerance need four, and a tolerance of inf is refused
  // because it would let any pose pass. Only the status and the message are checked for these.
  const std::pair<const char*, const char*> malformed[] = {
      {"set Canvas/Volume 1", "expected <path>:<Type>.<field>, found 'Canvas/Volume'"},
      {"set Canvas/Volume:Slider.value", "missing value"},
      {"expect-pose Canvas 1 2 0.1", "expected x y z [rx ry rz] tolerance"},
      {"expect-pose Canvas 1 2 3 inf", "expected a number, found 'inf'"},
      {"set-active Canvas maybe", "expected on or off, found 'maybe'"},
      {"ads show", "expected complete-loads, fail-loads, close, finish or fill, found 'show'"},
      {"ads fill banner 2", "expected a fill rate from 0 to 1"},
      {"seconds nan", "expected seconds, found 'nan'"},
  };
  for (const auto& [line, why] : malformed) {
    const auto r = runScript(std::string("frames 1\n") + line + "\n", {"--scene", "Widgets"});
    EXPECT_EQ(r.status, 1) << line;
    EXPECT_NE(r.err.find(tmp / "script.txt" + ":2: " + why), std::string::npos) << line << "\n" << r.err;
  }
}

TEST_F(RunnerTest, PosesAreCheckedAndDumpedInWorldSpace) {
  // Carro is 1 up and 2 forward from Rampa, which is turned 90 degrees about y. The turn carries
  // forward (z) onto x, so the offset (0, 1, 2) becomes (2, 1, 0), and with Rampa at x = 10 the
  // car ends up at (12, 1, 0).
  tmp.write("assets/scenes/Widgets.json", R"({"objects": [
    {"name": "Rampa", "position": [10, 0, 0], "rotation": [0, 90, 0], "children": [
      {"name": "Carro", "position": [0, 1, 2]}]}]})");
  // Angles are compared as turns and not number by number: -270 equals 90 and 360 equals 0. The
  // last line has the right position and is 10 degrees off with 5 allowed, so only its rotation
  // can make it fail.
  const auto r = runScript(
      "expect-pose Rampa/Carro 12 1 0 0.001\n"
      "expect-pose Rampa/Carro 12 1 0 0 90 0 0.01\n"
      "expect-pose Rampa/Carro 12 1 0 0 -270 360 0.01\n"  // the same turn
      "expect-pose Rampa/Carro 12 1 0 0 80 0 5\n",
      {"--scene", "Widgets", "--dump", "-"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(
      r.err.find(":4: expected 'Rampa/Carro' turned 0 80 0 (within 5), it is turned 0 90 0 (10 degrees off)"),
      std::string::npos)
      << r.err;
  const json dump = json::parse(r.out);
  const json& carro = *object(dump, "Rampa/Carro");
  ASSERT_EQ(carro["position"].size(), 3u);
  EXPECT_NEAR(carro["position"][0].get<double>(), 12, 1e-4);
  EXPECT_NEAR(carro["position"][1].get<double>(), 1, 1e-4);
  EXPECT_NEAR(carro["position"][2].get<double>(), 0, 1e-4);
  EXPECT_NEAR(carro["rotation"][1].get<double>(), 90, 1e-3);
}

// What a player could not do is a warning in the log and the dump, and the
// session goes on.
TEST_F(RunnerTest, OperatingAHiddenOrLockedWidgetIsAWarning) {
  // The last three lines are the counter-example: a panel that is off and blocks nothing does not
  // stop the press on Botao, which must run without a warning.
  const auto r = runScript(
      "set Canvas/Nome:InputField.interactable false\n"
      "type Canvas/Nome Zé\n"
      "set-active Canvas/Volume off\n"
      "slider Canvas/Volume 0.5\n"
      "set Canvas/Painel:CanvasGroup.blocksRaycasts false\n"
      "set-active Canvas/Painel off\n"
      "press Canvas/Botao\n",
      {"--scene", "Widgets", "--dump", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json dump = json::parse(r.out);
  const std::string script = tmp / "script.txt";
  EXPECT_EQ(dump["log"],
            json::array(
                {"[warn] " + script +
                     ":2: type Canvas/Nome: a player could not do this: it is locked (not interactable)",
                 "[warn] " + script + ":4: slider Canvas/Volume: a player could not do this: it is hidden"}));
  EXPECT_EQ((*object(dump, "Canvas/Nome"))["text"], "");
  // The click sets Volume to 0.25 and Volume's binding sets the panel's alpha, although both
  // objects are off by then: being inactive stops a player's touch, not a bound operation. A value
  // of 0.5 would mean that the refused slider line had worked after all.
  EXPECT_FLOAT_EQ(dump["fields"]["Canvas/Painel:CanvasGroup"]["alpha"].get<float>(), 0.25f)
      << "the button was reachable: its click ran";
}

// Presses, pointer events, sliders and typing from a script touch the
// widget's centre as a finger would: a panel (a canvas group holding
// controls) over it, or a widget of a canvas drawn above it, takes the
// touch, with a warning, and the widget hears nothing; a widget whose
// centre is off the screen cannot be touched at all. A finger already down
// on a pedal still lifts there when a panel opens over it.
TEST_F(RunnerTest, APressGoesToWhatIsOnTopAtTheWidgetsCentre) {
  // The screen is 1280 wide with x = 0 in the middle, so Fora's centre is at 640 + 900 = 1540,
  // past the right edge. Aviso sits exactly on Botao, in a canvas with a higher sorting order.
  // Pausa counts as a panel because it is a canvas group that holds a button. Both covers start
  // switched off.
  tmp.write("assets/scenes/Widgets.json", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Botao", "position": [-300, 0, 0], "components": [{"type": "Button", "fields": {"onClick": [
        {"target": "Canvas/Volume", "component": "Slider", "op": "setValue", "arg": 0.25}]}}]},
      {"name": "Volume", "position": [0, 200, 0], "components": [{"type": "Slider"}]},
      {"name": "Nome", "position": [300, 0, 0], "components": [{"type": "InputField"}]},
      {"name": "Pedal", "position": [0, -200, 0], "components": [{"type": "Image"}, {"type": "PointerEvents"}]},
      {"name": "Fora", "position": [900, 0, 0], "components": [{"type": "Button", "fields": {"onClick": [
        {"target": "Canvas/Volume", "component": "Slider", "op": "setValue", "arg": 0.9}]}}]},
      {"name": "Pausa", "active": false, "components": [{"type": "CanvasGroup"}], "children": [
        {"name": "Continuar", "position": [500, -300, 0], "components": [{"type": "Button"}]}]}
    ]},
    {"name": "Topo", "active": false, "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}],
     "children": [{"name": "Aviso", "position": [-300, 0, 0], "components": [{"type": "Button"}]}]}
  ]})");
  const auto r = runScript(
      "pointer-down Canvas/Pedal\n"
      "set-active Canvas/Pausa on\n"
      "press Canvas/Botao\n"
      "slider Canvas/Volume 0.75\n"
      "type Canvas/Nome Zé\n"
      "pointer-up Canvas/Pedal\n"
      "pointer-down Canvas/Pedal\n"
      "press Canvas/Pausa/Continuar\n"
      "dump " +
          tmp / "covered.json" +
          "\n"
          "set-active Canvas/Pausa off\n"
          "set-active Topo on\n"
          "press Canvas/Botao\n"
          "press Topo/Aviso\n"
          "set-active Topo off\n"
          "press Canvas/Botao\n"
          "type Canvas/Nome Zé\n"
          "press Canvas/Fora\n",
      {"--scene", "Widgets", "--dump", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json covered = readDump("covered.json");
  // The slider still has its starting value, so neither the button's 0.25 nor the direct 0.75 got
  // past the panel.
  EXPECT_FLOAT_EQ(covered["fields"]["Canvas/Volume:Slider"]["value"].get<float>(), 0.f);
  EXPECT_EQ((*object(covered, "Canvas/Nome"))["text"], "");
  EXPECT_EQ(covered["fields"]["Canvas/Pedal:PointerEvents"]["held"], false) << "the finger lifted";
  const json dump = json::parse(r.out);
  const std::string script = tmp / "script.txt";
  const std::string panel = ": a player could not do this: a panel over it takes the touch";
  EXPECT_EQ(dump["log"], json::array({"[warn] " + script + ":3: press Canvas/Botao" + panel,
                                      "[warn] " + script + ":4: slider Canvas/Volume" + panel,
                                      "[warn] " + script + ":5: type Canvas/Nome" + panel,
                                      "[warn] " + script + ":7: pointer-down Canvas/Pedal" + panel,
                                      "[warn] " + script +
                                          ":12: press Canvas/Botao: a player could not do this: 'Topo/Aviso' "
                                          "over it takes the touch",
                                      "[warn] " + script +
                                          ":17: press Canvas/Fora: a player could not do this: its centre is "
                                          "off the screen"}));
  EXPECT_FLOAT_EQ(dump["fields"]["Canvas/Volume:Slider"]["value"].get<float>(), 0.25f);
  EXPECT_EQ((*object(dump, "Canvas/Nome"))["text"], "Zé");
  EXPECT_EQ(dump["fields"]["Canvas/Pedal:PointerEvents"]["held"], false);
}

// `destroy` is the engine's deferred destroy: the object and its children
// are still there until the end of the next frame, then gone.
TEST_F(RunnerTest, DestroyTakesTheObjectAndItsChildrenAtTheEndOfTheFrame) {
  const auto r = runScript(
      "destroy Canvas/Escondido\n"
      "dump " +
          tmp / "before.json" +
          "\n"
          "frames 1\n"
          "expect Canvas/Escondido/Filho inactive\n",
      {"--scene", "Widgets"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(":4: no object 'Canvas/Escondido/Filho' in the loaded scenes"), std::string::npos)
      << r.err;
  // The dump was taken after `destroy` but before any frame, so the child must still be listed.
  // Comparing with null is all that may be done with this pointer, as the dump it points into is a
  // temporary.
  EXPECT_NE(object(readDump("before.json"), "Canvas/Escondido/Filho"), nullptr);
}

// Scale, the components' enabled flags, a renderer's materials and where
// the interface draws each widget. Headless draws no text: its extent is
// null; in a window it is the drawn text's size, inside its button.
constexpr const char* kLooks = R"({"objects": [
  {"name": "Base", "scale": [2, 2, 2], "children": [
    {"name": "Roda", "scale": [0.5, 1, 3], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "Cubo", "materials": ["Pneu", "Pintura1"]}},
      {"type": "BoxCollider", "enabled": false}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Botao", "position": [-300, 100, 0], "components": [{"type": "Button"}], "children": [
      {"name": "Texto", "components": [{"type": "TextLabel", "fields": {"text": "COMPRAR"}}]}]}]}
]})";

TEST_F(RunnerTest, TheDumpShowsScaleEnabledFlagsMaterialsAndWhereWidgetsAreDrawn) {
  tmp.write("assets/scenes/Widgets.json", kLooks);
  // The same checks serve a headless and a windowed run, so both must give the same scales,
  // materials and widget positions. `drawn` changes only what is expected of the text's extent.
  auto check = [&](const json& dump, bool drawn) {
    const json& roda = *object(dump, "Base/Roda");
    EXPECT_EQ(roda["localScale"], json::parse("[0.5, 1, 3]"));
    // The world scale multiplies the parent's into the child's: 2 * [0.5, 1, 3] = [1, 2, 6].
    EXPECT_EQ(roda["scale"], json::parse("[1, 2, 6]"));
    EXPECT_EQ(
        roda["components"],
        json::parse(
            R"([{"type": "MeshRenderer", "enabled": true}, {"type": "BoxCollider", "enabled": false}])"));
    ASSERT_EQ(roda["materials"].size(), 2u);
    EXPECT_EQ(roda["materials"][0]["name"], "Pneu");
    EXPECT_EQ(roda["materials"][0]["texture"], "PneuLimpo");
    EXPECT_EQ(roda["materials"][0]["color"], json::parse("[1, 1, 1, 1]"));
    EXPECT_EQ(roda["materials"][1]["name"], "Pintura1");
    // Comparing a json value with nullptr is true for JSON null, so the key may be there with no
    // texture named.
    EXPECT_EQ(roda["materials"][1]["texture"], nullptr);
    EXPECT_FALSE(object(dump, "Base")->contains("screenRect")) << "not on a canvas";
    const json& rect = (*object(dump, "Canvas/Botao"))["screenRect"];
    ASSERT_EQ(rect.size(), 4u);
    const double w = rect[2].get<double>(), h = rect[3].get<double>();
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    // The rectangle holds left, top, width and height, so adding half the size gives the centre.
    // The button's x of -300 from the middle of a 1280 wide screen is 640 - 300 = 340.
    EXPECT_NEAR(rect[0].get<double>() + w / 2, 640 - 300, 0.5) << "the centre, top left 0 0, y down";
    // Positions in the scene grow upwards and the rectangle's y grows downwards, so 100 above the
    // middle of 720 is 360 - 100 = 260.
    EXPECT_NEAR(rect[1].get<double>() + h / 2, 360 - 100, 0.5);
    const json& text = (*object(dump, "Canvas/Botao/Texto"))["textExtent"];
    if (!drawn) {
      EXPECT_EQ(text, nullptr);
      return;
    }
    // The exact size depends on the font, so only limits are checked: large enough to be real
    // text, smaller than its button in both directions.
    ASSERT_EQ(text.size(), 2u);
    EXPECT_GT(text[0].get<double>(), 20);
    EXPECT_LT(text[0].get<double>(), w);
    EXPECT_GT(text[1].get<double>(), 8);
    EXPECT_LT(text[1].get<double>(), h);
  };
  const auto headless = runScript("frames 1\n", {"--scene", "Widgets", "--dump", "-"});
  ASSERT_EQ(headless.status, 0) << headless.err;
  check(json::parse(headless.out), false);

  // The last argument, 0, keeps a driver that the environment has already chosen. The game
  // inherits these variables as a child process, and they stay set for the tests that run after
  // this one in the same process.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  tmp.write("script.txt", "frames 2\n");
  // baseArgs() cannot be used here because it contains --headless, so the two folders are passed
  // by hand.
  const auto windowed =
      runProcess(gameExe(), {"--assets", tmp / "assets", "--data-dir", tmp / "data", "--scene", "Widgets",
                             "--script", tmp / "script.txt", "--dump", tmp / "w.json"});
  ASSERT_EQ(windowed.status, 0) << windowed.err;
  const json w = readDump("w.json");
  // A log that mentions headless means that the game found no window to draw in. The test is then
  // skipped rather than failed; the headless half has already been checked above.
  if (w["log"].dump().find("headless") != std::string::npos) GTEST_SKIP() << "no window here";
  check(w, true);
}

TEST_F(RunnerTest, AdsControlAndTheirStateInTheDump) {
  // Loads take 30 s here and the script runs only a few frames, so no load can finish by itself.
  // Each completion in this test comes from an `ads` line.
  tmp.write("assets/settings.json",
            R"({"prefsAutoSaveSeconds": 2, "ads.bannerId": "b", "ads.interstitialId": "i",
      "ads.rewardedId": "v", "ads.loadSeconds": 30, "ads.videoSeconds": 15})");
  tmp.write("assets/scenes/Widgets.json", R"({"objects": [
    {"name": "DATA", "tag": "DATA", "components": [{"type": "DataGame"}]},
    {"name": "Ads", "components": [{"type": "AdmobAds"}]}]})");
  const auto r = runScript(
      "frames 1\n"
      "dump " +
          tmp / "loading.json" +
          "\n"
          "ads fill interstitial 0\n"
          "call Ads:AdmobAds.RequestInterstitial\n"  // a new one, drawn at fill 0
          "ads complete-loads\n"
          "call Ads:AdmobAds.ShowVideoRewarded\n"
          "frames 1\n"
          "dump " +
          tmp / "showing.json" +
          "\n"
          "ads finish\n"
          "frames 1\n"
          "expect-field :DataGame.Result 300\n"
          "ads close\n",  // nothing on show: a warning
      {"--scene", "Widgets", "--dump", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json loading = readDump("loading.json");
  // One load each for the banner, the interstitial and the rewarded video. The second request for
  // an interstitial takes the place of the first, so there are still three results later: 2 filled
  // and 1 failed.
  EXPECT_EQ(loading["ads"]["pending"].size(), 3u) << loading["ads"];
  EXPECT_EQ(loading["ads"]["showing"], nullptr);
  const json showing = readDump("showing.json");
  // The new interstitial drew its fill after the fill went to 0; the shown
  // video asked for the next one.
  EXPECT_EQ(showing["ads"]["completed"], json({{"filled", 2}, {"failed", 1}}));
  // The one pending load and the video on show are both rewarded videos: showing one starts the
  // load of the next, so that a second can follow.
  ASSERT_EQ(showing["ads"]["pending"].size(), 1u);
  EXPECT_EQ(showing["ads"]["pending"][0]["ad"], "rewarded video");
  EXPECT_EQ(showing["ads"]["showing"]["ad"], "rewarded video");
  EXPECT_EQ(showing["ads"]["banners"][0], json({{"unitId", "b"}, {"loaded", true}, {"visible", true}}));
  const json dump = json::parse(r.out);
  EXPECT_EQ(dump["ads"]["showing"], nullptr);
  // One reward for one finished video, matching the 300 that the script found in Result. The `ads
  // close` afterwards must not deliver another.
  EXPECT_EQ(dump["ads"]["rewardsDelivered"], 1);
  EXPECT_EQ(dump["engine"]["timeScale"], 1.0);
  EXPECT_EQ(dump["engine"]["qualityLevel"], 3);
  EXPECT_EQ(dump["engine"]["masterVolume"], 1.0);
  // Calling back() on an empty array is undefined, so the log is checked first.
  ASSERT_FALSE(dump["log"].empty());
  EXPECT_NE(dump["log"].back().get<std::string>().find(":12: ads close: no ad is on show"),
            std::string::npos);
  EXPECT_FALSE(dump["info"].empty());
}

TEST_F(RunnerTest, TheFinalDumpShowsWhatTheQuitHooksSaved) {
  // No frame runs after the change: only the quit hook writes it, and the
  // store's last save keeps it.
  const auto r = runScript("frames 1\nset :DataGame.Result 4321\nquit\n",
                           {"--scene", "Money", "--dump", tmp / "final.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The dump has to be written after the quit hooks have run; taken any earlier it would miss the
  // 4321, which until then exists only in the game's own field.
  const json dump = readDump("final.json");
  ASSERT_NE(pref(dump, "Dinheiro"), nullptr);
  EXPECT_EQ((*pref(dump, "Dinheiro"))["value"], 4321.0);
}

TEST_F(RunnerTest, FrameTimesAndRunLengthsHaveSaneBounds) {
  // The list covers what a number parser may let through: nan, both infinities, zero, values too
  // small or too large, plain text, and a number with text after it. All give status 2, like any
  // other bad command line.
  for (const char* ft : {"nan", "inf", "-inf", "0", "1e-9", "2", "1e30", "abc", "0.01x"}) {
    auto args = baseArgs();
    args.insert(args.end(), {"--frame-time", ft, "--frames", "1"});
    const auto r = runProcess(gameExe(), args);
    EXPECT_EQ(r.status, 2) << ft << "\n" << r.err;
  }
  // 1e7 seconds at 1e-4 s a frame would never end.
  const auto r =
      runScript("seconds 10000000\n", {"--scene", "Widgets", "--frame-time", "1e-4", "--dump", "-"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(
      r.err.find(
          ":1: seconds 1e+07 would run 100000000000 frames at a frame time of 0.0001 s; at most 10000000"),
      std::string::npos)
      << r.err;
  EXPECT_EQ(json::parse(r.out)["frame"], 0);
  const auto ok = runScript("seconds 0.01\n", {"--scene", "Widgets", "--frame-time", "1e-4", "--dump", "-"});
  ASSERT_EQ(ok.status, 0) << ok.err;
  // 0.01 / 1e-4 is 100. Frame counts are rounded up, so a quotient a hair above 100 would give
  // 101, and this line would notice.
  EXPECT_EQ(json::parse(ok.out)["frame"], 100);
}

TEST(DemoTest, TheShippedAssetsValidateAndRun) {
  const std::string assets = std::string(BOLEIA_SOURCE_DIR) + "/assets";
  // Without the validator only this step is left out; the run of the game below is still checked.
  if (const std::string validator = validatorExe(); !validator.empty()) {
    const auto v = runProcess(validator, {assets});
    EXPECT_EQ(v.status, 0) << v.out << v.err;
  }
  TempDir data;
  // No scene and no frame count are given, so this also pins the defaults: the game starts in
  // Inicio and a headless run stops after 120 frames. Assets come from the source tree while saves
  // and the log go to a temporary folder, which keeps the tree unchanged.
  const auto r = runProcess(gameExe(), {"--headless", "--assets", assets, "--data-dir", data.path(), "--dump",
                                        "-", "--log-file", data / "game.log"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(json::parse(r.out)["frame"], 120);
  EXPECT_NE(data.read("game.log").find("scene 'Inicio' loaded"), std::string::npos);
}

TEST(ValidatorTest, ExitStatusAndErrorsOnABrokenFixture) {
  const std::string validator = validatorExe();
  if (validator.empty()) GTEST_SKIP() << "boleia_validate is not built";
  TempDir tmp;
  // The correct scene is checked first, so the failure below can be put down to the changes made
  // there and not to the rest of the fixture.
  writeAssets(tmp, {{"Inicio", R"({"objects": [{"name": "A", "components": [{"type": "TextLabel"}]}]})"}});
  auto r = runProcess(validator, {tmp / "assets"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("is valid (1 scenes, 0 streamed pieces and the build settings)"), std::string::npos)
      << r.out;

  // Two different mistakes in two files: an unknown type in readable JSON and a missing brace that
  // makes the other unreadable. Both must be reported, so the validator goes on after the first.
  // The brace is missed at the `]` that opens the third line, hence 3:1.
  writeAssets(tmp, {{"Inicio", R"({"objects": [{"name": "A", "components": [{"type": "TextLabl"}]}]})"},
                    {"Garagem", "{\"objects\": [\n  {\"name\": \"A\"\n]}"}});
  r = runProcess(validator, {tmp / "assets"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("scenes/Inicio.json: /objects/0/components/0/type: unknown component type 'TextLabl'"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("scenes/Garagem.json:3:1: malformed JSON"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("2 error(s)"), std::string::npos) << r.out;
}

// An interface that does not fit is an error of the validator: two buttons
// on each other, named with the screen size.
TEST(ValidatorTest, ButtonsOnEachOtherAreALayoutError) {
  const std::string validator = validatorExe();
  if (validator.empty()) GTEST_SKIP() << "boleia_validate is not built";
  TempDir tmp;
  // %s and %d are plain markers that `place` replaces, not a printf format. Both buttons are 300
  // wide and differ only in name and horizontal offset.
  const std::string button = R"({"name": "%s", "components": [{"type": "Button", "fields": {"rect":
      {"size": [300, 120], "offset": [%d, 0]}}}], "children": [{"name": "Texto", "components":
      [{"type": "TextLabel", "fields": {"text": "OK"}}]}]})";
  // Works on a copy, so the template can be used again. Each marker is two characters long, and
  // the first one found is replaced.
  const auto place = [&](const char* name, int x) {
    std::string s = button;
    s.replace(s.find("%s"), 2, name);
    s.replace(s.find("%d"), 2, std::to_string(x));
    return s;
  };
  // Centres 400 apart with a width of 300 leave a gap of 100, so this layout is valid.
  writeAssets(tmp, {{"Inicio", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [)" + place("A", -200) +
                                   "," + place("B", 200) + "]}]}"}});
  auto r = runProcess(validator, {tmp / "assets"});
  EXPECT_EQ(r.status, 0) << r.out;
  // Centres 200 apart with a width of 300 overlap by 100. Nothing else changed, so the error must
  // come from the overlap.
  writeAssets(tmp, {{"Inicio", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [)" + place("A", -100) +
                                   "," + place("B", 100) + "]}]}"}});
  r = runProcess(validator, {tmp / "assets"});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Canvas/A"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1280x720"), std::string::npos) << r.out;
}

// Numeric build settings outside their ranges are errors for the validator,
// each naming its key and range; the game starts on their defaults.
TEST(ValidatorTest, NumericSettingsOutsideTheirRangesAreErrorsNamingTheRange) {
  TempDir tmp;
  // Three settings are wrong in different ways: too large, not a number, and above 1. The fourth,
  // a load time of 0.5 s, is within its range and serves as the control.
  writeAssets(tmp, {{"Inicio", "{\"objects\": []}"}},
              R"({"prefsAutoSaveSeconds": 1e300, "physicsStepHz": "fast", "ads.fillRate": 1.5,
                  "ads.loadSeconds": 0.5})");
  if (const std::string validator = validatorExe(); !validator.empty()) {
    const auto v = runProcess(validator, {tmp / "assets"});
    EXPECT_EQ(v.status, 1) << v.out << v.err;
    for (const char* want : {"setting 'prefsAutoSaveSeconds' is 1e+300, outside its range 0 to 60 s",
                             "setting 'physicsStepHz' is fast, not a number (its range is 20 to 500 Hz)",
                             "setting 'ads.fillRate' is 1.5, outside its range 0 to 1"})
      EXPECT_NE(v.out.find(want), std::string::npos) << want << "\n" << v.out;
    // A valid setting must not be mentioned, so the validator does not simply list every number it
    // reads.
    EXPECT_EQ(v.out.find("ads.loadSeconds"), std::string::npos) << v.out;
  }
  // The game gets the same settings and still exits with 0: what is an error for the validator is
  // a warning here. This half runs even when the validator is not built.
  const auto g = runProcess(gameExe(), {"--headless", "--assets", tmp / "assets", "--data-dir", tmp / "data",
                                        "--frames", "2", "--dump", "-"});
  ASSERT_EQ(g.status, 0) << g.err;
  EXPECT_NE(g.err.find("setting 'ads.fillRate' is 1.5, outside its range 0 to 1; the game uses its default"),
            std::string::npos)
      << g.err;
}

// A number out of range in the settings, the build list or a scene is an
// error with its place for the validator and the game alike, not an abort.
TEST(ValidatorTest, NumbersOutOfRangeAreErrorsWithTheirPlaceNotAnAbort) {
  const std::string validator = validatorExe();
  TempDir tmp;
  // 1e400 does not fit in a double, so the JSON reader itself fails, before any range check. The
  // column in the messages is the last character of the number: 31 in the settings and 45 in the
  // scene.
  writeAssets(tmp, {{"Inicio", "{\"objects\": [{\"name\": \"A\", \"position\": [1e400, 0, 0]}]}"}},
              "{\"prefsAutoSaveSeconds\": -1e400}");
  if (!validator.empty()) {
    const auto v = runProcess(validator, {tmp / "assets"});
    EXPECT_EQ(v.status, 1) << v.out << v.err;
    EXPECT_NE(v.out.find("settings.json:1:31: malformed JSON: number overflow parsing '-1e400'"),
              std::string::npos)
        << v.out;
    EXPECT_NE(v.out.find("scenes/Inicio.json:1:45: malformed JSON: number overflow parsing '1e400'"),
              std::string::npos)
        << v.out;
  }
  const auto g = runProcess(
      gameExe(), {"--headless", "--assets", tmp / "assets", "--data-dir", tmp / "data", "--frames", "2"});
  // 134 is 128 + 6, the status of a process ended by SIGABRT, which is what an exception that
  // nobody catches leads to.
  EXPECT_NE(g.status, 134) << g.err;
  EXPECT_NE(g.err.find("settings.json:1:31: malformed JSON: number overflow"), std::string::npos) << g.err;

  // The settings are repaired first, otherwise their error could be reported in place of the one
  // in the build list. The bad number is in a key of its own, beside a correct scene list, since
  // one unreadable number spoils the whole file.
  tmp.write("assets/settings.json", "{}");
  tmp.write("assets/build.json", "{\"scenes\": [\"Inicio\"], \"x\": 1e400}");
  const auto b = runProcess(
      gameExe(), {"--headless", "--assets", tmp / "assets", "--data-dir", tmp / "data", "--frames", "2"});
  EXPECT_NE(b.status, 134) << b.err;
  EXPECT_NE(b.err.find("build.json:1:33: malformed JSON: number overflow parsing '1e400'"), std::string::npos)
      << b.err;
}

}  // namespace
}  // namespace boleia::e2e
