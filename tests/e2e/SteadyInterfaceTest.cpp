// The interface in a real window: a steady frame lays out no text, a text
// that changes is laid out once, and the icons are drawn at the size the
// window's scale needs. Read from the dump's `interface` figures.

#include <gtest/gtest.h>

#include <string>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

using nlohmann::json;

TEST(SteadyInterfaceTest, ASteadyFrameLaysOutNoTextAndAChangedTextOnce) {
  useOffscreenWindow();
  TempDir tmp;
  tmp.write("menu.txt", "frames 30\ndump " + (tmp / "a.json") + "\nframes 60\ndump " + (tmp / "b.json") +
                            "\ntype Canvas/CodigoCriador/Campo \"ABC\"\nframes 1\ndump " + (tmp / "c.json") +
                            "\nframes 30\ndump " + (tmp / "d.json") + "\nquit\n");
  const auto r = runProcess(gameExe(), {"--assets", std::string(BOLEIA_SOURCE_DIR) + "/assets", "--data-dir",
                                        tmp / "data", "--script", tmp / "menu.txt", "--size", "1920x1080"});
  if (r.err.find("no window could be opened") != std::string::npos) GTEST_SKIP() << r.err;
  ASSERT_EQ(r.status, 0) << r.err;
  auto figures = [&](const char* file) { return json::parse(tmp.read(file))["interface"]; };
  const json a = figures("a.json"), b = figures("b.json"), c = figures("c.json"), d = figures("d.json");
  ASSERT_TRUE(a.is_object()) << a.dump();
  EXPECT_GT(a["textLayouts"].get<int>(), 10) << "the menu's texts were laid out";
  EXPECT_EQ(b["textLayouts"], a["textLayouts"]) << "60 frames of the turning truck laid out text";
  // The code typed and its answer ("código inválido"), nothing else.
  EXPECT_EQ(c["textLayouts"].get<int>(), b["textLayouts"].get<int>() + 2);
  EXPECT_EQ(d["textLayouts"], c["textLayouts"]);
  EXPECT_EQ(a["drawCalls"], 1) << "the menu's interface in one batch";
  EXPECT_EQ(a["iconSize"], 96) << "icons at 1.5 times their 64 texels on a 1080-line screen";
}

}  // namespace
}  // namespace boleia::e2e
