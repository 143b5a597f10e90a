// The city heard as the player hears it: the game in its window mixing
// into SDL's disk driver, the file read back. The truck waits silent with
// its engine off; started, it idles with its firing tone at 600 rpm / 60 × 3
// = 30 Hz. And the windowed city bench reports its sound device.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

constexpr int kRate = 48000;

// The mix, mono (float stereo interleaved in the file).
std::vector<float> readMix(const std::string& raw) {
  std::vector<float> stereo(raw.size() / sizeof(float));
  std::memcpy(stereo.data(), raw.data(), stereo.size() * sizeof(float));
  std::vector<float> mono(stereo.size() / 2);
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  return mono;
}

double rms(const std::vector<float>& x, std::size_t from, std::size_t n) {
  double e = 0;
  for (std::size_t i = from; i < from + n; ++i) e += static_cast<double>(x[i]) * x[i];
  return std::sqrt(e / static_cast<double>(n));
}

// The strongest frequency from `lo` to `hi` Hz (0.25 Hz steps) in the last
// `seconds` of `x`, by a Hann-windowed Goertzel scan.
double strongest(const std::vector<float>& x, double seconds, double lo, double hi) {
  const std::size_t n = static_cast<std::size_t>(seconds * kRate);
  const std::size_t from = x.size() - n;
  double best = 0, bestHz = 0;
  for (double hz = lo; hz <= hi; hz += 0.25) {
    const double c = 2 * std::cos(2 * std::numbers::pi * hz / kRate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double w =
          0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
      const double s = x[from + i] * w + c * s1 - s2;
      s2 = s1;
      s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    if (power > best) best = power, bestHz = hz;
  }
  return bestHz;
}

TEST(CitySoundTest, TheTruckIsSilentUntilStartedThenIdlesAtItsFiringTone) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  TempDir tmp;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (tmp / "mix.raw").c_str(), 1);
  // The city's own ambience is switched off: the truck alone is heard.
  tmp.write("session.txt", R"(expect-field SomCidade:AudioSource.loop true
set-active SomCidade off
press Canvas/EscolhaCidade/Cidade0
seconds 1.5
expect-field Caminhao/Motor:EngineVoiceSource.running false
press Canvas/Painel/Ligar
seconds 2.5
expect-field Caminhao/Motor:EngineVoiceSource.running true
expect-field Caminhao/Motor:EngineVoiceSource.rpm 600 1
quit
)");
  const ProcessResult r =
      runProcess(gameExe(), {"--assets", std::string(BOLEIA_SOURCE_DIR) + "/assets", "--data-dir",
                             tmp / "data", "--scene", "Cidade", "--script", tmp / "session.txt"});
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  if (r.err.find("headless") != std::string::npos && r.status != 0) GTEST_SKIP() << "no window here";
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<float> mix = readMix(tmp.read("mix.raw"));
  ASSERT_GT(mix.size(), static_cast<std::size_t>(2 * kRate)) << "the mix is " << mix.size() << " samples";
  // A stretch of silence while the engine is off (past the button's click).
  const std::size_t chunk = kRate / 10;
  int quiet = 0, longestQuiet = 0;
  for (std::size_t at = 0; at + chunk <= mix.size(); at += chunk) {
    quiet = rms(mix, at, chunk) < 1e-4 ? quiet + 1 : 0;
    longestQuiet = std::max(longestQuiet, quiet);
  }
  EXPECT_GE(longestQuiet, 4) << "tenths of a second of silence";
  // At the end it idles: heard, and at its firing tone.
  EXPECT_GT(rms(mix, mix.size() - kRate / 2, kRate / 2), 0.005);
  EXPECT_NEAR(strongest(mix, 0.5, 20, 200), 30.0, 0.6);
  for (float s : mix) ASSERT_LE(std::fabs(s), 1.f);
}

TEST(CitySoundTest, TheWindowedBenchReportsItsSoundDevice) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  TempDir tmp;
  const ProcessResult r =
      runProcess(gameExe(), {"--bench", "city", "--assets", std::string(BOLEIA_SOURCE_DIR) + "/assets",
                             "--data-dir", tmp / "data", "--warmup", "2", "--frames", "10"});
  if (r.err.find("headless") != std::string::npos && r.status != 0) GTEST_SKIP() << "no window here";
  ASSERT_EQ(r.status, 0) << r.err;
  const auto line = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_TRUE(line.is_object()) << r.out;
  EXPECT_EQ(line["audio_driver"], "disk");
  ASSERT_TRUE(line["audio_buffers"].is_number_integer()) << r.out;
  EXPECT_GT(line["audio_buffers"].get<long long>(), 0);
  ASSERT_TRUE(line["audio_underruns"].is_number_integer()) << r.out;
  EXPECT_GE(line["audio_underruns"].get<long long>(), 0);
}

}  // namespace
}  // namespace boleia::e2e
