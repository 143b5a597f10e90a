#pragma once
// A drawing material: a main colour, a main texture and named integer and
// float properties (shader switches and tuning). Materials are shared
// (std::shared_ptr): a change made in place shows on every renderer that
// uses the material. Copying one makes a new, independent material.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Color.hpp"

namespace boleia {

class Texture;

class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // White unless set.
  const Color& color() const { return color_; }
  void setColor(const Color& color);

  // Null: no texture (the colour alone).
  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void setMainTexture(std::shared_ptr<Texture> texture);

  // A tiling texture that works on the colour where the quality level draws
  // detail (see DetailTextures.hpp); not drawn on a material with a main
  // texture. Null: none.
  const std::shared_ptr<Texture>& detailTexture() const { return detailTexture_; }
  void setDetailTexture(std::shared_ptr<Texture> texture);

  void setInt(std::string_view name, std::int32_t value);
  std::int32_t getInt(std::string_view name, std::int32_t fallback = 0) const;
  bool hasInt(std::string_view name) const { return ints_.find(name) != ints_.end(); }
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name, float fallback = 0.f) const;
  bool hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

  // Bumped by every change.
  std::uint64_t revision() const { return revision_; }

 private:
  std::string name_;
  Color color_ = Color::white();
  std::shared_ptr<Texture> mainTexture_;
  std::shared_ptr<Texture> detailTexture_;
  std::map<std::string, std::int32_t, std::less<>> ints_;
  std::map<std::string, float, std::less<>> floats_;
  std::uint64_t revision_ = 1;
};

}  // namespace boleia
