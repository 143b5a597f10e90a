#pragma once
// Switches the post-processing effect on and off through its material's
// integer "_Enabled" and remembers the choice under "PostProcessingEnabled"
// (on when never chosen).

#include <memory>
#include <string>

#include "platform/core/Component.hpp"

namespace boleia {

class Material;

class ShaderToggle : public Component {
 public:
  static constexpr const char* kKey = "PostProcessingEnabled";
  static constexpr const char* kProperty = "_Enabled";

  // A name in the resource library, looked up at creation.
  std::string postProcessingMaterial;

  void awake() override;
  void start() override;
  void TogglePostProcessing();

 private:
  std::shared_ptr<Material> material_;
};

}  // namespace boleia
