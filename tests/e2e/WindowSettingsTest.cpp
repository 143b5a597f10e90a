// The window's settings file as the game meets it: a folder or garbage in
// its place, and sizes and places no display can show. The game runs in a
// real window on the offscreen driver.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class WindowSettingsTest : public ::testing::Test {
 protected:
  WindowSettingsTest() {
    useOffscreenWindow();
    writeAssets(tmp, {{"Vazio", R"({"objects": []})"}});
    tmp.write("two.txt", "frames 2\nquit\n");
    fs::create_directories(data());
  }
  std::string data() const { return tmp / "data"; }
  fs::path settings() const { return fs::path(data()) / "window.json"; }
  ProcessResult play() const {
    return runProcess(gameExe(),
                      {"--assets", tmp / "assets", "--data-dir", data(), "--script", tmp / "two.txt"});
  }
  // Runs the game once; false (the test skipped) where no window opens at all.
  bool playInAWindow(ProcessResult& r) const {
    r = play();
    return r.err.find("no window could be opened") == std::string::npos;
  }
  json saved() const { return json::parse(tmp.read("data/window.json")); }
  int setAsideCount() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(data()))
      if (e.path().filename().string().starts_with("window.json.damaged-")) ++n;
    return n;
  }
  TempDir tmp;
};

// A settings file that cannot be read is set aside and the window opens on
// the defaults; the next start finds the settings the window wrote.
TEST_F(WindowSettingsTest, UnreadableSettingsAreSetAsideAndTheWindowOpensOnTheDefaults) {
  ProcessResult first;
  if (!playInAWindow(first)) GTEST_SKIP() << "no OpenGL window here: " << first.err;
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
    const char* why;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "are not a file"},
      {"garbage", [](const fs::path& p) { std::ofstream(p) << "{\"width\": 800,"; }, "are not a JSON object"},
      {"a list", [](const fs::path& p) { std::ofstream(p) << "[800, 600]"; }, "are not a JSON object"},
      {"oversized",
       [](const fs::path& p) {
         std::ofstream(p) << "{}";
         fs::resize_file(p, 1 << 20);
       },
       "are larger than 65536 bytes"},
  };
  int asides = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(settings());
    c.make(settings());
    const auto r = play();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("no window could be opened"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string("window.json ") + c.why), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("kept them as window.json.damaged-"), std::string::npos) << r.err;
    EXPECT_EQ(setAsideCount(), ++asides);
    ASSERT_TRUE(fs::is_regular_file(settings()));
    EXPECT_EQ(saved()["width"], 1280);
    EXPECT_EQ(saved()["height"], 720);
  }
}

// Sizes are fitted to the display (here the offscreen stand-in, 3840x2160)
// and places kept on it; a size and place that fit are kept as they are.
TEST_F(WindowSettingsTest, SizesAndPlacesAreFittedToTheDisplay) {
  ProcessResult first;
  if (!playInAWindow(first)) GTEST_SKIP() << "no OpenGL window here: " << first.err;
  struct Case {
    json asked;
    int width, height, x, y;
  };
  const Case cases[] = {
      {{{"width", 16384}, {"height", 16384}}, 3840, 2160, 0, 0},
      {{{"width", 1000}, {"height", 700}, {"x", 50000}, {"y", 50000}}, 1000, 700, 1420, 730},
      {{{"width", 5000}, {"height", 600}, {"x", 3000}, {"y", -100}}, 3840, 600, 0, 0},
      {{{"width", 800}, {"height", 600}, {"x", 100}, {"y", 50}}, 800, 600, 100, 50},
      {{{"width", 100}, {"height", 50}, {"x", 100}, {"y", 50}}, 1280, 720, 100, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked.dump());
    std::ofstream(settings()) << c.asked.dump();
    const auto r = play();
    ASSERT_EQ(r.status, 0) << r.err;
    const json s = saved();
    EXPECT_EQ(s["width"], c.width);
    EXPECT_EQ(s["height"], c.height);
    EXPECT_EQ(s["x"], c.x);
    EXPECT_EQ(s["y"], c.y);
  }
}

