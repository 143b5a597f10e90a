#include "platform/gl/GlRenderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Engine.hpp"
#include "platform/gl/GlShader.hpp"
#include "platform/render/DetailTextures.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/render/QualityProfile.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/SkyModel.hpp"
#include "platform/render/Texture.hpp"

namespace boleia {

namespace {

// Attributes: 0 position, 1 normal, 2 uv, 3..6 the model matrix (instanced).
const char* kSceneVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 a_model;
uniform mat4 u_viewProj;
uniform vec3 u_eye;
out vec3 v_normal;
out vec2 v_uv;
// From the eye: linear in the position, so exact across a large triangle
// (its length is not).
out vec3 v_fromEye;
#if TEXTURED == 2
// A detail texture's tiles: 1 / the metres one covers (u, v), and 1 where
// the mesh's own uvs (in metres) place it.
uniform vec3 u_detailTile;
#endif
#if SHADOW_TAPS > 0
// The cascades: world to light space, and for each of the three light space
// to atlas and depth (scale × p + offset) with the normal offset in metres
// (scale's w). Every cascade's coordinates are linear in the position, so
// they are worked out here and the pixel only picks one.
uniform mat4 u_lightView;
uniform vec3 u_lightDir;
uniform vec4 u_cascadeScale[3];
uniform vec3 u_cascadeOffset[3];
out vec3 v_shadow0;
out vec3 v_shadow1;
out vec3 v_shadow2;
#endif
void main() {
  vec4 world = a_model * vec4(a_pos, 1.0);
  // The inverse transpose of rotation × scale, without an inverse: the
  // columns' squared lengths are the squared scales.
  mat3 m = mat3(a_model);
  v_normal = m * (a_normal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
  v_uv = a_uv;
#if TEXTURED == 2
  // Metres in the object's frame (its axes' lengths are its scale): across
  // its x from its own origin, along its y and z from the world's, so pieces
  // laid end to end run on; on the plane the face lies in.
  vec3 scale = vec3(length(m[0]), length(m[1]), length(m[2]));
  vec3 t = a_model[3].xyz;
  vec3 q = a_pos * scale + vec3(0.0, dot(t, m[1]) / scale.y, dot(t, m[2]) / scale.z);
  vec3 an = abs(a_normal);
  vec2 onFace = an.y >= max(an.x, an.z) ? q.xz : (an.x >= an.z ? q.zy : q.xy);
  v_uv = mix(onFace, a_uv, u_detailTile.z) * u_detailTile.xy;
#endif
#if SHADOW_TAPS > 0
  // Off the surface along its normal, more so where the light grazes it,
  // so a surface does not shadow itself.
  vec3 n = normalize(v_normal);
  float graze = 1.0 - 0.8 * max(dot(n, -u_lightDir), 0.0);
  vec3 lp = (u_lightView * world).xyz;
  vec3 ln = mat3(u_lightView) * n * graze;
  v_shadow0 = (lp + ln * u_cascadeScale[0].w) * u_cascadeScale[0].xyz + u_cascadeOffset[0];
  v_shadow1 = (lp + ln * u_cascadeScale[1].w) * u_cascadeScale[1].xyz + u_cascadeOffset[1];
  v_shadow2 = (lp + ln * u_cascadeScale[2].w) * u_cascadeScale[2].xyz + u_cascadeOffset[2];
#endif
  v_fromEye = world.xyz - u_eye;
  gl_Position = u_viewProj * world;
}
)";

// Colour grading (saturation, contrast, a tint) and a vignette on a colour
// as it goes to the screen (sRGB), at `uv` across the picture (0..1). The
// post-processing pass uses it on the finished picture; a camera with
// nothing else to do offscreen has its scene and sky shaders use it on each
// pixel as they write it, which saves the pass over the whole screen (on
// the software rasterizer, as much as the sky costs). Blending is linear,
// so grading each layer gives the picture grading once would, short of
// clamping.
const char* kGrade = R"(
uniform float u_saturation;
uniform float u_contrast;
uniform float u_vignette;
uniform vec3 u_tint;
vec3 grade(vec3 c, vec2 uv) {
  float grey = dot(c, vec3(0.299, 0.587, 0.114));
  c = mix(vec3(grey), c, u_saturation);
  c = (c - 0.5) * u_contrast + 0.5;
  c *= u_tint;
  vec2 d = uv - 0.5;
  c *= 1.0 - u_vignette * smoothstep(0.2, 0.75, dot(d, d) * 2.0);
  return clamp(c, 0.0, 1.0);
}
)";

// Built once per variant: TEXTURED (0 none, 1 the main texture, 2 a detail
// texture), SHADOW_TAPS (0 none, 1 one filtered comparison, 4 four of
// them), FOG_MODE (0 none, 1 linear, 2 exp, 3 exp squared) and GRADE (0, 1:
// kGrade's grading on the way out, which then stands in front) are defined
// in front of it. The software rasterizer runs both sides of every branch,
// so choices that hold for a whole draw are made when the shader is built,
// not per pixel.
const char* kSceneFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_fromEye;
#if SHADOW_TAPS > 0
in vec3 v_shadow0;
in vec3 v_shadow1;
in vec3 v_shadow2;
#endif
uniform vec4 u_color;
// 1: a lamp, shown at its own colour whatever the light; above 1 brighter
// (a lit lamp), between 0 and 1 partly lit by the light (0: not a lamp).
uniform float u_emission;
uniform bool u_flipV;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadowMap;
uniform vec2 u_shadowTexel;  // one texel of the atlas
uniform float u_shadowStrength;
// Where the cascades end (from the eye; past the last, none) and the tile
// each one's lookups stay in.
uniform vec3 u_cascadeEnds;
uniform vec4 u_cascadeRect[3];
uniform vec3 u_lightDir;    // the way the light travels
uniform vec3 u_lightColor;  // colour × intensity; black: no main light
uniform vec3 u_ambientSky;     // the light from above and from below: the
uniform vec3 u_ambientGround;  // same colour without a sky
uniform vec3 u_fogColor;
uniform vec3 u_fogParams;   // start, end, density
#if GRADE
uniform vec2 u_pixelToUv;   // 1 / the target's size in pixels
#endif
out vec4 frag;
// Light adds up in linear light: colours, textures and lights come in as
// linear (textures through their sRGB format), and the picture goes out in
// sRGB. Bright light rolls off softly above 0.8 instead of clipping.
vec3 toneMap(vec3 c) {
  return min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-max(c - 0.8, 0.0) * 5.0));
}
// sRGB's curve from three square roots (within a quarter of a step of 255
// of the exact power, which costs the software rasterizer a logarithm and an
// exponential per channel and pixel).
vec3 toScreen(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
  vec3 curve = 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c;
  return mix(c * 12.92, curve, step(vec3(0.0031308), c));
}
#if SHADOW_TAPS > 0
float shadowAt(vec3 p) {
#if SHADOW_TAPS == 1
  return texture(u_shadowMap, p);
#else
  vec2 d = u_shadowTexel;
  return 0.25 * (texture(u_shadowMap, p + vec3(-d.x, -d.y, 0.0)) + texture(u_shadowMap, p + vec3(d.x, -d.y, 0.0)) +
                 texture(u_shadowMap, p + vec3(-d.x, d.y, 0.0)) + texture(u_shadowMap, p + vec3(d.x, d.y, 0.0)));
#endif
}
#endif
void main() {
  vec4 albedo = u_color;
#if TEXTURED == 1
  vec2 uv = u_flipV ? vec2(v_uv.x, 1.0 - v_uv.y) : v_uv;
  albedo *= texture(u_texture, uv);
#elif TEXTURED == 2
  // A factor on the colour (linear 0.5 leaves it), blended to the
  // texture's own colour by its alpha (mortar, a window's frame).
  vec4 d = texture(u_texture, v_uv);
  albedo.rgb = mix(albedo.rgb * 2.0 * d.rgb, d.rgb, d.a);
#endif
  vec3 n = normalize(v_normal);
  float dist = length(v_fromEye);
  float lit = max(dot(n, -u_lightDir), 0.0);
#if SHADOW_TAPS > 0
  // The cascade by distance, without a branch; past the last a depth that
  // nothing is nearer than.
  vec3 past = step(u_cascadeEnds, vec3(dist));
  vec3 p = mix(mix(v_shadow0, v_shadow1, past.x), v_shadow2, past.y);
  vec4 rect = mix(mix(u_cascadeRect[0], u_cascadeRect[1], past.x), u_cascadeRect[2], past.y);
  p.xy = clamp(p.xy, rect.xy, rect.zw);
  p.z = mix(p.z, -1.0, past.z);
  lit *= mix(1.0, shadowAt(p), u_shadowStrength);
#endif
  vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
  vec3 color = mix(toneMap(albedo.rgb * (ambient + u_lightColor * lit)), albedo.rgb * max(u_emission, 1.0),
                   min(u_emission, 1.0));
#if FOG_MODE == 1
  float fog = clamp((dist - u_fogParams.x) / max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
  float fog = 1.0 - exp(-u_fogParams.z * dist);
#elif FOG_MODE == 3
  float fog = 1.0 - exp(-(u_fogParams.z * dist) * (u_fogParams.z * dist));
#else
  float fog = 0.0;
#endif
  vec3 shown = toScreen(mix(color, u_fogColor.rgb, fog));
#if GRADE
  shown = grade(shown, gl_FragCoord.xy * u_pixelToUv);
#endif
  frag = vec4(shown, albedo.a);
}
)";

