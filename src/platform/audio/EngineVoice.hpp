#pragma once
// A truck's diesel, made sample by sample from the engine's state (no
// recording): a six-cylinder four-stroke fires three times per crank turn,
// so the firing tone sits at rpm / 60 × 3 Hz, with its harmonics and, from
// the cylinders' small differences, the half orders of the four-stroke
// cycle (rpm / 120 Hz). Over it: the exhaust (the firing pulses through a
// low-pass that opens with load and rpm), the intake (a band of noise
// breathing with the pulses), the turbo whistle (rising with its spool,
// which follows load and rpm slowly, and a blow-off hiss when the load is
// dropped at speed) and the idle rumble (a low throb that fades as the rpm
// climbs).
//
// Starting plays the starter: the crank turns at cranking speed with the
// starter motor's whine until the engine catches and runs up to the rpm it
// is given. Stopping cuts the fuel: the firing dies at once and the crank
// runs down to rest, chuffing on its compressions.
//
// Every parameter is smoothed sample by sample and every oscillator keeps
// its phase, so a jump of rpm (a gear change) or load is heard as a quick
// glide, never as a click. render() takes no lock and allocates nothing:
// it runs on the sound device's thread.

#include <array>
#include <cstdint>

namespace boleia {

struct EngineVoiceInput {
  float rpm = 0.f;   // crank speed while running
  float load = 0.f;  // 0..1: how hard the engine works (throttle)
  bool running = false;
  float idleRpm = 600.f;
};

class EngineVoice {
 public:
  static constexpr int kRate = 48000;
  static constexpr float kCrankingRpm = 170.f;
  static constexpr float kCrankSeconds = 0.9f;

  enum class Phase : std::uint8_t { Off, Cranking, Running, Stopping };

  // The state to follow from now on. A rising `running` starts the
  // engine (the starter), a falling one stops it.
  void set(const EngineVoiceInput& in);
  // Writes `frames` mono samples into `out` (replacing what was there).
  void render(float* out, int frames);
  // Back to rest, silent, at once.
  void reset();

  Phase phase() const { return phase_; }
  // The crank speed being heard, after smoothing.
  float heardRpm() const { return rpm_; }
  float spool() const { return spool_; }

 private:
  void advancePhase(int frames);
  float targetRpm() const;

  EngineVoiceInput in_;
  Phase phase_ = Phase::Off;
  float phaseTime_ = 0.f;  // seconds in the current phase
  // Smoothed state.
  float rpm_ = 0.f, load_ = 0.f, fuel_ = 0.f, spool_ = 0.f, starter_ = 0.f;
  float blowOff_ = 0.f;
  // Oscillator phases, 0..1.
  double cycle_ = 0.0;  // the four-stroke cycle: two crank turns
  float turbo_ = 0.f, whine_ = 0.f;
  // Filter states.
  float ex1_ = 0.f, ex2_ = 0.f;          // exhaust, two one-pole low-passes
  float inLow_ = 0.f, inBand_ = 0.f;     // intake, state-variable filter
  float rumble1_ = 0.f, rumble2_ = 0.f;  // idle rumble noise
  float hissLow_ = 0.f;                  // blow-off high-pass
  float dc_ = 0.f;                       // output DC blocker
  std::uint32_t noise_ = 0x2545F491u;
};

}  // namespace boleia
