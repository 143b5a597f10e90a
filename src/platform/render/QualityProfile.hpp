#pragma once
// What each quality level (0 "Muito baixa" to 5 "Ultra") holds for the
// renderer. The levels trade image for speed on the same scene:
//
// level  shadow map  shadow dist  shadow filter         MSAA  render scale  view distance  mirror
//   0    none        -            -                      off   0.50          40% of far clip  128
//   1    512         40 m         hard (soft ones too)   off   0.75          60%              128
//   2    1024        80 m         soft: 2x2 hardware     off   1.00          80%              192
//   3    2048        150 m        soft: 2x2 hardware     off   1.00          100%             256
//   4    2048        150 m        soft: 4-tap PCF (4x4)  2x    1.00          100%             384
//   5    4096        200 m        soft: 4-tap PCF (4x4)  4x    1.00          100%             512
//
// "mirror" is the side of each rear-view mirror's render target (the
// height; the width is twice that).
//
// A hard shadow is always one nearest-texel comparison; "soft" is what the
// level offers. Level 3 (the default) matches the render benchmark's peer
// settings: one 2048 map over the view out to 150 m.

namespace boleia {

struct QualityProfile {
  int shadowMapSize = 0;     // 0: no shadows at all
  float shadowDistance = 0;  // metres ahead of the camera that the map covers
  int softShadowTaps = 1;    // 1: one filtered comparison; 4: four of them
  bool softAllowed = true;   // false: soft shadows are drawn hard
  int msaaSamples = 0;       // 0: none
  float renderScale = 1.f;   // of the window's pixels, for the 3D image
  float viewDistance = 1.f;  // share of each camera's far clipping distance
  int mirrorSize = 256;      // rear-view mirror target height in pixels
};

// Out-of-range levels are clamped.
const QualityProfile& qualityProfile(int level);

}  // namespace boleia
