/*
 * Paints a laid-out interface over the finished scene, in the order the layout lists its elements,
 * by queueing coloured, textured quads and sending them to GL in batches. draw() sets the GL
 * state, then hands each visible element to a painter such as button(), dial() or text(), which
 * append to the shared vertices_. Plain shapes, icons and glyphs sample one atlas, so they share a
 * batch; a sprite forces flush() before and after itself to keep the paint order. Text layouts are
 * cached in texts_ and stamped with frame_, which draw() must raise before anything looks them up.
 */
#include "platform/gl/UiRenderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "platform/core/GameObject.hpp"
#include "platform/gl/GlRenderer.hpp"
#include "platform/gl/GlShader.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Dial.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiIcons.hpp"
#include "platform/ui/UiPointer.hpp"
#include "platform/ui/UiTheme.hpp"

namespace boleia {

namespace {

// Positions arrive in pixels with the origin at the top left and y running down; on a 200 pixel
// wide screen x = 50 gives -0.5, and y = 0 gives the top edge, 1. The attribute locations 0, 1 and
// 2 must match the pointers set in the constructor.
const char* kUiVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// Mode 0 takes only the red channel, as coverage that scales the colour's alpha, because the atlas
// has a single channel. Mode 1 multiplies all four channels, so a white tint leaves a picture as
// it is.
const char* kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_mode;  // 0: atlas coverage, 1: a picture
out vec4 frag;
void main() {
  vec4 t = texture(u_texture, v_uv);
  frag = u_mode == 0 ? vec4(v_color.rgb, v_color.a * t.r) : v_color * t;
}
)";

// CPU time of this thread: what the driver's calls cost here, waits aside.
double threadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A monotonic clock is not set back when the system time changes, so the differences flush() takes
// stay meaningful. Unlike threadSeconds(), it also counts the time spent waiting.
double wallSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Colour as four bytes in memory order r, g, b, a (the attribute reads them so).
std::uint32_t packColor(const Color& c) {
  // Clamping comes first, so a colour outside 0 to 1 cannot wrap around in the byte; 0.5 becomes
  // 127.5 and rounds to 128, and 1.3 becomes 255.
  auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
  };
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(byte(c.r)), static_cast<std::uint8_t>(byte(c.g)),
                                 static_cast<std::uint8_t>(byte(c.b)), static_cast<std::uint8_t>(byte(c.a))};
  std::uint32_t packed = 0;
  // Copying the bytes, rather than shifting them together, keeps r first in memory on a machine of
  // either byte order.
  std::memcpy(&packed, bytes, 4);
  return packed;
}

Color withAlpha(Color c, float a) {
  c.a *= a;
  return c;
}

// The size stops at zero while the corner still moves: a width of 10 inset by 6 gives width 0, not
// -2.
UiRect inset(const UiRect& r, float by) {
  return {r.x + by, r.y + by, std::max(0.f, r.w - 2 * by), std::max(0.f, r.h - 2 * by)};
}

// A number as the dial's numerals show it (whole numbers, else one decimal).
void numeral(float v, char* out, std::size_t size) {
  // The tolerance absorbs the rounding error of values built from steps: 2.9996 prints as "3",
  // while 2.5 prints as "2.5".
  if (std::abs(v - std::round(v)) < 1e-3f)
    std::snprintf(out, size, "%d", static_cast<int>(std::lround(v)));
  else
    std::snprintf(out, size, "%.1f", static_cast<double>(v));
}

}  // namespace

// Needs a current GL context. A shader that does not compile throws before the vertex array,
// buffers and texture are made, so none of those is left behind.
UiRenderer::UiRenderer(const std::string& regularFont, const std::string& boldFont, Log* log)
    : atlas_(regularFont, boldFont, log) {
  std::string error;
  program_ = gl::compileProgram(kUiVertex, kUiFragment, error);
  if (!program_) throw std::runtime_error("interface shader: " + error);
  uScreen_ = glGetUniformLocation(program_, "u_screen");
  uMode_ = glGetUniformLocation(program_, "u_mode");
  glUseProgram(program_);
  // The sampler reads texture unit 0, the unit flush() activates. The uniform goes to the program
  // in use, hence glUseProgram first.
  glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // glVertexAttribPointer records the buffer bound at the time of the call, so vbo_ has to be
  // bound before the three pointers are set.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
  // The offsets follow Vertex: two floats of position, two of texture coordinates from byte 8, the
  // packed colour from byte 16. GL_TRUE maps the bytes 0 to 255 onto 0 to 1. A change to Vertex
  // must be repeated here.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);  // part of the vertex array's state
  glBindVertexArray(0);
  ensureQuadIndices(4096);
  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // Only reserves storage, one byte per texel; the pixels are uploaded by flush() when the atlas
  // is marked dirty.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  vertices_.reserve(16384);
  // Fixed size from here on: the lookups mask the hash with kRecentLayouts - 1, which reaches
  // every slot only when that count is a power of two.
  recent_.resize(kRecentLayouts);
}

// The GL context must still be current here, as the deletes are GL calls.
UiRenderer::~UiRenderer() {
  glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteTextures(1, &atlasTexture_);
}

