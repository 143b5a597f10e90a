#pragma once
// Many remembered on/off switches in one component: each pair of object,
// key and button behaves as one DisableEnableObject.

#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Button;
template <class R>
class RecordBuilder;

class DisableEnableObjects : public Component {
 public:
  struct ObjectToggleInfo {
    ObjectRef<> objectToToggle;
    std::string playerPrefsKey;
    ComponentRef<Button> toggleButton;

    static void describe(RecordBuilder<ObjectToggleInfo>& r);
  };

  std::vector<ObjectToggleInfo> objectToggleInfos;

  void start() override;

 private:
  void ToggleObject(ObjectToggleInfo& info);
};

}  // namespace boleia