// Uses the same attribute locations as the scene shader, so one vertex array per mesh serves both
// passes. Here u_viewProj is the light's matrix.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 3) in mat4 a_model;
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * (a_model * vec4(a_pos, 1.0)); }
)";

// Depth only: no colour to write lets the rasterizer skip the shading.
const char* kShadowFragment = R"(
void main() {}
)";

// The interface's opaque parts at the near plane (depth only, with the
// shadow's empty fragment shader), in clip space.
const char* kOccluderVertex = R"(
layout(location = 0) in vec2 a_pos;
void main() { gl_Position = vec4(a_pos, -1.0, 1.0); }
)";

// A triangle over the whole screen, made from the vertex index.
const char* kPostVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colour grading (saturation, contrast, a tint) and a vignette, which the
// anti-aliasing alone draws neutral; with FXAA 1 defined in front, the
// source is read through FXAA: where the pixel's neighbours show an edge,
// it is blended along the edge's direction.
const char* kPostFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_texel;
out vec4 frag;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 source(vec2 uv) {
#if FXAA
  vec3 nw = texture(u_source, uv + vec2(-1.0, -1.0) * u_texel).rgb;
  vec3 ne = texture(u_source, uv + vec2(1.0, -1.0) * u_texel).rgb;
  vec3 sw = texture(u_source, uv + vec2(-1.0, 1.0) * u_texel).rgb;
  vec3 se = texture(u_source, uv + vec2(1.0, 1.0) * u_texel).rgb;
  vec3 m = texture(u_source, uv).rgb;
  float lnw = luma(nw), lne = luma(ne), lsw = luma(sw), lse = luma(se), lm = luma(m);
  float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
  float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
  vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
  float reduce = max((lnw + lne + lsw + lse) * (0.25 / 8.0), 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * u_texel;
  vec3 a = 0.5 * (texture(u_source, uv + dir * (1.0 / 3.0 - 0.5)).rgb +
                  texture(u_source, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 b = 0.5 * a + 0.25 * (texture(u_source, uv - dir * 0.5).rgb + texture(u_source, uv + dir * 0.5).rgb);
  float lb = luma(b);
  return mix(b, a, float(lb < lo || lb > hi));
#else
  return texture(u_source, uv).rgb;
#endif
}
void main() { frag = vec4(grade(source(v_uv), v_uv), 1.0); }
)";

// The sky on a triangle over the whole screen at the far plane, drawn after
// the opaque things so only the pixels nothing covers are shaded.
const char* kSkyVertex = R"(
uniform mat4 u_invViewProj;
uniform vec3 u_eye;
out vec3 v_dir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = u_invViewProj * vec4(p, 1.0, 1.0);
  v_dir = far.xyz / far.w - u_eye;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Horizon to zenith above, the sun's disc and its glow on top. The horizon
// is the fog's colour, and so is all below it: the ground out there is
// fogged to it anyway.
const char* kSkyFragment = R"(
in vec3 v_dir;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_sunDir;    // towards the sun
uniform vec3 u_sunColor;  // 0 at night
#if GRADE
uniform vec2 u_pixelToUv;
#endif
out vec4 frag;
void main() {
  vec3 d = normalize(v_dir);
  vec3 c = mix(u_horizon, u_zenith, pow(max(d.y, 0.0), 0.55));
  float s = max(dot(d, u_sunDir), 0.0);
  float s2 = s * s, s6 = s2 * s2 * s2, s12 = s6 * s6, s48 = s12 * s12 * s12 * s12;
  float glow = 0.28 * s48 + 0.10 * s6;
  float disc = smoothstep(0.99955, 0.99975, s) * step(-0.02, d.y);
  c += u_sunColor * glow;
  c = mix(c, vec3(1.0, 0.97, 0.88), disc * min(length(u_sunColor), 1.0));
  c = clamp(c, 0.0, 1.0);
#if GRADE
  c = grade(c, gl_FragCoord.xy * u_pixelToUv);
#endif
  frag = vec4(c, 1.0);
}
)";

// Six planes (a, b, c, d) with inside where a*x + b*y + c*z + d >= 0.
struct Frustum {
  glm::vec4 planes[6];
  // A point is in view when its clip x, y and z lie between -w and w. Row 3 plus row 0 gives w + x
  // and row 3 minus row 0 gives w - x, and likewise for the other axes. The planes are not
  // normalized, which does no harm while only the sign of a result is used.
  explicit Frustum(const glm::mat4& m) {
    // glm indexes by column first, so a row has to be gathered across the four columns.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }
  // Rejects a box that lies wholly outside one plane. A box beyond a corner of the view may still
  // pass, which costs a draw but hides nothing.
  bool visible(const glm::vec3& center, const glm::vec3& extents) const {
    for (const glm::vec4& p : planes) {
      // How far the box extends along the plane's normal. For the plane x + 1 >= 0 and a centre at
      // x = -3, extents of 1 give -3 + 1 + 1 = -1 and the box is culled; extents of 2 give 0 and
      // it stays.
      const float reach = extents.x * std::abs(p.x) + extents.y * std::abs(p.y) + extents.z * std::abs(p.z);
      if (glm::dot(glm::vec3(p), center) + p.w + reach < 0.f) return false;
    }
    return true;
  }
};

// The world box of a local box under `m`.
void worldBox(const glm::mat4& m, const Bounds& b, glm::vec3& center, glm::vec3& extents) {
  const glm::vec3 c = b.center(), e = b.extents();
  center = glm::vec3(m * glm::vec4(c, 1.f));
  const glm::mat3 a(m);
  // Absolute columns give the axis-aligned box that encloses the turned one. Extents (2, 1, 1)
  // after a quarter turn about Y become (1, 1, 2); at angles in between the box grows.
  extents = glm::abs(a[0]) * e.x + glm::abs(a[1]) * e.y + glm::abs(a[2]) * e.z;
}

// True when the mesh is a box: twelve triangles, each on one of its
// bounds' six faces with its corners at the bounds' corners, two a face.
// Such a mesh draws as the renderer's one unit box, scaled and moved, so
// boxes of every size share one instanced call.
bool isPlainBox(const Mesh& m) {
  if (m.triangles().size() != 36 || m.isDynamic()) return false;
  const Bounds& b = m.bounds();
  const glm::vec3 size = b.size();
  if (size.x <= 1e-6f || size.y <= 1e-6f || size.z <= 1e-6f) return false;
  auto at = [](float v, float lo, float hi) {
    const float tol = 1e-5f * std::max(1.f, std::abs(hi - lo));
    return std::abs(v - lo) <= tol || std::abs(v - hi) <= tol;
  };
  for (const glm::vec3& p : m.vertices())
    if (!at(p.x, b.min.x, b.max.x) || !at(p.y, b.min.y, b.max.y) || !at(p.z, b.min.z, b.max.z)) return false;
  int perFace[6] = {0, 0, 0, 0, 0, 0};
  const auto& t = m.triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    const glm::vec3 &p0 = m.vertices()[t[i]], &p1 = m.vertices()[t[i + 1]], &p2 = m.vertices()[t[i + 2]];
    int face = -1;
    for (int axis = 0; axis < 3 && face < 0; ++axis)
      for (int side = 0; side < 2 && face < 0; ++side) {
        const float plane = side ? b.max[axis] : b.min[axis];
        const float tol = 1e-5f * std::max(1.f, size[axis]);
        if (std::abs(p0[axis] - plane) <= tol && std::abs(p1[axis] - plane) <= tol &&
            std::abs(p2[axis] - plane) <= tol)
          face = axis * 2 + side;
      }
    if (face < 0) return false;
    // Half the face: two corners across a diagonal and one more.
    const float area = 0.5f * glm::length(glm::cross(p1 - p0, p2 - p0));
    const int axis = face / 2;
    const float half = 0.5f * size[(axis + 1) % 3] * size[(axis + 2) % 3];
    if (std::abs(area - half) > 1e-4f * std::max(half, 1e-6f) + 1e-9f) return false;
    ++perFace[face];
  }
  return std::all_of(std::begin(perFace), std::end(perFace), [](int n) { return n == 2; });
}

// The grading's warm tint.
constexpr glm::vec3 kGradeTint(1.04f, 1.f, 0.94f);

// sRGB to linear light, channel by channel.
float linearChannel(float v) {
  v = std::clamp(v, 0.f, 1.f);
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
glm::vec3 linearRgb(const glm::vec3& c) {
  return {linearChannel(c.r), linearChannel(c.g), linearChannel(c.b)};
}

// Decides an item's order: blended items are drawn after the opaque ones, write no depth and cast
// no shadow.
bool isBlended(const Material& m) {
  return m.color().a < 0.999f || m.getInt("_AlphaBlend", 0) == 1;
}

}  // namespace

struct GlRenderer::GpuMesh {
  std::weak_ptr<Mesh> owner;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  std::size_t vertexCount = 0;
  std::uint64_t revision = 0, layoutRevision = 0;
  std::size_t boundInstanceOffset = static_cast<std::size_t>(-1);
  Bounds bounds;
  bool plainBox = false;  // drawn as the unit box (isPlainBox)
  std::vector<float> scratch;
  std::vector<Mesh::VertexSpan> changed;  // kept: a dent's update allocates nothing
};

struct GlRenderer::GpuTexture {
  std::weak_ptr<Texture> owner;
  GLuint handle = 0;
  std::uint64_t revision = 0;
  int anisotropy = 0;  // as set on the GPU copy (0: not yet)
};

struct GlRenderer::Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  // Set once a camera has drawn into the current storage and cleared when the storage is made
  // anew; readRenderTarget refuses until then.
  bool drawn = false;
};

