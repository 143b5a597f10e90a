#pragma once
// The interface's one visual style: the palette, the corner radii, the
// border widths and the text sizes every scene is drawn with. The renderer
// reads it for every widget's look (panels, buttons in their four states,
// sliders, gauges, fields, dials) and the layout for its text sizes, so a
// change here restyles every screen at once. Sizes are reference units
// (1280 × 720, scaled with the window like every other size).

#include "platform/core/Color.hpp"

namespace boleia {

struct ButtonLook {
  Color fill;    // the face
  Color lip;     // the darker strip along its foot (it reads as raised)
  Color border;  // the outline
  Color text;    // the caption
};

struct UiTheme {
  // A full-screen dimming behind a modal panel, and the light card its
  // widgets sit on (labels keep their dark text there).
  Color dim;
  Color card;
  Color cardBorder;
  // A plate behind a read-out over the 3D view (gauges, money, hints).
  Color plate;
  Color plateBorder;
  // A side panel of controls over the 3D view (the truck stays in sight).
  Color sidePanel;
  // Text on a card or plate, and its quieter form (units, captions).
  Color textOnDark;
  Color textMuted;
  // Buttons.
  ButtonLook normal, hover, pressed, disabled;
  // Sliders the player drags, and gauges that only show a level.
  Color track;
  Color trackFill;
  Color knob;
  Color knobBorder;
  Color gaugeEmpty;
  Color gaugeFill;
  // Input fields.
  Color field;
  Color fieldText;
  Color fieldPlaceholder;  // an empty field's hint
  Color fieldBorder;
  Color focus;
  Color selection;
  // Round dials: face, rim, ticks and numerals, the red zone, the hub.
  Color dialFace;
  Color dialRim;
  Color dialTick;
  Color dialDanger;
  // States the HUD signals with colour.
  Color warning;
  Color danger;
  Color good;

  float buttonRadius;
  float cardRadius;
  float plateRadius;
  float fieldRadius;
  float borderWidth;
  float lipHeight;
  float shadowOffset;  // how far a card's or button's shadow falls (down)
  float shadowSpread;  // how far it reaches past the edges
  float shadowAlpha;
  float cardPadding;   // room round a card's widgets
  float platePadding;  // and round a side panel's

  // Text sizes.
  float titleSize;
  float headingSize;
  float labelSize;
  float buttonTextSize;
  float minTextSize;  // the smallest a text shrinks to before it wraps or is cut

  // The game's style.
  static const UiTheme& standard();
};

// The contrast ratio of two colours (1 to 21) by their relative luminance;
// text wants 4.5 or more against what is behind it. Alpha is ignored.
float contrastRatio(const Color& a, const Color& b);
// `over` with alpha laid over the opaque `under`.
Color blendOver(const Color& over, const Color& under);

}  // namespace boleia
