#include <gtest/gtest.h>

#include "platform/render/QualityProfile.hpp"

namespace boleia {
namespace {

// A first run on a software rasterizer starts lower the fewer CPUs it draws
// on; on a graphics card, or with CPUs to spare, at the usual level.
TEST(QualityProfileTest, AFirstRunStartsLowOnASoftwareRasterizerWithFewCpus) {
  struct Case {
    const char* renderer;
    int cpus, level;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 1, 0},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 2, 0},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 3, 1},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 1},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 5, 3},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 15, 3},
      {"softpipe", 2, 0},
      {"Google SwiftShader", 4, 1},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 2, 3},
      {"", 2, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(suggestedQualityLevel(c.renderer, c.cpus), c.level) << c.renderer << " on " << c.cpus;
}

}  // namespace
}  // namespace boleia
