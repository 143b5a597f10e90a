#include "platform/render/DetailTextures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "platform/render/Material.hpp"
#include "platform/render/Texture.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {
namespace {

constexpr DetailSpec kSpecs[] = {
    {"DetalheAsfalto", 512, 6.f, 24.f, false},        // a lane's width and then some across, 24 m along
    {"DetalheTinta", 256, 2.f, 2.f, false},           // road paint
    {"DetalheConcreto", 512, 4.f, 4.f, false},        // slabs of 1 m
    {"DetalheTijolo", 512, 1.92f, 1.2f, false},       // 8 bricks of 24 cm by 16 courses of 7.5 cm
    {"DetalheReboco", 512, 4.f, 4.f, false},          // plaster
    {"DetalheJanela", 256, 1.2f, 1.4f, true},         // one window of the kit
    {"DetalheAsfaltoPatio", 512, 12.f, 12.f, false},  // asphalt with no lanes
};

// ---- deterministic noise ----------------------------------------------------------

std::uint32_t hash3(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ (seed + 0x9e3779b9u) * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

float unit(std::uint32_t h) {
  return static_cast<float>(h >> 8) * (1.f / 16777216.f);
}

// A small generator for placing things (patches, cracks), from the seed.
struct Dice {
  std::uint32_t state;
  std::uint32_t counter = 0;
  float next() { return unit(hash3(counter++, 0x51u, state)); }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

int wrapIndex(int i, int n) {
  const int m = i % n;
  return m < 0 ? m + n : m;
}

// Value noise over a lattice of `cu` × `cv` cells on the tile (u, v in
// tiles), wrapping at the tile's edges; 0..1.
class Lattice {
 public:
  Lattice(int cu, int cv, std::uint32_t seed)
      : cu_(cu), cv_(cv), values_(static_cast<std::size_t>(cu) * static_cast<std::size_t>(cv)) {
    for (int y = 0; y < cv; ++y)
      for (int x = 0; x < cu; ++x)
        values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(cu) + static_cast<std::size_t>(x)] =
            unit(hash3(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed));
  }
  float operator()(float u, float v) const {
    const float x = u * static_cast<float>(cu_), y = v * static_cast<float>(cv_);
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = wrapIndex(static_cast<int>(fx), cu_), y0 = wrapIndex(static_cast<int>(fy), cv_);
    const int x1 = x0 + 1 == cu_ ? 0 : x0 + 1, y1 = y0 + 1 == cv_ ? 0 : y0 + 1;
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.f - 2.f * tx);
    ty = ty * ty * (3.f - 2.f * ty);
    auto at = [&](int a, int b) {
      return values_[static_cast<std::size_t>(b) * static_cast<std::size_t>(cu_) +
                     static_cast<std::size_t>(a)];
    };
    const float a = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
    const float b = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
    return a + (b - a) * ty;
  }

 private:
  int cu_, cv_;
  std::vector<float> values_;
};

// Octaves of Lattice, each twice as fine; -1..1 roughly.
class Fbm {
 public:
  Fbm(int cu, int cv, int octaves, std::uint32_t seed) {
    for (int o = 0; o < octaves; ++o)
      layers_.emplace_back(cu << o, cv << o, seed + static_cast<std::uint32_t>(o) * 101u);
  }
  float operator()(float u, float v) const {
    float sum = 0.f, amp = 0.5f, norm = 0.f;
    for (const Lattice& layer : layers_) {
      sum += amp * (layer(u, v) * 2.f - 1.f);
      norm += amp;
      amp *= 0.5f;
    }
    return sum / norm;
  }

