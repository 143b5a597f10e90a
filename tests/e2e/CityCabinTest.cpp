// The view from the driver's seat in the shipped city, as the player gets
// it: C or the CÂMERA button switches to it and back, the cab's inside
// shows with the windscreen out of the way and the world heard muffled,
// the choice is remembered, the driver looks round while stopped and back
// ahead once driving, and getting out and back in keeps the view.

#include <gtest/gtest.h>

#include <string>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

TEST(CityCabinTest, TheCabViewSwitchesIsHeardMuffledAndIsRemembered) {
  TempDir tmp;
  const ProcessResult r = playCity(tmp, R"(press Canvas/EscolhaCidade/Cidade0
seconds 2
expect-field Camera:CabinCamera.inCabin false
expect Caminhao/Cabine3D inactive
key c
frames 2
expect-field Camera:CabinCamera.inCabin true
expect-field Camera:AudioListener.inside true
expect-pref CameraCabine 1
expect Caminhao/Cabine3D active
expect Caminhao/Modelos/Modelo1/Corpo/Cabine/Parabrisa inactive
# At the driver's seat (left of the middle, eyes 2.6 m over the road,
# 1.45 m behind the mirrors) of the truck at the first city's start.
expect-near Camera 2.5 2.6 2.45 0.15
expect-field Camera:Camera.fieldOfView 72
# A look to the left while stopped stays; driving, it comes back ahead.
set CanvasAPe/OlharCaminhao:TouchLookArea.held true
set CanvasAPe/OlharCaminhao:TouchLookArea.Delta [-200,10]
frames 1
set CanvasAPe/OlharCaminhao:TouchLookArea.held false
expect-field Camera:CameraOrbit.yaw -140
expect-field Camera:CameraOrbit.pitch 10
seconds 3
expect-field Camera:CameraOrbit.yaw -140
push Caminhao 0 0 5
seconds 3.5
expect-field Camera:CameraOrbit.yaw 0
expect-field Camera:CameraOrbit.pitch 0
push Caminhao 0 0 0
seconds 2
# Out of the truck the cab is as the world sees it; back in, the cab view.
key f
frames 2
expect-field PortaDaCabine:PortaDaCabine.onFoot true
expect Caminhao/Cabine3D inactive
expect Caminhao/Modelos/Modelo1/Corpo/Cabine/Parabrisa active
press CanvasAPe/Entrar
frames 2
expect-field Camera:CabinCamera.inCabin true
expect-field Camera:AudioListener.inside true
expect Caminhao/Cabine3D active
# The button goes back to the chase view.
press Canvas/Painel/Camera
frames 2
expect-field Camera:CabinCamera.inCabin false
expect-field Camera:AudioListener.inside false
expect-field Camera:Camera.fieldOfView 60
expect-pref CameraCabine 0
expect Caminhao/Cabine3D inactive
expect Caminhao/Modelos/Modelo1/Corpo/Cabine/Parabrisa active
# Chosen again, it is the view the city opens with next time.
call Camera:CabinCamera.setCabin true
load Cidade
frames 3
expect-field Camera:CabinCamera.inCabin true
expect-field Camera:AudioListener.inside true
quit
)",
                                   false);
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace boleia::e2e
