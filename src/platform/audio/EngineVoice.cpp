#include "platform/audio/EngineVoice.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace boleia {
namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;
constexpr int kTable = 1024;
constexpr int kChunk = 32;  // samples between coefficient updates

// One period of a sine and of a combustion pulse (a quick rise and a
// decay, back to rest before the next firing, its mean taken away), each
// with one guard entry for the interpolation.
struct Tables {
  std::array<float, kTable + 1> sine{};
  std::array<float, kTable + 1> pulse{};
  Tables() {
    double mean = 0.0;
    for (int i = 0; i <= kTable; ++i) {
      const double x = static_cast<double>(i) / kTable;
      sine[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * x));
      const double p = (1.0 - std::exp(-x / 0.025)) * std::exp(-x / 0.11);
      pulse[static_cast<std::size_t>(i)] = static_cast<float>(p);
      if (i < kTable) mean += p / kTable;
    }
    for (float& p : pulse) p = static_cast<float>((p - mean) * 1.6);
    pulse[kTable] = pulse[0];
  }
};
const Tables kTables;

// Looks a phase 0..1 up in a table, linearly between entries.
float lookup(const std::array<float, kTable + 1>& table, float phase) {
  const float x = phase * kTable;
  const int i = std::min(static_cast<int>(x), kTable - 1);
  const float f = x - static_cast<float>(i);
  const float a = table[static_cast<std::size_t>(i)];
  return a + (table[static_cast<std::size_t>(i) + 1] - a) * f;
}

float wrap(float phase) {
  return phase >= 1.f ? phase - std::floor(phase) : phase;
}

// Per-sample factor of a one-pole smoother with time constant `seconds`.
float smoothing(float seconds) {
  return 1.f - std::exp(-1.f / (seconds * static_cast<float>(EngineVoice::kRate)));
}

// Per-sample factor of a one-pole low-pass at `hz`.
float lowpass(float hz) {
  return 1.f - std::exp(-kTau * hz / static_cast<float>(EngineVoice::kRate));
}

// The cylinders are never quite alike: their pulses differ a little, which
// is what the cycle's half orders are made of. In firing order 1-5-3-6-2-4.
constexpr std::array<float, 6> kCylinder = {1.00f, 0.92f, 1.06f, 0.96f, 1.09f, 0.94f};

}  // namespace

void EngineVoice::reset() {
  *this = EngineVoice{};
}

void EngineVoice::set(const EngineVoiceInput& in) {
  in_.rpm = std::isfinite(in.rpm) ? std::clamp(in.rpm, 0.f, 6000.f) : 0.f;
  in_.load = std::isfinite(in.load) ? std::clamp(in.load, 0.f, 1.f) : 0.f;
  in_.idleRpm = std::isfinite(in.idleRpm) ? std::clamp(in.idleRpm, 200.f, 2000.f) : 600.f;
  in_.running = in.running;
  const bool turning = phase_ == Phase::Cranking || phase_ == Phase::Running;
  if (in.running && !turning) {
    // Still spinning fast enough (restarted while running down): it
    // simply fires again; otherwise the starter turns it.
    phase_ = rpm_ > 0.6f * in_.idleRpm ? Phase::Running : Phase::Cranking;
    phaseTime_ = 0.f;
  } else if (!in.running && turning) {
    phase_ = Phase::Stopping;
    phaseTime_ = 0.f;
  }
}

float EngineVoice::targetRpm() const {
  switch (phase_) {
    case Phase::Cranking:
      return phaseTime_ < 0.65f * kCrankSeconds ? kCrankingRpm : std::max(in_.rpm, in_.idleRpm);
    case Phase::Running:
      return std::max(in_.rpm, 0.7f * in_.idleRpm);
    case Phase::Off:
    case Phase::Stopping:
      return 0.f;
  }
  return 0.f;
}

void EngineVoice::advancePhase(int frames) {
  phaseTime_ += static_cast<float>(frames) / kRate;
  if (phase_ == Phase::Cranking && phaseTime_ >= kCrankSeconds) {
    phase_ = Phase::Running;
    phaseTime_ = 0.f;
  } else if (phase_ == Phase::Stopping && rpm_ < 12.f) {
    phase_ = Phase::Off;
    phaseTime_ = 0.f;
  }
}