 private:
  std::vector<Lattice> layers_;
};

// Signed shortest difference a - b on a circle of `period`.
float wrapDelta(float a, float b, float period) {
  float d = std::fmod(a - b, period);
  if (d > period * 0.5f) d -= period;
  if (d < -period * 0.5f) d += period;
  return d;
}

float smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

std::uint8_t srgbByte(float linear) {
  const float c = std::clamp(linear, 0.f, 1.f);
  const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f;
  return static_cast<std::uint8_t>(std::lround(s * 255.f));
}

// What one texel does to the material: `factor` on its colour per channel,
// blended to `own` (sRGB 0..1) by `cover`.
struct Texel {
  float factor[3] = {1.f, 1.f, 1.f};
  float own[3] = {0.f, 0.f, 0.f};
  float cover = 0.f;
  void scale(float k) {
    for (float& f : factor) f *= k;
  }
  void paint(float r, float g, float b, float amount) {
    own[0] = r, own[1] = g, own[2] = b;
    cover = std::clamp(amount, 0.f, 1.f);
  }
};

// The picture of one kind: `texel(u, v, metres x, metres y)` for the
// centre of each pixel, row 0 at v = 0.
class Canvas {
 public:
  Canvas(const DetailSpec& spec) : spec_(spec), texels_(static_cast<std::size_t>(spec.side) * spec.side) {}

  Texel& at(int x, int y) {
    return texels_[static_cast<std::size_t>(wrapIndex(y, spec_.side)) * spec_.side +
                   wrapIndex(x, spec_.side)];
  }
  int side() const { return spec_.side; }
  float tileWidth() const { return spec_.tileWidth; }
  float tileHeight() const { return spec_.tileHeight; }
  float metresPerTexelX() const { return spec_.tileWidth / static_cast<float>(spec_.side); }
  float metresPerTexelY() const { return spec_.tileHeight / static_cast<float>(spec_.side); }

  template <class F>
  void each(F&& f) {
    const float s = static_cast<float>(spec_.side);
    for (int y = 0; y < spec_.side; ++y)
      for (int x = 0; x < spec_.side; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / s, v = (static_cast<float>(y) + 0.5f) / s;
        f(at(x, y), u, v, u * spec_.tileWidth, v * spec_.tileHeight, x, y);
      }
  }

  // Scales the texels within `radius` metres of (mx, my) by up to `k` at the
  // centre, wrapping round the tile.
  void stamp(float mx, float my, float radius, float k) {
    const float px = metresPerTexelX(), py = metresPerTexelY();
    const int cx = static_cast<int>(std::floor(mx / px)), cy = static_cast<int>(std::floor(my / py));
    const int rx = static_cast<int>(std::ceil(radius / px)) + 1,
              ry = static_cast<int>(std::ceil(radius / py)) + 1;
    for (int y = cy - ry; y <= cy + ry; ++y)
      for (int x = cx - rx; x <= cx + rx; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) * px - mx,
                    dy = (static_cast<float>(y) + 0.5f) * py - my;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d >= radius) continue;
        Texel& t = at(x, y);
        const float w = 1.f - d / radius;
        const float target = 1.f - (1.f - k) * w;
        // The darkest stamp wins: a crack drawn over itself stays one crack.
        for (float& f : t.factor) f = std::min(f, target);
      }
  }

  std::shared_ptr<Texture> finish(std::string name) const {
    auto texture = std::make_shared<Texture>(spec_.side, spec_.side, std::move(name));
    std::vector<std::uint8_t> px(texels_.size() * 4);
    // Linear light to sRGB bytes by a table (a power per channel and texel
    // would be most of the work).
    constexpr int kSteps = 4096;
    std::array<std::uint8_t, kSteps + 1> toSrgb{};
    for (int i = 0; i <= kSteps; ++i)
      toSrgb[static_cast<std::size_t>(i)] = srgbByte(static_cast<float>(i) / kSteps);
    for (std::size_t i = 0; i < texels_.size(); ++i) {
      const Texel& t = texels_[i];
      for (int c = 0; c < 3; ++c) {
        // Where it covers, the texel is its own colour (sRGB already);
        // elsewhere the factor (linear 0.5 is 1).
        const float factorLinear = std::clamp(0.5f * t.factor[c], 0.f, 1.f);
        px[i * 4 + static_cast<std::size_t>(c)] =
            t.cover > 0.f ? static_cast<std::uint8_t>(std::lround(std::clamp(t.own[c], 0.f, 1.f) * 255.f))
                          : toSrgb[static_cast<std::size_t>(std::lround(factorLinear * kSteps))];
      }
      px[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(t.cover * 255.f));
    }
    texture->setPixels(px);
    return texture;
  }

 private:
  const DetailSpec& spec_;
  std::vector<Texel> texels_;
};

