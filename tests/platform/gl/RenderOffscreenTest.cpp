// The renderer and the interface drawn on Mesa's software rasterizer with no
// display (SDL's offscreen driver). Each case saves its picture as a PNG in
// the test folder and checks measured colours and coverage, not bytes.

#include <gtest/gtest.h>

#include <malloc.h>
#include <cstdlib>
#include <memory>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/quaternion.hpp>

#include "app/WindowApp.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gl/GlRenderer.hpp"
#include "platform/gl/UiRenderer.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshGen.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/render/Texture.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Dial.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiLayer.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiPointer.hpp"
#include "platform/window/SdlWindow.hpp"

// gcc names AddressSanitizer with a macro, clang with a feature test.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOLEIA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(BOLEIA_ASAN)
#include <sanitizer/lsan_interface.h>
#define BOLEIA_LSAN_OFF() __lsan_disable()
#define BOLEIA_LSAN_ON() __lsan_enable()
#else
#define BOLEIA_LSAN_OFF()
#define BOLEIA_LSAN_ON()
#endif

namespace boleia {
namespace {

constexpr int kW = 320, kH = 240;

class RenderOffscreen : public testing::Test {
 protected:
  // Mesa's software rasterizer keeps some of its compiled shaders' memory to
  // the end of the process: not counted as leaks here.
  RenderOffscreen() { BOLEIA_LSAN_OFF(); }
  ~RenderOffscreen() override { BOLEIA_LSAN_ON(); }

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = kW, o.height = kH, o.vsync = false, o.resizable = false;
    try {
      window_ = std::make_unique<SdlWindow>(o);
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no OpenGL context here: " << e.what();
    }
    renderer_ = std::make_shared<GlRenderer>(engine_);
    engine_.services().provide<CameraRenderer>(renderer_);
    scene_ = &engine_.createScene("Teste");
  }
  void TearDown() override {
    engine_.services().remove<CameraRenderer>();
    ui_.reset();
    renderer_.reset();
  }

  GameObject& camera(glm::vec3 at, glm::vec3 lookDir, Color background = {0, 0, 0, 1}) {
    GameObject& o = engine_.createObject("Camera", nullptr, scene_);
    o.transform().setPosition(at);
    o.transform().setRotation(glm::quatLookAtLH(
        glm::normalize(lookDir), std::abs(lookDir.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0)));
    auto& c = o.addComponent<Camera>();
    c.backgroundColor = background;
    c.farClipPlane = 200.f;
    return o;
  }
  Light& sun(glm::vec3 dir, LightShadows shadows = LightShadows::None) {
    GameObject& o = engine_.createObject("Sol", nullptr, scene_);
    o.transform().setRotation(glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 0, 1)));
    auto& l = o.addComponent<Light>();
    l.shadows = shadows;
    return l;
  }
  MeshRenderer& box(glm::vec3 at, glm::vec3 size, std::shared_ptr<Material> m) {
    GameObject& o = engine_.createObject("Caixa", nullptr, scene_);
    o.transform().setPosition(at);
    o.transform().setLocalScale(size);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = makeBoxMesh();
    r.materials = {std::move(m)};
    return r;
  }
  static std::shared_ptr<Material> plain(Color c) {
    auto m = std::make_shared<Material>("m");
    m->setColor(c);
    return m;
  }
  // Draws the frame and saves it as <name>.png.
  Texture& draw(const std::string& name, bool withUi = false) {
    renderer_->renderFrame(kW, kH);
    if (withUi) {
      if (!ui_) ui_ = std::make_unique<UiRenderer>(fontFile(false), fontFile(true));
      layout_.build(engine_, kW, kH);
      ui_->draw(layout_, &pointer_, kW, kH, 0.0, *renderer_);
    }
    renderer_->captureScreen(shot_, kW, kH);
    std::vector<std::uint8_t> rgb;
    for (std::size_t i = 0; i < shot_.pixels().size(); i += 4)
      rgb.insert(rgb.end(), shot_.pixels().begin() + static_cast<long>(i),
                 shot_.pixels().begin() + static_cast<long>(i) + 3);
    std::string error;
    EXPECT_TRUE(encodePng(testing::TempDir() + "/render-" + name + ".png", kW, kH, rgb, error)) << error;
    return shot_;
  }

  Engine engine_;
  std::unique_ptr<SdlWindow> window_;
  std::shared_ptr<GlRenderer> renderer_;
  std::unique_ptr<UiRenderer> ui_;
  UiLayout layout_;
  UiPointer pointer_;
  Scene* scene_ = nullptr;
  Texture shot_;
};

int brightness(Rgba8 p) {
  return p.r + p.g + p.b;
}

TEST_F(RenderOffscreen, ALitTexturedBoxShowsItsTextureAndItsLitSide) {
  auto tex = std::make_shared<Texture>(2, 1);
  tex->setPixel(0, 0, {255, 0, 0, 255});
  tex->setPixel(1, 0, {0, 255, 0, 255});
  auto m = std::make_shared<Material>("t");
  m->setMainTexture(tex);
  box({0, 0, 0}, {2, 2, 2}, m);
  // Seen from the front-left corner, lit from the left: the left face bright.
  camera({-3.5f, 1.5f, -3.5f}, {3.5f, -1.5f, 3.5f});
  sun({1, -0.3f, 0.f});
  const Texture& img = draw("lit-box");
  EXPECT_EQ(img.pixel(4, 4), (Rgba8{0, 0, 0, 255}));  // background
  // Left face (facing -X, lit) and front face (facing -Z, unlit) left of
  // and right of the centre line; each shows red and green texels.
  const Rgba8 litRed = img.pixel(kW / 2 - 40, kH / 2 + 10), litGreen = img.pixel(kW / 2 - 10, kH / 2 + 10);
  const Rgba8 darkRed = img.pixel(kW / 2 + 10, kH / 2 + 10), darkGreen = img.pixel(kW / 2 + 40, kH / 2 + 10);
  EXPECT_GT(litRed.r + litGreen.r, 150);
  EXPECT_GT(litRed.g + litGreen.g, 150);
  EXPECT_GT(std::max(brightness(litRed), brightness(litGreen)),
            std::max(brightness(darkRed), brightness(darkGreen)) + 60);
}

