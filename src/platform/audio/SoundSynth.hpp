#pragma once
// The game's sounds, made by our own code at start (we ship no recordings):
// an air horn, four footsteps, an engine loop whose pitch the truck's rpm
// drives, and a button click. Every clip is mono and deterministic, at
// 48 kHz (the low, noisy loops at 12 or 24 kHz: the mixer resamples).
//
//   "buzina"                  air horn, 1.4 s: two close reed tones
//   "passo1" … "passo4"       footsteps, a thud and a gritty scuff each
//   "passo_grama1" … "4"      footsteps on grass: a soft heel, a rustle
//   "passo_lama1" … "4"       footsteps in mud: a wet slap and the suck out
//   "motor"                   engine loop, 1 s, seamless; firing at 30 Hz
//                             (six cylinders at 600 rpm: play it at pitch
//                             rpm / 600)
//   "clique"                  button click, 25 ms
//   "freio_ar"                air brake hiss on release, 0.8 s
//   "freio_mao"               parking brake pop, 0.4 s
//   "marcha"                  gear-change clunk, 0.2 s
//   "re"                      reversing beeper, 1 s loop (beep, quiet)
//   "pneu"                    tyre squeal, 1 s seamless loop
//   "rolamento", "lama"       rolling noise on asphalt, in mud, 1 s loops
//   "rolamento_grama"         rolling on grass and earth, 1 s loop
//   "batida"                  collision thud, 0.6 s
//   "bomba"                   fuel pump running, 1 s loop
//   "cancela"                 toll barrier's motor and clack, 1.3 s
//   "cidade"                  city ambience, 4 s loop

#include <memory>
#include <string_view>

namespace boleia {

class AudioClip;
class ResourceLibrary;

namespace synth {
std::shared_ptr<AudioClip> airHorn();
std::shared_ptr<AudioClip> footstep(int variant);   // 1..4
std::shared_ptr<AudioClip> grassStep(int variant);  // 1..4
std::shared_ptr<AudioClip> mudStep(int variant);    // 1..4
std::shared_ptr<AudioClip> engineLoop();
std::shared_ptr<AudioClip> buttonClick();
std::shared_ptr<AudioClip> airBrakeHiss();
std::shared_ptr<AudioClip> parkingBrakePop();
std::shared_ptr<AudioClip> gearClunk();
std::shared_ptr<AudioClip> reverseBeep();
std::shared_ptr<AudioClip> tyreSqueal();
std::shared_ptr<AudioClip> rollingAsphalt();
std::shared_ptr<AudioClip> rollingMud();
std::shared_ptr<AudioClip> rollingGrass();
std::shared_ptr<AudioClip> collisionThud();
std::shared_ptr<AudioClip> fuelPump();
std::shared_ptr<AudioClip> tollBarrier();
std::shared_ptr<AudioClip> cityAmbience();
}  // namespace synth

// Adds every clip above to the library under its name.
void addSynthesizedSounds(ResourceLibrary& library);

}  // namespace boleia
