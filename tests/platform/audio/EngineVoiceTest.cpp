// The synthesised engine: its firing tone where a six-cylinder four-stroke
// puts it, the layers that follow load, no click when rpm or load jump (a
// gear change), the starter and the run-down; and on the engine's mixer:
// an engine source placed and heard through a voice, the cab's muffle, and
// the count of late buffers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/EngineVoice.hpp"
#include "platform/audio/EngineVoiceSource.hpp"
#include "platform/audio/UnderrunCounter.hpp"
#include "platform/audio/VoiceMixer.hpp"
#include "platform/core/Engine.hpp"

namespace boleia {
namespace {

constexpr int kRate = EngineVoice::kRate;

EngineVoiceInput running(float rpm, float load) {
  EngineVoiceInput in;
  in.rpm = rpm;
  in.load = load;
  in.running = true;
  in.idleRpm = 600.f;
  return in;
}

// Renders `seconds` in 10 ms buffers, setting `in` before each (as the
// mixer does every frame).
std::vector<float> play(EngineVoice& v, const EngineVoiceInput& in, double seconds) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t at = 0; at < out.size(); at += 480) {
    v.set(in);
    v.render(out.data() + at, static_cast<int>(std::min<std::size_t>(480, out.size() - at)));
  }
  return out;
}

// Magnitude spectrum of the first 2^15 samples (Hann window), bin width
// kRate / 32768 ≈ 1.46 Hz.
struct Spectrum {
  static constexpr std::size_t kSize = 1 << 15;
  std::vector<double> magnitude;
  explicit Spectrum(const std::vector<float>& x) {
    std::vector<std::complex<double>> a(kSize);
    for (std::size_t i = 0; i < kSize; ++i)
      a[i] = x[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kSize));
    for (std::size_t i = 1, j = 0; i < kSize; ++i) {  // in-place radix-2
      std::size_t bit = kSize >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= kSize; len <<= 1) {
      const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
      for (std::size_t i = 0; i < kSize; i += len) {
        std::complex<double> wk = 1;
        for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
          const auto u = a[i + k], t = wk * a[i + k + len / 2];
          a[i + k] = u + t;
          a[i + k + len / 2] = u - t;
        }
      }
    }
    magnitude.resize(kSize / 2);
    for (std::size_t i = 0; i < kSize / 2; ++i) magnitude[i] = std::abs(a[i]);
  }
  static double hz(std::size_t bin) { return static_cast<double>(bin) * kRate / kSize; }
  static std::size_t bin(double hz) { return static_cast<std::size_t>(hz * kSize / kRate); }
  // The loudest frequency between `lo` and `hi`, between bins by a
  // parabola through the peak's log magnitudes.
  double peak(double lo, double hi) const {
    std::size_t best = bin(lo);
    for (std::size_t b = bin(lo); b <= bin(hi); ++b)
      if (magnitude[b] > magnitude[best]) best = b;
    const double l = std::log(magnitude[best - 1] + 1e-12), c = std::log(magnitude[best] + 1e-12),
                 r = std::log(magnitude[best + 1] + 1e-12);
    const double denominator = l - 2 * c + r;
    const double offset = denominator < 0 ? 0.5 * (l - r) / denominator : 0.0;
    return hz(best) + offset * kRate / kSize;
  }
  double level(double at) const {  // strongest bin within 2% of `at`
    double m = 0;
    for (std::size_t b = bin(at * 0.98); b <= bin(at * 1.02) + 1; ++b) m = std::max(m, magnitude[b]);
    return m;
  }
  double band(double lo, double hi) const {
    double e = 0;
    for (std::size_t b = bin(lo); b <= bin(hi); ++b) e += magnitude[b] * magnitude[b];
    return e;
  }
};

double rms(const std::vector<float>& x, std::size_t from = 0, std::size_t to = 0) {
  if (to == 0) to = x.size();
  double e = 0;
  for (std::size_t i = from; i < to; ++i) e += static_cast<double>(x[i]) * x[i];
  return std::sqrt(e / static_cast<double>(to - from));
}

