/*
 * Checks which value a slider stores and when it tells its listeners. A value coming in through a
 * setter, a scene field or a player's drag is held to the range, and rounded if whole numbers are
 * asked for. The change event then runs only if the stored value differs from the old one. Most
 * tests use a rig that records the event's values, while the binding tests use a receiver
 * component that logs the operations called on it.
 */
#include "platform/ui/Slider.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UiTestSupport.hpp"

namespace boleia {
namespace {

using uitest::sceneBinding;
using uitest::SceneValue;
using uitest::UiTestReceiver;

// The listener captures this rig's address, so a rig must stay where it was built and not be
// copied or moved.
struct SliderRig {
  Engine e;
  GameObject* object = nullptr;
  Slider* slider = nullptr;
  std::vector<float> seen;

  explicit SliderRig(float min = 0, float max = 1) {
    e.log().setConsoleLevel(LogLevel::Error);
    e.createScene("t");
    object = &e.createObject("Tamanho");
    slider = &object->addComponent<Slider>();
    slider->setMinValue(min);
    slider->setMaxValue(max);
    // Added after the range is set, so changes made by the two limits are not recorded in seen.
    slider->onValueChanged().addListener([this](const float& v) { seen.push_back(v); });
  }
};

TEST(Slider, ValueIsClampedAndRoundedForWholeNumbers) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // Halves round to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Values outside the range stop
  // at its end, as 11 does at 10.
  const std::vector<Case> cases = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},   {0, 1, false, 7, 1},
      {-5, 5, false, -5.5f, -5},   {2, 10, true, 3.4f, 3}, {2, 10, true, 2.5f, 2},
      {2, 10, true, 3.5f, 4},      {2, 10, true, 11, 10},  {0, 100, true, 49.6f, 50},
  };
  for (const Case& c : cases) {
    SliderRig r(c.min, c.max);
    r.slider->setWholeNumbers(c.whole);
    r.slider->setValue(c.set);
    EXPECT_FLOAT_EQ(r.slider->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
  }
}

TEST(Slider, NormalizedValueMapsTheRangeOntoZeroToOne) {
  // The value 15 lies 5 into a range of 20, hence 0.25; the way back gives 10 + 0.5 * 20 = 20.
  SliderRig r(10, 30);
  r.slider->setValue(15);
  EXPECT_FLOAT_EQ(r.slider->normalizedValue(), 0.25f);
  r.slider->setNormalizedValue(0.5f);
  EXPECT_FLOAT_EQ(r.slider->value(), 20);
  r.slider->setNormalizedValue(1.5f);
  EXPECT_FLOAT_EQ(r.slider->value(), 30);
  r.slider->setNormalizedValue(-1);
  EXPECT_FLOAT_EQ(r.slider->value(), 10);
  EXPECT_FLOAT_EQ(r.slider->normalizedValue(), 0);

  SliderRig flat(4, 4);
  flat.slider->setValue(4);
  EXPECT_FLOAT_EQ(flat.slider->normalizedValue(), 0);  // empty range, no division by zero
}

TEST(Slider, EventRunsOnlyWhenTheStoredValueChanges) {
  SliderRig r(0, 1);
  r.slider->setValue(0.5f);
  r.slider->setValue(0.5f);  // same
  r.slider->setValue(3);     // clamps to 1
  r.slider->setValue(2);     // clamps to 1 again: no change
  r.slider->setValueWithoutNotify(0.2f);
  EXPECT_FLOAT_EQ(r.slider->value(), 0.2f);
  r.slider->setValue(std::numeric_limits<float>::quiet_NaN());  // ignored
  EXPECT_FLOAT_EQ(r.slider->value(), 0.2f);
  // The stored 0.2 is now above the maximum, so it drops to 0.1, and that counts as a change with
  // an event.
  r.slider->setMaxValue(0.1f);  // the range moves under the value
  EXPECT_EQ(r.seen, (std::vector<float>{0.5f, 1.f, 0.1f}));
}

TEST(Slider, DynamicBindingGetsTheNewValueAndAFixedOneItsOwnArgument) {
  SliderRig r(0, 2);
  std::vector<std::string> calls;
  GameObject& target = r.e.createObject("Ajuste");
  target.addComponent<UiTestReceiver>().log = &calls;
  // The last argument marks the binding as dynamic: it has no argument of its own and passes on
  // the slider's value.
  r.slider->onValueChanged().addBinding(
      resolveBinding(sceneBinding(target, "SetAmount", {}, true), ArgKind::Float));
  // A fixed binding may take another type than the event's, since its own 9 is passed and the 1.5
  // is not used.
  r.slider->onValueChanged().addBinding(
      resolveBinding(sceneBinding(target, "SetCount", Arg::integer(9)), ArgKind::Float));
  r.slider->setValue(1.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"SetAmount:1.500000", "SetCount:9"}));

  // A dynamic binding to an operation of another argument type is refused.
  EXPECT_THROW(resolveBinding(sceneBinding(target, "SetName", {}, true), ArgKind::Float), FieldError);
}

TEST(Slider, SceneValuesAreClampedAtCreationWithoutAnEvent) {
  Engine e;
  e.log().setConsoleLevel(LogLevel::Error);
  e.createScene("t");
  std::vector<std::string> calls;
  GameObject& target = e.createObject("Ajuste");
  target.addComponent<UiTestReceiver>().log = &calls;
  GameObject& o = e.createObject("Altura");
  o.setActive(false);  // the loader fills fields before the object starts
  auto& slider = static_cast<Slider&>(o.addComponent(*TypeRegistry::instance().find("Slider")));
  // These writes go straight to the fields and skip the setters, so the 9.7 below is neither
  // clamped nor announced when it is written.
  uitest::writeField(slider, "minValue", SceneValue::number(1));
  uitest::writeField(slider, "maxValue", SceneValue::number(5));
  uitest::writeField(slider, "wholeNumbers", SceneValue::boolean(true));
  uitest::writeField(slider, "value", SceneValue::number(9.7));
  uitest::writeField(slider, "onValueChanged",
                     SceneValue::bindings({sceneBinding(target, "SetAmount", {}, true)}));
  // Activation brings the value into range, from 9.7 to 5. The binding is already in place by
  // then, so the empty list shows that this step is silent.
  o.setActive(true);
  EXPECT_FLOAT_EQ(slider.value(), 5);
  EXPECT_TRUE(calls.empty());
  // Shows that the binding does work afterwards, and that the value is rounded before it is passed
  // on.
  slider.setValue(2.2f);
  EXPECT_EQ(calls, (std::vector<std::string>{"SetAmount:2.000000"}));
}

TEST(Slider, PlayerDragNeedsAnInteractableSlider) {
  SliderRig r(0, 1);
  r.slider->interactable = false;
  // A refused drag returns false and leaves the value as it was; the single entry in seen below
  // shows that it raised no event either.
  EXPECT_FALSE(r.slider->slide(0.7f));
  EXPECT_FLOAT_EQ(r.slider->value(), 0);
  r.slider->interactable = true;
  EXPECT_TRUE(r.slider->slide(0.7f));
  EXPECT_EQ(r.seen, (std::vector<float>{0.7f}));
}

}  // namespace
}  // namespace boleia