struct GlRenderer::View {
  glm::mat4 viewProj{1.f};
  glm::vec3 eye{0.f};
  glm::vec3 forward{0, 0, 1};
  float nearClip = 0.3f, farClip = 1000.f, fov = 60.f, aspect = 1.f;
  bool mirrored = false;  // left for right: the triangles' winding turns too
};

GlRenderer::GlRenderer(Engine& engine) : engine_(engine), unitBox_(makeBoxMesh()) {
  std::string error;
  // The variant every lit scene draws with; the others come when first used.
  sceneProgram(0, 0, 0, false);
  shadowProgram_ = gl::compileProgram(kShadowVertex, kShadowFragment, error);
  if (!shadowProgram_) throw std::runtime_error("shadow shader: " + error);
  occluderProgram_ = gl::compileProgram(kOccluderVertex, kShadowFragment, error);
  if (!occluderProgram_) throw std::runtime_error("occluder shader: " + error);
  glGenVertexArrays(1, &occluderVao_);
  glGenBuffers(1, &occluderBuffer_);
  glBindVertexArray(occluderVao_);
  glBindBuffer(GL_ARRAY_BUFFER, occluderBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  glBindVertexArray(0);
  occluders_.reserve(64);
  occluderVertices_.reserve(64 * 12);
  for (int graded = 0; graded < 2; ++graded) {
    const std::string fragment = graded ? std::string("#define GRADE 1\n") + kGrade + kSkyFragment
                                        : std::string("#define GRADE 0\n") + kSkyFragment;
    const unsigned id = gl::compileProgram(kSkyVertex, fragment.c_str(), error);
    if (!id) throw std::runtime_error("sky shader: " + error);
    auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
    sky_[graded] = {
        id,
        at("u_invViewProj"),
        at("u_eye"),
        at("u_zenith"),
        at("u_horizon"),
        at("u_sunDir"),
        at("u_sunColor"),
        {at("u_saturation"), at("u_contrast"), at("u_vignette"), at("u_tint"), at("u_pixelToUv")}};
  }
  for (int fxaa = 0; fxaa < 2; ++fxaa) {
    const std::string fragment =
        std::string("#define FXAA ") + (fxaa ? "1" : "0") + "\n" + kGrade + kPostFragment;
    const unsigned id = gl::compileProgram(kPostVertex, fragment.c_str(), error);
    if (!id) throw std::runtime_error("post-processing shader: " + error);
    auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
    post_[fxaa] = {
        id,          at("u_source"), at("u_texel"), at("u_saturation"), at("u_contrast"), at("u_vignette"),
        at("u_tint")};
  }
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  maxSamples_ = maxSamples;
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
    GLfloat most = 1.f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    maxAnisotropy_ = static_cast<int>(most);
  }
  shadowViewProj_ = glGetUniformLocation(shadowProgram_, "u_viewProj");
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyVao_);
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  cameras_.reserve(8);
  renderers_.reserve(1024);
  items_.reserve(1024);
  runs_.reserve(1024);
  instances_.reserve(1024);
}

GlRenderer::~GlRenderer() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m->vao);
    glDeleteBuffers(1, &m->vbo);
    glDeleteBuffers(1, &m->ibo);
  }
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t->handle);
  for (auto& [key, t] : targets_) {
    glDeleteFramebuffers(1, &t->fbo);
    glDeleteTextures(1, &t->color);
    glDeleteRenderbuffers(1, &t->depth);
  }
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteFramebuffers(1, &offFbo_);
  glDeleteTextures(1, &offColor_);
  glDeleteRenderbuffers(1, &offDepth_);
  glDeleteFramebuffers(1, &msFbo_);
  glDeleteRenderbuffers(1, &msColor_);
  glDeleteRenderbuffers(1, &msDepth_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteTextures(1, &whiteTexture_);
  for (auto& byTexture : scenePrograms_)
    for (auto& byShadow : byTexture)
      for (auto& byFog : byShadow)
        for (SceneProgram& p : byFog)
          if (p.id) glDeleteProgram(p.id);
  glDeleteProgram(shadowProgram_);
  glDeleteProgram(occluderProgram_);
  glDeleteVertexArrays(1, &occluderVao_);
  glDeleteBuffers(1, &occluderBuffer_);
  for (const PostProgram& p : post_) glDeleteProgram(p.id);
  for (const SkyProgram& p : sky_) glDeleteProgram(p.id);
}