// A street of the town's asphalt against one of its plain colour: the same
// picture up to level 2, its detail texture from level 3.
TEST_F(RenderOffscreen, AStreetShowsItsDetailTextureOnlyFromLevelThree) {
  auto asphalt = ResourceLibrary::of(engine_).material("Asfalto");
  ASSERT_TRUE(asphalt && asphalt->detailTexture());
  auto plainAsphalt = std::make_shared<Material>(*asphalt);
  plainAsphalt->setDetailTexture(nullptr);
  MeshRenderer& street = box({0, 0, 20}, {12, 0.02f, 60}, asphalt);
  camera({0, 3, 0}, {0, -0.35f, 1});
  sun({0.3f, -1, 0.4f});
  for (int level = 0; level <= 5; ++level) {
    engine_.quality().setLevel(level);
    street.materials = {asphalt};
    const Texture detailed = draw("street-detail-" + std::to_string(level));
    street.materials = {plainAsphalt};
    const Texture& flat = draw("street-plain-" + std::to_string(level));
    int differing = 0, seen = 0;
    for (int y = kH / 2 + 10; y < kH; ++y)
      for (int x = 0; x < kW; ++x, ++seen)
        differing += std::abs(brightness(detailed.pixel(x, y)) - brightness(flat.pixel(x, y))) > 4;
    if (level >= 3)
      EXPECT_GT(differing, seen / 4) << "level " << level;
    else
      EXPECT_EQ(differing, 0) << "level " << level;
  }
}

// Seen from above, a lane of asphalt is darker where the tyres run, 0.9 m
// either side of its strip's own centre line wherever the strip lies, and
// so are its neighbours laid end to end along it.
TEST_F(RenderOffscreen, TheTyreTracksRunEitherSideOfALanesCentre) {
  engine_.quality().setLevel(3);
  engine_.render().ambientLight = Color::black();
  const float x0 = 101.3f;  // anywhere: the tracks follow the strip, not the world
  for (int k = 0; k < 3; ++k)
    box({x0, 0, -12.f + 24.f * static_cast<float>(k)}, {6, 0.02f, 24},
        ResourceLibrary::of(engine_).material("Asfalto"));
  sun({0, -1, 0});
  GameObject& cam = camera({x0, 6, 0}, {0, -1, 0});
  // Column brightness summed over the whole 24 m of texture, a view at a time.
  const float metre = kH / (2.f * 6.f * std::tan(glm::radians(30.f)));  // pixels a metre
  std::vector<double> column(kW, 0.0);
  for (float z = -10.f; z <= 10.f; z += 4.f) {
    cam.transform().setPosition({x0, 6, z});
    const Texture& img = draw("tracks");
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) column[static_cast<std::size_t>(x)] += brightness(img.pixel(x, y));
  }
  auto at = [&](float metres) {
    double sum = 0.0;
    for (int d = -2; d <= 2; ++d)
      sum += column[static_cast<std::size_t>(kW / 2 + static_cast<int>(std::lround(metres * metre)) + d)];
    return sum;
  };
  for (float side : {-1.f, 1.f}) {
    EXPECT_LT(at(side * 0.9f), 0.97 * at(0.f)) << "side " << side;
    EXPECT_LT(at(side * 0.9f), 0.97 * at(side * 2.4f)) << "side " << side;
  }
}

// A lamp ("_Emission" 1) keeps its colour on its unlit side; a plain box of
// the same colour beside it is dark there.
// A frame that is never handed to the driver stays queued with its buffers:
// the offscreen window grew by gigabytes a minute. After warm-up, swapped
// frames leave the heap (where the software rasterizer keeps its queue) as it
// was, give or take the driver's few frames in flight.
TEST_F(RenderOffscreen, SwappedFramesDoNotPileUpInTheDriver) {
  camera({0, 1, -5}, {0, 0, 1});
  sun({0.3f, -1, 0.5f});
  box({0, 0, 0}, {1, 1, 1}, plain({0.8f, 0.2f, 0.2f, 1}));
  GameObject& canvas = engine_.createObject("Canvas", nullptr, scene_);
  canvas.addComponent<Canvas>();
  engine_.createObject("Texto", &canvas).addComponent<TextLabel>().setText("Boleia");
  ui_ = std::make_unique<UiRenderer>(fontFile(false), fontFile(true));
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      renderer_->renderFrame(kW, kH);
      layout_.build(engine_, kW, kH);
      ui_->draw(layout_, &pointer_, kW, kH, 0.0, *renderer_);
      window_->swap();
    }
  };
  frames(100);
  const std::size_t before = mallinfo2().uordblks;
  frames(1000);
  const std::size_t after = mallinfo2().uordblks;
  EXPECT_LT(after, before + (4u << 20)) << "heap in use " << before << " -> " << after << " bytes";
}

TEST_F(RenderOffscreen, AnEmissiveMaterialShinesOnItsUnlitSide) {
  auto lamp = plain({1.f, 0.9f, 0.5f, 1.f});
  lamp->setInt("_Emission", 1);
  box({-1.5f, 0, 0}, {2, 2, 2}, lamp);
  box({1.5f, 0, 0}, {2, 2, 2}, plain({1.f, 0.9f, 0.5f, 1.f}));
  camera({0, 0, -8}, {0, 0, 1});
  sun({0, 0, -1});  // towards the camera: the faces it sees are unlit
  const Texture& img = draw("emission");
  const Rgba8 shining = img.pixel(kW / 2 - 45, kH / 2), dark = img.pixel(kW / 2 + 45, kH / 2);
  EXPECT_GT(shining.r, 230);
  EXPECT_GT(shining.g, 200);
  EXPECT_LT(brightness(dark) + 300, brightness(shining));
}