// ---- the kinds -------------------------------------------------------------------------

// Lanes centred on x = 0 (the texture's u = 0): the tyres run 0.9 m either
// side of a lane's centre. Without `lanes` (a roundabout, a turning circle,
// where a lane is no straight line) no tracks.
void drawAsphalt(Canvas& c, std::uint32_t seed, bool lanes) {
  const float W = c.tileWidth(), H = c.tileHeight();
  const float tracks = lanes ? 1.f : 0.f;
  const Fbm blotches(3, 12, 4, seed), grain(24, 24, 2, seed + 7), patchGrain(48, 48, 1, seed + 19);
  const Lattice alongLane(1, 8, seed + 13), oil(6, 48, seed + 17);
  c.each([&](Texel& t, float u, float v, float mx, float, int x, int y) {
    float k = 1.f;
    k += 0.12f * blotches(u, v);  // large blotches
    k += 0.05f * grain(u, v);     // medium grain
    k += 0.10f * (unit(hash3(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 9)) - 0.5f);
    // Aggregate: now and then a light stone.
    if (unit(hash3(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 11)) < 0.015f)
      k *= 1.25f;
    // The tyre tracks, darker and smoother, fading in and out along the lane.
    const float along = 0.75f + 0.25f * alongLane(0.f, v);
    for (float centre : {0.9f, -0.9f}) {
      const float d = std::abs(wrapDelta(mx, centre, W));
      k *= 1.f - 0.22f * tracks * smooth(0.42f, 0.12f, d) * along;
    }
    // An oily strip down the middle of the lane.
    const float mid = std::abs(wrapDelta(mx, 0.f, W));
    k *= 1.f - 0.07f * tracks * smooth(0.35f, 0.f, mid) * oil(u, v);
    t.scale(k);
  });
  // Repair patches: darker, finer, with a sealed edge.
  Dice dice{seed + 101};
  for (int p = 0; p < 4; ++p) {
    const float cx = dice.range(0.f, W), cy = dice.range(0.f, H);
    const float hw = dice.range(0.4f, 1.2f), hh = dice.range(0.7f, 2.6f);
    const float tone = dice.range(0.80f, 0.92f);
    const float px = c.metresPerTexelX(), py = c.metresPerTexelY();
    for (int y = static_cast<int>(std::floor((cy - hh) / py));
         y <= static_cast<int>(std::ceil((cy + hh) / py)); ++y)
      for (int x = static_cast<int>(std::floor((cx - hw) / px));
           x <= static_cast<int>(std::ceil((cx + hw) / px)); ++x) {
        const float dx = std::abs((static_cast<float>(x) + 0.5f) * px - cx);
        const float dy = std::abs((static_cast<float>(y) + 0.5f) * py - cy);
        if (dx > hw || dy > hh) continue;
        const float edge = std::min(hw - dx, hh - dy);
        const float u = (static_cast<float>(x) + 0.5f) * px / W, v = (static_cast<float>(y) + 0.5f) * py / H;
        c.at(x, y).scale(edge < 0.035f ? 0.72f : tone * (1.f + 0.04f * patchGrain(u, v)));
      }
  }
  // Cracks: wandering lines, mostly along the road, with a branch or two.
  for (int n = 0; n < 6; ++n) {
    float x = dice.range(0.f, W), y = dice.range(0.f, H);
    float heading = dice.range(-0.5f, 0.5f) + (dice.next() < 0.3f ? 1.5708f : 0.f);
    const int steps = static_cast<int>(dice.range(150.f, 400.f));
    for (int s = 0; s < steps; ++s) {
      heading += dice.range(-0.25f, 0.25f);
      x += 0.012f * std::sin(heading);
      y += 0.012f * std::cos(heading);
      c.stamp(x, y, 0.022f, 0.4f);
      if (dice.next() < 0.01f) {
        float bx = x, by = y, bh = heading + (dice.next() < 0.5f ? 0.9f : -0.9f);
        for (int b = 0; b < 60; ++b) {
          bh += dice.range(-0.3f, 0.3f);
          bx += 0.012f * std::sin(bh);
          by += 0.012f * std::cos(bh);
          c.stamp(bx, by, 0.016f, 0.62f);
        }
      }
    }
  }
}

