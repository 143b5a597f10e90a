// The driver on foot, on the real capsule mover over a Bullet floor:
// speeds by pace and posture, the jump's hop, the look limits, gravity with
// the controls locked, and the footsteps' rhythm and their sound by the
// ground under them.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "character/CharacterControl.hpp"
#include "character/Footsteps.hpp"
#include "game/GameFixture.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundSynth.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Surface.hpp"
#include "platform/render/Camera.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia::test {
namespace {

class OnFoot : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    addSynthesizedSounds(ResourceLibrary::of(*engine));
    engine->createScene("Rua", 0);
    PhysicsWorld::of(*engine);
    GameObject& ground = object("Chao");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {400, 1, 400};
  }

  // The character as the city has it: mover, camera child, footsteps child
  // and the four buttons.
  void spawn(glm::vec3 at = {0, 0, 0}, float yaw = 0.f) {
    GameObject& body = object("Motorista");
    body.transform().setPosition(at);
    body.transform().setEulerAngles({0, yaw, 0});
    mover = &add<CharacterMover>(body);
    GameObject& eye = object("Olhos", &body);
    eye.transform().setLocalPosition({0, 1.6f, 0});
    camera = &eye.addComponent<Camera>();
    GameObject& feet = object("Passos", &body);
    source = &add<AudioSource>(feet);
    steps = &feet.addComponent<Footsteps>();
    steps->footstep_clip = {"passo1", "passo2", "passo3", "passo4"};
    for (GameObject** b : {&walkBtn, &jumpBtn, &crouchBtn, &standBtn}) *b = &object("Botao");
    control = &body.addComponent<CharacterControl>();
    control->playerCamera = camera;
    control->walk_Btn = walkBtn;
    control->jump_Button = jumpBtn;
    control->crouch_Button = crouchBtn;
    control->stand_button = standBtn;
    frames(10);  // settles on the floor
  }
  glm::vec3 at() const { return mover->transform().position(); }
  // Horizontal speed over one second of input.
  float speedOver(glm::vec2 axis, glm::vec3* direction = nullptr) {
    control->RunAxis = axis;
    frames(2);
    const glm::vec3 from = at();
    frames(60);
    glm::vec3 d = at() - from;
    d.y = 0;
    if (direction) *direction = glm::normalize(d);
    control->RunAxis = {0, 0};
    return glm::length(d) / static_cast<float>(60 * kFrame);
  }

  CharacterMover* mover = nullptr;
  Camera* camera = nullptr;
  AudioSource* source = nullptr;
  Footsteps* steps = nullptr;
  CharacterControl* control = nullptr;
  GameObject* walkBtn = nullptr;
  GameObject* jumpBtn = nullptr;
  GameObject* crouchBtn = nullptr;
  GameObject* standBtn = nullptr;
};

TEST_F(OnFoot, SpeedsFollowPaceAndPostureAlongTheCharactersOwnAxes) {
  spawn({0, 0, 0}, 30.f);
  ASSERT_TRUE(mover->isGrounded());
  glm::vec3 dir;
  EXPECT_NEAR(speedOver({0, 1}, &dir), 7.5f, 0.05f);
  const glm::vec3 forward = control->transform().forward();
  EXPECT_NEAR(glm::dot(dir, glm::normalize(glm::vec3(forward.x, 0, forward.z))), 1.f, 1e-3f);

  const float d = std::sqrt(0.5f);
  EXPECT_NEAR(speedOver({d, d}), 7.5f, 0.05f);  // diagonal is no faster

  engine->input().press(Key::LeftShift);
  EXPECT_NEAR(speedOver({0, 1}), 11.5f, 0.05f);
  engine->input().release(Key::LeftShift);

  call(*control, "Run");
  EXPECT_FLOAT_EQ(control->walkingSpeed, 11.5f);
  EXPECT_TRUE(walkBtn->activeSelf());
  call(*control, "Walk");
  EXPECT_FALSE(walkBtn->activeSelf());

  const float standingY = at().y;
  call(*control, "Crouch");
  EXPECT_NEAR(at().y, standingY - 0.5f, 1e-4f);
  EXPECT_EQ(control->transform().localScale(), glm::vec3(1, 0.5f, 1));
  EXPECT_TRUE(standBtn->activeSelf());
  EXPECT_FALSE(crouchBtn->activeSelf());
  EXPECT_NEAR(speedOver({0, 1}), 4.f, 0.05f);

  const float crouchedY = at().y;
  call(*control, "Stand");
  EXPECT_NEAR(at().y, crouchedY + 0.5f, 1e-4f);
  EXPECT_EQ(control->transform().localScale(), glm::vec3(1, 1, 1));
  EXPECT_FALSE(standBtn->activeSelf());
  EXPECT_TRUE(crouchBtn->activeSelf());
  EXPECT_NEAR(speedOver({0, 1}), 7.5f, 0.05f);
}

