/*
 * Keeps one constant row of render settings per quality level, fetches a row by level number, and
 * picks a starting level from the renderer's name and CPU count.
 */
#include "platform/render/QualityProfile.hpp"

namespace boleia {

namespace {
// Values are positional and follow the field order of QualityProfile, so a field added mid-struct
// needs a value at the same place in every row.
constexpr QualityProfile kLevels[6] = {
    {0, {0, 0, 0}, {0, 0, 0}, 1, false, 0, 0.50f, 0.4f, 1, 128, 60.f, false, false},
    {1, {512, 0, 0}, {40, 0, 0}, 1, false, 0, 0.75f, 0.6f, 1, 128, 80.f, false, false},
    {2, {1024, 1024, 0}, {30, 80, 0}, 1, true, 0, 1.f, 0.8f, 1, 192, 100.f, false, false},
    {3, {1024, 1024, 1024}, {30, 70, 150}, 1, true, 0, 1.f, 1.f, 1, 256, 120.f, false, true},
    {3, {2048, 2048, 2048}, {30, 70, 150}, 4, true, 2, 1.f, 1.f, 4, 384, 200.f, true, true},
    {3, {4096, 2048, 2048}, {30, 80, 200}, 4, true, 4, 1.f, 1.f, 8, 512, 300.f, true, true},
};
}  // namespace

const QualityProfile& qualityProfile(int level) {
  return kLevels[level < 0 ? 0 : (level > 5 ? 5 : level)];
}

int suggestedQualityLevel(std::string_view renderer, int cpus) {
  const bool software = renderer.find("llvmpipe") != std::string_view::npos ||
                        renderer.find("softpipe") != std::string_view::npos ||
                        renderer.find("SwiftShader") != std::string_view::npos;
  // A software rasterizer with more than 4 CPUs also gets 3; llvmpipe with 4 gets 1.
  if (!software || cpus > 4) return 3;
  return cpus <= 2 ? 0 : 1;
}

}  // namespace boleia