float maxStep(const std::vector<float>& x, std::size_t from, std::size_t to) {
  float m = 0.f;
  for (std::size_t i = from + 1; i < to; ++i) m = std::max(m, std::fabs(x[i] - x[i - 1]));
  return m;
}

TEST(EngineVoiceTest, TheFiringToneSitsAtThreeTimesTheCrankSpeed) {
  struct Case {
    float rpm, load;
  } cases[] = {{600, 0.f}, {1000, 0.3f}, {1400, 0.8f}, {1900, 1.f}, {2200, 0.5f}};
  for (const Case& c : cases) {
    EngineVoice v;
    play(v, running(c.rpm, c.load), 2.5);  // the starter, and the rpm settled
    ASSERT_EQ(v.phase(), EngineVoice::Phase::Running);
    const Spectrum s(play(v, running(c.rpm, c.load), 0.7));
    const double firing = c.rpm / 60.0 * 3.0;
    // The strongest tone of the engine's range is the firing frequency...
    EXPECT_NEAR(s.peak(20, 400), firing, firing * 0.02) << c.rpm << " rpm";
    // ... with its second harmonic, and the cycle's half order under it.
    EXPECT_GT(s.level(2 * firing), 0.15 * s.level(firing)) << c.rpm << " rpm";
    EXPECT_GT(s.level(firing / 6), 0.02 * s.level(firing)) << c.rpm << " rpm";
    EXPECT_LT(s.level(firing / 6), s.level(firing)) << c.rpm << " rpm";
  }
}

TEST(EngineVoiceTest, LoadOpensTheExhaustAndSpoolsTheTurbo) {
  EngineVoice light, hard;
  play(light, running(1800, 0.f), 4.0);
  play(hard, running(1800, 1.f), 4.0);
  EXPECT_LT(light.spool(), 0.05f);
  EXPECT_GT(hard.spool(), 0.6f);
  const auto quiet = play(light, running(1800, 0.f), 0.7);
  const auto loud = play(hard, running(1800, 1.f), 0.7);
  EXPECT_GT(rms(loud), 1.3 * rms(quiet));
  // The whistle: a tone high above the engine, at the spool's pitch.
  const Spectrum s(loud);
  const double whistle = 2300.0 + 5200.0 * hard.spool();
  EXPECT_NEAR(s.peak(2000, 9000), whistle, 60.0);
  EXPECT_GT(s.band(2000, 9000), 4 * Spectrum(quiet).band(2000, 9000));
}

TEST(EngineVoiceTest, AJumpOfRpmAndLoadGlidesWithoutAClick) {
  // A gear change up (rpm falls, the load comes back) and down.
  struct Change {
    float fromRpm, fromLoad, toRpm, toLoad;
  } changes[] = {{1900, 1.f, 1250, 0.9f}, {1100, 0.2f, 1700, 1.f}, {800, 0.f, 2000, 0.f}};
  for (const Change& c : changes) {
    EngineVoice v;
    play(v, running(c.fromRpm, c.fromLoad), 2.5);
    auto before = play(v, running(c.fromRpm, c.fromLoad), 0.3);
    auto after = play(v, running(c.toRpm, c.toLoad), 1.5);
    const std::size_t cut = before.size();
    before.insert(before.end(), after.begin(), after.end());
    // The largest sample step across the change is no larger than the
    // steady engine's own, before or well after it.
    const float steady =
        std::max(maxStep(before, 0, cut), maxStep(before, before.size() - kRate / 2, before.size()));
    EXPECT_LT(maxStep(before, cut - 480, cut + kRate / 10), 1.25f * steady)
        << c.fromRpm << " to " << c.toRpm << " rpm";
    // The pitch has followed by then.
    EXPECT_NEAR(v.heardRpm(), c.toRpm, 5.f);
  }
}