// White or yellow paint (the material's colour), worn in specks that show
// the asphalt, more so towards a line's edges (lines lie centred on x = 0).
void drawPaint(Canvas& c, std::uint32_t seed) {
  const Fbm shade(16, 16, 2, seed), specks(64, 64, 2, seed + 5);
  c.each([&](Texel& t, float u, float v, float mx, float, int x, int y) {
    t.scale(1.f + 0.06f * shade(u, v) +
            0.04f *
                (unit(hash3(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 3)) - 0.5f));
    const float fromCentre = std::abs(wrapDelta(mx, 0.f, 2.f));
    const float wear = 0.06f + 0.5f * smooth(0.05f, 0.1f, fromCentre) * smooth(0.3f, 0.1f, fromCentre);
    const float n = 0.5f + 0.5f * specks(u, v);
    if (n < wear * 0.9f) {
      const float grey =
          0.16f + 0.05f * unit(hash3(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 7));
      t.paint(grey, grey, grey * 1.05f, 0.85f);
    }
  });
}

// Slabs of 1 m centred on whole metres (so a kerb of 30 cm centred on its
// own line has no joint down it), each its own shade; a joint between.
void drawConcrete(Canvas& c, std::uint32_t seed) {
  const Fbm stains(8, 8, 3, seed + 3);
  c.each([&](Texel& t, float u, float v, float mx, float my, int x, int y) {
    const float gx = mx + 0.5f - std::floor(mx + 0.5f), gy = my + 0.5f - std::floor(my + 0.5f);
    const auto i = static_cast<std::uint32_t>(std::floor(mx + 0.5f)) % 4u;
    const auto j = static_cast<std::uint32_t>(std::floor(my + 0.5f)) % 4u;
    float k = 1.f + 0.10f * (unit(hash3(i, j, seed)) - 0.5f);
    k += 0.07f * stains(u, v);
    k += 0.06f * (unit(hash3(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 5)) - 0.5f);
    if (unit(hash3(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 7)) < 0.01f)
      k *= 0.8f;
    const float d = std::min(std::min(gx, 1.f - gx), std::min(gy, 1.f - gy));
    k *= 1.f - 0.5f * smooth(0.013f, 0.005f, d);
    k *= 1.f + 0.06f * smooth(0.013f, 0.02f, d) * smooth(0.04f, 0.02f, d);  // the slab's worn arris
    t.scale(k);
  });
}