TEST_F(RenderOffscreen, FogTurnsFarThingsIntoTheFogColour) {
  box({0, 0, 30}, {8, 8, 1}, plain({1, 1, 1, 1}));
  camera({0, 0, 0}, {0, 0, 1});
  sun({0, 0, 1});
  engine_.render().ambientLight = Color::black();  // the lit face is exactly white
  auto& fog = engine_.render().fog;
  fog.color = {1, 0, 1, 1};
  const Rgba8 off = draw("fog-off").pixel(kW / 2, kH / 2);
  fog.enabled = true;
  fog.mode = FogMode::Linear;
  fog.start = 5.f;
  fog.end = 20.f;
  const Rgba8 linear = draw("fog-linear").pixel(kW / 2, kH / 2);
  fog.mode = FogMode::Exponential;
  fog.density = 0.02f;
  const Rgba8 exp = draw("fog-exp").pixel(kW / 2, kH / 2);
  EXPECT_GT(off.g, 200);
  EXPECT_EQ(linear, (Rgba8{255, 0, 255, 255}));
  // 1 - e^(-0.6): 45% fog, mixed in linear light: 55% of the green's light
  // is left, which the screen's sRGB shows as 78% of its level.
  const auto linear01 = [](int v) { return std::pow(v / 255.0, 2.2); };
  EXPECT_NEAR(exp.g, 255 * std::pow(0.55 * linear01(off.g), 1 / 2.2), 6);
  EXPECT_GT(exp.r, exp.g);
}

TEST_F(RenderOffscreen, TheSkyIsBlueAboveHazeAtTheHorizonWithTheSunAndMatchesTheFog) {
  // A far box straight ahead fogged out, the sun up to the right.
  box({0, 0, 150}, {6, 6, 1}, plain({1, 0, 0, 1}));
  GameObject& cam = camera({0, 0, 0}, {0, 0, 1}, {1, 0, 1, 1});
  cam.getComponent<Camera>()->fieldOfView = 90.f;
  sun(-glm::vec3(0.45f, 0.5f, 0.74f));  // travelling away from the sun, which is up, right and ahead
  auto& r = engine_.render();
  r.fog = {true, FogMode::Linear, {0.66f, 0.74f, 0.82f, 1}, 0.01f, 10.f, 100.f};
  r.sky = true;
  const Texture& img = draw("sky");
  const Rgba8 top = img.pixel(kW / 4, 2), horizon = img.pixel(kW / 4, kH / 2 + 2),
              far = img.pixel(kW / 2, kH / 2);
  EXPECT_NE(top, (Rgba8{255, 0, 255, 255})) << "the background colour shows";
  EXPECT_LT(top.r + 20, horizon.r) << "the zenith is a deeper blue than the horizon";
  EXPECT_GT(top.b, top.r + 60);
  for (int k = 0; k < 3; ++k)  // the fogged box melts into the sky beside it
    EXPECT_NEAR((&far.r)[k], (&horizon.r)[k], 6) << "channel " << k;
  // The sun's disc: the brightest spot, near white, where it stands.
  const glm::vec3 toSun = glm::normalize(glm::vec3(0.45f, 0.5f, 0.74f));
  const int sx = kW / 2 + static_cast<int>(toSun.x / toSun.z * (kH / 2.f)),
            sy = kH / 2 - static_cast<int>(toSun.y / toSun.z * (kH / 2.f));
  EXPECT_GT(brightness(img.pixel(sx, sy)), 700);
  r.sky = false;  // off: the camera's background again
  EXPECT_EQ(draw("sky-off").pixel(kW / 4, 2), (Rgba8{255, 0, 255, 255}));
}

TEST_F(RenderOffscreen, APreparedSceneUploadsAndBuildsNothingInItsFirstFrame) {
  auto picture = std::make_shared<Texture>(4, 4);
  auto textured = plain({1, 1, 1, 1});
  textured->setMainTexture(picture);
  box({0, 0, 6}, {1, 1, 1}, textured);
  box({2, 0, 6}, {1, 1, 1}, plain({0, 1, 0, 1}));
  // A material with a detail texture (made when first drawn, so by the
  // preparation here).
  box({-1, -1, 6}, {1, 1, 1}, ResourceLibrary::of(engine_).material("Concreto"));
  camera({0, 0, 0}, {0, 0, 1});
  sun({0.3f, -1, 0.5f}, LightShadows::Soft);
  engine_.render().fog.enabled = true;
  renderer_->prepareScene();
  draw("prepared");
  EXPECT_EQ(renderer_->stats().uploads, 0);
  EXPECT_EQ(renderer_->stats().shaderBuilds, 0);
  // A mesh made after the load still goes up when first drawn.
  box({-2, 0, 6}, {1, 1, 1}, plain({0, 0, 1, 1})).mesh = makePlaneMesh(1.f);
  draw("prepared-late");
  EXPECT_EQ(renderer_->stats().uploads, 1);
}

TEST_F(RenderOffscreen, AShadowFallsWhereTheLightSends) {
  GameObject& g = engine_.createObject("Chao", nullptr, scene_);
  auto& gr = g.addComponent<MeshRenderer>();
  gr.mesh = makePlaneMesh(20.f);
  gr.materials = {plain({1, 1, 1, 1})};
  box({0, 3, 0}, {2, 0.5f, 2}, plain({1, 1, 1, 1}));
  // Straight down from above; the light travels towards +X as it falls.
  camera({0, 20, 0}, {0, -1, 0});
  Light& light = sun({1, -1, 0}, LightShadows::Hard);
  const Texture& img = draw("shadow");
  // The ground is 3 m below the box: the shadow sits 3 m towards +X.
  // Screen x grows with world x, the camera's up being +Z.
  const float metresPerPixel = 2.f * 20.f * std::tan(glm::radians(30.f)) / kH;
  const int shadowX = kW / 2 + static_cast<int>(3.f / metresPerPixel);
  const int mirrorX = kW / 2 - static_cast<int>(3.f / metresPerPixel);
  const int lit = brightness(img.pixel(mirrorX, kH / 2));
  const int shade = brightness(img.pixel(shadowX, kH / 2));
  EXPECT_GT(lit, shade + 150) << "lit " << lit << " shadow " << shade;
  // The soft filter of the higher levels (four filtered comparisons) too.
  engine_.quality().setLevel(4);
  light.shadows = LightShadows::Soft;
  const Texture& soft = draw("shadow-soft");
  EXPECT_GT(brightness(soft.pixel(mirrorX, kH / 2)), brightness(soft.pixel(shadowX, kH / 2)) + 150);
}

