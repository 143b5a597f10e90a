#pragma once
// The game's sounds, made by our own code at start (we ship no recordings):
// an air horn, four footsteps, an engine loop whose pitch the truck's rpm
// drives, and a button click. Every clip is mono, 48 kHz, deterministic.
//
//   "buzina"                  air horn, 1.4 s: two close reed tones
//   "passo1" … "passo4"       footsteps, a thud and a gritty scuff each
//   "motor"                   engine loop, 1 s, seamless; firing at 30 Hz
//                             (six cylinders at 600 rpm: play it at pitch
//                             rpm / 600)
//   "clique"                  button click, 25 ms

#include <memory>
#include <string_view>

namespace boleia {

class AudioClip;
class ResourceLibrary;

namespace synth {
std::shared_ptr<AudioClip> airHorn();
std::shared_ptr<AudioClip> footstep(int variant);  // 1..4
std::shared_ptr<AudioClip> engineLoop();
std::shared_ptr<AudioClip> buttonClick();
}  // namespace synth

// Adds every clip above to the library under its name.
void addSynthesizedSounds(ResourceLibrary& library);

}  // namespace boleia
