#include "platform/audio/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SineTable.hpp"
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

std::shared_ptr<AudioClip> clip(const char* name, std::vector<float> samples, int rate = kRate) {
  return std::make_shared<AudioClip>(name, std::move(samples), 1, rate);
}

// Sounds with nothing high in them are made at a lower rate (the mixer
// resamples every clip to the device's), for a quicker start.
constexpr int kLowRate = kRate / 4;
constexpr int kMidRate = kRate / 2;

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

std::shared_ptr<AudioClip> grassStep(int variant) {
  variant = std::clamp(variant, 1, 4);
  const double length = 0.22 + 0.02 * variant;
  const int n = static_cast<int>(kRate * length);
  std::vector<float> s(static_cast<std::size_t>(n));
  Noise noise(0x51A7E5u * static_cast<std::uint32_t>(variant));
  // A soft, low heel (the turf gives) and a long rustle of blades: bright
  // noise in little crackles that fade as the sole settles.
  const double thud = 55.0 + 8.0 * variant;
  float low = 0.f, prev = 0.f;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double heel = std::sin(kTau * thud * t) * std::exp(-t / 0.02) * std::min(1.0, t / 0.006);
    const float w = noise.next();
    low += 0.35f * (w - low);
    const float bright = w - low;  // the high part: the blades
    const double crackle = (std::fabs(prev) > 0.6f ? 1.0 : 0.35) * bright;
    prev = noise.next();
    const double rustle = crackle * std::exp(-std::pow((t - 0.07) / 0.07, 2.0));
    s[static_cast<std::size_t>(i)] = static_cast<float>(0.45 * heel + 0.9 * rustle);
  }
  normalise(s, 0.55f);
  return clip(("passo_grama" + std::to_string(variant)).c_str(), std::move(s));
}

std::shared_ptr<AudioClip> mudStep(int variant) {
  variant = std::clamp(variant, 1, 4);
  const double length = 0.3 + 0.02 * variant;
  const int n = static_cast<int>(kRate * length);
  std::vector<float> s(static_cast<std::size_t>(n));
  Noise noise(0x3D0Du * static_cast<std::uint32_t>(variant));
  // The foot going in (a wet slap), then the suck as it comes out: a low
  // resonance that falls in pitch through dark noise.
  const double slap = 0.012 + 0.002 * variant;
  float low = 0.f;
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    low += 0.12f * (noise.next() - low);
    const double in = low * 3.0 * std::exp(-t / slap);
    const double u = t - 0.12;
    const double hz = 260.0 - 140.0 * std::clamp(u / 0.15, 0.0, 1.0) + 10.0 * variant;
    phase += kTau * hz / kRate;
    const double suck =
        u > 0 ? std::sin(phase) * (0.5 + 0.5 * low) * std::exp(-std::pow((u - 0.06) / 0.05, 2.0)) : 0.0;
    s[static_cast<std::size_t>(i)] = static_cast<float>(in + 0.8 * suck);
  }
  normalise(s, 0.6f);
  return clip(("passo_lama" + std::to_string(variant)).c_str(), std::move(s));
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

namespace {

// White noise through a one-pole low-pass at `hz` (a quick way to colour
// it); `highpass` keeps what the low-pass takes away instead.
class ColouredNoise {
 public:
  ColouredNoise(std::uint32_t seed, double hz, bool highpass)
      : noise_(seed), a_(static_cast<float>(1.0 - std::exp(-kTau * hz / kRate))), high_(highpass) {}
  float next() {
    const float w = noise_.next();
    low_ += a_ * (w - low_);
    return high_ ? w - low_ : low_;
  }

 private:
  Noise noise_;
  float a_;
  bool high_;
  float low_ = 0.f;
};

// A loop of `seconds` whose noise is filtered round the loop (two passes),
// so that it joins without a click: `shape(i, t, noise)` gives each sample.
template <class Shape>
std::vector<float> seamless(int rate, double seconds, std::uint32_t seed, double hz, bool highpass,
                            Shape shape) {
  const int n = static_cast<int>(rate * seconds);
  std::vector<float> white(static_cast<std::size_t>(n));
  Noise noise(seed);
  for (float& w : white) w = noise.next();
  const float a = static_cast<float>(1.0 - std::exp(-kTau * hz / rate));
  std::vector<float> s(static_cast<std::size_t>(n));
  float low = 0.f;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < n; ++i) {
      const float w = white[static_cast<std::size_t>(i)];
      low += a * (w - low);
      if (pass == 1)
        s[static_cast<std::size_t>(i)] = shape(i, static_cast<double>(i) / rate, highpass ? w - low : low);
    }
  return s;
}

}  // namespace