// Looking straight down from 5 m, a camera moved sideways by one pixel's
// width on the ground (2.4 cm, less than the near cascade's texel) sees the
// same ground one pixel over: the shadow's edges hold still, texel for texel.
TEST_F(RenderOffscreen, AShadowEdgeHoldsStillWhileTheCameraMovesByLessThanATexel) {
  GameObject& g = engine_.createObject("Chao", nullptr, scene_);
  auto& gr = g.addComponent<MeshRenderer>();
  gr.mesh = makePlaneMesh(20.f);
  gr.materials = {plain({1, 1, 1, 1})};
  gr.castShadows = false;
  // A slanted post: its shadow's edges cross the texel grid at odd angles.
  MeshRenderer& post = box({0.2f, 1.2f, 0.1f}, {0.3f, 2.4f, 0.2f}, plain({1, 1, 1, 1}));
  post.gameObject().transform().setRotation(glm::quat(glm::vec3(0.3f, 0.7f, 0.2f)));
  sun({0.7f, -1, 0.45f}, LightShadows::Hard);
  const float pixel = 2.f * 5.f * std::tan(glm::radians(30.f)) / kH;
  GameObject& cam = camera({0, 5, 0}, {0, -1, 0});
  const Texture before = draw("shadow-still-a");
  cam.transform().setPosition({pixel, 5, 0});
  const Texture& after = draw("shadow-still-b");
  // Screen x grows with world x: the ground moved one pixel to the left.
  // Had the shadow map moved with the camera (0.6 of a texel), about half
  // of the edge's pixels would change; snapped, only rounding at a few.
  int edge = 0, changed = 0;
  for (int y = 1; y < kH - 1; ++y)
    for (int x = 1; x < kW - 1; ++x) {
      const bool dark = brightness(before.pixel(x, y)) < 300;
      if (dark && (brightness(before.pixel(x + 1, y)) >= 300 || brightness(before.pixel(x - 1, y)) >= 300 ||
                   brightness(before.pixel(x, y + 1)) >= 300 || brightness(before.pixel(x, y - 1)) >= 300))
        ++edge;
      if (std::abs(brightness(before.pixel(x, y)) - brightness(after.pixel(x - 1, y))) > 30) ++changed;
    }
  EXPECT_GT(edge, 200) << "the shadow is in the picture";
  EXPECT_LT(changed, edge / 4) << "of " << edge << " edge pixels";
}

// Light grazing a plane out to 120 m (every cascade) leaves it evenly lit:
// no stripes of the plane shadowing itself. A kerb on it casts a shadow that
// starts at its foot (not a few centimetres off it) and is as wide as the
// light says, give or take a texel at its far end.
TEST_F(RenderOffscreen, AGrazingLightLeavesNoAcneAndAKerbsShadowStartsAtItsFoot) {
  GameObject& g = engine_.createObject("Chao", nullptr, scene_);
  auto& gr = g.addComponent<MeshRenderer>();
  gr.mesh = makePlaneMesh(150.f);
  gr.materials = {plain({1, 1, 1, 1})};
  engine_.render().ambientLight = Color::black();
  Light& light = sun({0.2f, -0.25f, 1.f}, LightShadows::Hard);  // 14 degrees over the ground
  camera({0, 3, 0}, {0, -0.12f, 1});
  const Texture& plane = draw("no-acne");
  int lo = 1000, hi = 0;
  for (int y = kH / 2 + 8; y < kH; y += 2)
    for (int x = 0; x < kW; x += 2) {
      lo = std::min(lo, brightness(plane.pixel(x, y)));
      hi = std::max(hi, brightness(plane.pixel(x, y)));
    }
  EXPECT_GT(lo, 100) << "dark spots on a plane nothing shades";
  EXPECT_LE(hi - lo, 6);

  // A kerb 15 cm high along z, light falling at 45 degrees towards +x: its
  // shadow lies from its side at x = 0.15 to 0.30 m.
  box({0, 0.075f, 0}, {0.3f, 0.15f, 4.f}, plain({0.2f, 0.2f, 0.9f, 1}));
  light.gameObject().transform().setRotation(
      glm::quatLookAtLH(glm::normalize(glm::vec3(1, -1, 0)), {0, 0, 1}));
  engine_.findObject("Camera")->transform().setPosition({0.2f, 3, 0});
  engine_.findObject("Camera")->transform().setRotation(glm::quatLookAtLH(glm::vec3(0, -1, 0), {0, 0, 1}));
  const Texture& kerb = draw("kerb-shadow");
  const float pixel = 2.f * 3.f * std::tan(glm::radians(30.f)) / kH;  // 1.4 cm
  auto column = [&](float worldX) { return kW / 2 + static_cast<int>(std::lround((worldX - 0.2f) / pixel)); };
  const int litLevel = brightness(kerb.pixel(column(0.5f), kH / 2));
  EXPECT_GT(litLevel, 300);
  // Dark from its foot; the far end within a texel (4 cm) of where it falls.
  for (float x = 0.165f; x < 0.26f; x += pixel)
    EXPECT_LT(brightness(kerb.pixel(column(x), kH / 2)), litLevel / 4) << "lit at " << x << " m";
  EXPECT_GT(brightness(kerb.pixel(column(0.33f), kH / 2)), litLevel * 3 / 4) << "a shadow past its length";
}

// A lamp's slanted edge on black: level 3 draws it in whole pixels; level 5
// smooths it with MSAA where the context offers the samples, and a context
// that offers none gets FXAA instead.
TEST_F(RenderOffscreen, EdgesAreSmoothedByMsaaOrElseByFxaaFromLevelFour) {
  auto lamp = plain({1, 1, 1, 1});
  lamp->setInt("_Emission", 1);
  MeshRenderer& b = box({0, 0, 6}, {3, 3, 3}, lamp);
  b.gameObject().transform().setRotation(glm::quat(glm::vec3(0, 0, 0.3f)));
  camera({0, 0, 0}, {0, 0, 1});
  const auto blended = [&](const char* name) {
    const Texture& img = draw(name);
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) n += brightness(img.pixel(x, y)) > 90 && brightness(img.pixel(x, y)) < 675;
    return n;
  };
  engine_.quality().setLevel(3);
  EXPECT_EQ(blended("aa-none"), 0);
  EXPECT_EQ(renderer_->stats().msaaSamples, 0);
  EXPECT_FALSE(renderer_->stats().fxaa);
  engine_.quality().setLevel(5);
  EXPECT_GT(blended("aa-level5"), 150);
  EXPECT_TRUE(renderer_->stats().msaaSamples == 4 || renderer_->stats().fxaa);
  renderer_->limitSamples(0);
  EXPECT_GT(blended("aa-fxaa"), 150);
  EXPECT_TRUE(renderer_->stats().fxaa);
  EXPECT_EQ(renderer_->stats().msaaSamples, 0);
}

