/*
 * Checks how engine components take their settings from scene data and how a camera renders on
 * request. Scene values are faked with Value, a FieldReader that fromScene() feeds to the
 * reflected fields of a component found by type name, so the conversions under test are the
 * registered ones. Resource names are looked up in the engine's ResourceLibrary while a field is
 * read, so a test must add its resources before it calls fromScene(). Bad values are expected to
 * leave a default and a log message, which the fixture captures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/ui/Image.hpp"

namespace boleia {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A scene value of one kind, as the scene loader hands it to a field.
struct Value final : FieldReader {
  // Each helper below fills just one of these three; the others stay at zero or empty, so a field
  // that reads the wrong kind gets a neutral value instead of an error.
  std::int64_t i = 0;
  std::string s;
  std::vector<std::string> list;
  bool isNull() const override { return false; }
  double number() const override { return static_cast<double>(i); }
  std::int64_t integer() const override { return i; }
  bool boolean() const override { return i != 0; }
  std::string string() const override { return s; }
  std::size_t size() const override { return list.size(); }
  void forEach(const std::function<void(const FieldReader&)>& fn) const override {
    for (const auto& item : list) {
      // Items are handed over as readers too, with only their text set. Each lives for one call of
      // fn, so a callback must not keep the reference.
      Value v;
      v.s = item;
      fn(v);
    }
  }
  GameObject* object() const override { return nullptr; }
  std::vector<BindingDecl> bindings() const override { return {}; }
};

Value integer(std::int64_t i) {
  Value v;
  v.i = i;
  return v;
}
Value text(std::string s) {
  Value v;
  v.s = std::move(s);
  return v;
}
Value names(std::vector<std::string> list) {
  Value v;
  v.list = std::move(list);
  return v;
}

class EngineComponentsTest : public ::testing::Test {
 protected:
  EngineComponentsTest() {
    e.log().setConsoleLevel(LogLevel::Error);
    e.log().setCapture(true);
    e.createScene("t");
  }
  // A component made and filled the way a scene makes it, then started.
  Component& fromScene(const char* type, const std::vector<std::pair<const char*, Value>>& fields) {
    GameObject& o = e.createObject(type);
    // Inactive while the fields are read, so the component first becomes active with its scene
    // values in place; otherwise its start-up would see the defaults.
    o.setActive(false);
    // Neither the type nor the field lookup is checked: both names must be registered, or the test
    // dereferences null.
    Component& c = o.addComponent(*TypeRegistry::instance().find(type));
    for (const auto& [name, value] : fields) c.type()->field(name)->read(c, value);
    o.setActive(true);
    return c;
  }
  Engine e;
};

struct CountingRenderer : CameraRenderer {
  // Keeps one entry per call, in order, so repeated draws of the same camera stay visible.
  std::vector<Camera*> drawn;
  void renderCamera(Camera& camera) override { drawn.push_back(&camera); }
};

TEST_F(EngineComponentsTest, CameraRendersByHandOnlyWhenAskedAndRecordsTheFrame) {
  GameObject& o = e.createObject("EspelhoEsquerdo");
  auto& camera = o.addComponent<Camera>();
  EXPECT_FLOAT_EQ(camera.farClipPlane, 1000);
  EXPECT_FLOAT_EQ(camera.nearClipPlane, 0.3f);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
  camera.targetTexture = std::make_shared<Texture>(64, 32, "left");
  camera.setEnabled(false);
  // A disabled camera is not drawn by the frame loop, but these frames still advance the frame
  // number that the render below records.
  for (int i = 0; i < 5; ++i) e.frame(kFrame);
  EXPECT_EQ(camera.renderCount(), 0u);

  // No CameraRenderer has been provided yet: the render is counted all the same, and the target
  // texture becomes a render target.
  camera.render();
  EXPECT_EQ(camera.renderCount(), 1u);
  EXPECT_EQ(camera.lastRenderFrame(), 5u);
  EXPECT_TRUE(camera.targetTexture->isRenderTarget());

  auto renderer = std::make_shared<CountingRenderer>();
  e.services().provide<CameraRenderer>(renderer);
  // The sixth frame. Two renders within it count separately, giving 1 + 2 = 3, while the renderer
  // sees only the two made after it was provided.
  e.frame(kFrame);
  camera.render();
  camera.render();
  EXPECT_EQ(camera.renderCount(), 3u);
  EXPECT_EQ(camera.lastRenderFrame(), 6u);
  EXPECT_EQ(renderer->drawn, (std::vector<Camera*>{&camera, &camera}));
}

TEST_F(EngineComponentsTest, LightShadowTypeComesFromTheSceneAsAnInteger) {
  struct Case {
    std::int64_t scene;
    LightShadows expected;
  };
  // 7 is outside the known values: it must fall back to None and be logged, not be cast into an
  // invalid enum value.
  for (const Case c : std::vector<Case>{{0, LightShadows::None},
                                        {1, LightShadows::Hard},
                                        {2, LightShadows::Soft},
                                        {7, LightShadows::None}}) {
    auto& light = static_cast<Light&>(fromScene("Light", {{"shadows", integer(c.scene)}}));
    EXPECT_EQ(light.shadows, c.expected) << c.scene;
  }
  EXPECT_TRUE(e.log().contains("shadow type 7"));
}

TEST_F(EngineComponentsTest, SceneNamesResolveThroughTheResourceLibraryAtCreation) {
  ResourceLibrary& library = ResourceLibrary::of(e);
  EXPECT_EQ(&ResourceLibrary::of(e), &library);
  auto body = std::make_shared<Mesh>("cabine");
  auto paint = std::make_shared<Material>("pintura");
  auto glass = std::make_shared<Material>("vidro");
  auto ring = std::make_shared<Texture>(8, 8, "anel");
  auto horn = std::make_shared<AudioClip>("buzina", 1.0);
  library.add("cabine", body);
  library.add("pintura", paint);
  library.add("vidro", glass);
  library.add("anel", ring);
  library.add("espelho", std::make_shared<Texture>(4, 4, "espelho"));
  library.add("buzina", horn);

  auto& renderer = static_cast<MeshRenderer&>(fromScene(
      "MeshRenderer", {{"mesh", text("cabine")}, {"materials", names({"pintura", "vidro", "nada"})}}));
  EXPECT_EQ(renderer.mesh, body);
  // The unknown name keeps its place in the list, so the slots still match the scene's order.
  ASSERT_EQ(renderer.materials.size(), 3u);
  EXPECT_EQ(renderer.material(), paint.get());
  EXPECT_EQ(renderer.materials[1], glass);
  EXPECT_EQ(renderer.materials[2], nullptr);  // unknown: an empty slot, and a warning
  EXPECT_TRUE(e.log().contains("no resource named 'nada'"));

  auto& image = static_cast<Image&>(fromScene("Image", {{"sprite", text("anel")}}));
  EXPECT_EQ(image.sprite, ring);
  auto& camera = static_cast<Camera&>(fromScene("Camera", {{"targetTexture", text("espelho")}}));
  ASSERT_NE(camera.targetTexture, nullptr);
  // Added as an ordinary texture; being assigned as a camera's target is enough to turn it into a
  // render target, with no render() call.
  EXPECT_TRUE(camera.targetTexture->isRenderTarget());
  auto& source = static_cast<AudioSource&>(fromScene("AudioSource", {{"clip", text("buzina")}}));
  EXPECT_EQ(source.clip(), horn);
}

}  // namespace
}  // namespace boleia