std::shared_ptr<AudioClip> airBrakeHiss() {
  // The air let out of the brake chambers: a bright hiss that bursts and
  // fades over most of a second.
  const int n = kRate * 8 / 10;
  std::vector<float> s(static_cast<std::size_t>(n));
  ColouredNoise hiss(0xA1B2C3u, 1800.0, true);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double env = std::min(1.0, t / 0.008) * std::exp(-t / 0.22) * std::min(1.0, (0.8 - t) / 0.05);
    s[static_cast<std::size_t>(i)] = static_cast<float>(hiss.next() * env);
  }
  normalise(s, 0.6f);
  return clip("freio_ar", std::move(s));
}

std::shared_ptr<AudioClip> parkingBrakePop() {
  // The spring brake's valve: a sharp pop with a low knock, then a short
  // gasp of air.
  const int n = kRate * 4 / 10;
  std::vector<float> s(static_cast<std::size_t>(n));
  ColouredNoise pop(0x5EEDu, 900.0, false);
  ColouredNoise air(0xBEEFu, 2500.0, true);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double knock = sineOf(95.0 * t) * std::exp(-t / 0.035);
    const double burst = pop.next() * 4.0 * std::exp(-t / 0.012);
    const double gasp = air.next() * std::min(1.0, t / 0.02) * std::exp(-t / 0.09) * 0.8;
    s[static_cast<std::size_t>(i)] =
        static_cast<float>((knock + burst + gasp) * std::min(1.0, (0.4 - t) / 0.03));
  }
  normalise(s, 0.7f);
  return clip("freio_mao", std::move(s));
}

std::shared_ptr<AudioClip> gearClunk() {
  // The gearbox taking a gear: a dull knock and a short metallic ring.
  const int n = kRate * 2 / 10;
  std::vector<float> s(static_cast<std::size_t>(n));
  ColouredNoise grit(0x6EA2u, 1500.0, false);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double knock = sineOf(70.0 * t) * std::exp(-t / 0.04);
    const double ring = (sineOf(910.0 * t) + 0.6 * sineOf(1430.0 * t)) * std::exp(-t / 0.018);
    const double scrape = grit.next() * 2.0 * std::exp(-t / 0.01);
    s[static_cast<std::size_t>(i)] =
        static_cast<float>((knock + 0.35 * ring + scrape) * std::min(1.0, (0.2 - t) / 0.02));
  }
  normalise(s, 0.6f);
  return clip("marcha", std::move(s));
}

std::shared_ptr<AudioClip> reverseBeep() {
  // One second of the reversing alarm, to loop: half a second of a
  // 1 kHz beep (a few odd harmonics, soft edges), half a second of quiet.
  const int n = kRate;
  std::vector<float> s(static_cast<std::size_t>(n));
  for (int i = 0; i < n / 2; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double edge = std::min({1.0, t / 0.005, (0.5 - t) / 0.005});
    const double tone = sineOf(1000 * t) + sineOf(3000 * t) / 3 + sineOf(5000 * t) / 5;
    s[static_cast<std::size_t>(i)] = static_cast<float>(tone * edge);
  }
  normalise(s, 0.5f);
  return clip("re", std::move(s));
}

std::shared_ptr<AudioClip> tyreSqueal() {
  // A second of squeal to loop: close tones near 1 kHz wavering (whole
  // cycles in the second, so the loop joins) over a band of rubber noise.
  auto s = seamless(kMidRate, 1.0, 0x71E5u, 3000.0, true, [](int, double t, float noise) {
    const double wobble = 0.02 * sineOf(6 * t);
    const double tone = sineOf(980 * t + 40 * wobble / kTau) + 0.7 * sineOf(1130 * t - 30 * wobble / kTau) +
                        0.3 * sineOf(2110 * t);
    return static_cast<float>(tone * (0.8 + 0.2 * sineOf(11 * t)) + 0.5 * noise);
  });
  normalise(s, 0.6f);
  return clip("pneu", std::move(s), kMidRate);
}

std::shared_ptr<AudioClip> rollingAsphalt() {
  // Tyres rolling on asphalt, a second to loop: a low roar of road noise
  // with the tread's faint hum; the speed sets its pitch.
  auto s = seamless(kLowRate, 1.0, 0xA5FA17u, 350.0, false, [](int, double t, float noise) {
    return static_cast<float>(noise * (0.85 + 0.15 * sineOf(7 * t)) + 0.02 * sineOf(120 * t));
  });
  normalise(s, 0.6f);
  return clip("rolamento", std::move(s), kLowRate);
}

std::shared_ptr<AudioClip> rollingMud() {
  // Tyres in mud, a second to loop: a lower slosh that swells and sinks
  // with the tread squelching (irregular swells in whole cycles).
  auto s = seamless(kLowRate, 1.0, 0x1A3Au, 160.0, false, [](int, double t, float noise) {
    const double swell = 0.55 + 0.25 * sineOf(3 * t) + 0.2 * sineOf(5 * t + 1.3 / kTau);
    return static_cast<float>(noise * swell * swell);
  });
  normalise(s, 0.6f);
  return clip("lama", std::move(s), kLowRate);
}