GlRenderer::SceneProgram& GlRenderer::sceneProgram(int texturing, int shadowVariant, int fogVariant,
                                                   bool graded) {
  SceneProgram& p = scenePrograms_[texturing][shadowVariant][fogVariant][graded ? 1 : 0];
  if (p.id) return p;
  static constexpr int kTaps[3] = {0, 1, 4};
  const std::string defines = "#define TEXTURED " + std::to_string(texturing) + "\n#define SHADOW_TAPS " +
                              std::to_string(kTaps[shadowVariant]) + "\n#define FOG_MODE " +
                              std::to_string(fogVariant) + "\n#define GRADE " + (graded ? "1\n" : "0\n");
  const std::string vertex = defines + kSceneVertex,
                    fragment = defines + (graded ? kGrade : "") + kSceneFragment;
  std::string error;
  ++stats_.shaderBuilds;
  p.id = gl::compileProgram(vertex.c_str(), fragment.c_str(), error);
  if (!p.id) throw std::runtime_error("scene shader: " + error);
  auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.viewProj = at("u_viewProj"), p.lightView = at("u_lightView"), p.eye = at("u_eye");
  p.cascadeEnds = at("u_cascadeEnds"), p.cascadeScale = at("u_cascadeScale"),
  p.cascadeOffset = at("u_cascadeOffset"), p.cascadeRect = at("u_cascadeRect");
  p.color = at("u_color"), p.flipV = at("u_flipV"), p.shadowTexel = at("u_shadowTexel");
  p.emission = at("u_emission"), p.detailTile = at("u_detailTile");
  p.shadowStrength = at("u_shadowStrength"), p.lightDir = at("u_lightDir"), p.lightColor = at("u_lightColor");
  p.ambientSky = at("u_ambientSky"), p.ambientGround = at("u_ambientGround"), p.fogColor = at("u_fogColor"),
  p.fogParams = at("u_fogParams");
  p.grade = {at("u_saturation"), at("u_contrast"), at("u_vignette"), at("u_tint"), at("u_pixelToUv")};
  glUseProgram(p.id);
  glUniform1i(at("u_texture"), 0);
  glUniform1i(at("u_shadowMap"), 1);
  return p;
}

void GlRenderer::useSceneProgram(SceneProgram& p) {
  glUseProgram(p.id);
  if (p.pass == passSerial_) return;
  const PassConstants& c = pass_;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(c.viewProj));
  glUniformMatrix4fv(p.lightView, 1, GL_FALSE, glm::value_ptr(c.lightView));
  glUniform3fv(p.eye, 1, glm::value_ptr(c.eye));
  // The scene's colours are sRGB; the shader lights in linear light.
  glUniform3fv(p.ambientSky, 1, glm::value_ptr(linearRgb(c.ambientSky)));
  glUniform3fv(p.ambientGround, 1, glm::value_ptr(linearRgb(c.ambientGround)));
  glUniform3fv(p.lightDir, 1, glm::value_ptr(c.lightDir));
  glUniform3fv(p.lightColor, 1, glm::value_ptr(linearRgb(c.lightHue) * c.lightIntensity));
  glUniform2fv(p.shadowTexel, 1, glm::value_ptr(c.shadowTexel));
  glUniform3fv(p.cascadeEnds, 1, glm::value_ptr(c.cascadeEnds));
  glUniform4fv(p.cascadeScale, 3, glm::value_ptr(c.cascadeScale[0]));
  glUniform3fv(p.cascadeOffset, 3, glm::value_ptr(c.cascadeOffset[0]));
  glUniform4fv(p.cascadeRect, 3, glm::value_ptr(c.cascadeRect[0]));
  glUniform1f(p.shadowStrength, c.shadowStrength);
  glUniform3fv(p.fogColor, 1, glm::value_ptr(linearRgb(glm::vec3(c.fogColor))));
  glUniform3fv(p.fogParams, 1, glm::value_ptr(c.fogParams));
  setGrading(p.grade);
  p.pass = passSerial_;
}

void GlRenderer::setGrading(const GradeUniforms& u) const {
  if (u.saturation < 0) return;  // an ungraded variant
  const PassConstants& c = pass_;
  glUniform1f(u.saturation, c.saturation);
  glUniform1f(u.contrast, c.contrast);
  glUniform1f(u.vignette, c.vignette);
  glUniform3fv(u.tint, 1, glm::value_ptr(c.tint));
  glUniform2fv(u.pixelToUv, 1, glm::value_ptr(c.pixelToUv));
}

// ---- what to draw ---------------------------------------------------------------

// The render world's lists (components join them as they are enabled), never
// the object tree.
void GlRenderer::collect() {
  // Clearing keeps the capacity. The lists hold plain pointers that are used after the world's
  // step has ended, so the components must outlive the drawing that follows.
  cameras_.clear();
  renderers_.clear();
  mainLight_ = nullptr;
  RenderWorld& world = RenderWorld::of(engine_);
  // Renderers without a mesh or materials are left out here, so later steps can use r->mesh
  // without a test.
  world.renderers.forEach([this](MeshRenderer& r) {
    if (r.mesh && !r.materials.empty()) renderers_.push_back(&r);
  });
  world.cameras.forEach([this](Camera& c) { cameras_.push_back(&c); });
  world.lights.forEach([this](Light& light) {
    // The brightest directional light wins. The comparison is strict, so of two equal ones the
    // first to join stays the main light.
    if (light.type == LightType::Directional && (!mainLight_ || light.intensity > mainLight_->intensity))
      mainLight_ = &light;
  });
  // Few cameras: an insertion sort by depth keeps equal depths in join order.
  for (std::size_t i = 1; i < cameras_.size(); ++i)
    for (std::size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j)
      std::swap(cameras_[j - 1], cameras_[j]);
}

// ---- resources ------------------------------------------------------------------

GlRenderer::GpuMesh* GlRenderer::meshFor(const std::shared_ptr<Mesh>& mesh) {
  auto& slot = meshes_[mesh.get()];
  if (!slot || slot->owner.expired()) {
    if (!slot) slot = std::make_unique<GpuMesh>();
    GpuMesh& g = *slot;
    g.owner = mesh;
    g.revision = 0;
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
    }
  }
  GpuMesh& g = *slot;
  if (g.revision == mesh->revision()) return &g;
  ++stats_.uploads;
  const Mesh& m = *mesh;
  const std::size_t n = m.vertexCount();
  m.takeChangedVertices(g.changed);
  // A dynamic mesh whose layout stayed is updated in the runs of vertices
  // changed since its last upload (a dent: a few thousand of a body's
  // vertices, in blocks); anything else is uploaded whole.
  const bool update =
      m.isDynamic() && g.revision != 0 && g.vertexCount == n && g.layoutRevision == m.layoutRevision();
  g.scratch.resize(n * 8);
  const bool hasNormals = m.normals().size() == n, hasUv = m.uv().size() == n;
  const auto interleave = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      float* v = &g.scratch[i * 8];
      const glm::vec3& p = m.vertices()[i];
      const glm::vec3 nn = hasNormals ? m.normals()[i] : glm::vec3(0, 1, 0);
      const glm::vec2 uv = hasUv ? m.uv()[i] : glm::vec2(0);
      v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nn.x, v[4] = nn.y, v[5] = nn.z, v[6] = uv.x, v[7] = uv.y;
    }
  };
  if (update) {
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    for (const Mesh::VertexSpan& run : g.changed) {
      interleave(run.from, run.to);
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(std::size_t{run.from} * 8 * sizeof(float)),
                      static_cast<GLsizeiptr>(std::size_t{run.to - run.from} * 8 * sizeof(float)),
                      &g.scratch[std::size_t{run.from} * 8]);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    g.revision = m.revision();
    g.bounds = m.bounds();
    return &g;
  }
  interleave(0, n);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  const auto bytes = static_cast<GLsizeiptr>(g.scratch.size() * sizeof(float));
  glBufferData(GL_ARRAY_BUFFER, bytes, g.scratch.data(), m.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, nullptr);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangles().size() * 4),
               m.triangles().data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(m.triangles().size());
  g.vertexCount = n;
  g.revision = m.revision();
  g.layoutRevision = m.layoutRevision();
  g.bounds = m.bounds();
  g.plainBox = isPlainBox(m);
  g.boundInstanceOffset = static_cast<std::size_t>(-1);
  glBindVertexArray(0);
  return &g;
}

