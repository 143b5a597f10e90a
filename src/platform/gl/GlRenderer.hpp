#pragma once
// The 3D renderer on OpenGL 3.3 core (shaders kept OpenGL ES 3.0 compatible).
//
// Each frame it walks the loaded scenes once for active cameras, the main
// directional light and the mesh renderers; culls every renderer against the
// camera's frustum; sorts what is left by blending, material and mesh; and
// draws each run of one mesh with one material as one instanced call, the
// opaque runs nearest first (the
// models' matrices go in one instance buffer a frame). A renderer with
// several materials draws its mesh once per material, in list order. The
// main light's shadows are cascades (platform/render/ShadowCascades) in one
// depth atlas, each drawn depth only with the casters that reach its tile
// (also those out of view), one instanced call per mesh. With the render settings' sky
// on, the sky fills what the opaque things leave (before the blended ones),
// the fog takes its horizon colour and the ambient light its sky and ground
// colours. Fog, the
// quality level and the post-processing material are the engine's render
// settings. The vectors it works with keep their capacity between frames,
// so a steady frame allocates nothing.
//
// Meshes and textures go to the GPU when a scene loads (or when first
// drawn, for those made later) and again only when their revision changes (a dynamic mesh's buffer is
// rewritten in place). Texture pictures are rows from the top; render targets are drawn with the rows as
// OpenGL has them and sampled accordingly.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ScenePreparer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ShadowCascades.hpp"

namespace boleia {

class Engine;
class Mesh;
class Material;
class Texture;
class Light;
class MeshRenderer;
class GameObject;

// A rectangle of the screen in pixels from its top left.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

struct RenderStats {
  int drawCalls = 0;        // 3D, all passes
  int shadowDrawCalls = 0;  // of which in the shadow map
  int visibleRenderers = 0;
  int culledRenderers = 0;
  int triangles = 0;        // in the cameras' images
  int shadowTriangles = 0;  // in the shadow maps
  int casters = 0;          // renderer-cascade pairs drawn into the shadow maps
  // Meshes, textures and render targets sent to the GPU and scene shader
  // variants built in the frame (none after a prepared load).
  int uploads = 0;
  int shaderBuilds = 0;
  // The screen camera's anti-aliasing: MSAA samples, or FXAA.
  int msaaSamples = 0;
  bool fxaa = false;
  // CPU seconds of our own preparation: the scene walk, culling, sorting and
  // filling the instance buffer (the driver's work inside the draws is not in it).
  double prepareSeconds = 0;
};

class GlRenderer : public CameraRenderer, public ScenePreparer {
 public:
  // Needs the OpenGL context current; throws std::runtime_error when a
  // shader does not build.
  explicit GlRenderer(Engine& engine);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // The frame: every enabled camera in depth order, into its target or into
  // the window's framebuffer of `width` × `height` pixels. A frame with no
  // camera is cleared to black.
  void renderFrame(int width, int height);
  // One camera now (Camera::render): into its target texture, or the screen.
  void renderCamera(Camera& camera) override;

  // After a load: every mesh and texture the loaded scenes draw goes to the
  // GPU now, every render target and the shadow map are made, the scene
  // shader variants of the quality level and fog are built, and (after a
  // first frame, whose size it takes) a frame is drawn and thrown away, so
  // the driver has compiled what it needs for them.
  void prepareScene() override;

  // Statistics of the last renderFrame (cameras rendered by hand add theirs).
  const RenderStats& stats() const { return stats_; }

  // The window's framebuffer as it is now, at full resolution, rows from the
  // top, alpha 255. Reuses `out`'s pixels when the size matches.
  void captureScreen(Texture& out, int width, int height);
  // A render target's pixels as last drawn into `out`; false when the
  // texture was never drawn into.
  bool readRenderTarget(const Texture& target, Texture& out);

  // Parts of the screen the interface will cover with opaque widgets
  // (UiRenderer::opaqueAreas), for the frames from now on: the cameras that
  // draw on the screen leave them out (a depth at the near plane put there
  // first fails everything behind), so no pixel is shaded twice for the
  // interface to hide it. Copied; keeps its storage.
  void setScreenOccluders(const std::vector<PixelRect>& rects);

  // Uses at most `samples` MSAA samples, as on a context that offers no
  // more (FXAA where a level asks for more).
  void limitSamples(int samples) { sampleLimit_ = samples; }

  // The GL name of a texture's GPU copy (uploaded if needed); 0 for null.
  unsigned textureHandle(const std::shared_ptr<Texture>& texture);

 private:
  struct GpuMesh;
  struct GpuTexture;
  struct Target;
  struct DrawItem {
    const Material* material;
    GpuMesh* mesh;
    std::uint32_t order;  // 0 opaque, 1 blended
    float distance2;      // of its world box's centre from the eye, squared
    glm::mat4 model;
  };
  // A run of items of one mesh and material: one instanced call.
  struct Run {
    std::uint32_t first, count;
    std::uint32_t order;
    float key;  // opaque: the nearest instance's distance2; blended: material order
  };
  // One renderer's mesh in one cascade's tile.
  struct CasterItem {
    GpuMesh* mesh;
    int cascade;
    glm::mat4 model;
  };
  struct View;

