/*
 * Registers the image's fields and, when the image wakes, brings what the scene gave into a usable
 * state: the fill within 0..1, the enums within their enumerators, the sprite looked up by name. A
 * name that matches nothing only causes a warning, from the type's check and again from awake.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/render/Texture.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/ui/UiIcons.hpp"

namespace boleia {

struct ImageFields {
  static constexpr auto fillAmount = &Image::fillAmount_;
};

BOLEIA_COMPONENT(Image) {
  t.field("rect", &Widget::layout);
  t.field("color", &Image::color);
  t.field("sprite", &Image::spriteName);
  t.field("icon", &Image::iconName);
  t.field("radius", &Image::cornerRadius);
  t.field("border", &Image::outlined);
  t.field("raycastTarget", &Image::raycastTarget);
  t.field("type", &Image::type);
  t.field("fillMethod", &Image::fillMethod);
  t.field("fillAmount", ImageFields::fillAmount);
  t.field("fillOrigin", &Image::fillOrigin);
  t.field("fillClockwise", &Image::fillClockwise);
  t.op("setFillAmount", &Image::setFillAmount);
  // The picture is looked up by name at creation; a name the library does
  // not have draws nothing.
  t.check([](const Image& image, ComponentCheck& k) {
    if (!image.spriteName.empty() && !ResourceLibrary::of(k.engine()).texture(image.spriteName))
      k.warning("sprite", "no picture named '" + image.spriteName + "' in the resource library");
    if (!image.iconName.empty() && icons::find(image.iconName) < 0)
      k.warning("icon", "no icon named '" + image.iconName + "'");
  });
}

void Image::setFillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

// An empty name gives -1 without a lookup, so callers that must tell "no icon wanted" from "not
// found" test iconName as well, as awake does.
int Image::icon() const {
  return iconName.empty() ? -1 : icons::find(iconName);
}

void Image::awake() {
  // std::clamp would let NaN through, so NaN is turned into a full image first.
  fillAmount_ = std::isnan(fillAmount_) ? 1.f : std::clamp(fillAmount_, 0.f, 1.f);
  // The enum's underlying integer can hold numbers that no enumerator has; such a type falls back
  // to a simple image, and such a fill method to the full circle.
  if (type < ImageType::Simple || type > ImageType::Filled) type = ImageType::Simple;
  if (fillMethod < FillMethod::Horizontal || fillMethod > FillMethod::Radial360)
    fillMethod = FillMethod::Radial360;
  if (!iconName.empty() && icon() < 0)
    engine().log().warn("{} (Image): no icon named '{}'", gameObject().path(), iconName);
  // A sprite that code has set by now is kept, and the name is then not looked up.
  if (!sprite && !spriteName.empty()) {
    sprite = ResourceLibrary::of(engine()).texture(spriteName);
    if (!sprite)
      engine().log().warn("{} (Image): no picture named '{}' in the resource library", gameObject().path(),
                          spriteName);
  }
}

}  // namespace boleia