GlRenderer::GpuTexture* GlRenderer::textureFor(const std::shared_ptr<Texture>& texture) {
  auto& slot = textures_[texture.get()];
  if (!slot || slot->owner.expired()) {
    if (!slot) slot = std::make_unique<GpuTexture>();
    slot->owner = texture;
    slot->revision = 0;
    if (!slot->handle) glGenTextures(1, &slot->handle);
  }
  GpuTexture& g = *slot;
  if (g.revision == texture->revision()) return &g;
  ++stats_.uploads;
  glBindTexture(GL_TEXTURE_2D, g.handle);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const int w = std::max(texture->width(), 1), h = std::max(texture->height(), 1);
  const std::uint8_t blank[4] = {0, 0, 0, 0};
  // Pictures are sRGB: the sampler hands the shader linear light.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->pixels().empty() ? blank : texture->pixels().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  g.anisotropy = 0;  // set again below
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  g.revision = texture->revision();
  return &g;
}

unsigned GlRenderer::textureHandle(const std::shared_ptr<Texture>& texture) {
  if (!texture) return 0;
  if (texture->isRenderTarget()) return targetFor(*texture).color;
  GpuTexture& g = *textureFor(texture);
  // The quality level's anisotropic filtering, as far as the driver goes.
  const int aniso =
      std::max(1, std::min(qualityProfile(engine_.quality().level()).anisotropy, maxAnisotropy_));
  if (g.anisotropy != aniso) {
    glBindTexture(GL_TEXTURE_2D, g.handle);
    if (maxAnisotropy_ > 1)
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(aniso));
    g.anisotropy = aniso;
  }
  return g.handle;
}