TEST_F(OnFoot, AJumpHopsALittleOverTwentyCentimetresAndLandsWithItsFallSpeedKept) {
  spawn();
  EXPECT_TRUE(jumpBtn->activeSelf());
  const float ground = at().y;
  call(*control, "Jump");
  EXPECT_FLOAT_EQ(control->moveDirection.y, 3.f);
  float peak = ground;
  int peakFrame = 0;
  bool hidden = false;
  for (int f = 1; f <= 60; ++f) {
    frames(1);
    hidden = hidden || !jumpBtn->activeSelf();
    if (at().y > peak) {
      peak = at().y;
      peakFrame = f;
    }
  }
  EXPECT_TRUE(hidden);  // no jump button in the air
  EXPECT_GT(peak - ground, 0.2f);
  EXPECT_LT(peak - ground, 0.27f);
  EXPECT_NEAR(peakFrame * kFrame, 0.15, 0.04);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_TRUE(jumpBtn->activeSelf());
  EXPECT_NEAR(at().y, ground, 0.01f);
  EXPECT_LT(control->moveDirection.y, -2.5f);  // the landing speed stays
}

TEST_F(OnFoot, PitchStopsAtFortyFiveDegreesAndYawHasNoLimit) {
  spawn();
  control->LookAxis = {0, -100};  // a long drag down
  frames(1);
  EXPECT_FLOAT_EQ(control->rotationX, 45.f);
  const glm::vec3 view = camera->transform().forward();
  EXPECT_NEAR(std::asin(-view.y), glm::radians(45.f), 1e-3f);  // looks down
  control->LookAxis = {0, 100};
  frames(2);
  EXPECT_FLOAT_EQ(control->rotationX, -45.f);

  // 10 units × 2 degrees a frame, a per-frame amount: 20 frames are 400 degrees.
  control->LookAxis = {10, 0};
  frames(20);
  control->LookAxis = {0, 0};
  const glm::vec3 f = control->transform().forward();
  EXPECT_NEAR(std::atan2(f.x, f.z), glm::radians(40.f), 1e-3f);
}

TEST_F(OnFoot, WithMovementLockedTheCharacterStillFalls) {
  spawn({0, 5, 0});
  control->canMove = false;
  control->RunAxis = {0, 1};
  control->LookAxis = {5, 5};
  const glm::vec3 from = at();
  frames(120);
  EXPECT_NEAR(at().x, from.x, 1e-4f);
  EXPECT_NEAR(at().z, from.z, 1e-4f);
  EXPECT_LT(at().y, 0.05f);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_EQ(control->rotationX, 0.f);
  EXPECT_NEAR(control->transform().forward().z, 1.f, 1e-5f);
}