TEST_F(RenderOffscreen, ASecondCameraDrawsIntoATextureTheFirstOneShows) {
  auto target = std::make_shared<Texture>(64, 64, "espelho");
  // The mirror camera sees a red box; the main camera sees a screen box
  // wearing the mirror's picture.
  box({100, 0, 5}, {3, 3, 1}, plain({1, 0, 0, 1}));
  GameObject& mirror = camera({100, 0, 0}, {0, 0, 1}, {0, 0, 1, 1});
  mirror.getComponent<Camera>()->targetTexture = target;
  mirror.getComponent<Camera>()->setEnabled(false);  // drawn by hand only
  auto screen = std::make_shared<Material>("tela");
  screen->setMainTexture(target);
  box({0, 0, 5}, {6, 6, 1}, screen);
  camera({0, 0, 0}, {0, 0, 1}, {0.5f, 0.5f, 0.5f, 1});
  GameObject& lamp = engine_.createObject("Sol", nullptr, scene_);
  lamp.transform().setRotation(glm::quatLookAtLH(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)));
  lamp.addComponent<Light>();
  mirror.getComponent<Camera>()->render();
  Texture picture;
  ASSERT_TRUE(renderer_->readRenderTarget(*target, picture));
  EXPECT_GT(picture.pixel(32, 32).r, 200);
  EXPECT_GT(picture.pixel(2, 2).b, 200);  // the mirror's own background
  const Texture& img = draw("render-target");
  const Rgba8 centre = img.pixel(kW / 2, kH / 2);
  EXPECT_GT(centre.r, 150);
  EXPECT_LT(centre.g, 60);
}

// A dent on a dynamic mesh reaches the screen by updating only the blocks
// of vertices it moved: the picture is the one a whole fresh upload draws.
TEST_F(RenderOffscreen, ADentUpdatesOnlyItsVerticesAndDrawsAsAWholeUploadWould) {
  MeshRenderer& body = box({0, 0, 0}, {1, 1, 1}, plain({0.8f, 0.8f, 0.8f, 1}));
  body.mesh = makeSubdividedBox({2, 2, 2}, 40);  // 6 × 41² vertices: a dozen blocks and more
  Mesh& mesh = *body.ownMesh();
  mesh.markDynamic();
  camera({-2.5f, 2.f, -3.5f}, {2.5f, -2.f, 3.5f});
  sun({1, -0.5f, 0.5f});
  draw("dent-before");
  const std::vector<std::uint8_t> before = shot_.pixels();
  // Push in a patch round the corner facing the camera.
  std::vector<std::uint32_t> moved;
  std::vector<glm::vec3>& v = mesh.editSomeVertices();
  for (std::uint32_t k = 0; k < v.size(); ++k)
    if (glm::distance(v[k], glm::vec3(-1, 1, -1)) < 0.9f) {
      v[k] *= 0.7f;
      moved.push_back(k);
    }
  ASSERT_GT(moved.size(), 50u);
  mesh.markVerticesChanged(moved);
  mesh.recalculateNormalsAround(moved);
  mesh.recalculateBounds();
  draw("dent-partial");
  EXPECT_EQ(renderer_->stats().uploads, 1);  // the dented body, nothing else
  const std::vector<std::uint8_t> partial = shot_.pixels();
  EXPECT_NE(partial, before);                // the dent shows
  body.mesh = std::make_shared<Mesh>(mesh);  // a new mesh: uploaded whole
  draw("dent-whole");
  EXPECT_EQ(partial, shot_.pixels());
}

// A mirror's camera shows what it sees left for right: a red box on the
// left and a blue one on the right swap sides, and both are still drawn
// (their faces keep facing the camera once the winding turns).
TEST_F(RenderOffscreen, AMirrorCameraShowsItsPictureLeftForRight) {
  box({-2, 0, 6}, {2, 2, 2}, plain({1, 0, 0, 1}));
  box({2, 0, 6}, {2, 2, 2}, plain({0, 0, 1, 1}));
  Camera& cam = *camera({0, 0, 0}, {0, 0, 1}).getComponent<Camera>();
  sun({0.2f, -0.3f, 1.f});
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored);
    cam.mirrorImage = mirrored;
    const Texture& img = draw(mirrored ? "mirror-on" : "mirror-off");
    const Rgba8 left = img.pixel(kW / 2 - 60, kH / 2), right = img.pixel(kW / 2 + 60, kH / 2);
    EXPECT_GT(mirrored ? right.r : left.r, 100);
    EXPECT_GT(mirrored ? left.b : right.b, 100);
    EXPECT_LT(mirrored ? right.b : left.b, 60);
  }
}

