// What the city's ground is made of, as the player meets it: the truck
// rolling on the road, on the grass beside it and through the mud pool
// (the tyres' sound and the pad's tremble follow), and the driver's steps
// on grass, in the mud and on the road.

#include <gtest/gtest.h>

#include <string>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

TEST(CityGroundTest, TheTyresAndThePadFeelTheGroundUnderTheTruck) {
  TempDir tmp;
  const ProcessResult r = playCity(tmp, R"(press Canvas/EscolhaCidade/Cidade0
seconds 2
# On the road, smooth: no tremble at 30 km/h.
push Caminhao 0 0 8.33
frames 5
expect-field Caminhao:GroundSurface.kind asfalto
expect-field Caminhao:RollingNoise.grass false
expect-field Caminhao:GamepadRumble.roughStrength 0
# On the grass beside the street: the grass's roll and a tremble by speed.
place Caminhao 8 1 -30
push Caminhao 0 0 8.33
frames 5
expect-field Caminhao:GroundSurface.kind grama
expect-field Caminhao:RollingNoise.grass true
expect-field Caminhao:GamepadRumble.roughStrength 0.26 0.03
# Standing on it, nothing.
push Caminhao 0 0 0
frames 5
expect-field Caminhao:GamepadRumble.roughStrength 0 0.02
# Through the mud pool: rougher still.
place Caminhao 3 1 44
push Caminhao 0 0 8.33
frames 5
expect-field Caminhao:GroundSurface.kind lama
expect-field Caminhao:RollingNoise.grass false
expect-field Caminhao:GamepadRumble.roughStrength 0.45 0.05
quit
)",
                                   false);
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(CityGroundTest, TheDriversStepsSoundLikeTheGroundUnderThem) {
  TempDir tmp;
  // Half a second's walk at each place: one step.
  const ProcessResult r = playCity(tmp, R"(press Canvas/EscolhaCidade/Cidade0
seconds 2
key f
frames 2
expect-field PortaDaCabine:PortaDaCabine.onFoot true
place Motorista 8 0.1 -30
frames 5
hold up
seconds 0.45
release up
expect-field Motorista/Passos:Footsteps.surface grama
place Motorista 3 0.1 44
frames 5
hold up
seconds 0.45
release up
expect-field Motorista/Passos:Footsteps.surface lama
place Motorista -3 0.1 -20
frames 5
hold up
seconds 0.45
release up
expect-field Motorista/Passos:Footsteps.surface asfalto
expect-field Motorista/Passos:Footsteps.stepsPlayed 3
quit
)",
                                   false);
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace boleia::e2e