TEST_F(OnFoot, FootstepsKeepAFixedRhythmAtRandomVolumesAndWaitInTheAir) {
  spawn();
  EXPECT_FLOAT_EQ(steps->Volum_min, 0.2f);
  EXPECT_FLOAT_EQ(steps->Volum_max, 0.6f);
  EXPECT_FLOAT_EQ(steps->step_Distance, 0.4f);

  // Walking and running: a step each time more than 0.4 s has gathered.
  std::vector<int> played;
  std::vector<float> volumes;
  std::uint32_t serial = source->playSerial();
  for (float speed : {7.5f, 11.5f}) {
    control->walkingSpeed = speed;
    control->RunAxis = {0, 1};
    for (int f = 0; f < 180; ++f) {
      frames(1);
      if (source->playSerial() != serial) {
        serial = source->playSerial();
        played.push_back(f + (speed > 8 ? 1000 : 0));
        volumes.push_back(source->volume());
        EXPECT_TRUE(source->isPlaying());
      }
    }
  }
  ASSERT_GE(played.size(), 12u);
  for (std::size_t i = 1; i < played.size(); ++i) {
    if (played[i] - played[i - 1] > 100) continue;  // the change of speed
    // 24 or 25 frames of 1/60 s: the first count over 0.4 s, in floats.
    EXPECT_GE(played[i] - played[i - 1], 24) << i;
    EXPECT_LE(played[i] - played[i - 1], 25) << i;
  }
  float lo = 1, hi = 0;
  for (float v : volumes) {
    EXPECT_GE(v, 0.2f);
    EXPECT_LE(v, 0.6f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GT(hi - lo, 0.1f);  // drawn, not fixed

  // Standing still starts the count over.
  control->RunAxis = {0, 0};
  frames(2);
  EXPECT_EQ(steps->accumulated_Distance, 0.f);

  // In the air the count waits.
  control->RunAxis = {0, 1};
  frames(10);
  const float gathered = steps->accumulated_Distance;
  EXPECT_GT(gathered, 0.f);
  call(*control, "Jump");
  frames(3);
  EXPECT_FALSE(mover->isGrounded());
  EXPECT_FLOAT_EQ(steps->accumulated_Distance, gathered + static_cast<float>(kFrame));  // the take-off frame
}

TEST_F(OnFoot, EachStepSoundsLikeTheGroundUnderIt) {
  // Strips across the floor as the city lays them: grass a solid tile a
  // centimetre proud of the plain floor, asphalt and mud thin zones, the mud
  // under a tall zone of its own that carries no surface (the pool's).
  auto strip = [&](const char* name, float x, float top, bool zone, const char* kind) {
    GameObject& o = object(name);
    o.transform().setPosition({x, top - 0.01f, 0});
    auto& box = o.addComponent<BoxCollider>();
    box.size = {20, 0.02f, 100};
    box.isTrigger = zone;
    if (kind) add<Surface>(o).kind = kind;
    return &box;
  };
  strip("Grama", 50, 0.01f, false, "grama");
  strip("Asfalto", -50, 0.02f, true, "asfalto");
  strip("Lama", 100, 0.035f, true, "lama");
  strip("PocaZona", 100, 3.f, true, nullptr)->size = {20, 3, 100};
  spawn();
  steps->grass_clip = {"passo_grama1", "passo_grama2"};
  steps->mud_clip = {"passo_lama1"};
  steps->start();  // takes the lists again
  struct Case {
    float x;
    const char* surface;  // "" where the floor has none
    const char* clip;     // the start of the clips' names
  } cases[] = {
      {0, "", "passo"}, {50, "grama", "passo_grama"}, {-50, "asfalto", "passo"}, {100, "lama", "passo_lama"}};
  for (const Case& c : cases) {
    mover->transform().setPosition({c.x, 0.1f, 0});
    frames(5);
    const std::uint32_t serial = source->playSerial();
    control->RunAxis = {0, 1};
    frames(30);
    control->RunAxis = {0, 0};
    ASSERT_NE(source->playSerial(), serial) << c.x;
    EXPECT_EQ(steps->surface, c.surface) << c.x;
    ASSERT_TRUE(source->clip()) << c.x;
    const std::string name = source->clip()->name();
    EXPECT_EQ(name.rfind(c.clip, 0), 0u) << c.x << ": " << name;
    if (std::string(c.clip) == "passo") {
      EXPECT_EQ(name.find('_'), std::string::npos) << name;
    }
  }
}

}  // namespace
}  // namespace boleia::test