GlRenderer::Target& GlRenderer::targetFor(const Texture& texture) {
  auto& slot = targets_[&texture];
  if (!slot) slot = std::make_unique<Target>();
  Target& t = *slot;
  const int w = std::max(texture.width(), 1), h = std::max(texture.height(), 1);
  if (t.fbo && t.width == w && t.height == h) return t;
  ++stats_.uploads;
  if (!t.fbo) {
    glGenFramebuffers(1, &t.fbo);
    glGenTextures(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
  }
  glBindTexture(GL_TEXTURE_2D, t.color);
  // The scene shader writes sRGB; sampled (a mirror), it reads as linear.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  t.width = w;
  t.height = h;
  t.drawn = false;
  return t;
}

void GlRenderer::ensureShadowMap(int width, int height) {
  if (shadowWidth_ == width && shadowHeight_ == height) return;
  if (!shadowFbo_) {
    glGenFramebuffers(1, &shadowFbo_);
    glGenTextures(1, &shadowTexture_);
  }
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  // 16 bits: half the memory and bandwidth of 24, and each cascade's depth
  // spans only three times its radius.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  shadowFilter_ = -1;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowWidth_ = width;
  shadowHeight_ = height;
}

// Prepares the intermediate picture. The single-sampled one is a texture because postProcess
// samples it; the multisampled one is only copied from, so renderbuffers do.
void GlRenderer::ensureOffscreen(int width, int height, int samples) {
  if (offFbo_ && offWidth_ == width && offHeight_ == height && offSamples_ == samples) return;
  if (!offFbo_) {
    glGenFramebuffers(1, &offFbo_);
    glGenTextures(1, &offColor_);
    glGenRenderbuffers(1, &offDepth_);
  }
  glBindTexture(GL_TEXTURE_2D, offColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, offDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, offFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, offColor_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, offDepth_);
  if (samples > 0) {
    if (!msFbo_) {
      glGenFramebuffers(1, &msFbo_);
      glGenRenderbuffers(1, &msColor_);
      glGenRenderbuffers(1, &msDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    // Colour and depth need the same sample count for a complete framebuffer, and the colour
    // format matches offColor_ so that the resolve copy is allowed.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  offWidth_ = width;
  offHeight_ = height;
  offSamples_ = samples;
}

void GlRenderer::prepareScene() {
  collect();
  meshFor(unitBox_);
  const QualityProfile& q = qualityProfile(engine_.quality().level());
  std::vector<Texture*> details;
  for (MeshRenderer* r : renderers_) {
    meshFor(r->mesh);
    for (const auto& material : r->materials) {
      if (material && material->mainTexture())
        textureHandle(material->mainTexture());
      else if (material && q.detailTextures && material->detailTexture())
        details.push_back(material->detailTexture().get());
    }
  }
  // Made side by side (the first load of the process makes them), then
  // uploaded.
  fillDetailTextures(details);
  for (MeshRenderer* r : renderers_)
    for (const auto& material : r->materials)
      if (material && !material->mainTexture() && q.detailTextures && material->detailTexture())
        textureHandle(material->detailTexture());
  for (Camera* camera : cameras_)
    if (camera->targetTexture) targetFor(*camera->targetTexture);
  const Fog& fog = engine_.render().fog;
  const int fogVariant = fog.enabled ? static_cast<int>(fog.mode) + 1 : 0;
  const bool shadows = mainLight_ && mainLight_->shadows != LightShadows::None && q.shadowCascades > 0;
  if (shadows) {
    const ShadowLayout atlas = shadowAtlas(q);
    ensureShadowMap(atlas.atlasWidth, atlas.atlasHeight);
  }
  // Graded in the scene shaders when the post-processing is on under a sky
  // and the camera draws at full scale without anti-aliasing, as cameras
  // drawing into a texture always do (see drawCamera).
  const Material* post = engine_.render().postProcessingMaterial.get();
  const bool postOn = post && post->getInt("_Enabled", 0) == 1 && engine_.render().sky;
  const bool screenGraded = postOn && q.renderScale >= 0.999f && q.msaaSamples == 0;
  const bool textureCameras = std::any_of(cameras_.begin(), cameras_.end(),
                                          [](const Camera* c) { return c->targetTexture != nullptr; });
  // Hard and soft: the rear-view mirrors draw with the same variants.
  for (int graded = 0; graded < 2; ++graded) {
    if ((graded == 1) != screenGraded && !(textureCameras && (graded == 1) == postOn)) continue;
    for (int shadow = 0; shadow < 3; ++shadow) {
      if (shadow > 0 && !shadows) break;
      for (int texturing = 0; texturing < (q.detailTextures ? 3 : 2); ++texturing)
        sceneProgram(texturing, shadow, fogVariant, graded == 1);
    }
  }
  // The software rasterizer compiles its own code for each shader and state
  // when first drawn with (tens of milliseconds each): a frame drawn now, at
  // the last frame's size and thrown away, does that during the load.
  if (lastWidth_ > 0 && lastHeight_ > 0) {
    renderFrame(lastWidth_, lastHeight_);
    glFinish();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
}

// ---- drawing ----------------------------------------------------------------------

// A mesh that is gone (a streamed city cell unloaded, its generated meshes
// dropped) leaves its buffers behind; every few seconds they are given back.
void GlRenderer::releaseGoneMeshes() {
  if (++framesSinceSweep_ < kSweepFrames) return;
  framesSinceSweep_ = 0;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second->owner.expired()) {
      glDeleteVertexArrays(1, &it->second->vao);
      glDeleteBuffers(1, &it->second->vbo);
      glDeleteBuffers(1, &it->second->ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::renderFrame(int width, int height) {
  stats_ = {};
  lastWidth_ = width;
  lastHeight_ = height;
  releaseGoneMeshes();
  const auto t0 = std::chrono::steady_clock::now();
  collect();
  stats_.prepareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // Without a camera (a menu scene) the interface sits on a warm plain colour;
  // a screen camera clears the whole screen itself (a clear costs a pass
  // over every pixel on a software rasterizer).
  const bool screenCamera = std::any_of(cameras_.begin(), cameras_.end(),
                                        [](const Camera* c) { return c->targetTexture == nullptr; });
  if (!screenCamera) {
    glClearColor(0.86f, 0.80f, 0.66f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Cameras drawing into textures go first, so the screen's cameras see
  // this frame's pictures.
  for (int pass = 0; pass < 2; ++pass)
    for (Camera* camera : cameras_) {
      const bool toTexture = camera->targetTexture != nullptr;
      if ((pass == 0) != toTexture) continue;
      if (toTexture) {
        Target& t = targetFor(*camera->targetTexture);
        drawCamera(*camera, t.fbo, t.width, t.height, true);
        t.drawn = true;
      } else {
        drawCamera(*camera, 0, width, height, false);
      }
    }
}

// Adds to the frame's statistics without resetting them. It leaves framebuffer 0 bound and the
// viewport as it found it.
void GlRenderer::renderCamera(Camera& camera) {
  // A camera rendered by hand from a hook of this frame: the scene as it is.
  if (depthInCall_ > 0) return;  // no recursion through a component's render call
  ++depthInCall_;
  // The world may have changed since the last collection, so the lists are made again.
  collect();
  GLint viewport[4] = {0, 0, 0, 0};
  // No size is passed in, so a screen camera takes the width and height of the current viewport.
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (camera.targetTexture) {
    Target& t = targetFor(*camera.targetTexture);
    drawCamera(camera, t.fbo, t.width, t.height, true);
    t.drawn = true;
  } else {
    drawCamera(camera, 0, viewport[2], viewport[3], false);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  --depthInCall_;
}

void GlRenderer::drawCamera(Camera& camera, unsigned framebuffer, int width, int height, bool toTexture) {
  if (width <= 0 || height <= 0) return;
  const QualityProfile& q = qualityProfile(engine_.quality().level());
  const Transform& tf = camera.gameObject().transform();
  View view;
  view.eye = tf.position();
  view.forward = tf.forward();
  view.fov = camera.fieldOfView;
  view.nearClip = std::max(camera.nearClipPlane, 0.01f);
  view.farClip = camera.farClipPlane * q.viewDistance;
  if (camera.mirrorImage) view.farClip = std::min(view.farClip, q.mirrorDistance);
  view.farClip = std::max(view.farClip, view.nearClip + 0.1f);
  view.aspect = static_cast<float>(width) / static_cast<float>(height);
  // Game space is +Z forward; OpenGL's eye space looks down -Z.
  const glm::mat4 flip = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f));
  const glm::mat4 viewMatrix =
      flip * glm::inverse(tf.localToWorldMatrix() * glm::scale(glm::mat4(1.f), 1.f / tf.lossyScale()));
  glm::mat4 proj = glm::perspective(glm::radians(view.fov), view.aspect, view.nearClip, view.farClip);
  view.mirrored = camera.mirrorImage;
  if (view.mirrored) proj = glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)) * proj;
  view.viewProj = proj * viewMatrix;

  const Material* post = engine_.render().postProcessingMaterial.get();
  const bool postOn = post && post->getInt("_Enabled", 0) == 1;
  const bool scaled = !toTexture && q.renderScale < 0.999f;
  // MSAA where the context has the samples, else FXAA in the pass that
  // puts the picture on the screen.
  const int wanted = toTexture ? 0 : q.msaaSamples;
  const int samples = wanted <= std::min(maxSamples_, sampleLimit_) ? wanted : 0;
  const bool fxaa = wanted > 0 && samples == 0;
  // With nothing else to do offscreen, the grading goes on in the scene's
  // and the sky's shaders as they draw, not in a pass of its own (without a
  // sky the background colour would be left ungraded).
  const bool gradeInShaders = postOn && !scaled && samples == 0 && !fxaa && engine_.render().sky;
  const bool offscreen = (postOn && !gradeInShaders) || scaled || samples > 0 || fxaa;
  stats_.msaaSamples = samples;
  stats_.fxaa = fxaa;
  const int drawW = scaled ? std::max(1, static_cast<int>(static_cast<float>(width) * q.renderScale)) : width;
  const int drawH =
      scaled ? std::max(1, static_cast<int>(static_cast<float>(height) * q.renderScale)) : height;

  const bool shadows = mainLight_ && mainLight_->shadows != LightShadows::None && q.shadowCascades > 0 &&
                       (!camera.mirrorImage || q.mirrorShadows);
  ShadowLayout layout;
  if (shadows) {
    ShadowViewInput in;
    in.eye = view.eye, in.forward = view.forward, in.fovY = view.fov, in.aspect = view.aspect,
    in.nearClip = view.nearClip, in.farClip = view.farClip;
    // A camera drawing into a texture (a mirror) makes do with one map.
    layout = fitShadowCascades(q, in, glm::normalize(mainLight_->gameObject().transform().forward()),
                               toTexture ? 1 : 3);
  }
  const auto t0 = std::chrono::steady_clock::now();
  buildDrawList(view, layout.count > 0 ? &layout : nullptr);
  stats_.prepareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (layout.count > 0) {
    ensureShadowMap(layout.atlasWidth, layout.atlasHeight);
    drawShadowMap(layout);
  }

  GLuint target = framebuffer;
  if (offscreen) {
    ensureOffscreen(drawW, drawH, samples);
    target = samples > 0 ? msFbo_ : offFbo_;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, offscreen ? drawW : width, offscreen ? drawH : height);
  const Color& bg = camera.backgroundColor;
  const Fog& fog = engine_.render().fog;
  glClearColor(bg.r, bg.g, bg.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!toTexture) drawOccluders(width, height, offscreen ? drawW : width, offscreen ? drawH : height);

  // The constants of this camera's pass; each scene variant takes them when
  // first used in it.
  PassConstants& c = pass_;
  ++passSerial_;
  c.viewProj = view.viewProj;
  c.lightView = layout.lightView;
  c.eye = view.eye;
  const Color& amb = engine_.render().ambientLight;
  c.ambientSky = c.ambientGround = {amb.r, amb.g, amb.b};
  const bool sky = engine_.render().sky;
  if (mainLight_) {
    const Color& lc = mainLight_->color;
    const float k = mainLight_->intensity;
    c.lightDir = glm::normalize(mainLight_->gameObject().transform().forward());
    c.lightColor = {lc.r * k, lc.g * k, lc.b * k};
    c.lightHue = {lc.r, lc.g, lc.b};
    c.lightIntensity = k;
  } else {
    c.lightDir = {0.f, -1.f, 0.f};
    c.lightColor = glm::vec3(0.f);
    c.lightHue = glm::vec3(0.f);
    c.lightIntensity = 0.f;
  }
  c.shadowVariant = 0;
  if (layout.count > 0) {
    const bool soft = mainLight_->shadows == LightShadows::Soft && q.softAllowed;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    if (shadowFilter_ != (soft ? 1 : 0)) {
      const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      shadowFilter_ = soft ? 1 : 0;
    }
    c.shadowVariant = soft && q.softShadowTaps > 1 ? 2 : 1;
    const glm::vec2 atlas(static_cast<float>(layout.atlasWidth), static_cast<float>(layout.atlasHeight));
    c.shadowTexel = 1.f / atlas;
    // The cascades a level or a camera does without repeat the last one's
    // end, so past it there is no shadow.
    for (int i = 0; i < 3; ++i) {
      const ShadowCascade& k = layout.cascades[std::min(i, layout.count - 1)];
      c.cascadeEnds[i] = k.to;
      // Up to a texel along the normal; half a texel of depth.
      c.cascadeScale[i] = glm::vec4(k.scale, k.texel);
      c.cascadeOffset[i] = k.offset + glm::vec3(0.f, 0.f, 0.5f * k.texel * k.scale.z);
      const glm::vec2 half = 0.5f / atlas;
      c.cascadeRect[i] =
          glm::vec4(glm::vec2(k.x, k.y) / atlas + half, glm::vec2(k.x + k.size, k.y + k.size) / atlas - half);
    }
    c.shadowStrength = std::clamp(mainLight_->shadowStrength, 0.f, 1.f);
    glActiveTexture(GL_TEXTURE0);
  }
  c.fogVariant = fog.enabled ? static_cast<int>(fog.mode) + 1 : 0;
  c.graded = gradeInShaders;
  if (gradeInShaders) {
    c.saturation = post->getFloat("_Saturation", 1.25f);
    c.contrast = post->getFloat("_Contrast", 1.1f);
    c.vignette = post->getFloat("_Vignette", 0.45f);
    c.tint = kGradeTint;
    c.pixelToUv = {1.f / static_cast<float>(width), 1.f / static_cast<float>(height)};
  }
  c.detail = q.detailTextures;
  c.fogColor = {fog.color.r, fog.color.g, fog.color.b, 1.f};
  c.fogParams = {fog.start, fog.end, fog.density};
  c.sky = sky;
  if (sky) {
    const glm::vec3 sunDir = -c.lightDir;
    const SkyColors colors = skyColors(mainLight_ ? sunDir.y : 0.7f, fog.color, amb);
    auto rgb = [](const Color& k) { return glm::vec3(k.r, k.g, k.b); };
    c.ambientSky = rgb(colors.ambientSky);
    c.ambientGround = rgb(colors.ambientGround);
    c.fogColor = glm::vec4(rgb(colors.horizon), 1.f);
    c.skyZenith = rgb(colors.zenith);
    c.sunDir = sunDir;
    const glm::vec3 sunColor = mainLight_ ? glm::min(c.lightColor, glm::vec3(1.f)) : glm::vec3(0.f);
    c.sunColor = sunColor * colors.sunGlow;
    c.invViewProj = glm::inverse(view.viewProj);
  }
  drawList(view);

  if (offscreen) {
    if (samples > 0) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, offFbo_);
      glBlitFramebuffer(0, 0, drawW, drawH, 0, 0, drawW, drawH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (postOn || fxaa) {
      postProcess(offColor_, framebuffer, width, height, postOn ? post : nullptr, fxaa, drawW, drawH);
    } else {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, offFbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
      glBlitFramebuffer(0, 0, drawW, drawH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
}

void GlRenderer::postProcess(unsigned source, unsigned framebuffer, int width, int height,
                             const Material* grading, bool fxaa, int sourceWidth, int sourceHeight) {
  const PostProgram& p = post_[fxaa ? 1 : 0];
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  // On the screen, the interface's opaque parts are left out here too.
  const bool occluded = framebuffer == 0 && !occluders_.empty();
  if (occluded) {
    glClear(GL_DEPTH_BUFFER_BIT);
    drawOccluders(width, height, width, height);
    glUseProgram(p.id);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(p.id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  glUniform1i(p.source, 0);
  glUniform2f(p.texel, 1.f / static_cast<float>(sourceWidth), 1.f / static_cast<float>(sourceHeight));
  // Without a grading material the picture passes as it is.
  glUniform1f(p.saturation, grading ? grading->getFloat("_Saturation", 1.25f) : 1.f);
  glUniform1f(p.contrast, grading ? grading->getFloat("_Contrast", 1.1f) : 1.f);
  glUniform1f(p.vignette, grading ? grading->getFloat("_Vignette", 0.45f) : 0.f);
  const glm::vec3 tint = grading ? kGradeTint : glm::vec3(1.f);
  glUniform3fv(p.tint, 1, glm::value_ptr(tint));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glBindVertexArray(0);
  if (occluded) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  }
}

void GlRenderer::setScreenOccluders(const std::vector<PixelRect>& rects) {
  occluders_.assign(rects.begin(), rects.end());
}

void GlRenderer::drawOccluders(int width, int height, int drawW, int drawH) {
  if (occluders_.empty() || width <= 0 || height <= 0) return;
  // In the target's pixels, shrunk to whole pixels inside (one more when the
  // picture is scaled up, so its filter reads no left-out pixel beside
  // what shows).
  const float sx = static_cast<float>(drawW) / static_cast<float>(width),
              sy = static_cast<float>(drawH) / static_cast<float>(height);
  const float margin = drawW != width || drawH != height ? 1.f : 0.f;
  occluderVertices_.clear();
  for (const PixelRect& r : occluders_) {
    const float x0 = std::ceil(r.x * sx) + margin, x1 = std::floor((r.x + r.w) * sx) - margin;
    // Rows from the top; clip space from the bottom.
    const float top = std::ceil(r.y * sy) + margin, bottom = std::floor((r.y + r.h) * sy) - margin;
    if (x1 <= x0 || bottom <= top) continue;
    const float l = x0 / static_cast<float>(drawW) * 2.f - 1.f,
                rr = x1 / static_cast<float>(drawW) * 2.f - 1.f;
    const float t = 1.f - top / static_cast<float>(drawH) * 2.f,
                b = 1.f - bottom / static_cast<float>(drawH) * 2.f;
    occluderVertices_.insert(occluderVertices_.end(), {l, b, rr, b, rr, t, l, b, rr, t, l, t});
  }
  if (occluderVertices_.empty()) return;
  glUseProgram(occluderProgram_);
  glBindVertexArray(occluderVao_);
  glBindBuffer(GL_ARRAY_BUFFER, occluderBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(occluderVertices_.size() * sizeof(float)),
               occluderVertices_.data(), GL_STREAM_DRAW);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(occluderVertices_.size() / 2));
  ++stats_.drawCalls;
  glDepthFunc(GL_LESS);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindVertexArray(0);
}

void GlRenderer::buildDrawList(const View& view, const ShadowLayout* shadows) {
  items_.clear();
  casters_.clear();
  GpuMesh* const unitBox = meshFor(unitBox_);
  const Frustum frustum(view.viewProj);
  for (MeshRenderer* r : renderers_) {
    GpuMesh* mesh = meshFor(r->mesh);
    if (mesh->indexCount == 0) continue;
    const glm::mat4 model = r->gameObject().transform().localToWorldMatrix();
    glm::vec3 center, extents;
    worldBox(model, mesh->bounds, center, extents);
    // A box of any size is the unit box scaled: one call for all of them
    // (where no texture needs the mesh's own texture coordinates).
    const glm::mat4 boxModel =
        mesh->plainBox ? glm::scale(glm::translate(model, mesh->bounds.center()), mesh->bounds.size())
                       : model;
    GpuMesh* const depthMesh = mesh->plainBox ? unitBox : mesh;
    // Its depth goes into each cascade it reaches, once whatever its
    // materials, if one of them is opaque; seen or not.
    if (shadows && r->castShadows && std::any_of(r->materials.begin(), r->materials.end(), [](const auto& m) {
          return m && !isBlended(*m);
        }))
      for (int k = 0; k < shadows->count; ++k)
        if (castsInto(*shadows, k, center, extents))
          casters_.push_back({depthMesh, k, depthMesh == unitBox ? boxModel : model});
    if (!frustum.visible(center, extents)) {
      ++stats_.culledRenderers;
      continue;
    }
    ++stats_.visibleRenderers;
    const glm::vec3 toEye = center - view.eye;
    const float distance2 = glm::dot(toEye, toEye);
    for (const auto& material : r->materials) {
      if (!material) continue;
      const bool asBox = mesh->plainBox && !material->mainTexture();
      items_.push_back({material.get(), asBox ? unitBox : mesh, isBlended(*material) ? 1u : 0u, distance2,
                        asBox ? boxModel : model});
    }
  }
  // Runs of one material and mesh, each run's instances nearest first.
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.distance2 < b.distance2;
  });
  // The opaque runs nearest first (by their nearest instance), so what
  // stands in front is drawn before what it hides and the depth test spares
  // the hidden pixels their shading; the blended ones stay in material
  // order after them.
  runs_.clear();
  for (std::size_t i = 0; i < items_.size();) {
    std::size_t j = i + 1;
    while (j < items_.size() && items_[j].mesh == items_[i].mesh && items_[j].material == items_[i].material)
      ++j;
    runs_.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j - i), items_[i].order,
                     items_[i].order == 0 ? items_[i].distance2 : static_cast<float>(runs_.size())});
    i = j;
  }
  std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.key < b.key;
  });
  std::sort(casters_.begin(), casters_.end(), [](const CasterItem& a, const CasterItem& b) {
    if (a.cascade != b.cascade) return a.cascade < b.cascade;
    return a.mesh < b.mesh;
  });
  uploadInstances();
}

// The items' matrices, then the casters'.
void GlRenderer::uploadInstances() {
  instances_.clear();
  for (const DrawItem& item : items_) instances_.push_back(item.model);
  for (const CasterItem& item : casters_) instances_.push_back(item.model);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t bytes = std::max<std::size_t>(instances_.size(), 1) * sizeof(glm::mat4);
  if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
  // Orphan the old contents: the driver need not wait for the last frame.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  if (!instances_.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(glm::mat4)),
                    instances_.data());
  for (auto& [key, m] : meshes_) m->boundInstanceOffset = static_cast<std::size_t>(-1);
}

// Binds the mesh and makes its instance 0 read the matrix at index first. Moving the attribute
// pointers does the work of a base instance in the draw call.
void GlRenderer::bindInstances(GpuMesh& mesh, std::size_t first) {
  glBindVertexArray(mesh.vao);
  // Shadow pass and scene pass often draw a mesh from the same position, and then the pointers
  // already stand right.
  if (mesh.boundInstanceOffset == first) return;
  // glVertexAttribPointer records the array buffer bound at that moment, so the instance buffer
  // has to be bound before the loop.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A mat4 attribute takes four locations, one per column of 16 bytes. With first = 10, column 2
  // starts at 10 * 64 + 2 * 16 = 672.
  for (GLuint col = 0; col < 4; ++col) {
    glEnableVertexAttribArray(3 + col);
    glVertexAttribPointer(
        3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
        reinterpret_cast<void*>(  // NOLINT(performance-no-int-to-ptr): GL takes buffer offsets as pointers
            first * sizeof(glm::mat4) + col * sizeof(glm::vec4)));
    // Advances once per instance rather than once per vertex.
    glVertexAttribDivisor(3 + col, 1);
  }
  mesh.boundInstanceOffset = first;
}

void GlRenderer::drawShadowMap(const ShadowLayout& layout) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowWidth_, shadowHeight_);
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Casters between the light and a tile's near plane are pressed onto it.
  glEnable(GL_DEPTH_CLAMP);
  // Only the faces towards the light: for closed meshes the depth is the
  // same and the rasterizer has half the triangles to fill. The light's view
  // has no mirror in it (the camera's has), so its front faces wind
  // counter-clockwise.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.f);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(shadowProgram_);
  const std::size_t base = items_.size();
  std::size_t i = 0;
  for (int k = 0; k < layout.count; ++k) {
    const ShadowCascade& c = layout.cascades[k];
    glViewport(c.x, c.y, c.size, c.size);
    glScissor(c.x, c.y, c.size, c.size);
    glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, glm::value_ptr(c.viewProj));
    while (i < casters_.size() && casters_[i].cascade == k) {
      const CasterItem& first = casters_[i];
      std::size_t j = i + 1;
      while (j < casters_.size() && casters_[j].cascade == k && casters_[j].mesh == first.mesh) ++j;
      bindInstances(*first.mesh, base + i);
      glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(j - i));
      ++stats_.drawCalls;
      ++stats_.shadowDrawCalls;
      stats_.shadowTriangles += first.mesh->indexCount / 3 * static_cast<int>(j - i);
      stats_.casters += static_cast<int>(j - i);
      i = j;
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_DEPTH_CLAMP);
}