void EngineVoice::render(float* out, int frames) {
  if (phase_ == Phase::Off && rpm_ < 0.5f && blowOff_ < 1e-4f) {
    // At rest: silence, and the filters let go of what they held.
    std::fill(out, out + std::max(frames, 0), 0.f);
    if (rpm_ != 0.f || dc_ != 0.f) reset();
    return;
  }
  const float idle = in_.idleRpm;
  for (int start = 0; start < frames; start += kChunk) {
    const int n = std::min(kChunk, frames - start);
    // Targets and coefficients for this chunk.
    const bool cranking = phase_ == Phase::Cranking;
    const bool catching = cranking && phaseTime_ >= 0.65f * kCrankSeconds;
    const float tRpm = targetRpm();
    const float kRpm = smoothing(phase_ == Phase::Stopping || phase_ == Phase::Off ? 0.45f
                                 : catching                                        ? 0.22f
                                 : cranking                                        ? 0.12f
                                                                                   : 0.06f);
    const float tFuel = phase_ == Phase::Running || catching ? 1.f : 0.f;
    const float kFuel = smoothing(tFuel > fuel_ ? 0.08f : 0.04f);
    const float tLoad = phase_ == Phase::Running ? in_.load : 0.f;
    const float kLoad = smoothing(0.05f);
    const float tStarter = cranking && phaseTime_ < 0.8f * kCrankSeconds ? 1.f : 0.f;
    const float kStarter = smoothing(0.03f);
    const float tSpool = tLoad * std::clamp((rpm_ - 0.8f * idle - 300.f) / 1100.f, 0.f, 1.f) * fuel_;
    const float kSpool = smoothing(tSpool > spool_ ? 0.9f : 1.6f);
    // Load dropped at once with the turbo spun up: the blow-off valve.
    if (spool_ > 0.45f && tLoad < load_ - 0.35f && blowOff_ < 0.1f) blowOff_ = spool_;
    const float blowDecay = 1.f - smoothing(0.18f);
    const float aExhaust = lowpass(220.f + 700.f * load_ + 0.35f * rpm_);
    const float intakeF =
        2.f * std::sin(std::numbers::pi_v<float> * std::min(450.f + 0.6f * rpm_, 6000.f) / kRate);
    const float aRumble = lowpass(55.f);
    const float aHiss = lowpass(2500.f);
    const float turboHz = 2300.f + 5200.f * spool_;
    const float whineHz = 500.f + 2.6f * rpm_;

    for (int i = 0; i < n; ++i) {
      rpm_ += (tRpm - rpm_) * kRpm;
      load_ += (tLoad - load_) * kLoad;
      fuel_ += (tFuel - fuel_) * kFuel;
      starter_ += (tStarter - starter_) * kStarter;
      spool_ += (tSpool - spool_) * kSpool;
      blowOff_ *= blowDecay;

      // The four-stroke cycle (two crank turns) holds six firings.
      cycle_ += static_cast<double>(rpm_) / (120.0 * kRate);
      if (cycle_ >= 1.0) cycle_ -= 1.0;
      const float firing = static_cast<float>(cycle_) * 6.f;
      const int cylinder = std::min(static_cast<int>(firing), 5);
      const float pulse = lookup(kTables.pulse, firing - static_cast<float>(cylinder)) *
                          kCylinder[static_cast<std::size_t>(cylinder)];
      // The whole engine quietens as it comes to rest.
      const float turning = std::min(1.f, rpm_ / (0.35f * idle));
      const float idleness = std::clamp(1.f - (rpm_ - idle) / 700.f, 0.f, 1.f);

      // Exhaust: the firing pulses (or, without fuel, the compressions).
      const float drive = pulse * turning * (fuel_ * (0.45f + 0.55f * load_) + (1.f - fuel_) * 0.35f);
      ex1_ += aExhaust * (drive - ex1_);
      ex2_ += aExhaust * (ex1_ - ex2_);
      float s = 0.9f * ex2_;
      // The crank turning (order 1) and the idle throb (half order).
      const float c = static_cast<float>(cycle_);
      s += 0.07f * turning * lookup(kTables.sine, wrap(2.f * c));
      s += (0.035f + 0.08f * idleness) * turning * lookup(kTables.sine, c);

      // Noise for the intake, the rumble and the hiss.
      noise_ ^= noise_ << 13;
      noise_ ^= noise_ >> 17;
      noise_ ^= noise_ << 5;
      const float white = static_cast<float>(noise_) * (1.f / 2147483648.f) - 1.f;

      // Intake: a band of air noise, breathing with the pulses.
      const float high = white - inLow_ - 0.9f * inBand_;
      inBand_ += intakeF * high;
      inLow_ += intakeF * inBand_;
      const float air = std::min(1.f, rpm_ / 2200.f) * (0.25f + 0.75f * load_) * fuel_;
      s += 0.05f * air * inBand_ * (0.6f + pulse);

      // Idle rumble: low noise, loudest at idle.
      rumble1_ += aRumble * (white - rumble1_);
      rumble2_ += aRumble * (rumble1_ - rumble2_);
      s += 0.9f * rumble2_ * turning * (0.3f + 0.7f * idleness);

      // Turbo whistle and blow-off.
      turbo_ = wrap(turbo_ + turboHz / kRate);
      s += 0.035f * spool_ * spool_ * lookup(kTables.sine, turbo_);
      hissLow_ += aHiss * (white - hissLow_);
      s += 0.12f * blowOff_ * (white - hissLow_);

      // The starter motor's whine, its pitch rising with the crank.
      whine_ = wrap(whine_ + whineHz / kRate);
      s += 0.08f * starter_ * lookup(kTables.sine, whine_) * (0.75f + 0.5f * pulse);

      // No DC (a slow high-pass).
      dc_ += 0.0006f * (s - dc_);
      out[start + i] = s - dc_;
    }
    advancePhase(n);
  }
}

}  // namespace boleia
