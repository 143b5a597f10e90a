// The layout check on small scene files: each kind of fault it must find,
// a clean interface it must pass, panels shown one at a time, and the
// canvas scaling that keeps the whole reference interface on every screen.

#include "platform/ui/LayoutCheck.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/gl/FittedTextMeasure.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/ui/RectLayout.hpp"
#include "platform/ui/SceneLayoutCheck.hpp"
#include "platform/ui/UiLayer.hpp"

namespace boleia {
namespace {

class LayoutCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().setConsoleLevel(LogLevel::Error);
    try {
      text = std::make_unique<FittedTextMeasure>();
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no interface fonts here: " << e.what();
    }
  }
  // A scene of one canvas (1920 × 1080 reference) holding `children`.
  Scene& load(const std::string& children) {
    scene = std::make_unique<Scene>("Cena", 0);
    SceneErrors errors;
    const std::string file = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [)" + children +
                             "]}]}";
    EXPECT_TRUE(SceneLoader::loadText(file, "Cena.json", engine, *scene, errors))
        << (errors.empty() ? "" : errors[0].text());
    return *scene;
  }
  std::vector<LayoutFault> faults(int w, int h) {
    UiLayout layout;
    layout.buildScene(*scene, w, h);
    LayoutCheck check(text.get());
    std::vector<LayoutFault> out;
    check.check(layout, w, h, out);
    return out;
  }
  static std::string all(const std::vector<LayoutFault>& faults) {
    std::string s;
    for (const auto& f : faults) s += f.text() + "\n";
    return s;
  }

  Engine engine;
  std::unique_ptr<FittedTextMeasure> text;
  std::unique_ptr<Scene> scene;
};

