// Getting out of the truck in the shipped city and back in, as the player
// does it: the door button only at a standstill, the driver on foot with the
// first-person view and the on-foot controls while the truck stands parked
// and deaf to its controls, and ENTRAR only near the door.

#include <gtest/gtest.h>

#include <string>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

TEST(CityOnFootTest, TheDriverGetsOutWalksAroundAndGetsBackIn) {
  TempDir tmp;
  const ProcessResult r = playCity(tmp, R"(press Canvas/EscolhaCidade/Cidade0
seconds 3.5
expect CanvasAPe/Sair active
push Caminhao 0 0 5
frames 3
expect CanvasAPe/Sair inactive
push Caminhao 0 0 0
seconds 2
expect CanvasAPe/Sair active
key f
frames 2
expect-field PortaDaCabine:PortaDaCabine.onFoot true
expect Motorista active
expect Motorista/Olhos active
expect Camera inactive
expect Canvas/Painel inactive
expect CanvasAPe/APe active
expect CanvasAPe/Sair inactive
expect CanvasAPe/Entrar active
expect-field Caminhao:VehicleController.canControl false
expect-field Caminhao:VehicleController.handbrakeInput 1
seconds 1
# The space bar jumps now; the handbrake stays on.
key space
frames 3
expect-field Caminhao:Handbrake.handbrakeActive true
seconds 1
# The arrows walk the driver, not the truck.
hold up
seconds 1
release up
frames 1
expect-field Caminhao:VehicleController.speedKmh 0 0.5
expect CanvasAPe/Entrar inactive
expect-field Motorista/Passos:Footsteps.stepsPlayed 2 0.5
hold down
seconds 1
release down
frames 2
expect CanvasAPe/Entrar active
press CanvasAPe/Entrar
frames 2
expect-field PortaDaCabine:PortaDaCabine.onFoot false
expect Motorista inactive
expect Camera active
expect Canvas/Painel active
expect-field Caminhao:VehicleController.canControl true
expect-field Caminhao:Handbrake.handbrakeActive true
# Sent to another city while the driver walks, the truck takes the driver.
key f
frames 2
expect Motorista active
press Canvas/Cidades
frames 1
press Canvas/EscolhaCidade/Cidade1
seconds 1
expect-field PortaDaCabine:PortaDaCabine.onFoot false
expect Motorista inactive
expect Camera active
quit
)",
                                   false);
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace boleia::e2e
