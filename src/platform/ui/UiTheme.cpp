/*
 * Builds the table of colours and sizes the interface is drawn with, and does the arithmetic for
 * judging its colours. The table is made on the first call of standard() and shared by reference
 * after that. contrastRatio() works through luminance() and linear(), while blendOver() mixes the
 * stored components as they are. Since the ratio ignores alpha, a see-through colour has to go
 * through blendOver() first and its result be compared with the text.
 */
#include "platform/ui/UiTheme.hpp"

#include <algorithm>
#include <cmath>

namespace boleia {

namespace {

// Night-blue slate for what sits over the road view, warm amber for what
// the player presses (a truck's cab lights), white text on the slate.
UiTheme makeStandard() {
  // The braces start the plain float sizes at 0, so one added to the struct without a line here is
  // not left indeterminate.
  UiTheme t{};
  t.dim = {0.02f, 0.03f, 0.05f, 0.55f};
  t.card = {0.97f, 0.96f, 0.93f, 0.97f};
  t.cardBorder = {0.30f, 0.34f, 0.42f, 1.f};
  t.plate = {0.06f, 0.08f, 0.11f, 0.9f};
  t.plateBorder = {0.30f, 0.34f, 0.42f, 0.9f};
  t.sidePanel = {0.06f, 0.08f, 0.11f, 0.55f};
  t.textOnDark = {0.96f, 0.96f, 0.94f, 1.f};
  t.textMuted = {0.70f, 0.75f, 0.82f, 1.f};
  // Filled by position as fill, lip, border, text: reordering ButtonLook's members would swap
  // colours without a compile error.
  t.normal = {{0.98f, 0.74f, 0.16f, 1.f},
              {0.80f, 0.54f, 0.06f, 1.f},
              {0.33f, 0.21f, 0.03f, 1.f},
              {0.10f, 0.07f, 0.03f, 1.f}};
  t.hover = {{1.00f, 0.83f, 0.34f, 1.f},
             {0.86f, 0.60f, 0.10f, 1.f},
             {0.40f, 0.26f, 0.05f, 1.f},
             {0.10f, 0.07f, 0.03f, 1.f}};
  // Fill and lip are equal here, so the strip along the foot merges into the face and the button
  // looks pushed in.
  t.pressed = {{0.76f, 0.50f, 0.05f, 1.f},
               {0.76f, 0.50f, 0.05f, 1.f},
               {0.30f, 0.19f, 0.02f, 1.f},
               {0.06f, 0.04f, 0.01f, 1.f}};
  t.disabled = {{0.62f, 0.64f, 0.67f, 1.f},
                {0.50f, 0.52f, 0.55f, 1.f},
                {0.36f, 0.38f, 0.41f, 1.f},
                {0.20f, 0.21f, 0.23f, 1.f}};
  t.track = {0.18f, 0.20f, 0.24f, 0.95f};
  // A copy of the normal button's fill, not a link to it: change both to keep them matching.
  t.trackFill = {0.98f, 0.74f, 0.16f, 1.f};
  t.knob = {0.97f, 0.97f, 0.96f, 1.f};
  t.knobBorder = {0.33f, 0.21f, 0.03f, 1.f};
  t.gaugeEmpty = {0.16f, 0.18f, 0.22f, 0.9f};
  t.gaugeFill = {0.33f, 0.82f, 0.42f, 1.f};
  t.field = {0.98f, 0.98f, 0.97f, 1.f};
  t.fieldText = {0.08f, 0.09f, 0.11f, 1.f};
  t.fieldPlaceholder = {0.38f, 0.40f, 0.44f, 1.f};
  t.fieldBorder = {0.32f, 0.36f, 0.44f, 1.f};
  t.focus = {0.22f, 0.56f, 1.f, 1.f};
  t.selection = {0.66f, 0.80f, 1.f, 1.f};
  t.dialFace = {0.07f, 0.08f, 0.11f, 0.92f};
  t.dialRim = {0.55f, 0.60f, 0.68f, 1.f};
  t.dialTick = {0.94f, 0.95f, 0.96f, 1.f};
  t.dialDanger = {1.00f, 0.40f, 0.32f, 1.f};
  t.warning = {1.00f, 0.66f, 0.12f, 1.f};
  t.danger = {1.00f, 0.47f, 0.42f, 1.f};
  t.good = {0.38f, 0.86f, 0.46f, 1.f};
  t.buttonRadius = 12.f;
  t.cardRadius = 18.f;
  t.plateRadius = 12.f;
  t.fieldRadius = 10.f;
  t.borderWidth = 2.f;
  t.lipHeight = 5.f;
  t.shadowOffset = 4.f;
  t.shadowSpread = 8.f;
  t.shadowAlpha = 0.35f;
  t.cardPadding = 28.f;
  t.platePadding = 12.f;
  t.titleSize = 64.f;
  t.headingSize = 30.f;
  t.labelSize = 26.f;
  t.buttonTextSize = 22.f;
  t.minTextSize = 14.f;
  return t;
}

// Undoes the sRGB curve, straight near black and a power above it: 0.5 becomes about 0.214. The
// clamp keeps out-of-range components within 0 to 1.
float linear(float c) {
  c = std::clamp(c, 0.f, 1.f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The weights add up to 1, so white gives 1 and black 0.
float luminance(const Color& c) {
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

}  // namespace

const UiTheme& UiTheme::standard() {
  static const UiTheme theme = makeStandard();
  return theme;
}

// The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 keeps
// black from dividing by zero: white on black is 1.05 / 0.05 = 21, equal colours give 1.
float contrastRatio(const Color& a, const Color& b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A red of 0.06 at alpha 0.9 over white gives 0.06 × 0.9 + 1 × 0.1 = 0.154. The alpha of `under`
// is not read.
Color blendOver(const Color& over, const Color& under) {
  const float a = std::clamp(over.a, 0.f, 1.f);
  return {over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a), over.b * a + under.b * (1 - a),
          1.f};
}

}  // namespace boleia
