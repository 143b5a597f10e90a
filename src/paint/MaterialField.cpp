/*
 * Turns a material name from the scene into a shared pointer that the paint components use.
 */
#include "paint/MaterialField.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {

void MaterialField::resolve(Component& owner, const char* typeName) {
  // An empty name gives no warning and leaves get() null, so callers have to test the pointer.
  if (material || name.empty()) return;
  material = ResourceLibrary::of(owner.engine()).material(name);
  if (!material)
    owner.engine().log().warn("{} ({}): no resource named '{}' in the resource library",
                              owner.gameObject().path(), typeName, name);
}

}  // namespace boleia
