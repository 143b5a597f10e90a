#pragma once
// A button picture that alternates between two pictures on each press
// (an on/off look). The pictures are names in the resource library.

#include <memory>
#include <string>

#include "platform/core/Component.hpp"

namespace boleia {

class Image;
class Texture;

class SpriteChanger : public Component {
 public:
  std::string firstSprite;
  std::string secondSprite;
  bool isSecondSprite = false;  // the second picture is showing
  ComponentRef<Image> image;    // found on this object before the first frame

  void awake() override;
  void start() override;
  void ChangeSprite();

 private:
  void show(const std::shared_ptr<Texture>& picture, const std::string& name);

  std::shared_ptr<Texture> first_;
  std::shared_ptr<Texture> second_;
};

}  // namespace boleia
