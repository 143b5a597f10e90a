#pragma once
// A picture (or a plain coloured rectangle, or one of the interface's
// icons tinted in its colour) of the interface, optionally filled only in
// part, as rings and bars are.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Color.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {

class Texture;

enum class ImageType : std::int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod : std::int32_t {
  Horizontal = 0,
  Vertical = 1,
  Radial90 = 2,
  Radial180 = 3,
  Radial360 = 4
};

class Image : public Widget {
 public:
  Color color = Color::white();
  // Null draws a plain rectangle in `color`.
  std::shared_ptr<Texture> sprite;
  // Scene field "sprite": a name in the engine's resource library, looked up
  // at creation when `sprite` is not set by then.
  std::string spriteName;
  // Scene field "icon": one of the interface's icons by name (UiIcons.hpp),
  // drawn in `color` when there is no sprite; looked up at creation.
  std::string iconName;
  // Scene field "radius": rounds a plain rectangle's corners, in reference
  // units (-1: the theme's plate radius).
  float cornerRadius = 0.f;
  // Scene field "border": a plain rectangle's outline in the theme's plate
  // border colour.
  bool outlined = false;
  // Scene field "raycastTarget": the image takes the pointer (a drag area
  // does); a picture that only decorates (a plate, an icon on a button, a
  // backdrop) lets it through to what is under it.
  bool raycastTarget = true;
  // The icon's index (-1: none).
  int icon() const;
  ImageType type = ImageType::Simple;
  // How a Filled image fills.
  FillMethod fillMethod = FillMethod::Radial360;
  std::int32_t fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; NaN is ignored.
  void setFillAmount(float amount);

  void awake() override;

 private:
  friend struct ImageFields;
  float fillAmount_ = 1.f;
};

}  // namespace boleia
