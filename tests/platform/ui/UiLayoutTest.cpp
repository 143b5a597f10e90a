// Where the window draws a widget: a scene's layout rectangle wins over the
// automatic column layout, so drawing and touch follow the designer's
// rectangles.

#include "platform/ui/UiLayout.hpp"

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectLayout.hpp"

namespace boleia {
namespace {

TEST(UiLayoutTest, AButtonWithALayoutRectangleIsDrawnWhereItSays) {
  Engine e;
  e.log().setConsoleLevel(LogLevel::Error);
  e.createScene("t");
  GameObject& canvas = e.createObject("Canvas");
  auto& c = canvas.addComponent<Canvas>();
  c.referenceResolution = {1280.f, 720.f};
  GameObject& placed = e.createObject("Placed", &canvas);
  auto& b = placed.addComponent<Button>();
  b.layout.anchorMin = b.layout.anchorMax = {0.f, 0.f};  // the top-left corner
  b.layout.pivot = {0.f, 0.f};
  b.layout.size = {200.f, 50.f};
  b.layout.offset = {10.f, 20.f};
  GameObject& automatic = e.createObject("Auto", &canvas);
  automatic.addComponent<Button>();

  UiLayout layout;
  layout.build(e, 1280, 720);
  const UiElement* p = nullptr;
  const UiElement* a = nullptr;
  for (const UiElement& el : layout.elements()) {
    if (el.object == &placed) p = &el;
    if (el.object == &automatic) a = &el;
  }
  ASSERT_NE(p, nullptr);
  ASSERT_NE(a, nullptr);
  const ScreenRect r = screenRect(b, {1280.f, 720.f});
  EXPECT_FLOAT_EQ(p->rect.x, r.min.x);
  EXPECT_FLOAT_EQ(p->rect.y, r.min.y);
  EXPECT_FLOAT_EQ(p->rect.w, 200.f);
  EXPECT_FLOAT_EQ(p->rect.h, 50.f);
  EXPECT_GT(a->rect.w, 0.f);  // the other keeps its automatic place
  EXPECT_TRUE(p->rect.contains(r.min.x + 1.f, r.min.y + 1.f));
}

}  // namespace
}  // namespace boleia