// A button of `size` at `offset` from the canvas centre, with a label.
std::string button(const char* name, const char* label, glm::vec2 size, glm::vec2 offset = {0, 0}) {
  return std::string(R"({"name": ")") + name +
         R"(", "components": [{"type": "Button", "fields": {"rect": {"size": [)" + std::to_string(size.x) +
         ", " + std::to_string(size.y) + R"(], "offset": [)" + std::to_string(offset.x) + ", " +
         std::to_string(offset.y) +
         R"(]}}}], "children": [{"name": "Texto", "components": [{"type": "TextLabel",
         "fields": {"text": ")" +
         label + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}}}]}]})";
}
std::string label(const char* name, const char* text, glm::vec2 size, glm::vec2 offset) {
  return std::string(R"({"name": ")") + name +
         R"(", "components": [{"type": "TextLabel", "fields": {"text": ")" + text +
         R"(", "rect": {"size": [)" + std::to_string(size.x) + ", " + std::to_string(size.y) +
         R"(], "offset": [)" + std::to_string(offset.x) + ", " + std::to_string(offset.y) + "]}}}]}";
}

TEST_F(LayoutCheckTest, EachKindOfFaultIsFoundWithTheObjectsPath) {
  struct Case {
    const char* name;
    std::string children;
    LayoutFaultKind kind;
    const char* path;
    const char* other;
  };
  const glm::vec2 big{300, 120};
  const Case cases[] = {
      {"two buttons on each other", button("A", "UM", big) + "," + button("B", "DOIS", big, {100, 40}),
       LayoutFaultKind::Overlap, "Canvas/B", "Canvas/A"},
      {"a button past the right edge", button("Fora", "SAIR", big, {900, 0}), LayoutFaultKind::OffScreen,
       "Canvas/Fora", ""},
      {"a button smaller than a fingertip", button("Mini", "X", {200, 60}), LayoutFaultKind::SmallTarget,
       "Canvas/Mini", ""},
      {"a label too long for its box", label("Nome", "RODAS TRASEIRAS CROMADAS DE LUXO", {120, 40}, {0, 0}),
       LayoutFaultKind::TextCut, "Canvas/Nome", ""},
      {"a text over another",
       label("Dinheiro", "R$ 15.000", {400, 60}, {0, 0}) + "," +
           label("Dica", "PEDÁGIO", {400, 60}, {20, 10}),
       LayoutFaultKind::TextOverlap, "Canvas/Dica", "Canvas/Dinheiro"},
      {"a text over a control it is not on",
       button("Ok", "OK", big) + "," + label("Aviso", "SEM DINHEIRO", {500, 60}, {0, 0}),
       LayoutFaultKind::TextOverlap, "Canvas/Aviso", "Canvas/Ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.children);
    const auto found = faults(1920, 1080);
    ASSERT_EQ(found.size(), 1u) << all(found);
    EXPECT_EQ(found[0].kind, c.kind) << all(found);
    EXPECT_EQ(found[0].path, c.path);
    EXPECT_EQ(found[0].other, c.other);
  }
}

TEST_F(LayoutCheckTest, ACleanInterfacePassesAtEverySizeAndAPanelHidesWhatIsBehindIt) {
  // Two buttons side by side, a title, and a pause panel (a canvas group
  // holding a control) over the first button: the panel takes the touch, so
  // its button on top of the one behind is no fault.
  load(button("Jogar", "JOGAR", {320, 120}, {-200, 0}) + "," + button("Sair", "SAIR", {320, 120}, {200, 0}) +
       "," + label("Titulo", "BOLEIA", {600, 100}, {0, -300}) + R"(,
       {"name": "Pausa", "components": [{"type": "CanvasGroup"}], "children": [)" +
       button("Continuar", "CONTINUAR", {320, 120}, {-200, 0}) + "]}");
  for (const ScreenSize& s : kLayoutCheckSizes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    EXPECT_EQ(all(faults(s.width, s.height)), "");
  }
}

TEST_F(LayoutCheckTest, AHiddenPanelIsShownOnItsOwnAndJudgedByItsOwnWidgets) {
  // The panel's two buttons overlap each other; its first also sits where
  // the scene's own button is, which a scene hides when it opens the panel.
  load(button("Menu", "MENU", {320, 120}) + R"(,
       {"name": "Painel", "active": false, "children": [)" +
       button("Comprar", "COMPRAR", {320, 120}) + "," + button("Voltar", "VOLTAR", {320, 120}, {0, 60}) +
       "]}");
  const auto lines = checkSceneLayout(*scene, text.get());
  ASSERT_EQ(lines.size(), std::size(kLayoutCheckSizes)) << testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "1280x720, Canvas/Painel shown: Canvas/Painel/Voltar: overlaps Canvas/Painel/Comprar");
  EXPECT_FALSE(scene->find("Canvas/Painel")->activeSelf()) << "hidden again after the check";
}

TEST_F(LayoutCheckTest, TheWholeReferenceInterfaceStaysInViewOnEveryScreen) {
  struct Case {
    glm::vec2 window;
    float scale;
  };
  const Case cases[] = {{{1280, 720}, 1.f},
                        {{1920, 1080}, 1.5f},
                        {{1024, 768}, 0.8f},
                        {{2400, 1080}, 1.5f},
                        {{2560, 1080}, 1.5f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(canvasFitScale(c.window, {1280, 720}), c.scale);
    EXPECT_FLOAT_EQ(UiLayout::referenceScale(static_cast<int>(c.window.x), static_cast<int>(c.window.y)),
                    c.scale);
  }
  EXPECT_FLOAT_EQ(canvasFitScale({0, 0}, {1280, 720}), 1.f);  // a minimised window
  // A button at the reference's right edge stays on a 4:3 screen.
  load(button("Pausa", "II", {120, 120}, {-60 + 960 - 2, -540 + 60 + 2}));
  EXPECT_EQ(all(faults(1024, 768)), "");
  // The player's interface scale multiplies every canvas, within its range.
  UiLayer& layer = UiLayer::of(engine);
  layer.setScale(1.25f);
  UiLayout layout;
  layout.buildScene(*scene, 1280, 720);
  EXPECT_FLOAT_EQ(layout.scale(), 1.25f);
  EXPECT_FLOAT_EQ(layout.elements()[0].rect.w, 120 * 1280.f / 1920.f * 1.25f);
  layer.setScale(9.f);
  EXPECT_FLOAT_EQ(layer.scale(), UiLayer::kMaxScale);
  layer.setScale(std::nanf(""));
  EXPECT_FLOAT_EQ(layer.scale(), UiLayer::kMaxScale);
  layer.setScale(0.f);
  EXPECT_FLOAT_EQ(layer.scale(), UiLayer::kMinScale);
}

TEST_F(LayoutCheckTest, ASafeAreaKeepsTheInterfaceOutOfTheNotch) {
  // A pause button anchored to the top right corner, and one pushed past it.
  load(R"({"name": "Pausa", "components": [{"type": "Button", "fields": {"rect": {"anchorMin": [1, 0],
         "anchorMax": [1, 0], "pivot": [1, 0], "size": [120, 120], "offset": [-10, 10]}}}]},
       {"name": "Fora", "active": false, "components": [{"type": "Button", "fields": {"rect": {
         "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0, 1], "size": [120, 120]}}}]})");
  UiLayer::of(engine).setSafeInsets({132, 0, 132, 40});
  UiLayout layout;
  layout.buildScene(*scene, 2400, 1080);
  EXPECT_FLOAT_EQ(layout.safeRect().x, 132);
  EXPECT_FLOAT_EQ(layout.safeRect().w, 2400 - 264);
  EXPECT_FLOAT_EQ(layout.safeRect().h, 1040);
  ASSERT_EQ(layout.elements().size(), 1u);
  const UiRect& pause = layout.elements()[0].rect;
  EXPECT_NEAR(pause.x + pause.w, 2400 - 132 - 10 * layout.scale() / 1.5f, 0.5) << "inside the right inset";
  EXPECT_EQ(all(faults(2400, 1080)), "");
  scene->find("Canvas/Fora")->setActive(true);
  const auto found = faults(2400, 1080);
  ASSERT_EQ(found.size(), 1u) << all(found);
  EXPECT_EQ(found[0].kind, LayoutFaultKind::OffScreen);
  EXPECT_EQ(found[0].path, "Canvas/Fora");
  UiLayer::of(engine).setSafeInsets({-5, std::nanf(""), 0, 0});
  EXPECT_EQ(UiLayer::of(engine).safeInsets(), SafeInsets{});
}

}  // namespace
}  // namespace boleia
