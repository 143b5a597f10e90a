/*
 * Looks up both pictures by name in awake(), shows the first in start() and swaps them in
 * ChangeSprite(). The image is written only through show(), which does nothing when there is no
 * image.
 */
#include "settings/SpriteChanger.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/ui/Image.hpp"

namespace boleia {

void SpriteChanger::awake() {
  const ResourceLibrary& library = ResourceLibrary::of(engine());
  first_ = library.texture(firstSprite);
  second_ = library.texture(secondSprite);
}

void SpriteChanger::start() {
  // Replaces an image reference set in the scene with the one found on this object.
  image = gameObject().getComponent<Image>();
  show(first_, firstSprite);
}

void SpriteChanger::ChangeSprite() {
  // The flag tells which picture is showing, so it is read first and flipped after: false shows
  // the second picture and becomes true, and the next press shows the first again.
  if (isSecondSprite) {
    show(first_, firstSprite);
  } else {
    show(second_, secondSprite);
  }
  isSecondSprite = !isSecondSprite;
}

void SpriteChanger::show(const std::shared_ptr<Texture>& picture, const std::string& name) {
  Image* i = image.get();
  if (!i) return;
  // The picture and its name are set together so that the image's two fields keep describing the
  // same sprite.
  i->sprite = picture;
  i->spriteName = name;
}

BOLEIA_COMPONENT(SpriteChanger) {
  t.field("firstSprite", &SpriteChanger::firstSprite);
  t.field("secondSprite", &SpriteChanger::secondSprite);
  t.field("isSecondSprite", &SpriteChanger::isSecondSprite);
  t.field("image", &SpriteChanger::image);
  t.op("ChangeSprite", &SpriteChanger::ChangeSprite);
  t.check([](const SpriteChanger& c, ComponentCheck& k) {
    const ResourceLibrary& library = ResourceLibrary::of(k.engine());
    for (const auto& [field, name] :
         {std::pair{"firstSprite", &c.firstSprite}, {"secondSprite", &c.secondSprite}})
      if (!name->empty() && !library.texture(*name))
        k.warning(field, "no picture named '" + *name + "' in the resource library");
  });
}

}  // namespace boleia
