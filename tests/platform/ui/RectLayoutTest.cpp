/*
 * Checks the path from a layout record to a rectangle in window pixels. First come the pure
 * calculations: a rectangle placed in its parent, and the scale that fits a canvas to the window.
 * Then a scene loaded from text runs both through nested objects, and malformed layouts must be
 * reported with the path to the bad value. In all of these y grows downwards, so an anchor y of 1
 * is the bottom edge.
 */
#include "platform/ui/RectLayout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace boleia {
namespace {

// The tolerance absorbs float rounding, and the text names the case that failed.
void expectRect(const ScreenRect& r, glm::vec2 min, glm::vec2 size, const char* what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3) << what;
  EXPECT_NEAR(r.size.x, size.x, 1e-3) << what;
  EXPECT_NEAR(r.size.y, size.y, 1e-3) << what;
}

TEST(RectLayoutTest, AnchorsPivotSizeAndOffsetPlaceARectInItsParent) {
  const ScreenRect parent{{100, 50}, {400, 200}};
  struct Case {
    const char* name;
    RectLayout layout;
    glm::vec2 min, size;
  };
  // The size is the anchor span of the parent plus the layout's size; the pivot point of the
  // rectangle then lands on the anchor plus the offset. For the top-right case the anchor is x =
  // 100 + 400 = 500, so min x is 500 - 10 - 80 = 410 and min y is 50 + 10 = 60.
  const Case cases[] = {
      {"default: 100 by 100 at the centre", RectLayout{}, {250, 100}, {100, 100}},
      {"stretched over the parent", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {100, 50}, {400, 200}},
      {"stretched with a 10 px margin",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}},
       {110, 60},
       {380, 180}},
      {"top-right corner, 10 px in", {{1, 0}, {1, 0}, {1, 0}, {80, 30}, {-10, 10}}, {410, 60}, {80, 30}},
      {"bottom bar, full width", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}}, {100, 210}, {400, 40}},
  };
  for (const auto& c : cases) expectRect(layoutRect(c.layout, parent), c.min, c.size, c.name);

  // Covers 10 up to but not including 30 on both axes, so a point on a shared edge belongs to one
  // widget only.
  const ScreenRect r{{10, 10}, {20, 20}};
  EXPECT_TRUE(r.contains({10, 10}));
  EXPECT_TRUE(r.contains({29.9f, 29.9f}));
  EXPECT_FALSE(r.contains({30, 20}));  // the next widget's edge
  EXPECT_FALSE(r.contains({std::nanf(""), 15}));
}

TEST(RectLayoutTest, ACanvasScalesItsReferenceResolutionToTheWindow) {
  EXPECT_FLOAT_EQ(canvasScale({960, 540}, {1920, 1080}, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(canvasScale({1920, 540}, {1920, 1080}, 0.f), 1.f);   // by width
  EXPECT_FLOAT_EQ(canvasScale({1920, 540}, {1920, 1080}, 1.f), 0.5f);  // by height
  // The ratios are 1 by width and 0.5 by height. Halfway between them is the geometric mean, about
  // 0.707, not the average 0.75.
  EXPECT_NEAR(canvasScale({1920, 540}, {1920, 1080}, 0.5f), std::sqrt(0.5f), 1e-6);
  EXPECT_FLOAT_EQ(canvasScale({0, 0}, {1920, 1080}, 0.5f), 1.f);  // a minimised window
  // Both ratios are 0.5 here, so a NaN weight must not spread into the result.
  EXPECT_FLOAT_EQ(canvasScale({960, 540}, {1920, 1080}, std::nanf("")), 0.5f);
}

TEST(RectLayoutTest, SceneLayoutsGiveEachWidgetItsScreenRectangle) {
  Engine engine;
  engine.log().setConsoleLevel(LogLevel::Error);
  Scene scene("Cena", 0);
  SceneErrors errors;
  // An assertion, because the lines below use the found objects without checking for null.
  ASSERT_TRUE(SceneLoader::loadText(R"({"objects": [{"name": "Canvas",
    "components": [{"type": "Canvas", "fields": {"referenceResolution": [1920, 1080]}}],
    "children": [
      {"name": "Painel", "components": [{"type": "Image", "fields": {"rect": {
         "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-200, -200]}}}],
       "children": [{"name": "Grupo", "children": [
         {"name": "Ok", "components": [{"type": "Button", "fields": {"rect": {
            "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "size": [300, 80], "offset": [0, -40]}}}]}]}]},
      {"name": "Solto", "components": [{"type": "Button"}]}]}]})",
                                    "Cena.json", engine, scene, errors))
      << (errors.empty() ? "" : errors[0].text());
  const glm::vec2 window{960, 540};  // half the reference resolution
  // At scale 0.5 the size of -200 becomes -100: 960 - 100 = 860 and 540 - 100 = 440, centred with
  // 50 on each side.
  expectRect(screenRect(*scene.find("Canvas/Painel")->getComponent<Image>(), window), {50, 50}, {860, 440},
             "panel");
  // Through "Grupo", which has no widget and takes the panel's rectangle.
  const auto& ok = *scene.find("Canvas/Painel/Grupo/Ok")->getComponent<Button>();
  // The panel ends at y = 490. The offset lifts the button's bottom by 20 to 470, and its height
  // of 40 puts the top at 430.
  expectRect(screenRect(ok, window), {405, 430}, {150, 40}, "button at the panel's bottom");
  // A scene without layouts keeps the default box at the centre.
  expectRect(screenRect(*scene.find("Canvas/Solto")->getComponent<Button>(), window), {455, 245}, {50, 50},
             "default");
  // The scene is a local of this test, so it is discarded while it and the engine both still
  // exist.
  engine.discardScene(scene);
}

TEST(RectLayoutTest, BadLayoutsAreSceneErrorsAtTheirPlace) {
  Engine engine;
  // Each pair holds the component's fields and the end of the expected message; the path to the
  // component is the same for all and is added below.
  const std::pair<const char*, const char*> cases[] = {
      {R"("rect": {"anchorMn": [0, 0]})", "/fields/rect/anchorMn: unknown record field 'anchorMn'"},
      {R"("rect": {"size": [1]})", "/fields/rect/size: expected vec2 as a list of 2 numbers"},
      {R"("rect": [0, 0])",
       "/fields/rect: expected a record (an object of field names and values), found a list"},
  };
  for (const auto& [fields, expected] : cases) {
    SceneErrors errors;
    const std::string text =
        std::string(R"({"objects": [{"name": "A", "components": [{"type": "Button", "fields": {)") + fields +
        "}}]}]}";
    EXPECT_FALSE(SceneLoader::validateText(text, "Cena.json", engine, errors));
    // Exactly one error: a bad value must not cause follow-up errors. It also guards the access to
    // errors[0].
    ASSERT_EQ(errors.size(), 1u) << fields;
    EXPECT_EQ(errors[0].text(), std::string("Cena.json: /objects/0/components/0") + expected);
  }
}

}  // namespace
}  // namespace boleia
