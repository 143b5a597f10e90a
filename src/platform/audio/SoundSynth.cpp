#include "platform/audio/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {
namespace {

constexpr int kRate = 48000;
constexpr double kTau = 2.0 * std::numbers::pi;

// Small deterministic noise (xorshift), -1..1.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1u) {}
  float next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_) / 2147483648.f - 1.f;
  }

 private:
  std::uint32_t s_;
};

// A band-limited sawtooth-ish reed tone: the first harmonics with 1/n
// fall-off. sin(n x) comes from the two before it (sin(n x) = 2 cos x
// sin((n-1) x) - sin((n-2) x)), so a sample costs one sine and one cosine
// instead of one sine per harmonic; the horn is made at every start.
double reed(double phase, int harmonics) {
  const double c2 = 2.0 * std::cos(phase);
  double prev = 0.0, cur = std::sin(phase), v = 0.0;
  for (int n = 1; n <= harmonics; ++n) {
    v += cur / n;
    const double next = c2 * cur - prev;
    prev = cur;
    cur = next;
  }
  return v;
}

void normalise(std::vector<float>& s, float peak) {
  float m = 0.f;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 0.f) return;
  const float k = peak / m;
  for (float& v : s) v *= k;
}

std::shared_ptr<AudioClip> clip(const char* name, std::vector<float> samples) {
  return std::make_shared<AudioClip>(name, std::move(samples), 1, kRate);
}

}  // namespace

namespace synth {

std::shared_ptr<AudioClip> airHorn() {
  const int n = kRate * 14 / 10;
  std::vector<float> s(static_cast<std::size_t>(n));
  // Two reeds a minor third apart, a slow vibrato from the air supply, a
  // quick attack and a release at the end.
  const double f1 = 311.1, f2 = 370.0;
  double p1 = 0, p2 = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double wobble = 1.0 + 0.004 * std::sin(kTau * 5.5 * t);
    p1 += kTau * f1 * wobble / kRate;
    p2 += kTau * f2 * wobble / kRate;
    const double attack = std::min(1.0, t / 0.04);
    const double release = std::min(1.0, (1.4 - t) / 0.15);
    s[static_cast<std::size_t>(i)] =
        static_cast<float>((reed(p1, 12) + 0.8 * reed(p2, 12)) * attack * release);
  }
  normalise(s, 0.9f);
  return clip("buzina", std::move(s));
}

std::shared_ptr<AudioClip> footstep(int variant) {
  variant = std::clamp(variant, 1, 4);
  const double length = 0.16 + 0.02 * variant;
  const int n = static_cast<int>(kRate * length);
  std::vector<float> s(static_cast<std::size_t>(n));
  Noise noise(0x9e3779b9u * static_cast<std::uint32_t>(variant));
  // A low thud (the heel) and a filtered scuff (the sole on grit); each
  // variant has its own pitch, length and grit.
  const double thud = 70.0 + 12.0 * variant;
  const double grit = 0.25 + 0.1 * variant;
  float lowpass = 0.f;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double heel = std::sin(kTau * thud * t) * std::exp(-t / 0.03);
    lowpass += static_cast<float>(grit) * (noise.next() - lowpass);
    const double scuff = lowpass * std::exp(-std::pow((t - 0.05) / 0.04, 2.0));
    s[static_cast<std::size_t>(i)] = static_cast<float>(0.8 * heel + 1.2 * scuff);
  }
  normalise(s, 0.7f);
  const std::string name = "passo" + std::to_string(variant);
  return std::make_shared<AudioClip>(name, std::move(s), 1, kRate);
}

std::shared_ptr<AudioClip> engineLoop() {
  // One second holds exactly 30 firing pulses and whole cycles of every
  // partial, and the rumble is filtered round the loop (two passes over the
  // same noise), so the loop joins without a click.
  const int n = kRate;
  std::vector<float> white(static_cast<std::size_t>(n));
  Noise noise(12345u);
  for (float& w : white) w = noise.next();
  std::vector<float> rumble(static_cast<std::size_t>(n));
  float state = 0.f;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < n; ++i) {
      state += 0.05f * (white[static_cast<std::size_t>(i)] - state);
      rumble[static_cast<std::size_t>(i)] = state;
    }
  // The tones and the firing envelope repeat with the crank's half-order
  // beat (15 Hz, 3200 samples): made for one period and repeated.
  const double firing = 30.0;
  constexpr int kPeriod = kRate / 15;
  std::vector<double> tone(kPeriod), envelope(kPeriod);
  for (int i = 0; i < kPeriod; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0.0;
    v += 1.00 * std::sin(kTau * firing * t);
    v += 0.60 * std::sin(kTau * 2 * firing * t + 0.3);
    v += 0.35 * std::sin(kTau * 3 * firing * t + 1.1);
    v += 0.20 * std::sin(kTau * 5 * firing * t + 0.7);
    v += 0.12 * std::sin(kTau * 15 * t);  // the half-order beat of the crank
    tone[static_cast<std::size_t>(i)] = v;
    // Each firing is a short burst: a pulse-shaped envelope at 30 Hz.
    const double c = 0.5 + 0.5 * std::cos(kTau * firing * t);
    envelope[static_cast<std::size_t>(i)] = 0.6 + 0.4 * c * c * c;
  }
  std::vector<float> s(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i % kPeriod);
    s[static_cast<std::size_t>(i)] =
        static_cast<float>((tone[k] + 0.6 * rumble[static_cast<std::size_t>(i)]) * envelope[k]);
  }
  normalise(s, 0.8f);
  return clip("motor", std::move(s));
}

std::shared_ptr<AudioClip> buttonClick() {
  const int n = kRate * 25 / 1000;
  std::vector<float> s(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    s[static_cast<std::size_t>(i)] = static_cast<float>(
        (std::sin(kTau * 2200 * t) + 0.5 * std::sin(kTau * 3500 * t)) * std::exp(-t / 0.004));
  }
  normalise(s, 0.6f);
  return clip("clique", std::move(s));
}

}  // namespace synth

void addSynthesizedSounds(ResourceLibrary& library) {
  library.add("buzina", synth::airHorn());
  for (int v = 1; v <= 4; ++v) library.add("passo" + std::to_string(v), synth::footstep(v));
  library.add("motor", synth::engineLoop());
  library.add("clique", synth::buttonClick());
}

}  // namespace boleia
