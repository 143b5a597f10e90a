// The shipped workshop and accessory shop as drawn in a window of three
// screen sizes: every text stays inside its widget (the dump's textExtent
// within its screenRect), and no two buttons overlap, so no label is cut
// by a neighbour ("CAMINHÃO 1" once showed as "CAMINHÃO :").

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

using nlohmann::json;

struct Drawn {
  std::string path;
  double x, y, w, h;
  bool button;
};

bool overlap(const Drawn& a, const Drawn& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Checks one dump; returns how many widgets with text it looked at.
int checkDump(const json& dump) {
  std::vector<Drawn> buttons;
  int texts = 0;
  for (const json& o : dump["objects"]) {
    if (!o.contains("screenRect") || !o.value("activeInHierarchy", true)) continue;
    const json& r = o["screenRect"];
    const Drawn d{o["path"], r[0], r[1], r[2], r[3], false};
    if (o.contains("textExtent") && o["textExtent"].is_array()) {
      ++texts;
      EXPECT_LE(o["textExtent"][0].get<double>(), d.w + 1) << d.path << " is wider than its widget";
      EXPECT_LE(o["textExtent"][1].get<double>(), d.h + 1) << d.path << " is taller than its widget";
    }
    for (const json& c : o.value("components", json::array()))
      if (c.value("type", "") == "Button" && !o.contains("textExtent")) buttons.push_back(d);
  }
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(overlap(buttons[i], buttons[j])) << buttons[i].path << " overlaps " << buttons[j].path;
  return texts;
}

TEST(WorkshopLayoutTest, TextsStayInTheirWidgetsAndButtonsDoNotOverlapAtEverySize) {
  useOffscreenWindow();
  TempDir tmp;
  tmp.write("look.txt", R"(frames 2
press Canvas/Jogar
frames 2
press Canvas/Painel1/Comprar
frames 1
press Canvas/Oficina
frames 2
dump )" + (tmp / "oficina.json") +
                            R"(
press Canvas/Botoes/Caminhao1/Acessorios
frames 2
dump )" + (tmp / "acessorios.json") +
                            R"(
quit
)");
  for (const char* size : {"1280x720", "1024x768", "2400x1080"}) {
    SCOPED_TRACE(size);
    const auto r = runProcess(
        gameExe(), {"--assets", std::string(BOLEIA_SOURCE_DIR) + "/assets", "--data-dir",
                    tmp / (std::string("data-") + size), "--script", tmp / "look.txt", "--size", size});
    if (r.err.find("no window could be opened") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(checkDump(json::parse(tmp.read("oficina.json"))), 10);
    EXPECT_GT(checkDump(json::parse(tmp.read("acessorios.json"))), 10);
  }
}

}  // namespace
}  // namespace boleia::e2e
