/*
 * Every setter returns early when the stored value already equals the new one, so repeated writes
 * of the same settings leave revision() still.
 */
#include "platform/render/Material.hpp"

#include "platform/render/Texture.hpp"

namespace boleia {

void Material::setColor(const Color& color) {
  if (color == color_) return;
  color_ = color;
  ++revision_;
}

// Textures are compared by pointer: new pixels inside the same texture do not count as a change
// here.
void Material::setMainTexture(std::shared_ptr<Texture> texture) {
  if (texture == mainTexture_) return;
  mainTexture_ = std::move(texture);
  ++revision_;
}

void Material::setDetailTexture(std::shared_ptr<Texture> texture) {
  if (texture == detailTexture_) return;
  detailTexture_ = std::move(texture);
  ++revision_;
}

// A new name counts as a change whatever its value, since hasInt() turns true for it.
void Material::setInt(std::string_view name, std::int32_t value) {
  auto it = ints_.find(name);
  if (it == ints_.end()) {
    ints_.emplace(std::string(name), value);
  } else if (it->second == value) {
    return;
  } else {
    it->second = value;
  }
  ++revision_;
}

std::int32_t Material::getInt(std::string_view name, std::int32_t fallback) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? fallback : it->second;
}

// NaN differs from itself, so storing it again raises the revision each time.
void Material::setFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  if (it == floats_.end()) {
    floats_.emplace(std::string(name), value);
  } else if (it->second == value) {
    return;
  } else {
    it->second = value;
  }
  ++revision_;
}

float Material::getFloat(std::string_view name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

}  // namespace boleia
