// The truck's lights as the player meets them in the city: the lights
// button and the L key switch them, the tail lamps follow the brakes and the
// reversing lamps the gear, the switch is there again at the next start,
// and the head lamps are brighter on the screen when on.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "GameProcess.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/render/Texture.hpp"

namespace boleia::e2e {
namespace {

using nlohmann::json;

TEST(CityLightsTest, TheButtonAndTheKeySwitchTheLightsTheLampsFollowTheTruckAndTheSwitchIsRemembered) {
  TempDir tmp;
  ProcessResult r = playCity(tmp, R"(press Canvas/EscolhaCidade/Cidade0
seconds 3.5
expect-field Caminhao:Farois.ligados false
expect-field Caminhao:Farois.farolAceso false
# Standing, the truck holds itself on its brakes: the brake lamps say so.
expect-field Caminhao:Farois.lanternaEstado 2
press Canvas/Painel/Farois
frames 1
expect-field Caminhao:Farois.farolAceso true
expect-field Canvas/Painel/Farois:Button.latched true
expect-pref FaroisLigados 1
press Canvas/Painel/Ligar
hold up
seconds 1.5
expect-field Caminhao:Farois.lanternaEstado 1
release up
hold down
seconds 4
dump {tmp}/re.json
release down
key l
frames 1
expect-field Caminhao:Farois.farolAceso false
expect-field Canvas/Painel/Farois:Button.latched false
expect-pref FaroisLigados 0
key l
frames 1
expect-field Caminhao:Farois.farolAceso true
quit
)",
                             false);
  ASSERT_EQ(r.status, 0) << r.err;
  const json re = json::parse(tmp.read("re.json"))["fields"];
  EXPECT_LT(re["Caminhao:VehicleController"]["gear"].get<int>(), 0) << "held on the brake at rest: reverse";
  EXPECT_TRUE(re["Caminhao:Farois"]["reAceso"].get<bool>());
  EXPECT_EQ(re["Caminhao:Farois"]["lanternaEstado"].get<int>(), 1) << "reversing, not braking";

  r = playCity(tmp, R"(press Canvas/EscolhaCidade/Cidade0
seconds 1
expect-field Caminhao:Farois.ligados true
expect-field Caminhao:Farois.farolAceso true
expect-field Canvas/Painel/Farois:Button.latched true
quit
)",
               false);
  ASSERT_EQ(r.status, 0) << r.err;
}

// Bright, nearly white pixels where the truck's front shows when the chase
// camera looks at it from ahead, the interface hidden.
int brightIn(const std::string& file) {
  std::string error;
  const auto image = loadImageFile(file, error);
  EXPECT_TRUE(image) << error;
  if (!image) return 0;
  int n = 0;
  const auto& p = image->pixels();
  for (int y = 500; y < 660; ++y)
    for (int x = 480; x < 800; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * image->width() + x) * 4;
      if (p[i] > 235 && p[i + 1] > 235 && p[i + 2] > 225) ++n;
    }
  return n;
}

TEST(CityLightsTest, TheHeadLampsAreBrighterOnTheScreenWhenOn) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  TempDir tmp;
  const ProcessResult r = playCity(tmp, R"(press Canvas/EscolhaCidade/Cidade0
seconds 3.5
set-active Canvas off
set Camera:CameraOrbit.yaw 180
frames 30
screenshot {tmp}/apagados.png
call Caminhao:Farois.AlternarFarois
frames 2
screenshot {tmp}/acesos.png
quit
)",
                                   true);
  if (r.err.find("headless") != std::string::npos && r.status != 0) GTEST_SKIP() << "no window here";
  ASSERT_EQ(r.status, 0) << r.err;
  const int off = brightIn(tmp / "apagados.png");
  const int on = brightIn(tmp / "acesos.png");
  // Two lamps some 45 x 12 pixels each.
  EXPECT_GT(on, off + 300) << "off " << off << ", on " << on;
}

}  // namespace
}  // namespace boleia::e2e