// What a mirror draws by quality: up to level 3 no shadow pass and
// nothing past 120 m; from level 4 its shadows and the road further back.
TEST_F(RenderOffscreen, AMirrorDrawsShadowsAndFarThingsOnlyAtTheHighLevels) {
  box({-3, -1, 10}, {4, 0.2f, 4}, plain({0.8f, 0.8f, 0.8f, 1}));
  box({-3, 0, 10}, {1, 1, 1}, plain({0.8f, 0.8f, 0.8f, 1}));  // casts on the plate
  box({0, 0, 130}, {30, 30, 1}, plain({1, 0, 0, 1}));         // far behind, straight back
  GameObject& mirror = camera({0, 0, 0}, {0, 0, 1}, {0, 0, 1, 1});
  Camera& cam = *mirror.getComponent<Camera>();
  cam.mirrorImage = true;
  cam.farClipPlane = 300.f;
  cam.setEnabled(false);
  cam.targetTexture = std::make_shared<Texture>(64, 32, "espelho");
  sun({0.3f, -1.f, 0.4f}, LightShadows::Hard);
  struct Case {
    int level;
    bool shadows, far;
  } cases[] = {{3, false, false}, {5, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    engine_.quality().setLevel(c.level);
    renderer_->renderFrame(kW, kH);  // the frame's own work first
    const RenderStats before = renderer_->stats();
    cam.render();
    const RenderStats& after = renderer_->stats();
    EXPECT_EQ(after.shadowDrawCalls > before.shadowDrawCalls, c.shadows);
    Texture picture;
    ASSERT_TRUE(renderer_->readRenderTarget(*cam.targetTexture, picture));
    EXPECT_EQ(picture.pixel(32, 16).r > 150, c.far);
  }
}

TEST_F(RenderOffscreen, PostProcessingFollowsTheMaterialSwitch) {
  camera({0, 0, 0}, {0, 0, 1}, {0.6f, 0.6f, 0.6f, 1});
  auto post = std::make_shared<Material>("PostProcessing");
  engine_.render().postProcessingMaterial = post;
  post->setInt("_Enabled", 0);
  const Rgba8 offCorner = draw("post-off").pixel(2, 2);
  post->setInt("_Enabled", 1);
  const Texture& on = draw("post-on");
  const Rgba8 onCorner = on.pixel(2, 2), onCentre = on.pixel(kW / 2, kH / 2);
  EXPECT_NEAR(offCorner.r, 153, 2);
  EXPECT_LT(brightness(onCorner) + 60, brightness(onCentre));  // the vignette
  EXPECT_GT(onCentre.r, onCentre.b);                           // the warm grade
}

// Under a sky, at a level drawn at full scale without anti-aliasing, the
// scene's own shaders grade each pixel (no pass of its own); the picture is
// the one the grading pass makes over the finished image (a level with
// anti-aliasing draws offscreen and grades in that pass), a blended pane
// included.
TEST_F(RenderOffscreen, GradingInTheSceneShadersMatchesTheGradingPass) {
  camera({0, 0, 0}, {0, 0, 1});
  sun({0.3f, -0.8f, 0.5f});
  box({0, 0, 8}, {3, 3, 1}, plain({0.8f, 0.3f, 0.2f, 1}));
  box({-1.2f, 0, 5}, {1.2f, 1.2f, 0.1f}, plain({0.2f, 0.4f, 0.9f, 0.5f}));
  engine_.render().sky = true;
  auto post = std::make_shared<Material>("PostProcessing");
  post->setInt("_Enabled", 1);
  engine_.render().postProcessingMaterial = post;
  engine_.quality().setLevel(3);
  const Texture inShaders = draw("grade-shaders");
  engine_.quality().setLevel(4);
  const Texture& inPass = draw("grade-pass");
  ASSERT_TRUE(renderer_->stats().msaaSamples > 0 || renderer_->stats().fxaa);
  const int points[][2] = {
      {2, 2}, {kW / 2, kH / 2}, {kW / 2 - kW / 10, kH / 2}, {kW - 3, kH / 4}, {kW / 4, kH - 3}};
  for (const auto& xy : points) {
    const Rgba8 a = inShaders.pixel(xy[0], xy[1]), b = inPass.pixel(xy[0], xy[1]);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR((&a.r)[k], (&b.r)[k], 3) << xy[0] << "," << xy[1] << " channel " << k;
  }
  EXPECT_LT(brightness(inShaders.pixel(2, 2)) + 30,
            brightness(inShaders.pixel(kW / 2, kH / 4)));  // the vignette
}

// The 4:3 window shows the reference interface across its width (a quarter
// of its size); the player's interface scale brings it back to a third, the
// size the text checks below count pixels at.
constexpr float kThirdOfTheReference = 4.f / 3.f;

// The interface's opaque buttons hide the scene under them, so the renderer
// leaves those pixels out (a near depth put there first); the picture with
// the interface over it is the same as when every pixel was drawn, at a level
// drawn straight to the screen (3) and at one scaled up by a pass (0).
TEST_F(RenderOffscreen, TheSceneLeavesOutWhatOpaqueButtonsCoverAndThePictureStaysTheSame) {
  UiLayer::of(engine_).setScale(kThirdOfTheReference);
  camera({0, 0, 0}, {0, 0, 1}, {1, 0, 1, 1});
  sun({0.3f, -0.8f, 0.5f});
  box({0, 0, 6}, {8, 8, 1}, plain({0.2f, 0.7f, 0.3f, 1}));
  engine_.render().sky = true;
  auto post = std::make_shared<Material>("PostProcessing");
  post->setInt("_Enabled", 1);
  engine_.render().postProcessingMaterial = post;
  GameObject& canvas = engine_.createObject("Canvas", nullptr, scene_);
  canvas.addComponent<Canvas>();
  GameObject& b = engine_.createObject("Botao", &canvas);
  b.addComponent<Button>();
  ui_ = std::make_unique<UiRenderer>(fontFile(false), fontFile(true));
  std::vector<PixelRect> areas;
  for (int level : {3, 0}) {
    engine_.quality().setLevel(level);
    layout_.build(engine_, kW, kH);
    ui_->opaqueAreas(layout_, areas);
    ASSERT_EQ(areas.size(), 1u);
    const UiElement* button = layout_.find(&b);
    ASSERT_NE(button, nullptr);
    const PixelRect& a = areas[0];
    EXPECT_GT(a.x, button->rect.x);  // inside the round corners
    EXPECT_LT(a.x + a.w, button->rect.x + button->rect.w);
    auto frame = [&](bool occluded, bool withUi) {
      renderer_->setScreenOccluders(occluded ? areas : std::vector<PixelRect>{});
      renderer_->renderFrame(kW, kH);
      if (withUi) ui_->draw(layout_, &pointer_, kW, kH, 0.0, *renderer_);
      Texture out;
      renderer_->captureScreen(out, kW, kH);
      return out;
    };
    const Texture everyPixel = frame(false, true);
    if (level == 3) {  // drawn straight to the screen: the hole shows the clear colour
      const Texture hole = frame(true, false);
      EXPECT_EQ(hole.pixel(static_cast<int>(a.x + a.w / 2), static_cast<int>(a.y + a.h / 2)),
                (Rgba8{255, 0, 255, 255}));
      EXPECT_NE(hole.pixel(2, 2), (Rgba8{255, 0, 255, 255}));
    }
    const Texture leftOut = frame(true, true);
    int differing = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Rgba8 p = everyPixel.pixel(x, y), q = leftOut.pixel(x, y);
        differing += std::abs(p.r - q.r) > 1 || std::abs(p.g - q.g) > 1 || std::abs(p.b - q.b) > 1;
      }
    EXPECT_EQ(differing, 0) << "level " << level;
  }
}

