// Where the window draws a widget: a scene's layout rectangle wins over the
// automatic column layout, so drawing and touch follow the designer's
// rectangles.

#include "platform/ui/UiLayout.hpp"

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Dial.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/RectLayout.hpp"

namespace boleia {
namespace {

TEST(UiLayoutTest, AButtonWithALayoutRectangleIsDrawnWhereItSays) {
  Engine e;
  e.log().setConsoleLevel(LogLevel::Error);
  e.createScene("t");
  GameObject& canvas = e.createObject("Canvas");
  auto& c = canvas.addComponent<Canvas>();
  // The same as the window size passed to build(), so the canvas scale is 1 and the layout's
  // numbers are window pixels.
  c.referenceResolution = {1280.f, 720.f};
  GameObject& placed = e.createObject("Placed", &canvas);
  auto& b = placed.addComponent<Button>();
  // Both anchors in one point mean no stretching: the size is then exactly 200 by 50. With the
  // pivot at the top-left too, the offset alone gives the position, (10, 20).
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
  // Searched by object, so the test does not depend on the order of the elements.
  for (const UiElement& el : layout.elements()) {
    if (el.object == &placed) p = &el;
    if (el.object == &automatic) a = &el;
  }
  ASSERT_NE(p, nullptr);
  ASSERT_NE(a, nullptr);
  // The drawn rectangle is compared with the one screenRect() computes, so that the two ways to
  // ask for a widget's place cannot drift apart.
  const ScreenRect r = screenRect(b, {1280.f, 720.f});
  EXPECT_FLOAT_EQ(p->rect.x, r.min.x);
  EXPECT_FLOAT_EQ(p->rect.y, r.min.y);
  EXPECT_FLOAT_EQ(p->rect.w, 200.f);
  EXPECT_FLOAT_EQ(p->rect.h, 50.f);
  EXPECT_GT(a->rect.w, 0.f);  // the other keeps its automatic place
  EXPECT_TRUE(p->rect.contains(r.min.x + 1.f, r.min.y + 1.f));
}

// Returns null if the object has no element. The result points into the layout's own list, so use
// it before the layout is rebuilt or destroyed.
const UiElement* elementOf(const UiLayout& layout, const GameObject& o) {
  for (const UiElement& el : layout.elements())
    if (el.object == &o) return &el;
  return nullptr;
}

// What lies over a button decides who takes the touch: a picture that is
// a raycast target (a drag area) takes it; a plate, an icon or a dial face
// drawn over the button lets it through.
TEST(UiLayoutTest, OnlyRaycastTargetsOverAButtonTakeItsTouch) {
  struct Case {
    const char* what;
    bool image, target, dial, buttonGetsIt;
  };
  for (const Case c : {Case{"an image", true, true, false, false}, Case{"a plate", true, false, false, true},
                       Case{"a dial", false, false, true, true}}) {
    Engine e;
    e.log().setConsoleLevel(LogLevel::Error);
    e.createScene("t");
    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& button = e.createObject("Botao", &canvas);
    button.addComponent<Button>().layout.size = {300.f, 100.f};
    GameObject& over = e.createObject("Por cima", &canvas);
    Widget* cover = nullptr;
    if (c.image) {
      auto& image = over.addComponent<Image>();
      image.raycastTarget = c.target;
      cover = &image;
    }
    if (c.dial) cover = &over.addComponent<Dial>();
    cover->layout.size = {200.f, 200.f};
    UiLayout layout;
    layout.build(e, 1280, 720);
    const UiElement* hit = layout.hitTest(640, 360);
    ASSERT_NE(hit, nullptr) << c.what;
    EXPECT_EQ(hit->object == &button, c.buttonGetsIt) << c.what;
  }
}

// A group on a plate: the plate is drawn first, round the buttons the group
// lays out (and not round one placed by its own rectangle), and a touch on
// it between two buttons reaches nothing.
TEST(UiLayoutTest, AGroupsPlateFitsRoundWhatItLaysOutAndTakesNoTouch) {
  Engine e;
  e.log().setConsoleLevel(LogLevel::Error);
  e.createScene("t");
  GameObject& canvas = e.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& panel = e.createObject("Painel", &canvas);
  panel.transform().setLocalPosition({-300.f, 0.f, 0.f});
  auto& group = panel.addComponent<LayoutGroup>();
  group.column = true;
  group.spacing = 40.f;
  group.plate = true;
  GameObject* buttons[2];
  for (auto*& b : buttons) {
    b = &e.createObject("Botao", &panel);
    b->addComponent<Button>();
  }
  GameObject& apart = e.createObject("Longe", &panel);
  auto& far = apart.addComponent<Button>();
  far.layout.size = {100.f, 50.f};
  far.layout.offset = {500.f, 0.f};
  UiLayout layout;
  layout.build(e, 1280, 720);
  ASSERT_FALSE(layout.elements().empty());
  const UiElement& plate = layout.elements().front();
  ASSERT_EQ(plate.kind, UiKind::Plate);
  const UiElement* top = layout.find(buttons[0]);
  const UiElement* bottom = layout.find(buttons[1]);
  const UiElement* away = layout.find(&apart);
  ASSERT_TRUE(top && bottom && away);
  auto inside = [&](const UiRect& r) {
    return r.x >= plate.card.x && r.y >= plate.card.y && r.x + r.w <= plate.card.x + plate.card.w &&
           r.y + r.h <= plate.card.y + plate.card.h;
  };
  EXPECT_TRUE(inside(top->rect));
  EXPECT_TRUE(inside(bottom->rect));
  EXPECT_FALSE(inside(away->rect));
  EXPECT_LT(plate.card.x + plate.card.w, away->rect.x);
  const float gapY = (top->rect.y + top->rect.h + bottom->rect.y) * 0.5f;
  EXPECT_EQ(layout.hitTest(top->rect.x + top->rect.w * 0.5f, gapY), nullptr);
}

TEST(UiLayoutTest, SiblingsSharingAPositionStackAsAColumnInSceneOrder) {
  Engine e;
  e.log().setConsoleLevel(LogLevel::Error);
  e.createScene("t");
  GameObject& canvas = e.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject* column[3];
  for (int i = 0; i < 3; ++i) {
    column[i] = &e.createObject("Botao", &canvas);
    // -0 and 0 are the same place.
    column[i]->transform().setLocalPosition({i == 1 ? -0.f : 0.f, 0.f, 0.f});
    column[i]->addComponent<Button>();
  }
  GameObject& alone = e.createObject("Sozinho", &canvas);
  // A different x keeps this button out of the column, although it has the same parent and y.
  alone.transform().setLocalPosition({300.f, 0.f, 0.f});
  alone.addComponent<Button>();
  // A child of the middle button, to see that a label follows its button when the column moves it.
  GameObject& text = e.createObject("Texto", column[1]);
  text.addComponent<TextLabel>().setText("OK");

  UiLayout layout;
  layout.build(e, 1280, 720);
  const UiElement* c[3] = {elementOf(layout, *column[0]), elementOf(layout, *column[1]),
                           elementOf(layout, *column[2])};
  const UiElement* a = elementOf(layout, alone);
  const UiElement* t = elementOf(layout, text);
  // Stops here if an element is missing, since the checks below dereference all five.
  ASSERT_TRUE(c[0] && c[1] && c[2] && a && t);
  // y grows downwards, so this compares the bottom of one button with the top of the next; the
  // strict comparison also demands a gap.
  EXPECT_LT(c[0]->rect.y + c[0]->rect.h, c[1]->rect.y);  // top to bottom, not overlapping
  EXPECT_LT(c[1]->rect.y + c[1]->rect.h, c[2]->rect.y);
  EXPECT_FLOAT_EQ(c[0]->rect.x, c[2]->rect.x);
  // Position 0 is the middle of the window, 720 / 2 = 360. With three buttons the middle one sits
  // there, and the others go above and below it.
  EXPECT_NEAR(c[1]->rect.y + c[1]->rect.h * 0.5f, 360.f, 0.5f);  // the column is centred on the place
  EXPECT_NEAR(a->rect.y + a->rect.h * 0.5f, 360.f, 0.5f);        // a lone one stays on its place
  // The button's label is drawn in the button.
  EXPECT_TRUE(t->onButton);
  EXPECT_FLOAT_EQ(t->rect.y, c[1]->rect.y);
}

TEST(UiLayoutTest, CanvasesDrawInSortingOrderAndJoinOrderAmongEquals) {
  Engine e;
  e.log().setConsoleLevel(LogLevel::Error);
  e.createScene("t");
  GameObject* buttons[3];
  // The second canvas has the lowest order and comes first. The other two tie at 2 and keep the
  // order in which they were created, which gives buttons 1, 0, 2.
  const int orders[3] = {2, 1, 2};
  for (int i = 0; i < 3; ++i) {
    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<Canvas>().sortingOrder = orders[i];
    buttons[i] = &e.createObject("Botao", &canvas);
    buttons[i]->addComponent<Button>();
  }
  UiLayout layout;
  layout.build(e, 1280, 720);
  // One element per button: the canvases add none of their own. It also guards the indexed access
  // below.
  ASSERT_EQ(layout.elements().size(), 3u);
  EXPECT_EQ(layout.elements()[0].object, buttons[1]);
  EXPECT_EQ(layout.elements()[1].object, buttons[0]);
  EXPECT_EQ(layout.elements()[2].object, buttons[2]);
}

}  // namespace
}  // namespace boleia
