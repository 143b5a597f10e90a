#include "platform/ui/UiIcons.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace boleia::icons {

namespace {

constexpr float kPi = 3.14159265f;

enum class Kind : std::uint8_t { Circle, Ring, Rect, RoundRect, Polygon, Stroke };

// One vector shape: `a` holds its numbers (see the makers below).
struct Shape {
  Kind kind;
  bool cut;
  std::array<float, 16> a{};
  int points = 0;  // polygons: how many (x, y) pairs of `a`
};

Shape circle(float cx, float cy, float r, bool cut = false) {
  return {Kind::Circle, cut, {cx, cy, r}};
}
// A ring between radii r0 and r1, only between angles from and to (degrees
// clockwise from straight up; a full turn when they are equal).
Shape ring(float cx, float cy, float r0, float r1, float from = 0, float to = 0, bool cut = false) {
  return {Kind::Ring, cut, {cx, cy, r0, r1, from, to}};
}
Shape rect(float x0, float y0, float x1, float y1, bool cut = false) {
  return {Kind::Rect, cut, {x0, y0, x1, y1}};
}
Shape roundRect(float x0, float y0, float x1, float y1, float r, bool cut = false) {
  return {Kind::RoundRect, cut, {x0, y0, x1, y1, r}};
}
Shape polygon(std::initializer_list<float> xy, bool cut = false) {
  Shape s{Kind::Polygon, cut, {}};
  std::copy(xy.begin(), xy.end(), s.a.begin());
  s.points = static_cast<int>(xy.size() / 2);
  return s;
}
// A line from (x0, y0) to (x1, y1), `w` wide, with round ends.
Shape stroke(float x0, float y0, float x1, float y1, float w, bool cut = false) {
  return {Kind::Stroke, cut, {x0, y0, x1, y1, w * 0.5f}};
}

bool inside(const Shape& s, float x, float y) {
  const auto& a = s.a;
  switch (s.kind) {
    case Kind::Circle:
      return (x - a[0]) * (x - a[0]) + (y - a[1]) * (y - a[1]) <= a[2] * a[2];
    case Kind::Ring: {
      const float d = std::hypot(x - a[0], y - a[1]);
      if (d < a[2] || d > a[3]) return false;
      if (a[4] == a[5]) return true;
      float deg = std::atan2(x - a[0], a[1] - y) * 180.f / kPi;  // clockwise from up
      if (deg < 0) deg += 360.f;
      return a[4] <= a[5] ? deg >= a[4] && deg <= a[5] : deg >= a[4] || deg <= a[5];
    }
    case Kind::Rect:
      return x >= a[0] && x <= a[2] && y >= a[1] && y <= a[3];
    case Kind::RoundRect: {
      if (x < a[0] || x > a[2] || y < a[1] || y > a[3]) return false;
      const float r = a[4];
      const float cx = std::clamp(x, a[0] + r, a[2] - r), cy = std::clamp(y, a[1] + r, a[3] - r);
      return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    }
    case Kind::Polygon: {
      bool in = false;
      for (int i = 0, j = s.points - 1; i < s.points; j = i++) {
        const float xi = a[2 * i], yi = a[2 * i + 1], xj = a[2 * j], yj = a[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
      }
      return in;
    }
    case Kind::Stroke: {
      const float dx = a[2] - a[0], dy = a[3] - a[1];
      const float len2 = dx * dx + dy * dy;
      const float t = len2 > 0 ? std::clamp(((x - a[0]) * dx + (y - a[1]) * dy) / len2, 0.f, 1.f) : 0.f;
      const float px = a[0] + t * dx - x, py = a[1] + t * dy - y;
      return px * px + py * py <= a[4] * a[4];
    }
  }
  return false;
}

// The icons' drawings.
std::vector<Shape> drawing(int index) {
  switch (index) {
    case Disc:
      return {circle(0.5f, 0.5f, 0.5f)};
    case Ring:
      return {ring(0.5f, 0.5f, 0.36f, 0.5f)};
    case Pause:
      return {roundRect(0.24f, 0.18f, 0.42f, 0.82f, 0.04f), roundRect(0.58f, 0.18f, 0.76f, 0.82f, 0.04f)};
    case Camera:
      return {roundRect(0.08f, 0.30f, 0.92f, 0.84f, 0.08f), roundRect(0.34f, 0.18f, 0.64f, 0.36f, 0.04f),
              circle(0.5f, 0.57f, 0.19f, true), circle(0.5f, 0.57f, 0.12f), circle(0.8f, 0.4f, 0.04f, true)};
    case Horn:
      return {rect(0.08f, 0.38f, 0.22f, 0.62f),
              polygon({0.2f, 0.40f, 0.46f, 0.40f, 0.90f, 0.14f, 0.90f, 0.86f, 0.46f, 0.60f, 0.2f, 0.60f}),
              rect(0.52f, 0.40f, 0.86f, 0.60f, true), rect(0.54f, 0.42f, 0.84f, 0.58f)};
    case Headlight:
      return {circle(0.58f, 0.5f, 0.30f),
              rect(0.28f, 0.f, 0.58f, 1.f, true),
              rect(0.44f, 0.2f, 0.58f, 0.8f),
              stroke(0.08f, 0.28f, 0.32f, 0.28f, 0.08f),
              stroke(0.08f, 0.5f, 0.32f, 0.5f, 0.08f),
              stroke(0.08f, 0.72f, 0.32f, 0.72f, 0.08f)};
    case Fuel:
      return {roundRect(0.16f, 0.14f, 0.58f, 0.86f, 0.06f),
              rect(0.25f, 0.24f, 0.49f, 0.44f, true),
              rect(0.10f, 0.82f, 0.64f, 0.92f),
              stroke(0.58f, 0.36f, 0.76f, 0.46f, 0.07f),
              stroke(0.76f, 0.46f, 0.76f, 0.72f, 0.07f),
              stroke(0.76f, 0.72f, 0.86f, 0.62f, 0.07f),
              stroke(0.86f, 0.62f, 0.86f, 0.30f, 0.07f)};
    case ParkingBrake:
      return {ring(0.5f, 0.5f, 0.34f, 0.42f),
              ring(0.5f, 0.5f, 0.44f, 0.50f, 210, 330),
              ring(0.5f, 0.5f, 0.44f, 0.50f, 30, 150),
              rect(0.39f, 0.30f, 0.48f, 0.70f),
              roundRect(0.39f, 0.30f, 0.64f, 0.54f, 0.11f),
              roundRect(0.48f, 0.37f, 0.56f, 0.47f, 0.04f, true)};
    case Engine:
      return {rect(0.24f, 0.34f, 0.76f, 0.74f), rect(0.36f, 0.24f, 0.62f, 0.34f),
              rect(0.44f, 0.16f, 0.54f, 0.26f), rect(0.10f, 0.44f, 0.24f, 0.64f),
              rect(0.76f, 0.40f, 0.90f, 0.68f), rect(0.04f, 0.38f, 0.10f, 0.70f)};
    case Wheel:
      return {ring(0.5f, 0.5f, 0.32f, 0.48f),
              circle(0.5f, 0.5f, 0.12f),
              stroke(0.5f, 0.5f, 0.5f, 0.2f, 0.08f),
              stroke(0.5f, 0.5f, 0.785f, 0.407f, 0.08f),
              stroke(0.5f, 0.5f, 0.676f, 0.743f, 0.08f),
              stroke(0.5f, 0.5f, 0.324f, 0.743f, 0.08f),
              stroke(0.5f, 0.5f, 0.215f, 0.407f, 0.08f)};
    case Gear: {
      std::vector<Shape> g{circle(0.5f, 0.5f, 0.32f)};
      for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * kPi / 4.f;
        g.push_back(stroke(0.5f + 0.26f * std::sin(a), 0.5f - 0.26f * std::cos(a), 0.5f + 0.42f * std::sin(a),
                           0.5f - 0.42f * std::cos(a), 0.16f));
      }
      g.push_back(circle(0.5f, 0.5f, 0.13f, true));
      return g;
    }
    case Truck:
      return {roundRect(0.04f, 0.22f, 0.60f, 0.72f, 0.03f),
              polygon({0.63f, 0.34f, 0.84f, 0.34f, 0.96f, 0.52f, 0.96f, 0.72f, 0.63f, 0.72f}),
              polygon({0.69f, 0.40f, 0.82f, 0.40f, 0.90f, 0.52f, 0.69f, 0.52f}, true),
              circle(0.20f, 0.76f, 0.11f, true),
              circle(0.42f, 0.76f, 0.11f, true),
              circle(0.80f, 0.76f, 0.11f, true),
              circle(0.20f, 0.76f, 0.08f),
              circle(0.42f, 0.76f, 0.08f),
              circle(0.80f, 0.76f, 0.08f)};
    case Mirror:
      return {roundRect(0.22f, 0.10f, 0.74f, 0.62f, 0.10f),
              roundRect(0.30f, 0.18f, 0.66f, 0.54f, 0.05f, true), stroke(0.36f, 0.44f, 0.58f, 0.26f, 0.05f),
              stroke(0.48f, 0.62f, 0.48f, 0.88f, 0.10f), stroke(0.30f, 0.88f, 0.66f, 0.88f, 0.10f)};
    case Wrench:
      return {stroke(0.30f, 0.70f, 0.62f, 0.38f, 0.16f), circle(0.70f, 0.30f, 0.22f),
              polygon({0.70f, 0.30f, 0.80f, 0.02f, 1.0f, 0.22f}, true), circle(0.70f, 0.30f, 0.07f, true),
              circle(0.24f, 0.76f, 0.12f)};
    default:
      return {};
  }
}

constexpr std::array<std::string_view, Count> kNames = {
    "disco", "sombra", "anel", "pausa",      "camera",   "buzina",  "farol", "combustivel",
    "freio", "motor",  "roda", "engrenagem", "caminhao", "espelho", "chave"};

}  // namespace