std::shared_ptr<AudioClip> rollingGrass() {
  // Tyres on grass and earth, a second to loop: a dull low rumble with the
  // bumps of uneven ground knocking through it (whole cycles in the second).
  auto s = seamless(kLowRate, 1.0, 0x6A55u, 90.0, false, [](int, double t, float noise) {
    const double bumps = 0.6 + 0.25 * sineOf(4 * t) + 0.15 * sineOf(9 * t + 0.4);
    return static_cast<float>(noise * bumps + 0.15 * sineOf(31 * t) * bumps);
  });
  normalise(s, 0.6f);
  return clip("rolamento_grama", std::move(s), kLowRate);
}

std::shared_ptr<AudioClip> collisionThud() {
  // A heavy knock of the truck against something: a low thump, a crunch.
  const int n = kRate * 6 / 10;
  std::vector<float> s(static_cast<std::size_t>(n));
  ColouredNoise crunch(0xC0FFEEu, 1200.0, false);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double thump = sineOf((48.0 + 30.0 * std::exp(-t / 0.05)) * t) * std::exp(-t / 0.12);
    const double crash = crunch.next() * 3.0 * std::exp(-t / 0.05);
    s[static_cast<std::size_t>(i)] = static_cast<float>((thump + crash) * std::min(1.0, (0.6 - t) / 0.05));
  }
  normalise(s, 0.9f);
  return clip("batida", std::move(s));
}

std::shared_ptr<AudioClip> fuelPump() {
  // A second of the pump running, to loop: the motor's hum and whir and
  // the fuel rushing through the hose.
  auto s = seamless(kLowRate, 1.0, 0xF0E1u, 900.0, false, [](int, double t, float noise) {
    const double hum = sineOf(100 * t) + 0.5 * sineOf(200 * t) + 0.15 * sineOf(1200 * t);
    return static_cast<float>(0.5 * hum * (0.9 + 0.1 * sineOf(4 * t)) + 0.8 * noise);
  });
  normalise(s, 0.5f);
  return clip("bomba", std::move(s), kLowRate);
}

std::shared_ptr<AudioClip> tollBarrier() {
  // The toll's barrier: its motor whirring up and down, and a clack as the
  // arm stops.
  const int n = kMidRate * 13 / 10;
  std::vector<float> s(static_cast<std::size_t>(n));
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kMidRate;
    const double run = std::min(1.0, 1.1 - t) > 0 ? sineOf(0.5 * std::min(t / 1.1, 1.0)) : 0.0;
    phase += (260.0 + 160.0 * run) / kMidRate;  // cycles
    const double motor = (sineOf(phase) + 0.4 * sineOf(2 * phase)) * run * 0.5;
    const double ct = t - 1.1;
    const double clack = ct >= 0 ? (sineOf(620 * ct) + sineOf(170 * ct)) * std::exp(-ct / 0.03) : 0.0;
    s[static_cast<std::size_t>(i)] = static_cast<float>((motor + clack) * std::min(1.0, (1.3 - t) / 0.02));
  }
  normalise(s, 0.6f);
  return clip("cancela", std::move(s), kMidRate);
}

std::shared_ptr<AudioClip> cityAmbience() {
  // Two seconds of the city, to loop: far traffic as a low roar that
  // swells and ebbs.
  auto low = seamless(kLowRate, 2.0, 0xC17Au, 220.0, false, [](int, double t, float noise) {
    return static_cast<float>(noise * (0.7 + 0.2 * sineOf(0.5 * t) + 0.1 * sineOf(1.5 * t + 0.3)));
  });
  normalise(low, 0.5f);
  return clip("cidade", std::move(low), kLowRate);
}

}  // namespace synth

void addSynthesizedSounds(ResourceLibrary& library) {
  library.add("buzina", synth::airHorn());
  for (int v = 1; v <= 4; ++v) {
    library.add("passo" + std::to_string(v), synth::footstep(v));
    library.add("passo_grama" + std::to_string(v), synth::grassStep(v));
    library.add("passo_lama" + std::to_string(v), synth::mudStep(v));
  }
  library.add("motor", synth::engineLoop());
  library.add("clique", synth::buttonClick());
  library.add("freio_ar", synth::airBrakeHiss());
  library.add("freio_mao", synth::parkingBrakePop());
  library.add("marcha", synth::gearClunk());
  library.add("re", synth::reverseBeep());
  library.add("pneu", synth::tyreSqueal());
  library.add("rolamento", synth::rollingAsphalt());
  library.add("lama", synth::rollingMud());
  library.add("rolamento_grama", synth::rollingGrass());
  library.add("batida", synth::collisionThud());
  library.add("bomba", synth::fuelPump());
  library.add("cancela", synth::tollBarrier());
  library.add("cidade", synth::cityAmbience());
}

}  // namespace boleia
