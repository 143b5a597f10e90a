// The workshop's FOTO button in a real window: the picture it writes has
// the road view where the hidden interface was drawn, and the interface is
// back on the screen afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameProcess.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/render/Texture.hpp"

namespace boleia::e2e {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct Box {
  int x, y, w, h;
};

Box rectOf(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path && o.contains("screenRect")) {
      const json& r = o["screenRect"];
      return {r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
    }
  ADD_FAILURE() << "no drawn " << path;
  return {0, 0, 0, 0};
}

// Mean of |a - b| over the box's pixels and channels.
double difference(const Texture& a, const Texture& b, Box r) {
  double sum = 0;
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      const Rgba8 p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      n += 3;
    }
  return n ? sum / n : 0;
}

TEST(ScreenshotPictureTest, ThePictureLeavesOutTheHiddenInterfaceAndTheScreenGetsItBack) {
  useOffscreenWindow();
  TempDir tmp;
  tmp.write("foto.txt", R"(frames 2
press Canvas/Jogar
frames 2
press Canvas/Painel1/Comprar
frames 1
press Canvas/Oficina
frames 10
dump )" + (tmp / "tela.json") +
                            R"(
screenshot )" + (tmp / "tela.png") +
                            R"(
press Canvas/Botoes/Foto
call Canvas/Foto:ScreenshotButton.FinishWriting
seconds 0.5
expect Canvas/Botoes active
expect Canvas/Garagem active
screenshot )" + (tmp / "depois.png") +
                            R"(
quit
)");
  const auto r = runProcess(gameExe(), {"--assets", std::string(BOLEIA_SOURCE_DIR) + "/assets", "--data-dir",
                                        tmp / "data", "--script", tmp / "foto.txt", "--size", "1280x720"});
  if (r.err.find("no window could be opened") != std::string::npos) GTEST_SKIP() << r.err;
  ASSERT_EQ(r.status, 0) << r.err;
  fs::path written;
  for (const auto& e : fs::directory_iterator(tmp / "data"))
    if (e.path().filename().string().rfind("screenshot_", 0) == 0) written = e.path();
  ASSERT_FALSE(written.empty()) << r.err;
  std::string error;
  const auto photo = loadImageFile(written, error);
  const auto screen = loadImageFile(tmp / "tela.png", error);
  const auto after = loadImageFile(tmp / "depois.png", error);
  ASSERT_TRUE(photo && screen && after) << error;
  ASSERT_EQ(photo->width(), screen->width());
  const json dump = json::parse(tmp.read("tela.json"));
  // Where the GARAGEM button and the workshop's first button were drawn the
  // picture shows something else; the screen shows them again once the
  // flash is over.
  for (const char* hidden : {"Canvas/Garagem", "Canvas/Botoes/Capas"}) {
    SCOPED_TRACE(hidden);
    const Box b = rectOf(dump, hidden);
    EXPECT_GT(difference(*photo, *screen, b), 20.0);
    EXPECT_LT(difference(*after, *screen, b), 3.0);
  }
}

}  // namespace
}  // namespace boleia::e2e
