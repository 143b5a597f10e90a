/*
 * Binds the group's five settings to scene field names; UiLayout reads them when it arranges the
 * children.
 */
#include "platform/ui/LayoutGroup.hpp"

#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(LayoutGroup) {
  t.field("column", &LayoutGroup::column);
  t.field("spacing", &LayoutGroup::spacing);
  t.field("padding", &LayoutGroup::padding);
  t.field("wrapWidth", &LayoutGroup::wrapWidth);
  t.field("plate", &LayoutGroup::plate);
}

}  // namespace boleia