  void collect();
  GpuMesh* meshFor(const std::shared_ptr<Mesh>& mesh);
  void releaseGoneMeshes();
  GpuTexture* textureFor(const std::shared_ptr<Texture>& texture);
  Target& targetFor(const Texture& texture);
  void drawCamera(Camera& camera, unsigned framebuffer, int width, int height, bool flipForTexture);
  void buildDrawList(const View& view, const ShadowLayout* shadows);
  void drawShadowMap(const ShadowLayout& shadows);
  void drawList(const View& view);
  void drawSky();
  // The screen occluders into the bound target's depth, scaled from the
  // window's `width` × `height` to the target's `drawW` × `drawH`.
  void drawOccluders(int width, int height, int drawW, int drawH);
  void uploadInstances();
  void bindInstances(GpuMesh& mesh, std::size_t first);
  void ensureOffscreen(int width, int height, int samples);
  void ensureShadowMap(int width, int height);
  // The offscreen picture onto the screen, graded by `grading` (null: as it
  // is) and through FXAA when asked.
  void postProcess(unsigned sourceTexture, unsigned framebuffer, int width, int height,
                   const Material* grading, bool fxaa, int sourceWidth, int sourceHeight);

  Engine& engine_;
  RenderStats stats_;
  std::shared_ptr<Mesh> unitBox_;

  // Where a graded variant takes the grading (-1: an ungraded one).
  struct GradeUniforms {
    int saturation = -1, contrast = -1, vignette = -1, tint = -1, pixelToUv = -1;
  };
  // The scene shader in one variant per texturing, shadow filter, fog mode
  // and grading, each built when first drawn with; a camera's constants go
  // to each variant it uses once.
  struct SceneProgram {
    unsigned id = 0;
    int viewProj = -1, lightView = -1, eye = -1, color = -1, flipV = -1, shadowTexel = -1,
        shadowStrength = -1, lightDir = -1, lightColor = -1, ambientSky = -1, ambientGround = -1,
        fogColor = -1, fogParams = -1, emission = -1, cascadeEnds = -1, cascadeScale = -1, cascadeOffset = -1,
        cascadeRect = -1, detailTile = -1;
    GradeUniforms grade;
    std::uint64_t pass = 0;  // the camera pass whose constants it holds
  };
  struct PassConstants {
    glm::mat4 viewProj{1.f}, lightView{1.f};
    // In sRGB as the scene gives them (the light's colour × intensity in
    // lightColor; its colour and intensity apart for linear light).
    glm::vec3 eye{0.f}, lightDir{0, -1, 0}, lightColor{0.f}, fogParams{0.f};
    glm::vec3 lightHue{0.f};
    float lightIntensity = 0;
    glm::vec3 ambientSky{0.f}, ambientGround{0.f};
    glm::vec4 fogColor{0.f};
    bool sky = false;
    glm::mat4 invViewProj{1.f};
    glm::vec3 skyZenith{0.f}, sunDir{0, 1, 0}, sunColor{0.f};
    glm::vec2 shadowTexel{0.f};
    float shadowStrength = 0;
    glm::vec3 cascadeEnds{0.f};
    glm::vec4 cascadeScale[3]{}, cascadeRect[3]{};
    glm::vec3 cascadeOffset[3]{};
    int shadowVariant = 0, fogVariant = 0;  // 0-2 (none, 1 tap, 4 taps), 0-3 (none, linear, exp, exp²)
    bool detail = false;                    // the level draws detail textures
    // The post-processing's grading, done by the scene and sky shaders.
    bool graded = false;
    float saturation = 1, contrast = 1, vignette = 0;
    glm::vec3 tint{1.f};
    glm::vec2 pixelToUv{1.f};
  };
  // texturing: 0 none, 1 the main texture, 2 a detail texture.
  SceneProgram& sceneProgram(int texturing, int shadowVariant, int fogVariant, bool graded);
  void useSceneProgram(SceneProgram& program);
  void setGrading(const GradeUniforms& uniforms) const;
  SceneProgram scenePrograms_[3][3][4][2];
  const std::shared_ptr<Texture> nullTexture_;
  PassConstants pass_;
  std::uint64_t passSerial_ = 0;
  unsigned shadowProgram_ = 0, occluderProgram_ = 0;
  unsigned occluderVao_ = 0, occluderBuffer_ = 0;
  std::vector<PixelRect> occluders_;
  int lastWidth_ = 0, lastHeight_ = 0;  // of the last renderFrame
  std::vector<float> occluderVertices_;
  struct SkyProgram {
    unsigned id = 0;
    int invViewProj = -1, eye = -1, zenith = -1, horizon = -1, sunDir = -1, sunColor = -1;
    GradeUniforms grade;
  };
  SkyProgram sky_[2];  // ungraded, graded
  struct PostProgram {
    unsigned id = 0;
    int source = -1, texel = -1, saturation = -1, contrast = -1, vignette = -1, tint = -1;
  };
  PostProgram post_[2];  // without and with FXAA
  int maxSamples_ = 0, maxAnisotropy_ = 1;
  int sampleLimit_ = 1 << 30;
  int shadowViewProj_ = -1;
  unsigned instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  unsigned emptyVao_ = 0;
  unsigned whiteTexture_ = 0;

  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowWidth_ = 0, shadowHeight_ = 0;
  int shadowFilter_ = -1;

  // Offscreen image for render scale, MSAA and post-processing.
  unsigned offFbo_ = 0, offColor_ = 0, offDepth_ = 0;
  unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
  int offWidth_ = 0, offHeight_ = 0, offSamples_ = 0;

  std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  static constexpr int kSweepFrames = 240;
  int framesSinceSweep_ = 0;
  std::unordered_map<const Texture*, std::unique_ptr<GpuTexture>> textures_;
  std::unordered_map<const Texture*, std::unique_ptr<Target>> targets_;

  // Component types that are none of the renderer's (their search is done).
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  Light* mainLight_ = nullptr;
  std::vector<DrawItem> items_;
  std::vector<Run> runs_;
  std::vector<CasterItem> casters_;
  std::vector<glm::mat4> instances_;
  std::vector<std::uint8_t> readback_;
  int depthInCall_ = 0;
};

}  // namespace boleia
