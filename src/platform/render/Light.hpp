#pragma once
// A light. Scenes give the shadow type as 0 (none), 1 (hard) or 2 (soft).

#include <cstdint>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/World.hpp"

namespace boleia {

enum class LightShadows : std::int32_t { None = 0, Hard = 1, Soft = 2 };
enum class LightType : std::int32_t { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.f;
  float range = 10.f;      // point and spot lights
  float spotAngle = 30.f;  // degrees, spot lights
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.f;

  // A scene value out of the lists falls back to none / directional.
  void awake() override;
  // In the render world while enabled on an active object.
  void onEnable() override;
  void onDisable() override;
  const WorldMember<Light>& renderMember() const { return member_; }

 private:
  WorldMember<Light> member_;
};

}  // namespace boleia
