/*
 * Wraps the argument to one cycle and interpolates between neighbouring entries of a table filled
 * once at static initialisation.
 */
#include "platform/audio/SineTable.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace boleia {
namespace {

constexpr int kSize = 4096;

struct Table {
  // The extra entry lets the last step, i = 4095, read its right neighbour at 4096.
  std::array<float, kSize + 1> v{};
  Table() {
    for (int i = 0; i <= kSize; ++i)
      v[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSize));
  }
};
const Table kTable;

}  // namespace

float sineOf(double cycles) {
  const double x = (cycles - std::floor(cycles)) * kSize;
  const int i = static_cast<int>(x) & (kSize - 1);
  const auto f = static_cast<float>(x - i);
  const float a = kTable.v[static_cast<std::size_t>(i)];
  return a + (kTable.v[static_cast<std::size_t>(i) + 1] - a) * f;
}

}  // namespace boleia
