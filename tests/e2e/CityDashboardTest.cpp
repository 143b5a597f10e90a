// The city's dashboard as the player meets it in the shipped scene: the
// speedometer's needle drawn on the screen, the handbrake's lamp and
// button, the engine's start control.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "GameProcess.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/render/Texture.hpp"

namespace boleia::e2e {
namespace {

using nlohmann::json;

// The needle's red pixels inside the gauge at the bottom of the screen:
// how many, and where their middle is.
struct Needle {
  int pixels = 0;
  double x = 0, y = 0;
};
Needle needleIn(const std::string& file) {
  std::string error;
  const auto image = loadImageFile(file, error);
  EXPECT_TRUE(image) << error;
  Needle n;
  if (!image) return n;
  const auto& p = image->pixels();
  for (int y = 560; y < image->height(); ++y) {
    for (int x = 540; x < 740; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * image->width() + x) * 4;
      if (p[i] > 180 && p[i + 1] < 90 && p[i + 2] < 80) {
        ++n.pixels;
        n.x += x;
        n.y += y;
      }
    }
  }
  if (n.pixels) n.x /= n.pixels, n.y /= n.pixels;
  return n;
}

TEST(CityDashboardTest, TheSpeedometerNeedleTurnsWithTheTruck) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  TempDir tmp;
  const ProcessResult r = playCity(tmp, R"(press Canvas/EscolhaCidade/Cidade0
seconds 3.5
screenshot {tmp}/parado.png
push Caminhao 0 0 16.6667
frames 1
expect-field Caminhao:Velocimetro.velocidade 60 1
screenshot {tmp}/60.png
quit
)",
                                   true);
  if (r.err.find("headless") != std::string::npos && r.status != 0) GTEST_SKIP() << "no window here";
  ASSERT_EQ(r.status, 0) << r.err;
  const Needle rest = needleIn(tmp / "parado.png");
  const Needle moving = needleIn(tmp / "60.png");
  ASSERT_GT(rest.pixels, 40);
  ASSERT_GT(moving.pixels, 40);
  // 30 degrees round the needle's pivot: its middle moves by a good part of
  // its 35-pixel half length.
  const double moved = std::hypot(moving.x - rest.x, moving.y - rest.y);
  EXPECT_GT(moved, 10.0) << "rest (" << rest.x << ", " << rest.y << "), 60 km/h (" << moving.x << ", "
                         << moving.y << ")";
}

// Placed in a city the truck waits with its engine off and the lamp says
// so; LIGAR MOTOR (or I) starts it. The handbrake's lamp and its button
// show the latch, and a latched handbrake holds the truck against the
// accelerator.
TEST(CityDashboardTest, TheEngineStartsOnTheControlAndTheLampsShowEngineAndHandbrake) {
  TempDir tmp;
  const ProcessResult r = playCity(tmp, R"(press Canvas/EscolhaCidade/Cidade0
seconds 3.5
expect-field Caminhao:VehicleController.engineRunning false
expect Canvas/Painel/LuzMotor active
expect Canvas/Painel/LuzFreioDeMao inactive
hold up
seconds 2
release up
dump {tmp}/off.json
press Canvas/Painel/Ligar
frames 1
expect-field Caminhao:VehicleController.engineRunning true
expect Canvas/Painel/LuzMotor inactive
key space
frames 1
expect Canvas/Painel/LuzFreioDeMao active
expect-field Canvas/Painel/FreioDeMao:Button.latched true
hold up
seconds 2
release up
dump {tmp}/held.json
press Canvas/Painel/FreioDeMao
frames 1
expect Canvas/Painel/LuzFreioDeMao inactive
expect-field Canvas/Painel/FreioDeMao:Button.latched false
hold up
seconds 2
release up
dump {tmp}/free.json
press Canvas/Cidades
frames 1
press Canvas/EscolhaCidade/Cidade1
frames 1
expect-field Caminhao:VehicleController.engineRunning false
expect Canvas/Painel/LuzMotor active
key i
frames 1
expect-field Caminhao:VehicleController.engineRunning true
quit
)",
                                   false);
  ASSERT_EQ(r.status, 0) << r.err;
  auto speed = [&](const char* file) {
    return json::parse(tmp.read(file))["fields"]["Caminhao:VehicleController"]["speedKmh"].get<double>();
  };
  EXPECT_LT(std::abs(speed("off.json")), 0.5) << "no drive with the engine off";
  EXPECT_LT(std::abs(speed("held.json")), 0.5) << "held by the handbrake";
  EXPECT_GT(speed("free.json"), 3.0) << "released, it drives";
}

}  // namespace
}  // namespace boleia::e2e