// Running bond: each course half a brick along from the one below, mortar
// (its own grey) round every brick, the tile's edges in the middle of a
// joint.
void drawBrick(Canvas& c, std::uint32_t seed) {
  const float brickW = 0.24f, courseH = 0.075f, mortar = 0.011f;
  const Fbm mortarShade(32, 32, 1, seed + 5), clay(64, 64, 2, seed + 7);
  c.each([&](Texel& t, float u, float v, float mx, float my, int x, int y) {
    const int row = static_cast<int>(std::floor(my / courseH));
    const float shifted = mx + (row % 2 ? brickW / 2 : 0.f);
    const int col = static_cast<int>(std::floor(shifted / brickW));
    const float fu = shifted - static_cast<float>(col) * brickW, fv = my - static_cast<float>(row) * courseH;
    const float grain =
        0.08f * (unit(hash3(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 3)) - 0.5f);
    const float half = mortar / 2;
    if (fu < half || fu > brickW - half || fv < half || fv > courseH - half) {
      const float g = 0.64f * (1.f + 0.6f * grain + 0.05f * mortarShade(u, v));
      t.paint(g, g * 0.97f, g * 0.92f, 1.f);
      return;
    }
    const auto b =
        hash3(static_cast<std::uint32_t>(wrapIndex(col, 8)), static_cast<std::uint32_t>(row), seed);
    float k = 0.80f + 0.38f * unit(b);
    if (unit(b >> 3) < 0.08f) k *= 0.72f;  // a burnt one now and then
    k += grain + 0.05f * clay(u, v);
    // Darker where the brick meets the mortar.
    const float edge =
        std::min(std::min(fu - half, brickW - half - fu), std::min(fv - half, courseH - half - fv));
    k *= 1.f - 0.12f * smooth(0.008f, 0.f, edge);
    t.scale(k);
    t.factor[1] *= 0.94f + 0.12f * unit(b >> 7);
  });
}

// Plaster: broad soft blotches, a fine trowelled grain and faint streaks
// down the wall.
void drawPlaster(Canvas& c, std::uint32_t seed) {
  const Fbm broad(4, 4, 3, seed), fine(40, 40, 2, seed + 3);
  const Lattice streaks(48, 1, seed + 7), streakLength(48, 6, seed + 9);
  c.each([&](Texel& t, float u, float v, float, float, int x, int y) {
    float k = 1.f + 0.07f * broad(u, v) + 0.035f * fine(u, v);
    k += 0.04f * (unit(hash3(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 5)) - 0.5f);
    const float streak = streaks(u, 0.f);
    k *= 1.f - 0.06f * smooth(0.6f, 1.f, streak) * (0.5f + 0.5f * streakLength(u, v));
    t.scale(k);
  });
}

// One window (v up from its sill): a light frame round it and a bar down its
// middle, the glass reflecting the sky above and the street below, with a
// slanting sheen.
void drawWindow(Canvas& c, std::uint32_t seed) {
  const float W = 1.2f, H = 1.4f, frame = 0.05f, bar = 0.022f;
  const Fbm haze(8, 8, 2, seed + 3);
  c.each([&](Texel& t, float u, float v, float mx, float my, int x, int y) {
    const float n =
        0.03f * (unit(hash3(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed)) - 0.5f);
    const float edge = std::min(std::min(mx, W - mx), std::min(my, H - my));
    const float mid = std::abs(mx - W / 2);
    if (edge < frame || mid < bar) {
      // The frame, a little darker on its inner side (its shadow on the glass).
      const float inner = edge < frame ? smooth(frame - 0.012f, frame, edge) : smooth(bar - 0.008f, bar, mid);
      const float g = 0.84f - 0.14f * inner;
      t.paint(g, g, g * 0.98f, 1.f);
      return;
    }
    // Sky above the horizon of the reflection (two thirds up), street below.
    const float up = v;
    const float sky = smooth(0.45f, 0.95f, up);
    const float r = 0.30f + 0.42f * sky, g = 0.34f + 0.44f * sky, b = 0.40f + 0.45f * sky;
    const float sheen = smooth(0.12f, 0.0f, std::abs(wrapDelta(u * 1.3f + v * 0.9f, 0.62f, 1.f)));
    const float cover = 0.22f + 0.22f * sky + 0.30f * sheen + 0.03f * haze(u, v);
    t.paint(std::min(r + 0.25f * sheen + n, 1.f), std::min(g + 0.25f * sheen + n, 1.f),
            std::min(b + 0.22f * sheen + n, 1.f), cover);
  });
}

}  // namespace

const DetailSpec& detailSpec(DetailKind kind) {
  return kSpecs[static_cast<int>(kind)];
}