int find(std::string_view n) {
  for (int i = 0; i < Count; ++i)
    if (kNames[static_cast<std::size_t>(i)] == n) return i;
  return -1;
}

std::string_view name(int index) {
  return index >= 0 && index < Count ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}

void rasterise(int index, std::vector<std::uint8_t>& out) {
  out.assign(static_cast<std::size_t>(kSize) * kSize, 0);
  if (index == Shadow) {
    // A soft disc: full in the middle, fading to nothing at the edge.
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float d = std::hypot((static_cast<float>(x) + 0.5f) / kSize - 0.5f,
                                   (static_cast<float>(y) + 0.5f) / kSize - 0.5f) /
                        0.5f;
        const float t = std::clamp((1.f - d) / 0.75f, 0.f, 1.f);
        out[static_cast<std::size_t>(y) * kSize + x] =
            static_cast<std::uint8_t>(std::lround(t * t * (3 - 2 * t) * 255.f));
      }
    return;
  }
  const std::vector<Shape> shapes = drawing(index);
  constexpr int kSamples = 4;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const float px = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSize;
          const float py = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / kSize;
          bool on = false;
          for (const Shape& s : shapes)
            if (inside(s, px, py)) on = !s.cut;
          hits += on ? 1 : 0;
        }
      out[static_cast<std::size_t>(y) * kSize + x] =
          static_cast<std::uint8_t>(hits * 255 / (kSamples * kSamples));
    }
}

}  // namespace boleia::icons