TEST(EngineVoiceTest, TheStarterCranksThenItCatchesAndStopsToSilence) {
  EngineVoice v;
  EngineVoiceInput off;
  off.idleRpm = 600.f;
  EXPECT_EQ(rms(play(v, off, 0.2)), 0.0);

  const auto start = play(v, running(600, 0.f), 0.5);
  EXPECT_EQ(v.phase(), EngineVoice::Phase::Cranking);
  EXPECT_NEAR(v.heardRpm(), EngineVoice::kCrankingRpm, 20.f);
  EXPECT_GT(rms(start, kRate / 10), 0.01);  // heard while cranking
  play(v, running(600, 0.f), 1.5);
  EXPECT_EQ(v.phase(), EngineVoice::Phase::Running);
  EXPECT_NEAR(v.heardRpm(), 600.f, 10.f);

  const auto stop = play(v, off, 4.0);
  EXPECT_EQ(v.phase(), EngineVoice::Phase::Off);
  EXPECT_LT(rms(stop, 0, kRate / 2), rms(start, kRate / 10) * 20);
  EXPECT_LT(rms(stop, stop.size() - kRate / 2), 1e-4);  // at rest
  EXPECT_LT(maxStep(stop, 0, stop.size()), 0.2f);
  // Running again while it still runs down: no starter.
  EngineVoice w;
  play(w, running(1500, 0.f), 3.0);
  play(w, off, 0.1);
  EXPECT_EQ(w.phase(), EngineVoice::Phase::Stopping);
  play(w, running(1500, 0.f), 0.02);
  EXPECT_EQ(w.phase(), EngineVoice::Phase::Running);
}

TEST(EngineVoiceTest, NonsenseInputsStayQuietAndFinite) {
  EngineVoice v;
  EngineVoiceInput in = running(NAN, INFINITY);
  in.idleRpm = -5.f;
  auto out = play(v, in, 2.0);
  in = running(1e9f, -3.f);
  auto more = play(v, in, 1.0);
  out.insert(out.end(), more.begin(), more.end());
  for (float s : out) ASSERT_TRUE(std::isfinite(s));
  EXPECT_LT(*std::max_element(out.begin(), out.end()), 1.5f);
}

// The engine's mixer with a real-time mixer the test renders.
class EngineSourceTest : public ::testing::Test {
 protected:
  EngineSourceTest() {
    e.log().setConsoleLevel(LogLevel::Error);
    e.createScene("t");
    AudioMixer::of(e).attach(&realtime);
    listener = &e.createObject("Camera").addComponent<AudioListener>();
  }
  ~EngineSourceTest() override { AudioMixer::of(e).attach(nullptr); }

  EngineVoiceSource& engineAt(glm::vec3 at) {
    GameObject& o = e.createObject("Motor");
    o.transform().setPosition(at);
    auto& s = o.addComponent<EngineVoiceSource>();
    s.rpm = 1200.f;
    s.load = 0.5f;
    s.running = true;
    return s;
  }
  std::vector<float> seconds(double s) {
    std::vector<float> out;
    for (int i = 0; i < static_cast<int>(s * 100); ++i) {
      e.frame(0.01);
      AudioMixer::of(e).sync(e);
      std::vector<float> b(960);
      realtime.render(b.data(), 480);
      out.insert(out.end(), b.begin(), b.end());
    }
    return out;
  }
  static double channel(const std::vector<float>& stereo, int c, std::size_t from) {
    double e2 = 0;
    for (std::size_t i = 2 * from + static_cast<std::size_t>(c); i < stereo.size(); i += 2)
      e2 += static_cast<double>(stereo[i]) * stereo[i];
    return std::sqrt(e2 / static_cast<double>(stereo.size() / 2 - from));
  }

  Engine e;
  VoiceMixer realtime;
  AudioListener* listener = nullptr;
};