TEST_F(RenderOffscreen, TheInterfaceDrawsAccentedTextAndAButtonInThreeLooks) {
  UiLayer::of(engine_).setScale(kThirdOfTheReference);
  GameObject& canvas = engine_.createObject("Canvas", nullptr, scene_);
  canvas.addComponent<Canvas>();
  auto label = [&](const char* name, const char* text, glm::vec3 at) -> GameObject& {
    GameObject& o = engine_.createObject(name, &canvas);
    o.transform().setLocalPosition(at);
    o.addComponent<TextLabel>().setText(text);
    return o;
  };
  label("Preco", "Preço: R$ 100", {0, 280, 0});
  label("Cao", "ção", {0, 180, 0});
  Button* buttons[3];
  for (int i = 0; i < 3; ++i) {
    GameObject& b = engine_.createObject("Botao", &canvas);
    b.transform().setLocalPosition({-400.f + 400.f * static_cast<float>(i), -150.f, 0});
    buttons[i] = &b.addComponent<Button>();
    GameObject& t = engine_.createObject("Texto", &b);
    t.addComponent<TextLabel>().setText("OK");
  }
  buttons[2]->interactable = false;
  int clicks = 0;
  buttons[0]->onClick().addListener([&] { ++clicks; });
  // No camera: the warm plain background.
  draw("ui-first", true);
  const UiElement* pressed = layout_.find(&buttons[1]->gameObject());
  ASSERT_NE(pressed, nullptr);
  pointer_.down(UiPointer::kMouse, pressed->rect.x + 5, pressed->rect.y + pressed->rect.h / 2, layout_);
  const Texture& img = draw("ui", true);

  auto fillOf = [&](int i) {
    const UiElement* e = layout_.find(&buttons[i]->gameObject());
    return img.pixel(static_cast<int>(e->rect.x + 6), static_cast<int>(e->rect.y + e->rect.h - 6));
  };
  const Rgba8 normal = fillOf(0), held = fillOf(1), disabled = fillOf(2);
  EXPECT_GT(normal.r, 200);
  EXPECT_GT(normal.r, normal.b + 120);                   // the yellow of a button
  EXPECT_LT(brightness(held) + 80, brightness(normal));  // pressed: darker
  EXPECT_LT(std::abs(disabled.r - disabled.b), 40);      // disabled: grey
  // Dark text pixels where each label is, and none beside them.
  auto darkIn = [&](float cy, int x0, int x1) {
    int n = 0;
    const int y0 = static_cast<int>(kH / 2 - (cy + 16) * layout_.scale()),
              y1 = static_cast<int>(kH / 2 - (cy - 16) * layout_.scale());
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += brightness(img.pixel(x, y)) < 200;
    return n;
  };
  EXPECT_GT(darkIn(280, kW / 2 - 80, kW / 2 + 80), 40);
  EXPECT_EQ(darkIn(280, 0, 40), 0);
  EXPECT_GT(darkIn(180, kW / 2 - 30, kW / 2 + 30), 8);
  // "ç" and "ã" carry their marks: more ink than the bare letters.
  TextStyle style;
  style.px = 40;
  TextBlock plainText, accented;
  ui_->atlas().layout("cao", style, plainText);
  ui_->atlas().layout("ção", style, accented);
  ASSERT_EQ(accented.quads.size(), 3u);
  auto ink = [&](const GlyphQuad& q) {
    int sum = 0;
    for (int y = static_cast<int>(q.v0 * GlyphAtlas::kSize); y < static_cast<int>(q.v1 * GlyphAtlas::kSize);
         ++y)
      for (int x = static_cast<int>(q.u0 * GlyphAtlas::kSize); x < static_cast<int>(q.u1 * GlyphAtlas::kSize);
           ++x)
        sum += ui_->atlas().pixels()[static_cast<std::size_t>(y) * GlyphAtlas::kSize + x];
    return sum;
  };
  EXPECT_GT(ink(accented.quads[0]), ink(plainText.quads[0]));
  EXPECT_GT(ink(accented.quads[1]), ink(plainText.quads[1]));
  // The mouse lifted over the first button clicks it; over the disabled one nothing.
  pointer_.up(UiPointer::kMouse, pressed->rect.x + 5, pressed->rect.y + 5, layout_);
  const UiElement* first = layout_.find(&buttons[0]->gameObject());
  pointer_.down(UiPointer::kMouse, first->rect.x + 5, first->rect.y + 5, layout_);
  pointer_.up(UiPointer::kMouse, first->rect.x + 5, first->rect.y + 5, layout_);
  EXPECT_EQ(clicks, 1);
  // Text laid out once per string: another frame of the same texts lays nothing out.
  const auto layouts = ui_->layoutsDone();
  draw("ui-again", true);
  EXPECT_EQ(ui_->layoutsDone(), layouts);
}

TEST_F(RenderOffscreen, LabelsKernWrapAndShareTheLayoutOfOneText) {
  ui_ = std::make_unique<UiRenderer>(fontFile(false), fontFile(true));
  GlyphAtlas& atlas = ui_->atlas();
  TextStyle style;
  style.px = 40;
  TextBlock a, v, av;
  atlas.layout("A", style, a);
  atlas.layout("V", style, v);
  atlas.layout("AV", style, av);
  EXPECT_LT(av.width, a.width + v.width);  // the pair is kerned closer
  // Wrapped at a word: two lines, each no wider than the room, centred.
  TextBlock one, two;
  atlas.layout("Preço do diesel", style, one);
  style.wrapWidth = one.width * 0.7f;
  atlas.layout("Preço do diesel", style, two);
  ASSERT_EQ(two.quads.size(), one.quads.size());
  EXPECT_LE(two.width, style.wrapWidth);
  EXPECT_NEAR(two.height, one.height * 2.f, 1.f);
  EXPECT_EQ(two.quads.front().y, one.quads.front().y);
  EXPECT_GT(two.quads.back().y, two.quads.front().y + one.height * 0.5f);  // "diesel" below
  EXPECT_GT(two.quads.back().x, 0.f);  // the shorter line is centred, not flush left

  // Labels showing one text lay it out once and each draws it in its place.
  UiLayer::of(engine_).setScale(kThirdOfTheReference);
  GameObject& canvas = engine_.createObject("Canvas", nullptr, scene_);
  canvas.addComponent<Canvas>();
  const float ys[4] = {240, 80, -80, -240};
  for (int i = 0; i < 4; ++i) {
    GameObject& o = engine_.createObject("Valor", &canvas);
    o.transform().setLocalPosition({0, ys[i], 0});
    o.addComponent<TextLabel>().setText(i == 2 ? "R$ 200" : "R$ 100");
  }
  const auto before = ui_->layoutsDone();
  const Texture& img = draw("ui-shared", true);
  EXPECT_EQ(ui_->layoutsDone(), before + 2);
  for (float y : ys) {
    int dark = 0;
    const int y0 = static_cast<int>(kH / 2 - (y + 16) * layout_.scale()),
              y1 = static_cast<int>(kH / 2 - (y - 16) * layout_.scale());
    for (int py = y0; py < y1; ++py)
      for (int px = kW / 2 - 60; px < kW / 2 + 60; ++px) dark += brightness(img.pixel(px, py)) < 200;
    EXPECT_GT(dark, 20) << "label at " << y;
  }
}