// Makes sure the index buffer covers at least `quads` quads. The indices depend only on a quad's
// number, so they are written once and reused by every batch until a larger one comes. When it
// grows the buffer it leaves vao_ bound.
void UiRenderer::ensureQuadIndices(std::size_t quads) {
  if (quads <= indexedQuads_) return;
  // At least doubling keeps rebuilds rare: with 4096 quads indexed, a request for 5000 builds
  // 8192.
  quads = std::max(quads, indexedQuads_ * 2);
  std::vector<std::uint32_t> indices(quads * 6);
  for (std::size_t q = 0; q < quads; ++q) {
    const auto v = static_cast<std::uint32_t>(q * 4);
    // Two triangles sharing the diagonal from the first corner to the third; quad 1 gets 4, 5, 6
    // and 4, 6, 7.
    const std::uint32_t pattern[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    std::memcpy(&indices[q * 6], pattern, sizeof pattern);
  }
  // The element buffer binding belongs to the vertex array, so binding vao_ is what makes ibo_ the
  // target of the upload.
  glBindVertexArray(vao_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  indexedQuads_ = quads;
}

// Appends the corners as top left, top right, bottom right, bottom left, the order the index
// pattern expects. Whatever adds to vertices_ must add four vertices per quad, since flush()
// derives the quad count by dividing by four.
void UiRenderer::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                      const Color& c) {
  const std::uint32_t rgba = packColor(c);
  vertices_.insert(
      vertices_.end(),
      {{x0, y0, u0, v0, rgba}, {x1, y0, u1, v0, rgba}, {x1, y1, u1, v1, rgba}, {x0, y1, u0, v1, rgba}});
}

// Both corners use the same texture coordinate, the atlas's white spot, so the whole area samples
// full coverage. That lets plain rectangles share a batch with text and icons.
void UiRenderer::rect(const UiRect& r, const Color& c) {
  const float u = atlas_.whiteU(), v = atlas_.whiteV();
  quad(r.x, r.y, r.x + r.w, r.y + r.h, u, v, u, v, c);
}

// The side strips start below the top strip and end above the bottom one, so no corner is blended
// twice when the colour is translucent.
void UiRenderer::border(const UiRect& r, float t, const Color& c) {
  rect({r.x, r.y, r.w, t}, c);
  rect({r.x, r.y + r.h - t, r.w, t}, c);
  rect({r.x, r.y + t, t, r.h - 2 * t}, c);
  rect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void UiRenderer::roundRect(const UiRect& r, float radius, const Color& c) {
  // Limits the radius to half the shorter side, so opposite corners cannot overlap: a 100 by 20
  // box asked for radius 30 gets 10, a pill. Below 0.75 pixels the rounding would hardly show, and
  // one quad replaces nine.
  radius = std::min({radius, r.w * 0.5f, r.h * 0.5f});
  if (radius < 0.75f || r.w <= 0 || r.h <= 0) {
    rect(r, c);
    return;
  }
  float u0, v0, u1, v1;
  atlas_.shapeUV(icons::Disc, u0, v0, u1, v1);
  const float um = (u0 + u1) * 0.5f, vm = (v0 + v1) * 0.5f;
  // Nine pieces: the disc's quarters at the corners, its middle row and
  // column along the edges, its full centre inside.
  const float xs[4] = {r.x, r.x + radius, r.x + r.w - radius, r.x + r.w};
  const float ys[4] = {r.y, r.y + radius, r.y + r.h - radius, r.y + r.h};
  // The middle coordinate appears twice, so the edge strips and the centre stretch a single line
  // or point of the disc, and only the corners show its curve.
  const float us[4] = {u0, um, um, u1}, vs[4] = {v0, vm, vm, v1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c);
}

// The edge colour fills the whole shape and the face is painted over it, so a translucent face
// lets the edge colour through. Taking t off the radius keeps the inner and outer curves
// concentric.
void UiRenderer::framedRect(const UiRect& r, float radius, float t, const Color& fill, const Color& edge) {
  roundRect(r, radius, edge);
  roundRect(inset(r, t), std::max(0.f, radius - t), fill);
}

// Queues a soft black shape that must come before the body it lies under. With a spread of 10, a
// 100 by 40 box gets a 120 by 60 shadow, shifted down by the drop.
void UiRenderer::shadow(const UiRect& r, float radius, float alpha, float scale) {
  const UiTheme& theme = UiTheme::standard();
  const float spread = theme.shadowSpread * scale, drop = theme.shadowOffset * scale;
  const UiRect s{r.x - spread, r.y - spread + drop, r.w + 2 * spread, r.h + 2 * spread};
  // The corner piece covers the spread outside the box, the box's own radius and as much spread
  // again inside, so the fade has room on both sides of the outline. It is capped at half the
  // shadow's size, as in roundRect().
  const float rad = std::min({radius + spread * 2.f, s.w * 0.5f, s.h * 0.5f});
  float u0, v0, u1, v1;
  atlas_.shapeUV(icons::Shadow, u0, v0, u1, v1);
  const float um = (u0 + u1) * 0.5f, vm = (v0 + v1) * 0.5f;
  const float xs[4] = {s.x, s.x + rad, s.x + s.w - rad, s.x + s.w};
  const float ys[4] = {s.y, s.y + rad, s.y + s.h - rad, s.y + s.h};
  const float us[4] = {u0, um, um, u1}, vs[4] = {v0, vm, vm, v1};
  const Color c{0, 0, 0, alpha};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c);
}

// Draws nothing when the atlas reports that it has no such shape.
void UiRenderer::shapeQuad(const UiRect& r, int shape, const Color& c) {
  float u0, v0, u1, v1;
  if (atlas_.shapeUV(shape, u0, v0, u1, v1)) quad(r.x, r.y, r.x + r.w, r.y + r.h, u0, v0, u1, v1, c);
}

// Queues a bar along a ray from the centre, between the distances `from` and `to`. Zero degrees
// points up and positive angles turn counter-clockwise: 90 gives dx = -1, dy = 0, which is to the
// left.
void UiRenderer::spoke(float cx, float cy, float from, float to, float width, float degrees, const Color& c) {
  const float a = glm::radians(degrees), dx = -std::sin(a), dy = -std::cos(a);  // screen y runs down
  // Half the width at right angles to the ray; at zero degrees this is (width / 2, 0), so the two
  // sides lie left and right of it.
  const float nx = -dy * width * 0.5f, ny = dx * width * 0.5f;
  const float u = atlas_.whiteU(), v = atlas_.whiteV();
  const std::uint32_t rgba = packColor(c);
  const float ax = cx + dx * from, ay = cy + dy * from, bx = cx + dx * to, by = cy + dy * to;
  vertices_.insert(vertices_.end(), {{ax - nx, ay - ny, u, v, rgba},
                                     {ax + nx, ay + ny, u, v, rgba},
                                     {bx + nx, by + ny, u, v, rgba},
                                     {bx - nx, by - ny, u, v, rgba}});
}

void UiRenderer::button(const UiElement& e, const UiTheme& theme, bool hovered, bool held, float s) {
  auto& b = static_cast<Button&>(*e.widget);
  const bool disabled = !b.isInteractable();
  const bool pressed = !disabled && (held || b.isPressed() || b.latched);
  // The order of the tests is the priority: disabled beats pressed, and pressed beats hovered. A
  // latched button looks pressed with no finger on it.
  const ButtonLook& look = disabled  ? theme.disabled
                           : pressed ? theme.pressed
                           : hovered ? theme.hover
                                     : theme.normal;
  // A copy, because the pressed shift below must not move the rectangle in the layout.
  UiRect r = e.rect;
  const float radius = theme.buttonRadius * s, edge = std::max(1.f, theme.borderWidth * s);
  if (pressed) r.y += 2.f * s;  // pushed in
  // Two layers over the button's area (the outline, then the face) and the
  // lip as a strip between them: every pixel is blended at most twice, which
  // the software rasterizer of a phone-less desktop feels.
  roundRect(r, radius, withAlpha(look.border, e.alpha));
  const UiRect inner = inset(r, edge);
  const float innerRadius = std::max(0.f, radius - edge);
  // At most a quarter of the inner height, so a low button keeps its face: an inner height of 20
  // allows a lip of 5. A pressed button has none, and its face then fills the whole inner area.
  const float lip = pressed ? 0.f : std::min(theme.lipHeight * s, inner.h * 0.25f);
  if (lip > 0)
    rect({inner.x + innerRadius * 0.5f, inner.y + inner.h - lip, inner.w - innerRadius, lip},
         withAlpha(look.lip, e.alpha));
  roundRect({inner.x, inner.y, inner.w, inner.h - lip}, innerRadius, withAlpha(look.fill, e.alpha));
}

// Draws one of two looks: a segmented gauge when the slider cannot be dragged, else a track with a
// knob. In both, a fill colour with zero alpha stands for the theme's own.
void UiRenderer::slider(const UiElement& e, const UiTheme& theme, float s) {
  auto& sl = static_cast<Slider&>(*e.widget);
  const UiRect& r = e.rect;
  const float t = sl.normalizedValue();
  if (!sl.interactable) {
    // A level the player cannot drag (a gauge): a framed bar in segments.
    const float h = std::max(6.f, std::min(r.h, 26.f * s));
    const UiRect bar{r.x, r.y + (r.h - h) * 0.5f, r.w, h};
    const float edge = std::max(1.f, theme.borderWidth * s), radius = h * 0.5f;
    framedRect(bar, radius, edge, withAlpha(theme.gaugeEmpty, e.alpha),
               withAlpha(theme.plateBorder, e.alpha));
    const UiRect in = inset(bar, edge + std::max(1.f, 1.5f * s));
    // The filled part is never narrower than it is high, so its round ends stay whole: at 1% of a
    // 200 by 10 bar it is 10 wide, not 2. At zero nothing is drawn, or the bar would still show
    // that stub.
    if (t > 0)
      roundRect({in.x, in.y, std::max(in.h, in.w * t), in.h}, in.h * 0.5f,
                withAlpha(sl.fillColor.a > 0 ? sl.fillColor : theme.gaugeFill, e.alpha));
    constexpr int kSegments = 8;
    for (int i = 1; i < kSegments; ++i) {
      const float x = in.x + in.w * static_cast<float>(i) / kSegments;
      // Seven notches in the empty colour, painted over the fill, split the bar into eight
      // segments; i starts at 1 because the bar's ends need no notch.
      rect({x - std::max(1.f, s), in.y, std::max(1.f, 2.f * s), in.h}, withAlpha(theme.gaugeEmpty, e.alpha));
    }
    return;
  }
  const float track = std::max(4.f, r.h * 0.3f);
  const UiRect bar{r.x, r.y + (r.h - track) * 0.5f, r.w, track};
  roundRect(bar, track * 0.5f, withAlpha(theme.track, e.alpha));
  if (t > 0)
    roundRect({bar.x, bar.y, std::max(track, bar.w * t), bar.h}, track * 0.5f,
              withAlpha(sl.fillColor.a > 0 ? sl.fillColor : theme.trackFill, e.alpha));
  const float knob = r.h * 0.95f;
  // The knob is centred on the value, so at either end half of it reaches past the element's
  // rectangle.
  const UiRect k{r.x + r.w * t - knob * 0.5f, r.y + (r.h - knob) * 0.5f, knob, knob};
  shadow(k, knob * 0.5f, theme.shadowAlpha * e.alpha, s * 0.5f);
  shapeQuad(k, icons::Disc, withAlpha(theme.knobBorder, e.alpha));
  shapeQuad(inset(k, std::max(1.f, theme.borderWidth * s)), icons::Disc, withAlpha(theme.knob, e.alpha));
}

// Fits a square face into the middle of the element and stacks shadow, rim and face, then the
// ticks with their numerals. No needle is drawn here.
void UiRenderer::dial(const UiElement& e, const UiTheme& theme, float s) {
  const auto& d = static_cast<const Dial&>(*e.widget);
  const float size = std::min(e.rect.w, e.rect.h);
  const UiRect face{e.rect.x + (e.rect.w - size) * 0.5f, e.rect.y + (e.rect.h - size) * 0.5f, size, size};
  const float cx = face.x + size * 0.5f, cy = face.y + size * 0.5f, radius = size * 0.5f;
  shadow(face, radius, theme.shadowAlpha * e.alpha, s);
  shapeQuad(face, icons::Disc, withAlpha(theme.dialRim, e.alpha));
  shapeQuad(inset(face, std::max(2.f, size * 0.03f)), icons::Disc, withAlpha(theme.dialFace, e.alpha));
  const int ticks = d.tickCount();
  // How many minor steps make a major one: 20 over 5 gives 4, so ticks 0, 4, 8 and so on are
  // major. The result is at least 1, which also keeps fmod below from dividing by zero.
  const float majorEvery = d.minorStep > 0 ? std::max(1.f, std::round(d.majorStep / d.minorStep)) : 1.f;
  const float fontPx = std::max(theme.minTextSize * s, size * 0.1f);
  for (int i = 0; i < ticks; ++i) {
    // Computed from the index rather than summed up, so rounding errors do not build up around the
    // dial.
    const float value = d.minValue + d.minorStep * static_cast<float>(i);
    const bool major = std::fmod(static_cast<float>(i), majorEvery) < 0.5f;
    // A dangerFrom at or below the minimum means no danger zone. The small tolerance keeps a tick
    // meant to lie exactly on the limit inside it.
    const bool danger = d.dangerFrom > d.minValue && value >= d.dangerFrom - 1e-3f;
    const float a = d.angleOf(value);
    const Color c = withAlpha(danger ? theme.dialDanger : theme.dialTick, e.alpha);
    spoke(cx, cy, radius * (major ? 0.72f : 0.79f), radius * 0.88f,
          std::max(1.f, size * (major ? 0.022f : 0.012f)), a, c);
    if (!major) continue;
    // The numeral inside its tick; each keeps its own laid-out text.
    char digits[16];
    numeral(value, digits, sizeof digits);
    UiElement n;
    n.kind = UiKind::Label;
    const float rad = glm::radians(a), at = radius * 0.52f;
    // Uses the same direction as spoke(), so the numeral sits on its tick's ray, nearer to the
    // centre.
    const float nx = cx - std::sin(rad) * at, ny = cy - std::cos(rad) * at;
    n.rect = {nx - fontPx * 1.3f, ny - fontPx * 0.7f, fontPx * 2.6f, fontPx * 1.4f};
    n.fontPx = fontPx;
    // The minimum never exceeds the starting size, so the fitter is not given a lower limit above
    // where it starts.
    n.minFontPx = std::min(fontPx, theme.minTextSize * s);
    n.bold = true;
    // Each numeral keeps its own laid-out text, under a key of its own.
    text(n, digits, c, false, 0.f, reinterpret_cast<const char*>(&d) + i);
  }
}

// Draws what is queued with one texture and empties the queue. It needs program_ in use and vao_
// bound, which draw() sees to. With nothing queued it returns at once, and a dirty atlas stays
// dirty until the next batch.
void UiRenderer::flush(unsigned texture, bool rgba) {
  if (vertices_.empty()) return;
  const double begin = threadSeconds(), wallBegin = wallSeconds();
  // Glyphs and icons queued since the last upload exist only in memory until now, so this has to
  // come before the draw call.
  if (atlas_.dirty()) {
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // The atlas rows are packed without padding; GL's default assumes that rows start at multiples
    // of four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kSize, GlyphAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE,
                    atlas_.pixels().data());
    atlas_.clearDirty();
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t bytes = vertices_.size() * sizeof(Vertex);
  if (bytes > vboCapacity_) vboCapacity_ = std::max(bytes, vboCapacity_ * 2);
  // Passing null gives the buffer fresh storage, so the driver need not wait for earlier draws
  // that still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(uMode_, rgba ? 1 : 0);
  const std::size_t quads = vertices_.size() / 4;
  // Must come before the draw call, which would otherwise read past the end of the index buffer on
  // a batch larger than any before.
  ensureQuadIndices(quads);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
  vertices_.clear();
  driverSeconds_ += threadSeconds() - begin;
  driverWallSeconds_ += wallSeconds() - wallBegin;
}

// Looks for a text already laid out in this frame with the same settings. The table is never
// cleared: a slot stamped with another frame counts as empty, so raising frame_ empties it at
// once.
const UiRenderer::CachedText* UiRenderer::recentLayout(std::size_t hash, const CachedText& wanted) const {
  for (std::size_t probe = 0; probe < 8; ++probe) {
    const RecentLayout& r = recent_[(hash + probe) & (kRecentLayouts - 1)];
    if (r.frame != frame_) return nullptr;  // slots fill in probe order: the run ends here
    // The hash only sorts out most mismatches; two different texts may share it, so the settings
    // are compared as well.
    if (r.hash == hash && r.text->sameLayout(wanted)) return r.text;
  }
  return nullptr;
}

// Takes the first slot not used in this frame among eight. If all eight are taken the layout is
// simply not remembered, and an equal text later costs another fit. The stored pointer leads into
// texts_, whose old entries draw() erases only after the last element.
void UiRenderer::rememberLayout(std::size_t hash, const CachedText& done) {
  for (std::size_t probe = 0; probe < 8; ++probe) {
    RecentLayout& r = recent_[(hash + probe) & (kRecentLayouts - 1)];
    if (r.frame == frame_) continue;
    r = {frame_, hash, &done};
    return;
  }
}

// Gives a size only for a text drawn in the latest frame, so a hidden or emptied label reports
// false rather than its old extent.
bool UiRenderer::drawnTextExtent(const void* widget, float& width, float& height) const {
  const auto it = texts_.find(widget);
  if (it == texts_.end() || it->second.seen != frame_) return false;
  width = it->second.block.width;
  height = it->second.block.height;
  return true;
}

// Centres a text in the element's rectangle, laying it out only when something that shapes it has
// changed. The cache entry belongs to `key`, or to the widget when that is null, so several texts
// under one widget need keys of their own.
void UiRenderer::text(const UiElement& e, std::string_view s, const Color& color, bool rich, float wrap,
                      const void* key) {
  if (s.empty()) return;
  CachedText& cache = texts_[key ? key : e.widget];
  // The box the text must stay in (the layout check measures the same one).
  const TextRoom box = textRoom(e);
  const float room = box.width;
  const float roomHeight = box.height;
  // The generation is checked because glyph coordinates go stale once the atlas starts over. The
  // label's colour is left out on purpose: it is applied below, so a fading label needs no new
  // layout.
  if (cache.generation != atlas_.generation() || cache.text != s || cache.px != e.fontPx ||
      cache.wrap != wrap || cache.bold != e.bold || cache.rich != rich || cache.room != room ||
      cache.roomHeight != roomHeight || cache.minPx != e.minFontPx) {
    cache.text = s;  // keeps the buffer when it fits
    cache.px = e.fontPx;
    cache.wrap = wrap;
    cache.room = room;
    cache.roomHeight = roomHeight;
    cache.minPx = e.minFontPx;
    cache.bold = e.bold;
    cache.rich = rich;
    cache.generation = atlas_.generation();
    const std::size_t hash = std::hash<std::string_view>{}(s) ^ (std::hash<float>{}(e.fontPx) * 31) ^
                             (std::hash<float>{}(wrap)*131) ^ (std::hash<float>{}(room)*1031) ^
                             (std::hash<float>{}(roomHeight)*8191) ^ (e.bold ? 0x9e3779b9u : 0u) ^
                             (rich ? 0x7f4a7c15u : 0u);
    // Many widgets may show the same text in the same box; copying the finished quads spares them
    // the repeated trials of the fitter.
    if (const CachedText* same = recentLayout(hash, cache)) {
      cache.block.quads.assign(same->block.quads.begin(), same->block.quads.end());
      cache.block.width = same->block.width;
      cache.block.height = same->block.height;
    } else {
      TextStyle style;
      style.px = e.fontPx;
      style.bold = e.bold;
      style.rich = rich;
      style.color = Color::white();  // the label's colour multiplies at draw time
      style.wrapWidth = wrap;
      // Shrunk, wrapped or cut short to stay inside its widget.
      fitter_.fit(s, style, TextBox{room, roomHeight, e.minFontPx}, cache.block);
      // A layout that filled the atlas started it over: keep the new generation.
      cache.generation = atlas_.generation();
      rememberLayout(hash, cache);
      ++layoutsDone_;
    }
  }
  // This stamp tells drawnTextExtent() that the text is current and keeps the entry from being
  // swept out at the end of draw().
  cache.seen = frame_;
  // Whole pixels keep the glyphs from being blurred by the linear filter: a 33 wide text in a 100
  // wide box at x = 10 lands on 43.5 and is moved to 44.
  const float ox = std::round(e.rect.x + (e.rect.w - cache.block.width) * 0.5f);
  const float oy = std::round(e.rect.y + (e.rect.h - cache.block.height) * 0.5f);
  const std::size_t first = vertices_.size();
  vertices_.resize(first + cache.block.quads.size() * 4);
  // Taken after the resize, which may move the whole array.
  Vertex* v = vertices_.data() + first;
  // Runs of one colour share their packed colour.
  Color last = Color::white();
  std::uint32_t rgba = packColor(color);
  for (const GlyphQuad& q : cache.block.quads) {
    // Compares with the previous glyph's colour, so packing happens only where a run begins. The
    // start value is white, the colour of plain text, for which rgba already holds the label's
    // colour.
    if (q.color.r != last.r || q.color.g != last.g || q.color.b != last.b || q.color.a != last.a) {
      // A colour tag's own colour wins over the label's; plain text takes it.
      const bool tagged = q.color.r != 1.f || q.color.g != 1.f || q.color.b != 1.f;
      Color c = tagged ? q.color : color;
      // The label's alpha applies to tagged glyphs too, so coloured words fade together with the
      // rest.
      c.a = color.a * q.color.a;
      rgba = packColor(c);
      last = q.color;
    }
    const float x0 = ox + q.x, y0 = oy + q.y, x1 = x0 + q.w, y1 = y0 + q.h;
    v[0] = {x0, y0, q.u0, q.v0, rgba};
    v[1] = {x1, y0, q.u1, q.v0, rgba};
    v[2] = {x1, y1, q.u1, q.v1, rgba};
    v[3] = {x0, y1, q.u0, q.v1, rgba};
    v += 4;
  }
}

// Draws an image as a themed plate, a turned quad, a straight bar cut to its fill, or a radial
// fan. A sprite takes precedence over an icon; with neither, the area is plain colour from the
// white spot.
void UiRenderer::image(const UiElement& e, GlRenderer& textures) {
  auto& img = static_cast<Image&>(*e.widget);
  const Color c = withAlpha(img.color, e.alpha);
  const bool textured = img.sprite != nullptr;
  const int icon = textured ? -1 : img.icon();
  const UiRect& r = e.rect;
  // The fill amount counts only for the Filled type; the others are drawn whole.
  const float fill = img.type == ImageType::Filled ? img.fillAmount() : 1.f;
  // An image turned about the screen's depth axis (a gauge's needle) turns
  // about its pivot; positive angles run counter-clockwise.
  const float degrees = e.object ? e.object->transform().localEulerAngles().z : 0.f;
  if (!textured && icon < 0 && (img.cornerRadius != 0.f || img.outlined) && fill >= 1.f &&
      std::abs(degrees) <= 1e-3f) {
    // A plate: rounded, outlined in the theme's colour when asked.
    const UiTheme& theme = UiTheme::standard();
    const float s = scale_;
    // A negative corner radius asks for the theme's plate radius.
    const float radius = (img.cornerRadius < 0 ? theme.plateRadius : img.cornerRadius) * s;
    if (img.outlined)
      framedRect(r, radius, std::max(1.f, theme.borderWidth * s), c, withAlpha(theme.plateBorder, e.alpha));
    else
      roundRect(r, radius, c);
    return;
  }
  // What is queued so far samples the atlas and lies beneath this picture, so it has to be drawn
  // before the texture changes.
  if (textured) flush(atlasTexture_, false);
  float u0 = textured ? 0.f : atlas_.whiteU(), v0 = textured ? 0.f : atlas_.whiteV();
  float u1 = textured ? 1.f : u0, v1 = textured ? 1.f : v0;
  if (icon >= 0) atlas_.shapeUV(icon, u0, v0, u1, v1);
  if (fill >= 1.f && std::abs(degrees) > 1e-3f) {
    const float a = glm::radians(degrees), cs = std::cos(a), sn = std::sin(a);
    const float px = r.x + r.w * img.layout.pivot.x, py = r.y + r.h * img.layout.pivot.y;
    const std::uint32_t rgba = packColor(c);
    auto corner = [&](float x, float y, float u, float v) {
      const float dx = x - px, dy = y - py;
      // With y running down, the signs make positive angles counter-clockwise: at 90 degrees a
      // corner 10 to the right of the pivot ends up 10 above it.
      return Vertex{px + dx * cs + dy * sn, py - dx * sn + dy * cs, u, v, rgba};
    };
    vertices_.insert(vertices_.end(), {corner(r.x, r.y, u0, v0), corner(r.x + r.w, r.y, u1, v0),
                                       corner(r.x + r.w, r.y + r.h, u1, v1), corner(r.x, r.y + r.h, u0, v1)});
  } else if (fill >= 1.f || img.fillMethod == FillMethod::Horizontal ||
             img.fillMethod == FillMethod::Vertical) {
    // A vertical fill keeps the bottom part, a horizontal one the left. At 0.25 of a 100 high
    // image the quad starts 75 down and the texture at 0.75, so the picture is cut, not squeezed.
    if (img.fillMethod == FillMethod::Vertical && fill < 1.f)
      quad(r.x, r.y + r.h * (1 - fill), r.x + r.w, r.y + r.h, u0, v0 + (v1 - v0) * (1 - fill), u1, v1, c);
    else
      quad(r.x, r.y, r.x + r.w * fill, r.y + r.h, u0, v0, u0 + (u1 - u0) * fill, v1, c);
  } else if (fill > 0.f) {
    // Radial: a fan from the centre, clockwise from the top, `fill` of a turn
    // (of a half or quarter turn for the 180 and 90 methods).
    const float turn = img.fillMethod == FillMethod::Radial90    ? 0.25f
                       : img.fillMethod == FillMethod::Radial180 ? 0.5f
                                                                 : 1.f;
    // 64 steps for a full turn, fewer in proportion: half of a quarter turn takes 8. At least 2
    // keep a tiny sliver drawn.
    const int steps = std::max(2, static_cast<int>(64 * turn * fill));
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    const float sweep = fill * turn * 6.2831853f * (img.fillClockwise ? 1.f : -1.f);
    auto at = [&](float a, float& x, float& y, float& u, float& v) {
      const float dx = std::sin(a), dy = -std::cos(a);
      // Stretches the ray until it meets the square's edge, so the fan covers the corners too: at
      // 45 degrees both parts are about 0.707, k is about 1.414, and the point is the corner
      // itself.
      const float k = 1.f / std::max(std::abs(dx), std::abs(dy));  // out to the square's edge
      x = cx + dx * k * r.w * 0.5f;
      y = cy + dy * k * r.h * 0.5f;
      u = u0 + (u1 - u0) * (0.5f + dx * k * 0.5f);
      v = v0 + (v1 - v0) * (0.5f + dy * k * 0.5f);
    };
    const float uc = (u0 + u1) * 0.5f, vc = (v0 + v1) * 0.5f;
    float px, py, pu, pv;
    at(0.f, px, py, pu, pv);
    for (int i = 1; i <= steps; ++i) {
      float x, y, u, v;
      at(sweep * static_cast<float>(i) / static_cast<float>(steps), x, y, u, v);
      const std::uint32_t rgba = packColor(c);
      // A triangle stored as a quad with its last corner repeated: the second triangle has no
      // area, and the rule of four vertices per quad holds.
      vertices_.insert(
          vertices_.end(),
          {{cx, cy, uc, vc, rgba}, {px, py, pu, pv, rgba}, {x, y, u, v, rgba}, {x, y, u, v, rgba}});
      px = x, py = y, pu = u, pv = v;
    }
  }
  // Drawn at once with its own texture, so that later elements can go back to the atlas.
  if (textured) flush(textures.textureHandle(img.sprite), true);
}

void UiRenderer::draw(const UiLayout& layout, const UiPointer* pointer, int width, int height, double time,
                      GlRenderer& textures) {
  // Raised before any text is drawn, since the layout table and the seen stamps tell this frame
  // from earlier ones by it.
  ++frame_;
  drawCalls_ = 0;
  driverSeconds_ = driverWallSeconds_ = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // What is drawn later lies on top, so depth must not reject anything, and the winding of a quad
  // must not matter.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors, so the target's opacity only builds up: 0.5 over an opaque pixel
  // leaves 1, where the colour's factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(vao_);
  const float s = scale_ = layout.scale();
  // The icons at 64 texels a scale of 1, in steps of 8 (a new size draws
  // them again and starts the atlas over).
  atlas_.setIconSize(std::clamp(static_cast<int>(std::lround(8.f * s)) * 8, 16, 128));
  const UiTheme& theme = UiTheme::standard();
  // The one element under the mouse that would take a click: it gets the
  // hover look.
  const UiElement* hovered = pointer && pointer->mouseIn() && pointer->fingersDown() == 0
                                 ? layout.hitTest(pointer->mouseX(), pointer->mouseY())
                                 : nullptr;
  for (const UiElement& e : layout.elements()) {
    if (e.alpha <= 0.001f) continue;
    switch (e.kind) {
      case UiKind::Panel:
        // The panel dims its whole rectangle first, and its card, if it has one, goes on top; a
        // plate below draws only the card.
        rect(e.rect, withAlpha(theme.dim, e.alpha));
        if (e.card.w > 0 && e.card.h > 0) {
          const float radius = theme.cardRadius * s;
          shadow(e.card, radius, theme.shadowAlpha * e.alpha, s);
          framedRect(e.card, radius, std::max(1.f, theme.borderWidth * s), withAlpha(theme.card, e.alpha),
                     withAlpha(theme.cardBorder, e.alpha));
        }
        break;
      case UiKind::Plate:
        if (e.card.w > 0 && e.card.h > 0) {
          const float radius = theme.cardRadius * s;
          shadow(e.card, radius, theme.shadowAlpha * e.alpha, s);
          framedRect(e.card, radius, std::max(1.f, theme.borderWidth * s),
                     withAlpha(theme.sidePanel, e.alpha), withAlpha(theme.plateBorder, e.alpha));
        }
        break;
      case UiKind::Image:
        image(e, textures);
        // image() calls into the other renderer for the texture, so the two bindings that the
        // following batches rely on are set again.
        glBindVertexArray(vao_);
        glUseProgram(program_);
        break;
      case UiKind::Button:
        // Compares the objects, not the elements, so the hover also counts when the hit test
        // returns another element of the same object.
        button(e, theme, hovered && hovered->object == e.object, pointer && pointer->held(e.object), s);
        break;
      case UiKind::Slider:
        slider(e, theme, s);
        break;
      case UiKind::Dial:
        dial(e, theme, s);
        break;
      case UiKind::InputField: {
        auto& f = static_cast<InputField&>(*e.widget);
        const bool focused = pointer && pointer->focused() == &f;
        const float edge = std::max(1.f, (focused ? 3.f : theme.borderWidth) * s);
        framedRect(e.rect, theme.fieldRadius * s, edge, withAlpha(theme.field, e.alpha),
                   withAlpha(focused ? theme.focus : theme.fieldBorder, e.alpha));
        if (focused && pointer->allSelected() && !f.text().empty())
          roundRect({e.rect.x + 8 * s, e.rect.y + 8 * s, e.rect.w - 16 * s, e.rect.h - 16 * s}, 4.f * s,
                    withAlpha(theme.selection, e.alpha));
        break;
      }
      case UiKind::Label: {
        if (e.fieldText) {
          // An element marked fieldText carries the input field as its widget, not a Label, so it
          // must be handled before the cast to Label further down.
          auto* f = static_cast<InputField*>(e.widget);
          const bool typing = pointer && pointer->focused() == f;
          // The field's own text, drawn right after its box; an empty one
          // not being typed into shows its placeholder.
          if (f->text().empty() && !typing)
            text(e, f->placeholder, withAlpha(theme.fieldPlaceholder, e.alpha), false, 0.f);
          else
            text(e, f->text(), withAlpha(theme.fieldText, e.alpha), false, 0.f);
          // The caret shows for the first 0.6 of every second.
          if (typing && std::fmod(time, 1.0) < 0.6) {
            // The text() call just above has brought this entry up to date. An empty text would
            // return early and leave an old width there, hence the zero.
            const float w = f->text().empty() ? 0.f : texts_[f].block.width;
            // The text is centred, so its end lies half its width past the middle: a 60 wide text
            // in a 200 wide field ends 130 from the left edge.
            const float x = e.rect.x + (e.rect.w + w) * 0.5f + 2.f * s;
            rect({x, e.rect.y + 12 * s, std::max(1.f, 2.f * s), e.rect.h - 24 * s},
                 withAlpha(theme.fieldText, e.alpha));
          }
          break;
        }
        auto& l = static_cast<Label&>(*e.widget);
        Color c = withAlpha(l.color, e.alpha);
        if (e.onButton && e.object->parent())
          if (auto* b = e.object->parent()->getComponent<Button>()) {
            // A caption left in the default black takes the button's text
            // colour for its state.
            const bool disabled = !b->isInteractable();
            // Only the default black follows the theme. A caption with a colour of its own keeps
            // it and goes to half its alpha when the button is disabled.
            if (l.color == Color::black())
              c = withAlpha(disabled ? theme.disabled.text : theme.normal.text, e.alpha);
            else if (disabled)
              c.a *= 0.5f;
          }
        // A caption on a button starts with no wrap width, other labels wrap at their own width;
        // the fitter may still change the result to suit the box.
        text(e, l.text(), c, e.rich, e.onButton ? 0.f : e.rect.w);
        break;
      }
    }
  }
  // Sends whatever was queued since the last picture; without it the end of the interface would be
  // missing from the frame.
  flush(atlasTexture_, false);
  glBindVertexArray(0);
  // Depth testing and culling stay off, so code that draws afterwards has to enable what it needs.
  glDisable(GL_BLEND);
  // Forget the layouts of labels gone for a while.
  if (frame_ % 600 == 0)
    for (auto it = texts_.begin(); it != texts_.end();)
      it = frame_ - it->second.seen > 600 ? texts_.erase(it) : std::next(it);
}

}  // namespace boleia