void GlRenderer::drawList(const View& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Game space is left-handed: front faces wind clockwise on screen, and
  // the other way round in a mirror's picture.
  glFrontFace(view.mirrored ? GL_CCW : GL_CW);
  glDisable(GL_BLEND);
  const Material* boundMaterial = nullptr;
  const SceneProgram* current = nullptr;
  bool blending = false, skyDrawn = false;
  for (const Run& run : runs_) {
    const std::size_t i = run.first;
    const DrawItem& first = items_[i];
    if (first.order == 1 && !blending) {
      if (pass_.sky) {
        drawSky();
        current = nullptr;
        boundMaterial = nullptr;
        skyDrawn = true;
      }
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      blending = true;
    }
    if (first.material != boundMaterial) {
      const Material& m = *first.material;
      const auto& tex = m.mainTexture();
      const auto& detail = pass_.detail && !tex ? m.detailTexture() : nullTexture_;
      SceneProgram& program =
          sceneProgram(tex ? 1 : (detail ? 2 : 0), pass_.shadowVariant, pass_.fogVariant, pass_.graded);
      if (&program != current) {
        useSceneProgram(program);
        current = &program;
      }
      const Color& c = m.color();
      const glm::vec3 linear = linearRgb({c.r, c.g, c.b});
      glUniform4f(program.color, linear.r, linear.g, linear.b, c.a);
      glUniform1f(program.emission,
                  m.getInt("_Emission", 0) == 1 ? std::max(m.getFloat("_Brilho", 1.f), 0.f) : 0.f);
      glActiveTexture(GL_TEXTURE0);
      if (tex) {
        glBindTexture(GL_TEXTURE_2D, textureHandle(tex));
        glUniform1i(program.flipV, tex->isRenderTarget() ? 0 : 1);
      } else if (detail) {
        if (detail->width() == 0) fillDetailTexture(*detail);  // made when first drawn
        glBindTexture(GL_TEXTURE_2D, textureHandle(detail));
        glUniform3f(program.detailTile, 1.f / std::max(m.getFloat("_DetailWidth", 1.f), 1e-3f),
                    1.f / std::max(m.getFloat("_DetailHeight", 1.f), 1e-3f),
                    m.getInt("_DetailUv", 0) == 1 ? 1.f : 0.f);
      } else {
        glBindTexture(GL_TEXTURE_2D, whiteTexture_);
      }
      boundMaterial = first.material;
    }
    bindInstances(*first.mesh, i);
    glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(run.count));
    ++stats_.drawCalls;
    stats_.triangles += first.mesh->indexCount / 3 * static_cast<int>(run.count);
  }
  if (pass_.sky && !skyDrawn) drawSky();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void GlRenderer::drawSky() {
  const PassConstants& c = pass_;
  const SkyProgram& su = sky_[c.graded ? 1 : 0];
  glUseProgram(su.id);
  glUniformMatrix4fv(su.invViewProj, 1, GL_FALSE, glm::value_ptr(c.invViewProj));
  glUniform3fv(su.eye, 1, glm::value_ptr(c.eye));
  glUniform3fv(su.zenith, 1, glm::value_ptr(c.skyZenith));
  glUniform3fv(su.horizon, 1, glm::value_ptr(glm::vec3(c.fogColor)));
  glUniform3fv(su.sunDir, 1, glm::value_ptr(c.sunDir));
  glUniform3fv(su.sunColor, 1, glm::value_ptr(c.sunColor));
  setGrading(su.grade);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// ---- reading pixels -------------------------------------------------------------------

namespace {
// Copies the bound framebuffer into a texture with the top row first, resizing the texture if
// needed. The scratch buffer keeps its memory between calls.
void readFlipped(int width, int height, std::vector<std::uint8_t>& scratch, Texture& out) {
  scratch.resize(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
  if (out.width() != width || out.height() != height) out.resize(width, height);
  auto& px = out.editPixels();
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // GL returns the bottom row first, so row 0 of the result comes from row height - 1 of the
  // scratch buffer.
  for (int y = 0; y < height; ++y)
    std::memcpy(px.data() + static_cast<std::size_t>(y) * row,
                scratch.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
  // Alpha is every fourth byte, starting at 3. Blending may have left other values there, and the
  // picture is meant to be opaque.
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
}
}  // namespace

// Has to run before the window's buffers are swapped, because the back buffer is undefined
// afterwards.
void GlRenderer::captureScreen(Texture& out, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  readFlipped(width, height, readback_, out);
}

bool GlRenderer::readRenderTarget(const Texture& target, Texture& out) {
  auto it = targets_.find(&target);
  // Looks the target up without creating it. A texture that no camera has drawn into since its
  // storage was made gives false and leaves out untouched.
  if (it == targets_.end() || !it->second->drawn) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, it->second->fbo);
  readFlipped(it->second->width, it->second->height, readback_, out);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

}  // namespace boleia
