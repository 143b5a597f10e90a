// What a player sees of the garage and the city, played through the
// shipped scenes: the garage's views, the parts bought in the workshop on
// the garage's and the city's truck, and the toll and pumps that only a
// truck that drives through them meets.

#include <gtest/gtest.h>

#include <string>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

class GarageAndCityLookTest : public ::testing::Test {
 protected:
  ProcessResult play(const std::string& name, const std::string& script) {
    tmp.write(name + ".txt", script);
    return runProcess(gameExe(), {"--headless", "--assets", std::string(BOLEIA_SOURCE_DIR) + "/assets",
                                  "--data-dir", tmp / "data", "--culture", "pt-BR", "--script",
                                  tmp / (name + ".txt"), "--dump", tmp / (name + ".json")});
  }

  TempDir tmp;
};

constexpr const char* kToGarage = R"(frames 2
press Canvas/Jogar
frames 2
)";

// ORIGINAL brings the camera back to where the garage opened, after any
// other view.
TEST_F(GarageAndCityLookTest, OriginalReturnsToTheViewTheGarageOpenedWith) {
  const ProcessResult run =
      play("original", std::string(kToGarage) + R"(expect-pose Camera 8.5 4.2 9.5 15 -138 0 0.01
press Canvas/VistaTras
seconds 1.2
press Canvas/VistaLado
seconds 1.2
press Canvas/VistaOriginal
seconds 1.2
expect-pose Camera 8.5 4.2 9.5 15 -138 0 0.01
quit
)");
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace boleia::e2e
