#pragma once
// The sky's colours for where the sun stands: the day's blue overhead with
// the scene's haze at the horizon, warm at dawn and dusk, dark at night.
// The horizon colour is also the fog's, so far things melt into the sky;
// the sky and ground colours light every surface from above and below.

#include "platform/core/Color.hpp"

namespace boleia {

struct SkyColors {
  Color zenith;
  Color horizon;     // the fog colour too
  Color ground;      // below the horizon and the light bounced from below
  Color ambientSky;  // light from above
  Color ambientGround;
  float sunGlow = 1;  // 0 at night: no disc
};

// `sunHeight` is the sine of the sun's elevation (-1..1); `haze` is the
// scene's fog colour, the horizon of a clear day; `ambient` the scene's
// ambient light, which the hemisphere light keeps on average.
SkyColors skyColors(float sunHeight, const Color& haze, const Color& ambient);

}  // namespace boleia
