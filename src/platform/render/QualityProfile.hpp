#pragma once
// What each quality level (0 "Muito baixa" to 5 "Ultra") holds for the
// renderer. The levels trade image for speed on the same scene:
//
// level  shadow cascades (side, out to)           filter     MSAA  scale  view  aniso  detail
//   0    none                                      -          off   0.50   40%   1      off
//   1    512 to 40 m                               hard       off   0.75   60%   1      off
//   2    1024 to 30 m, 1024 to 80 m                soft 2x2   off   1.00   80%   1      off
//   3    1024 to 30 m, 1024 to 70 m, 1024 to 150 m soft 2x2   off   1.00   100%  1      on
//   4    2048 to 30 m, 2048 to 70 m, 2048 to 150 m 4-tap PCF  2x    1.00   100%  4      on
//   5    4096 to 30 m, 2048 to 80 m, 2048 to 200 m 4-tap PCF  4x    1.00   100%  8      on
//
// MSAA where the context offers the samples, else FXAA. "aniso" is the most
// anisotropic filtering a texture gets, where the driver offers it (on the
// software rasterizer 4x costs a textured box scene twenty times its frame,
// so the default level does without). "detail" is the materials' detail
// textures (DetailTextures.hpp: one more texture read on the pixels of the
// materials that have one); below level 3 those draw their plain colour.
//
// The rear-view mirrors' targets are 128, 128, 192, 256, 384 and 512 pixels
// high (twice as wide); a mirror sees 60, 80, 100, 120, 200 and 300 m back,
// with shadows only at levels 4 and 5 (in a mirror a hand's width high they
// cost a whole shadow pass and show little).
//
// Each cascade covers the view from where the one before ends (the eye for
// the first) out to its distance; at 60 degrees and 16:9 the first one's
// texel is 4.5 cm at 1024, 2.2 cm at 2048 and 1.1 cm at 4096. "soft 2x2" is
// one hardware-filtered comparison, "4-tap PCF" four of them (4x4 texels). A
// hard shadow is always one nearest-texel comparison; soft is what the level
// offers.

#include <string_view>

namespace boleia {

struct QualityProfile {
  int shadowCascades = 0;           // 0: no shadows at all
  int cascadeSize[3] = {0, 0, 0};   // texels a side
  float cascadeEnd[3] = {0, 0, 0};  // metres from the eye where each ends
  int softShadowTaps = 1;           // 1: one filtered comparison; 4: four of them
  bool softAllowed = true;          // false: soft shadows are drawn hard
  int msaaSamples = 0;              // 0: none
  float renderScale = 1.f;          // of the window's pixels, for the 3D image
  float viewDistance = 1.f;         // share of each camera's far clipping distance
  int anisotropy = 1;               // most anisotropic filtering of textures
  int mirrorSize = 256;             // rear-view mirror target height in pixels
  float mirrorDistance = 120.f;     // how far back a mirror sees, at most (metres)
  bool mirrorShadows = false;       // whether a mirror's picture has shadows
  bool detailTextures = false;      // whether materials draw their detail textures

  // How far the shadows reach: the last cascade's end (0 without shadows).
  float shadowDistance() const { return shadowCascades > 0 ? cascadeEnd[shadowCascades - 1] : 0.f; }
};

// Out-of-range levels are clamped.
const QualityProfile& qualityProfile(int level);

// The level a first run starts at, from the OpenGL renderer's name and the
// CPUs the game may use: 3 on a graphics card; a software rasterizer
// (llvmpipe, softpipe, SwiftShader) draws on the CPUs, so on 2 of them it
// starts at 0 and on 3 or 4 at 1 (on 2 cores the city at 3 runs at about
// 14 frames a second, at 0 near 40). A choice the player saved wins.
int suggestedQualityLevel(std::string_view renderer, int cpus);

}  // namespace boleia
