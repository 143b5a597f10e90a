// The on-foot controls reaching the character: the stick's direction held
// to length 1, the look area's drag as an amount per frame, and the
// keyboard standing in for both on a desktop.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "character/CharacterControl.hpp"
#include "character/CharacterInput.hpp"
#include "game/GameFixture.hpp"
#include "packages/onfoot/TouchLookArea.hpp"
#include "packages/onfoot/VirtualJoystick.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia::test {
namespace {

class OnFootInput : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->createScene("Rua", 0);
    GameObject& body = object("Motorista");
    control = &add<CharacterControl>(body);
    stick = &add<VirtualJoystick>(object("Joystick"));
    look = &add<TouchLookArea>(object("Olhar"));
    input = &add<CharacterInput>(body);
    input->joystick = stick;
    input->lookArea = look;
    control->canMove = false;  // no mover here: only the copied inputs matter
  }
  const UiRect pad{100, 500, 200, 200};  // centre (200, 600), reach 100 px

  CharacterControl* control = nullptr;
  VirtualJoystick* stick = nullptr;
  TouchLookArea* look = nullptr;
  CharacterInput* input = nullptr;
};

TEST_F(OnFootInput, TheStickGivesADirectionOfLengthAtMostOne) {
  struct Case {
    float x, y;
    glm::vec2 direction;
  };
  for (const Case& c : {Case{200, 500, {0, 1}},              // up the screen: forward
                        Case{250, 600, {0.5f, 0}},           // half way right
                        Case{400, 400, {0.7071f, 0.7071f}},  // far out on the diagonal: held to 1
                        Case{202, 601, {0, 0}}}) {           // the dead zone
    stick->onPointerDown();
    stick->onPointerDrag(c.x, c.y, pad);
    frames(1);
    EXPECT_NEAR(control->RunAxis.x, c.direction.x, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(control->RunAxis.y, c.direction.y, 1e-3f) << c.x << "," << c.y;
    EXPECT_LE(glm::length(control->RunAxis), 1.f + 1e-5f);
  }
  stick->onPointerUp();
  frames(1);
  EXPECT_EQ(control->RunAxis, glm::vec2(0, 0));
}

TEST_F(OnFootInput, TheLookAreaGivesThisFramesDragOnly) {
  look->sensitivity = 0.5f;
  look->onPointerDown();
  look->onPointerDrag(600, 300, pad);  // where it went down: no jump
  look->onPointerDrag(620, 290, pad);
  look->onPointerDrag(640, 280, pad);
  frames(1);
  EXPECT_FLOAT_EQ(control->LookAxis.x, 20.f);  // 40 px right × 0.5
  EXPECT_FLOAT_EQ(control->LookAxis.y, 10.f);  // 20 px up × 0.5
  frames(1);                                   // held still: nothing more
  EXPECT_EQ(control->LookAxis, glm::vec2(0, 0));
  look->onPointerUp();
  look->onPointerDown();
  look->onPointerDrag(100, 100, pad);  // a new touch elsewhere starts afresh
  frames(1);
  EXPECT_EQ(control->LookAxis, glm::vec2(0, 0));
}

TEST_F(OnFootInput, TheKeyboardWalksWithWasdOrTheArrows) {
  engine->input().press(Key::W);
  frames(1);
  EXPECT_EQ(control->RunAxis, glm::vec2(0, 1));
  engine->input().press(Key::Right);
  frames(1);
  EXPECT_NEAR(glm::length(control->RunAxis), 1.f, 1e-5f);  // diagonal: no faster
  EXPECT_NEAR(control->RunAxis.x, 0.7071f, 1e-3f);
  engine->input().release(Key::W);
  engine->input().release(Key::Right);
  engine->input().press(Key::S);
  engine->input().press(Key::A);
  frames(1);
  EXPECT_NEAR(control->RunAxis.x, -0.7071f, 1e-3f);
  EXPECT_NEAR(control->RunAxis.y, -0.7071f, 1e-3f);
  engine->input().release(Key::S);
  engine->input().release(Key::A);
  frames(1);
  EXPECT_EQ(control->RunAxis, glm::vec2(0, 0));
}

}  // namespace
}  // namespace boleia::test