// A gauge's needle: a thin image turned about its pivot at its foot. At 0
// degrees it points up; turned 90 degrees it points left (counter-clockwise).
TEST_F(RenderOffscreen, ATurnedImageTurnsAboutItsPivot) {
  GameObject& canvas = engine_.createObject("Canvas", nullptr, scene_);
  canvas.addComponent<Canvas>();
  GameObject& needle = engine_.createObject("Ponteiro", &canvas);
  auto& image = needle.addComponent<Image>();
  image.color = {1, 0, 0, 1};
  image.layout.size = {8, 200};
  image.layout.pivot = {0.5f, 1.f};
  // Pixels 25 from the screen's centre, where the needle's foot is.
  auto redAt = [&](const Texture& img, int dx, int dy) {
    const Rgba8 p = img.pixel(kW / 2 + dx, kH / 2 + dy);
    return p.r > 200 && p.g < 80;
  };
  const Texture& up = draw("needle-up", true);
  EXPECT_TRUE(redAt(up, 0, -25));
  EXPECT_FALSE(redAt(up, -25, 0));
  needle.transform().setLocalEulerAngles({0, 0, 90});
  const Texture& left = draw("needle-left", true);
  EXPECT_TRUE(redAt(left, -25, 0));
  EXPECT_FALSE(redAt(left, 0, -25));
  EXPECT_FALSE(redAt(left, 25, 0));
}

// The theme's shapes: a button's corners are round (the background shows
// there) and it lights up under the mouse; a dial is a disc with light
// ticks and numerals on a dark face; a gauge fills with its own colour as
// far as its level and no further.
TEST_F(RenderOffscreen, TheThemeRoundsCornersLightsTheHoveredButtonAndDrawsDialsAndGauges) {
  GameObject& canvas = engine_.createObject("Canvas", nullptr, scene_);
  canvas.addComponent<Canvas>();
  GameObject* buttons[2];
  for (int i = 0; i < 2; ++i) {
    GameObject& b = engine_.createObject("Botao", &canvas);
    b.transform().setLocalPosition({-150.f + 300.f * static_cast<float>(i), 250.f, 0});
    b.addComponent<Button>();
    engine_.createObject("Texto", &b).addComponent<TextLabel>().setText("OK");
    buttons[i] = &b;
  }
  GameObject& dialObject = engine_.createObject("Velocimetro", &canvas);
  dialObject.transform().setLocalPosition({300, 100, 0});
  Dial& dial = dialObject.addComponent<Dial>();
  dial.dangerFrom = 100;
  GameObject& gaugeObject = engine_.createObject("Combustivel", &canvas);
  gaugeObject.transform().setLocalPosition({-300, -200, 0});
  auto& gauge = gaugeObject.addComponent<Slider>();
  gauge.interactable = false;
  gauge.setValue(0.5f);
  gauge.fillColor = {1, 0, 0, 1};
  draw("theme-first", true);
  const UiElement* second = layout_.find(buttons[1]);
  ASSERT_NE(second, nullptr);
  pointer_.hover(second->rect.x + second->rect.w / 2, second->rect.y + 4);
  const Texture& img = draw("theme", true);

  const UiElement* first = layout_.find(buttons[0]);
  auto at = [&](const UiElement* e, float fx, float fy) {
    return img.pixel(static_cast<int>(e->rect.x + e->rect.w * fx),
                     static_cast<int>(e->rect.y + e->rect.h * fy));
  };
  const Rgba8 face = at(first, 0.5f, 0.2f),
              corner = img.pixel(static_cast<int>(first->rect.x), static_cast<int>(first->rect.y));
  EXPECT_GT(face.r, face.b + 120);                                       // amber
  EXPECT_LT(corner.r, corner.b + 120);                                   // not amber: the corner is cut round
  EXPECT_GT(brightness(at(second, 0.5f, 0.2f)), brightness(face) + 30);  // hovered: lighter
  // The dial: dark in the middle, round (its rectangle's corner is not its
  // face), light ink (ticks and numerals) round the face.
  const UiElement* d = layout_.find(&dialObject);
  ASSERT_NE(d, nullptr);
  EXPECT_LT(brightness(at(d, 0.5f, 0.5f)), 150);
  const Rgba8 dialCorner = at(d, 0.02f, 0.02f);
  EXPECT_GT(brightness(dialCorner), 300);  // the warm background
  int ink = 0;
  for (int y = static_cast<int>(d->rect.y); y < static_cast<int>(d->rect.y + d->rect.h); ++y)
    for (int x = static_cast<int>(d->rect.x); x < static_cast<int>(d->rect.x + d->rect.w); ++x) {
      const float dx = (static_cast<float>(x) - d->rect.x) / d->rect.w - 0.5f,
                  dy = (static_cast<float>(y) - d->rect.y) / d->rect.h - 0.5f;
      if (dx * dx + dy * dy < 0.16f && brightness(img.pixel(x, y)) > 500) ++ink;
    }
  EXPECT_GT(ink, 40);
  // The gauge: red to half way, not red beyond.
  const UiElement* g = layout_.find(&gaugeObject);
  ASSERT_NE(g, nullptr);
  const Rgba8 filled = at(g, 0.2f, 0.5f), empty = at(g, 0.8f, 0.5f);
  EXPECT_GT(filled.r, 200);
  EXPECT_LT(filled.g, 80);
  EXPECT_LT(empty.r, 120);
}

}  // namespace
}  // namespace boleia
