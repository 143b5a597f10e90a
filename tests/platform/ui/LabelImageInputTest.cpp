/*
 * Checks the value rules of labels, images, canvas groups and input fields: which writes count as
 * a change, how numbers are kept in range, and who gets notified. Values are set both through
 * setters and through named fields as a scene writes them, then read back from the widget.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UiTestSupport.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Label.hpp"

namespace boleia {
namespace {

using uitest::SceneValue;

class WidgetTest : public ::testing::Test {
 protected:
  // GoogleTest constructs the fixture anew for each test, so no objects or log settings carry
  // over.
  WidgetTest() {
    e.log().setConsoleLevel(LogLevel::Error);
    e.createScene("t");
  }
  Engine e;
};

TEST_F(WidgetTest, LabelSetToItsOwnTextKeepsItsRevisionAndAChangeReusesTheBuffer) {
  auto& label = e.createObject("Dinheiro").addComponent<RichTextLabel>();
  label.setText("R$ 1.000.000 e mais um pouco");  // past the small-string buffer
  // Read after the first text is set, so the later checks count only the changes that follow.
  const auto revision = label.revision();
  const char* buffer = label.text().data();

  label.setText("R$ 1.000.000 e mais um pouco");
  label.setText(std::string("R$ 1.000.000 e mais um pouco"));
  EXPECT_EQ(label.revision(), revision);

  label.setText("R$ 2");
  EXPECT_EQ(label.text(), "R$ 2");
  EXPECT_EQ(label.revision(), revision + 1);
  EXPECT_EQ(label.text().data(), buffer);  // shorter text: same buffer

  label.setText("");
  EXPECT_EQ(label.revision(), revision + 2);
}

TEST_F(WidgetTest, LabelTypesAreRegisteredWithTheirTextField) {
  for (const char* name : {"TextLabel", "RichTextLabel"}) {
    const ComponentType* type = TypeRegistry::instance().find(name);
    ASSERT_NE(type, nullptr) << name;
    GameObject& o = e.createObject(name);
    // Added through the registered type rather than a template argument, which is the route open
    // to code that knows only a name. The cast below throws if the type is not a Label.
    Component& c = o.addComponent(*type);
    uitest::writeField(c, "text", SceneValue::string("ABASTECER"));
    EXPECT_EQ(dynamic_cast<Label&>(c).text(), "ABASTECER") << name;
  }
}

TEST_F(WidgetTest, ImageFillAmountAndGroupAlphaStayWithinZeroToOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float set, expected;
  };
  auto& image = e.createObject("disc").addComponent<Image>();
  EXPECT_FLOAT_EQ(image.fillAmount(), 1);
  // NaN needs its own row because ordered comparisons with it are false, so a plain clamp can let
  // it through; 1 is expected.
  for (const Case c : std::vector<Case>{{0.25f, 0.25f}, {-1, 0}, {2, 1}, {nan, 1}, {0, 0}}) {
    image.setFillAmount(c.set);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.expected) << c.set;
  }

  // A scene value out of range is clamped at creation.
  GameObject& o = e.createObject("ring");
  // Kept inactive so that the field is written before the object comes to life; activation then
  // turns 1.8 into 1.
  o.setActive(false);
  auto& fromScene = static_cast<Image&>(o.addComponent(*TypeRegistry::instance().find("Image")));
  uitest::writeField(fromScene, "fillAmount", SceneValue::number(1.8));
  o.setActive(true);
  EXPECT_FLOAT_EQ(fromScene.fillAmount(), 1);

  // Groups multiply down the hierarchy; a disabled one does not count.
  GameObject& panel = e.createObject("Painel");
  auto& outer = panel.addComponent<CanvasGroup>();
  GameObject& inner = e.createObject("Texto", &panel);
  auto& innerGroup = inner.addComponent<CanvasGroup>();
  outer.setAlpha(0.5f);
  innerGroup.setAlpha(3);
  EXPECT_FLOAT_EQ(innerGroup.alpha(), 1);
  innerGroup.setAlpha(0.5f);
  // 0.5 times 0.5 gives 0.25; with the outer group disabled only the inner 0.5 is left.
  EXPECT_FLOAT_EQ(effectiveAlpha(inner), 0.25f);
  outer.setEnabled(false);
  EXPECT_FLOAT_EQ(effectiveAlpha(inner), 0.5f);
}

TEST_F(WidgetTest, InputFieldReportsChangesAndThePlayerTypesOnlyWhenInteractable) {
  auto& field = e.createObject("Codigo").addComponent<InputField>();
  std::vector<std::string> changed, ended;
  field.onValueChanged().addListener([&](const std::string& s) { changed.push_back(s); });
  field.onEndEdit().addListener([&](const std::string& s) { ended.push_back(s); });

  field.setText("QZMW");
  field.setText("QZMW");  // unchanged
  // Changes the text without adding to either list.
  field.setTextWithoutNotify("QZ");
  EXPECT_EQ(field.text(), "QZ");
  field.interactable = false;
  // A refused entry returns false and leaves the text at QZ.
  EXPECT_FALSE(field.enterText("QZMW47TX"));
  EXPECT_EQ(field.text(), "QZ");
  field.interactable = true;
  EXPECT_TRUE(field.enterText("QZMW47TX"));
  // QZMW comes from the first setText and QZMW47TX from the accepted entry. Only the entry also
  // ends an edit, so setText leaves no trace in the second list.
  EXPECT_EQ(changed, (std::vector<std::string>{"QZMW", "QZMW47TX"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"QZMW47TX"}));
}

}  // namespace
}  // namespace boleia
