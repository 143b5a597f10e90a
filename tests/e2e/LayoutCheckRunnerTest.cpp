// The runner's check-layout on a running scene: what a component changes at
// run time (a panel switched on, a text written) is judged as the validator
// judges scene files, and a fault fails the script naming size and object.

#include <gtest/gtest.h>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

// A start button, and a hint that a zone would switch on: it is written
// over the button, and its text is longer than its box.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Jogar", "components": [{"type": "Button", "fields": {"rect": {"size": [360, 130]}}}],
     "children": [{"name": "Texto", "components": [{"type": "TextLabel", "fields": {"text": "JOGAR",
       "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}}}]}]},
    {"name": "Dica", "active": false, "components": [{"type": "TextLabel", "fields": {"text": "PEDÁGIO",
      "rect": {"size": [500, 60], "offset": [0, 20]}}}]}
  ]}
]})";

TEST(LayoutCheckRunnerTest, APanelSwitchedOnAtRunTimeIsCheckedAtEverySize) {
  TempDir tmp;
  writeAssets(tmp, {{"Tela", kScene}});
  auto run = [&](const std::string& script) {
    tmp.write("script.txt", script);
    return runProcess(gameExe(), {"--headless", "--assets", tmp / "assets", "--data-dir", tmp / "data",
                                  "--script", tmp / "script.txt"});
  };
  const auto clean = run("frames 1\ncheck-layout\ncheck-layout 1024x768 2400x1080\n");
  EXPECT_EQ(clean.status, 0) << clean.err;

  const auto shown =
      run("frames 1\nset-active Canvas/Dica on\nset Canvas/Dica:TextLabel.text \"PEDÁGIO À FRENTE: R$ 15, "
          "TENHA O "
          "DINHEIRO À MÃO E REDUZA A VELOCIDADE\"\nframes 1\ncheck-layout 1280x720 2400x1080\n");
  EXPECT_EQ(shown.status, 1);
  EXPECT_NE(shown.err.find("script.txt:5: the layout check found 3 fault(s)"), std::string::npos)
      << shown.err;
  for (const char* fault :
       {"1280x720: Canvas/Dica: text cut short", "1280x720: Canvas/Dica: text drawn over Canvas/Jogar",
        "2400x1080: Canvas/Dica: text drawn over Canvas/Jogar"})
    EXPECT_NE(shown.err.find(fault), std::string::npos) << fault << "\n" << shown.err;

  const auto bad = run("check-layout 100x100\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("a screen size is WxH, 320x200 to 7680x4320: '100x100'"), std::string::npos)
      << bad.err;
}

}  // namespace
}  // namespace boleia::e2e
