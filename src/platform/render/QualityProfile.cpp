#include "platform/render/QualityProfile.hpp"

namespace boleia {

namespace {
constexpr QualityProfile kLevels[6] = {
    {0, 0.f, 1, false, 0, 0.50f, 0.4f, 128},  {512, 40.f, 1, false, 0, 0.75f, 0.6f, 128},
    {1024, 80.f, 1, true, 0, 1.f, 0.8f, 192}, {2048, 150.f, 1, true, 0, 1.f, 1.f, 256},
    {2048, 150.f, 4, true, 2, 1.f, 1.f, 384}, {4096, 200.f, 4, true, 4, 1.f, 1.f, 512},
};
}  // namespace

const QualityProfile& qualityProfile(int level) {
  return kLevels[level < 0 ? 0 : (level > 5 ? 5 : level)];
}

}  // namespace boleia
