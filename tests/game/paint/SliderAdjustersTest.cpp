// The slider-driven adjusters and the two slider savers.

#include "game/GameFixture.hpp"
#include "paint/DeslizantePosicaoY.hpp"
#include "paint/DimensionadorObjeto3D.hpp"
#include "paint/MovimentacaoJoints.hpp"
#include "paint/SliderController.hpp"
#include "paint/SliderValueSaver.hpp"
#include "platform/physics/Joints.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia::test {
namespace {

class Sliders : public GameFixture {
 protected:
  // Sets the range before the value, so the value is judged against the final range, and notifies
  // no listener.
  Slider& slider(float min, float max, float value) {
    Slider& s = object("Slider").addComponent<Slider>();
    s.setMinValue(min);
    s.setMaxValue(max);
    s.setValueWithoutNotify(value);
    return s;
  }
  template <class T>
  T& adjuster() {
    // The object is active from the start, so tests fill in the adjuster's fields before they run
    // the first frame.
    GameObject& o = object(std::string(typeOf<T>()->name));
    return add<T>(o);
  }
};

TEST_F(Sliders, DepthScaleFollowsTheSliderDownToTheMinimum) {
  Slider& s = slider(0, 5, 0.05f);
  GameObject& part = object("Para-choque");
  part.transform().setLocalScale({2, 3, 4});
  auto& d = adjuster<DimensionadorObjeto3D>();
  d.controleDeslizante = &s;
  d.objetos3D.emplace_back(&part);
  frames(1);
  // The slider's 0.05 lies below the default minimum, so the depth becomes 0.1; width and height
  // keep their 2 and 3.
  EXPECT_EQ(part.transform().localScale(), glm::vec3(2, 3, 0.1f));
  s.setValue(2.5f);
  frames(1);
  EXPECT_EQ(part.transform().localScale(), glm::vec3(2, 3, 2.5f));
  call(d, "SetValorModificador", Arg::number(0.5f));
  call(d, "SetValorMinimo", Arg::number(1.5f));
  // 2.5 × 0.5 = 1.25, which is under the new minimum, so the depth is 1.5. The minimum is applied
  // after the factor.
  frames(1);
  EXPECT_EQ(part.transform().localScale(), glm::vec3(2, 3, 1.5f));
}

TEST_F(Sliders, HeightIsAbsoluteAndDownward) {
  Slider& s = slider(0, 5, 3);
  GameObject& parent = object("Chassi");
  // The raised parent tells world height from local height: a local -1.5 would put the part at 5.5
  // in the world.
  parent.transform().setPosition({0, 7, 0});
  GameObject& part = object("Suspensao", &parent);
  part.transform().setLocalPosition({1, 2, 3});
  auto& y = adjuster<DeslizantePosicaoY>();
  y.controleDeslizante = &s;
  y.objetos.emplace_back(&part);
  call(y, "SetValorModificador", Arg::number(0.5f));
  frames(1);
  const glm::vec3 p = part.transform().position();
  EXPECT_FLOAT_EQ(p.x, 1);
  // The slider's 3 times 0.5, negated, is -1.5. The part's starting height plays no role, and x
  // and z are kept.
  EXPECT_FLOAT_EQ(p.y, -1.5f);
  EXPECT_FLOAT_EQ(p.z, 3);
  s.setValue(0);
  frames(1);
  EXPECT_FLOAT_EQ(part.transform().position().y, 0);
}

TEST_F(Sliders, JointObjectsTakeTheSliderValueAsLocalHeight) {
  Slider& s = slider(-1, 1, 0.8f);
  GameObject& axle = object("Eixo");
  axle.transform().setLocalPosition({1, 5, 2});
  // The adjuster is given the joint, but what it moves is the object the joint sits on.
  Joint& joint = axle.addComponent<FixedJoint>();
  auto& m = adjuster<MovimentacaoJoints>();
  m.controleDeslizante = &s;
  m.joints.emplace_back(&joint);
  frames(1);
  EXPECT_EQ(axle.transform().localPosition(), glm::vec3(1, 0.8f, 2));
}

class StoredSliders : public Sliders {
 protected:
  std::vector<PrefEntry> initialStore() override { return {{"altura", 9.f}, {"SliderValue", 0.25f}}; }
};

// Restored values are clamped by the slider and written back by nobody.
TEST_F(StoredSliders, ControllerRestoresClampedAndSavesOnChange) {
  Slider& stored = slider(0, 2, 1);
  Slider& fresh = slider(0, 2, 1.25f);
  GameObject& o = object("Sliders");
  o.setActive(false);
  auto& c = add<SliderController>(o);
  c.sliders = {&stored, &fresh};
  // Sliders and keys are paired by index: the first slider uses altura, the second comprimento.
  c.sliderValueKeys = {"altura", "comprimento"};
  o.setActive(true);
  frames(1);
  // The stored 9 is cut to the slider's maximum of 2, while the second slider has no stored value
  // and keeps its own.
  EXPECT_FLOAT_EQ(stored.value(), 2);
  EXPECT_FLOAT_EQ(fresh.value(), 1.25f);
  EXPECT_FLOAT_EQ(prefs().getFloat("altura"), 9);  // restoring writes nothing
  EXPECT_FALSE(prefs().hasKey("comprimento"));
  fresh.setValue(0.5f);
  EXPECT_FLOAT_EQ(prefs().getFloat("comprimento"), 0.5f);
  // A change saves that slider's key alone; otherwise altura would now hold the clamped 2.
  EXPECT_FLOAT_EQ(prefs().getFloat("altura"), 9);
}

TEST_F(StoredSliders, SaverRestoresAndForcesASaveWhenAsked) {
  Slider& s = slider(0, 1, 1);
  GameObject& o = object("Saver");
  o.setActive(false);
  auto& saver = add<SliderValueSaver>(o);
  saver.slider = &s;
  o.setActive(true);
  frames(1);
  EXPECT_FLOAT_EQ(s.value(), 0.25f);
  s.setValue(0.75f);
  // Counted after the slider has moved, so a write caused by the move itself cannot pass for the
  // save asked for below.
  const std::size_t writes = backend->writes().size();
  call(saver, "SaveSliderValue");
  EXPECT_FLOAT_EQ(prefs().getFloat("SliderValue"), 0.75f);
  EXPECT_GT(backend->writes().size(), writes);
}

// With nothing stored, the saver sets 0 and the slider clamps it to its range: -1 to 1 allows 0,
// while 0.3 to 1 turns it into 0.3. Neither slider keeps the 0.5 from the scene.
TEST_F(Sliders, SaverOnAFreshInstallGoesToZeroOrTheMinimum) {
  Slider& zero = slider(-1, 1, 0.5f);
  Slider& minimum = slider(0.3f, 1, 0.5f);
  for (Slider* s : {&zero, &minimum}) {
    GameObject& o = object("Saver");
    o.setActive(false);
    add<SliderValueSaver>(o).slider = s;
    o.setActive(true);
  }
  frames(1);
  EXPECT_FLOAT_EQ(zero.value(), 0);
  EXPECT_FLOAT_EQ(minimum.value(), 0.3f);
}

}  // namespace
}  // namespace boleia::test