// --size opens the window at the size asked for, whatever the settings file
// remembers, and leaves that file as it was; a size that is not one is
// refused before anything opens.
TEST_F(WindowSettingsTest, TheSizeOnTheCommandLineOpensTheWindowAndIsNotRemembered) {
  ProcessResult first;
  if (!playInAWindow(first)) GTEST_SKIP() << "no OpenGL window here: " << first.err;
  const std::string remembered = R"({"width": 800, "height": 600, "x": 100, "y": 50})";
  std::ofstream(settings()) << remembered;
  tmp.write("shot.txt", "frames 2\nscreenshot " + (tmp / "shot.png") + "\nquit\n");
  const auto r = runProcess(gameExe(), {"--assets", tmp / "assets", "--data-dir", data(), "--script",
                                        tmp / "shot.txt", "--size", "2400x1080"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The PNG's header holds its width and height, big-endian, at bytes 16 and 20.
  const std::string png = tmp.read("shot.png");
  ASSERT_GE(png.size(), 24u);
  auto be32 = [&](std::size_t at) {
    return static_cast<int>(
        static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
        static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 2400);
  EXPECT_EQ(be32(20), 1080);
  EXPECT_EQ(tmp.read("data/window.json"), remembered);
  for (const char* bad : {"1280", "1280x", "x720", "12a0x720", "100x100", "99999x720", "-1280x720"}) {
    SCOPED_TRACE(bad);
    const auto refused = runProcess(
        gameExe(), {"--assets", tmp / "assets", "--data-dir", data(), "--size", bad, "--frames", "1"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--size"), std::string::npos) << refused.err;
  }
}

// The player's window size from the settings: the window takes it after
// the frame it is chosen in, and again at the next start over the size
// window.json remembers; a size on the command line still wins.
TEST_F(WindowSettingsTest, TheSizeChosenInTheSettingsIsAppliedAtOnceAndAtTheNextStart) {
  writeAssets(tmp, {{"Ajustes", R"({"objects": [{"name": "Configuracoes",
                                                 "components": [{"type": "ConfigurarJanela"}]}]})"}});
  tmp.write("choose.txt", "frames 1\ncall Configuracoes:ConfigurarJanela.Resolucao 1\nframes 2\nquit\n");
  const auto chosen = runProcess(
      gameExe(), {"--assets", tmp / "assets", "--data-dir", data(), "--script", tmp / "choose.txt"});
  if (chosen.err.find("no window could be opened") != std::string::npos) GTEST_SKIP() << chosen.err;
  ASSERT_EQ(chosen.status, 0) << chosen.err;
  EXPECT_EQ(saved()["width"], 1600);
  EXPECT_EQ(saved()["height"], 900);

  std::ofstream(settings()) << R"({"width": 1024, "height": 640})";
  ASSERT_EQ(play().status, 0);
  EXPECT_EQ(saved()["width"], 1600);
  EXPECT_EQ(saved()["height"], 900);

  const std::string remembered = R"({"width": 1024, "height": 640})";
  std::ofstream(settings()) << remembered;
  tmp.write("shot.txt", "frames 2\nscreenshot " + (tmp / "shot.png") + "\nquit\n");
  const auto sized = runProcess(gameExe(), {"--assets", tmp / "assets", "--data-dir", data(), "--script",
                                            tmp / "shot.txt", "--size", "800x600"});
  ASSERT_EQ(sized.status, 0) << sized.err;
  EXPECT_EQ(tmp.read("data/window.json"), remembered);
  EXPECT_NE(sized.err.find("(800x600)"), std::string::npos) << sized.err;
}

// F11, the window's own switch, is remembered as the settings' TELA CHEIA
// and JANELA are, in a scene without the settings too: the next start
// opens as the player left it, and the settings' choice follows F11 at once.
TEST_F(WindowSettingsTest, TheFullscreenSwitchIsRememberedAsTheSettingsChoice) {
  writeAssets(tmp, {{"Vazio", R"({"objects": []})"}, {"Ajustes", R"({"objects": [{"name": "Configuracoes",
                                                 "components": [{"type": "ConfigurarJanela"}]}]})"}});
  const auto run = [&](const std::string& scene, const std::string& script) {
    tmp.write("f11.txt", script + "quit\n");
    return runProcess(gameExe(), {"--assets", tmp / "assets", "--data-dir", data(), "--scene", scene,
                                  "--script", tmp / "f11.txt"});
  };
  // The settings' JANELA, then F11 where they are not.
  const auto chosen = run("Ajustes", "frames 1\ncall Configuracoes:ConfigurarJanela.Janela\nframes 1\n");
  if (chosen.err.find("no window could be opened") != std::string::npos) GTEST_SKIP() << chosen.err;
  ASSERT_EQ(chosen.status, 0) << chosen.err;
  const auto flipped = run("Vazio", "frames 1\nwindow-key f11\nframes 2\nexpect-pref TelaCheia 1\n");
  ASSERT_EQ(flipped.status, 0) << flipped.err;
  EXPECT_EQ(saved()["fullscreen"], true);

  // The next start: fullscreen, and F11 back to a window is the settings' JANELA at once.
  const auto again = run("Ajustes", R"(frames 1
expect-field Configuracoes:ConfigurarJanela.telaCheia true
window-key f11
frames 2
expect-field Configuracoes:ConfigurarJanela.telaCheia false
expect-pref TelaCheia 0
)");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(saved()["fullscreen"], false);
}

}  // namespace
}  // namespace boleia::e2e