TEST_F(EngineSourceTest, AnEngineIsHeardWhereItStandsAndLetsItsVoiceGo) {
  auto& near = engineAt({3, 0, 0});  // at the listener's right
  const auto heard = seconds(2.0);
  EXPECT_EQ(AudioMixer::of(e).engineVoicesInUse(), 1);
  EXPECT_TRUE(realtime.engineActive(0));
  EXPECT_NEAR(realtime.engine(0).heardRpm(), 1200.f, 10.f);
  EXPECT_GT(channel(heard, 1, kRate), 0.02);
  EXPECT_LT(channel(heard, 0, kRate), 0.05 * channel(heard, 1, kRate));

  // Ten times further: a tenth as loud (minDistance 4, at 40 m).
  near.transform().setPosition({0, 0, 40});
  seconds(0.1);
  const auto far = seconds(1.0);
  const auto g = AudioMixer::of(e).gainsFor(near);
  EXPECT_NEAR(g.left, 0.1f, 1e-4f);
  EXPECT_NEAR(g.right, 0.1f, 1e-4f);
  // The player's engine volume scales it; the other kinds leave it alone.
  e.audio().kindVolumes[static_cast<std::size_t>(SoundKind::Engine)] = 0.5f;
  e.audio().kindVolumes[static_cast<std::size_t>(SoundKind::Effects)] = 0.f;
  EXPECT_NEAR(AudioMixer::of(e).gainsFor(near).left, 0.05f, 1e-4f);
  e.audio().kindVolumes = {1.f, 1.f, 1.f, 1.f};

  // The rpm it is given is followed every frame.
  near.rpm = 1800.f;
  seconds(0.5);
  EXPECT_NEAR(realtime.engine(0).heardRpm(), 1800.f, 10.f);

  // The pause menu's volume governs it like every sound.
  e.audio().masterVolume = 0.f;
  seconds(0.05);
  EXPECT_EQ(channel(seconds(0.1), 1, 0), 0.0);
  e.audio().masterVolume = 1.f;

  near.gameObject().setActive(false);
  seconds(0.05);
  EXPECT_EQ(AudioMixer::of(e).engineVoicesInUse(), 0);
  EXPECT_FALSE(realtime.engineActive(0));
  EXPECT_EQ(channel(seconds(0.1), 0, 0), 0.0);
}

TEST_F(EngineSourceTest, InsideTheCabTheMixIsMuffled) {
  auto& engine = engineAt({0, 0, 3});
  engine.load = 1.f;
  engine.rpm = 1900.f;
  const auto open = seconds(4.0);
  listener->inside = true;
  seconds(0.1);
  const auto inside = seconds(1.0);
  std::vector<float> left(Spectrum::kSize), leftIn(Spectrum::kSize);
  const std::size_t from = open.size() / 2 - Spectrum::kSize;
  for (std::size_t i = 0; i < Spectrum::kSize; ++i) {
    left[i] = open[2 * (from / 2 + i)];
    leftIn[i] = inside[2 * i];
  }
  const Spectrum a(left), b(leftIn);
  // The whistle and the intake are gone, the firing tone is still there.
  EXPECT_LT(b.band(2000, 9000), 0.02 * a.band(2000, 9000));
  EXPECT_GT(b.level(95.0), 0.7 * a.level(95.0));
}

TEST(UnderrunCounterTest, LateOrSlowBuffersAreCounted) {
  constexpr double kBuffer = 512.0 / 48000.0;
  struct Case {
    const char* what;
    double gap;    // from one buffer's start to the next, in buffers
    double takes;  // mixing time, in buffers
    int underruns;
  } cases[] = {
      {"on time", 1.0, 0.05, 0},
      {"a little late", 1.9, 0.05, 0},
      {"starved", 2.5, 0.05, 1},
      {"too slow to mix", 1.0, 1.2, 1},
  };
  for (const Case& c : cases) {
    UnderrunCounter counter;
    double t = 100.0;
    for (int i = 0; i < 3; ++i, t += kBuffer) counter.buffer(t, t + 0.05 * kBuffer, 512, 48000);
    t += (c.gap - 1.0) * kBuffer;
    counter.buffer(t, t + c.takes * kBuffer, 512, 48000);
    EXPECT_EQ(counter.underruns(), static_cast<std::uint64_t>(c.underruns)) << c.what;
    EXPECT_EQ(counter.buffers(), 4u) << c.what;
  }
  // The first buffer only starts the clock, however long since the device opened.
  UnderrunCounter first;
  first.buffer(5000.0, 5000.001, 512, 48000);
  EXPECT_EQ(first.underruns(), 0u);
}

}  // namespace
}  // namespace boleia