std::shared_ptr<Texture> makeDetailTexture(DetailKind kind, std::uint32_t seed) {
  const DetailSpec& spec = detailSpec(kind);
  Canvas canvas(spec);
  switch (kind) {
    case DetailKind::Asphalt:
      drawAsphalt(canvas, seed, true);
      break;
    case DetailKind::Apron:
      drawAsphalt(canvas, seed, false);
      break;
    case DetailKind::Paint:
      drawPaint(canvas, seed);
      break;
    case DetailKind::Concrete:
      drawConcrete(canvas, seed);
      break;
    case DetailKind::Brick:
      drawBrick(canvas, seed);
      break;
    case DetailKind::Plaster:
      drawPlaster(canvas, seed);
      break;
    case DetailKind::Window:
      drawWindow(canvas, seed);
      break;
  }
  return canvas.finish(spec.textureName);
}

namespace {

// Each kind is made once for the process (the same bytes every time) and
// only when something draws it: most engines (tests, a headless run) never
// do. Each engine's library has its own copies: a texture belongs to the
// renderer that uploads it.
const Texture& madeOnce(int kind) {
  static std::array<std::once_flag, std::size(kSpecs)> once;
  static std::array<std::shared_ptr<Texture>, std::size(kSpecs)> made;
  const auto k = static_cast<std::size_t>(kind);
  std::call_once(once[k], [&] { made[k] = makeDetailTexture(static_cast<DetailKind>(kind), kDetailSeed); });
  return *made[k];
}

}  // namespace

bool fillDetailTexture(Texture& texture) {
  if (texture.width() > 0) return false;
  for (int k = 0; k < static_cast<int>(std::size(kSpecs)); ++k)
    if (texture.name() == kSpecs[k].textureName) {
      const Texture& made = madeOnce(k);
      texture.resize(made.width(), made.height());
      texture.setPixels(made.pixels());
      return true;
    }
  return false;
}

void fillDetailTextures(std::span<Texture* const> textures) {
  std::vector<Texture*> unmade;  // each empty texture once
  for (Texture* t : textures)
    if (t && t->width() == 0 && std::find(unmade.begin(), unmade.end(), t) == unmade.end())
      unmade.push_back(t);
  std::vector<std::future<bool>> jobs;
  jobs.reserve(unmade.size());
  for (Texture* t : unmade)
    jobs.push_back(std::async(std::launch::async, [t] { return fillDetailTexture(*t); }));
  for (auto& job : jobs) job.get();
}

void addDetailTextures(ResourceLibrary& library) {
  struct Use {
    const char* material;
    DetailKind kind;
  };
  static constexpr Use kUses[] = {
      {"Asfalto", DetailKind::Asphalt}, {"AsfaltoPatio", DetailKind::Apron}, {"Tinta", DetailKind::Paint},
      {"Placa4", DetailKind::Paint},    {"Concreto", DetailKind::Concrete},  {"Tijolo", DetailKind::Brick},
      {"Reboco1", DetailKind::Plaster}, {"Reboco2", DetailKind::Plaster},    {"Reboco3", DetailKind::Plaster},
      {"Reboco4", DetailKind::Plaster}, {"Reboco5", DetailKind::Plaster},    {"Reboco6", DetailKind::Plaster},
      {"Janela", DetailKind::Window},
  };
  for (const DetailSpec& spec : kSpecs)
    if (!library.texture(spec.textureName)) {
      auto empty = std::make_shared<Texture>();
      empty->setName(spec.textureName);
      library.add(spec.textureName, empty);
    }
  for (const Use& use : kUses) {
    auto m = library.material(use.material);
    if (!m || m->detailTexture()) continue;
    const DetailSpec& spec = detailSpec(use.kind);
    m->setDetailTexture(library.texture(spec.textureName));
    m->setFloat("_DetailWidth", spec.tileWidth);
    m->setFloat("_DetailHeight", spec.tileHeight);
    if (spec.meshUv) m->setInt("_DetailUv", 1);
  }
}

}  // namespace boleia
