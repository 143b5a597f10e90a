#pragma once
// Keeps one material's red, green and blue under a key prefix: saved and
// reset by buttons, put back before the first frame with alpha 1.

#include <string>

#include "paint/MaterialField.hpp"
#include "platform/core/Component.hpp"

namespace boleia {

class MaterialColorSaver : public Component {
 public:
  MaterialField material;
  std::string prefsKey = "materialColor";

  void awake() override;
  void start() override;

  // Both force the store to disk.
  void SaveMaterialColor();
  // White again, and the saved colour forgotten.
  void ResetMaterialColor();

 private:
  std::string key(const char* suffix) const { return prefsKey + suffix; }
};

}  // namespace boleia
