// A finger held on an image reaches its drag followers where it went down
// and at every move, with the image's rect; a finger held elsewhere, or a
// slider's, does not.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerDrag.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiPointer.hpp"

namespace boleia {
namespace {

struct Follower : Component, PointerDragHandler {
  struct At {
    float x, y;
    UiRect rect;
  };
  std::vector<At> seen;
  void onPointerDrag(float x, float y, const UiRect& widget) override { seen.push_back({x, y, widget}); }
};

TEST(PointerDragTest, TheHeldFingerIsFollowedFromItsPressOn) {
  Engine e;
  e.log().setConsoleLevel(LogLevel::Error);
  e.createScene("t");
  GameObject& canvas = e.createObject("HUD");
  canvas.addComponent<Canvas>().referenceResolution = {1280.f, 720.f};
  GameObject& pad = e.createObject("Joystick", &canvas);
  auto& image = pad.addComponent<Image>();
  image.layout.anchorMin = image.layout.anchorMax = {0.f, 0.f};
  image.layout.pivot = {0.f, 0.f};
  image.layout.size = {200.f, 200.f};
  image.layout.offset = {100.f, 400.f};
  auto& follower = pad.addComponent<Follower>();
  GameObject& other = e.createObject("Outro", &canvas);
  auto& otherImage = other.addComponent<Image>();
  otherImage.layout.anchorMin = otherImage.layout.anchorMax = {0.f, 0.f};
  otherImage.layout.pivot = {0.f, 0.f};
  otherImage.layout.size = {100.f, 100.f};
  otherImage.layout.offset = {800.f, 100.f};
  UiLayout layout;
  layout.build(e, 1280, 720);

  const UiElement* hit = layout.hitTest(150, 450);
  ASSERT_NE(hit, nullptr);
  ASSERT_EQ(hit->object, &pad) << hit->rect.x << "," << hit->rect.y;
  UiPointer pointer;
  pointer.down(1, 150, 450, layout);
  pointer.down(2, 850, 150, layout);  // another finger on another image
  pointer.move(1, 400, 300, layout);  // away from the pad: still its finger
  pointer.move(2, 860, 160, layout);
  pointer.up(1, 400, 300, layout);
  pointer.move(1, 500, 500, layout);  // lifted: no more
  ASSERT_EQ(follower.seen.size(), 2u);
  EXPECT_FLOAT_EQ(follower.seen[0].x, 150.f);
  EXPECT_FLOAT_EQ(follower.seen[0].y, 450.f);
  EXPECT_FLOAT_EQ(follower.seen[1].x, 400.f);
  EXPECT_FLOAT_EQ(follower.seen[1].y, 300.f);
  EXPECT_FLOAT_EQ(follower.seen[1].rect.w, 200.f);
  EXPECT_FLOAT_EQ(follower.seen[1].rect.x, 100.f);
}

}  // namespace
}  // namespace boleia
