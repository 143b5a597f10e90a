// The sound path from sources to the output buffer: the real-time mixer
// on its own (pitch, loop, stop, master volume), the engine's mixer turning
// sources into voices (distance, pan, a source destroyed while it plays),
// the synthesised clips, and the device opened on SDL's dummy driver.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundSynth.hpp"
#include "platform/audio/VoiceMixer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {
namespace {

constexpr int kRate = VoiceMixer::kRate;

std::shared_ptr<AudioClip> sine(double hz, double seconds, float amplitude = 0.5f) {
  std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] =
        amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
  return std::make_shared<AudioClip>("seno", std::move(s), 1, kRate);
}

VoiceCommand start(const AudioClip& clip, float pitch = 1.f, bool loop = false, float gain = 1.f) {
  VoiceCommand c;
  c.kind = VoiceCommand::Kind::Start;
  c.samples = clip.samples().data();
  c.frames = static_cast<std::uint32_t>(clip.samples().size());
  c.rate = clip.frequency();
  c.pitch = pitch;
  c.loop = loop;
  c.gainLeft = c.gainRight = gain;
  return c;
}

std::vector<float> render(VoiceMixer& m, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  m.render(out.data(), frames);
  return out;
}

// Upward zero crossings per second of the left channel.
double frequency(const std::vector<float>& stereo) {
  int crossings = 0;
  for (std::size_t i = 2; i < stereo.size(); i += 2)
    if (stereo[i - 2] < 0.f && stereo[i] >= 0.f) ++crossings;
  return crossings / (static_cast<double>(stereo.size() / 2) / kRate);
}

float peak(const std::vector<float>& stereo, std::size_t from = 0) {
  float p = 0.f;
  for (std::size_t i = from; i < stereo.size(); ++i) p = std::max(p, std::fabs(stereo[i]));
  return p;
}

TEST(VoiceMixerTest, PitchScalesTheFrequencyAndALoopKeepsSounding) {
  auto clip = sine(440, 0.5);
  for (float pitch : {1.f, 2.f, 0.5f}) {
    VoiceMixer m;
    ASSERT_TRUE(m.push(start(*clip, pitch, /*loop=*/true)));
    const auto out = render(m, kRate);  // one second: the clip loops
    EXPECT_NEAR(frequency(out), 440.0 * pitch, 440.0 * pitch * 0.01) << "pitch " << pitch;
    EXPECT_TRUE(m.voiceActive(0));
  }
  // Without the loop, half a second of clip at pitch 2 lasts a quarter second.
  VoiceMixer m;
  m.push(start(*clip, 2.f));
  const auto out = render(m, kRate / 2);
  EXPECT_GT(peak(out, 0), 0.4f);
  EXPECT_EQ(peak(std::vector<float>(out.begin() + kRate / 2 + 100, out.end())), 0.f);
  EXPECT_FALSE(m.voiceActive(0));
}

TEST(VoiceMixerTest, AStoppedVoiceIsSilentAndMasterVolumeScalesTheMix) {
  auto clip = sine(440, 1.0, 0.8f);
  VoiceMixer m;
  m.push(start(*clip, 1.f, true));
  EXPECT_NEAR(peak(render(m, 4800)), 0.8f, 0.01f);

  VoiceCommand master;
  master.kind = VoiceCommand::Kind::Master;
  master.master = 0.5f;
  m.push(master);
  render(m, 4800);  // the change ramps over one buffer
  EXPECT_NEAR(peak(render(m, 4800)), 0.4f, 0.01f);

  VoiceCommand stop;
  stop.kind = VoiceCommand::Kind::Stop;
  m.push(stop);
  EXPECT_EQ(peak(render(m, 4800)), 0.f);
  EXPECT_EQ(m.activeVoices(), 0);
  EXPECT_EQ(m.consumed(), m.pushed());
}

TEST(VoiceMixerTest, AFullQueueRefusesInsteadOfOverwriting) {
  VoiceMixer m;
  VoiceCommand c;
  std::size_t accepted = 0;
  while (m.push(c)) ++accepted;
  EXPECT_EQ(accepted, VoiceMixer::kQueue - 1);
  render(m, 0);
  EXPECT_EQ(m.consumed(), accepted);
  EXPECT_TRUE(m.push(c));
}

// The engine's mixer attached to a real-time mixer that the test renders.
class EngineMixerTest : public ::testing::Test {
 protected:
  EngineMixerTest() {
    e.log().setConsoleLevel(LogLevel::Error);
    e.createScene("t");
    AudioMixer::of(e).attach(&realtime);
    listener = &e.createObject("Camera");
    listener->addComponent<AudioListener>();
  }
  ~EngineMixerTest() override { AudioMixer::of(e).attach(nullptr); }

  AudioSource& source(const char* name, glm::vec3 at, float blend) {
    GameObject& o = e.createObject(name);
    o.transform().setPosition(at);
    auto& s = o.addComponent<AudioSource>();
    s.setClip(clip);
    s.setLoop(true);
    s.spatialBlend = blend;
    return s;
  }
  void frame() {
    e.frame(1.0 / 60.0);
    AudioMixer::of(e).sync(e);
  }

  Engine e;
  VoiceMixer realtime;
  GameObject* listener = nullptr;
  std::shared_ptr<AudioClip> clip = sine(220, 1.0, 0.5f);
};

TEST_F(EngineMixerTest, DistanceAndSideShapeTheGains) {
  AudioMixer& mixer = AudioMixer::of(e);
  auto& flat = source("Interface", {100, 0, 0}, 0.f);
  auto& near = source("Perto", {0, 0, 2}, 1.f);
  auto& far = source("Longe", {0, 0, 20}, 1.f);
  auto& right = source("Direita", {2, 0, 0}, 1.f);
  const auto g = [&](AudioSource& s) { return mixer.gainsFor(s, 1.f); };
  EXPECT_FLOAT_EQ(g(flat).left, 1.f);
  EXPECT_FLOAT_EQ(g(flat).right, 1.f);
  EXPECT_FLOAT_EQ(g(near).left, 1.f);  // at minDistance
  EXPECT_NEAR(g(far).left, 0.1f, 1e-5f);
  EXPECT_LT(g(right).left, 0.01f);  // the listener's right is +x
  EXPECT_FLOAT_EQ(g(right).right, 1.f);
  far.maxDistance = 10.f;
  EXPECT_NEAR(g(far).left, 0.2f, 1e-5f);  // held at maxDistance
}

TEST_F(EngineMixerTest, EachKindOfSoundFollowsItsOwnVolume) {
  AudioMixer& mixer = AudioMixer::of(e);
  auto& effect = source("Buzina", {0, 0, 0}, 0.f);
  auto& ambience = source("Cidade", {0, 0, 0}, 0.f);
  ambience.kind = SoundKind::Ambience;
  auto& click = source("Clique", {0, 0, 0}, 0.f);
  click.kind = SoundKind::Interface;
  auto& volumes = e.audio().kindVolumes;
  volumes[static_cast<std::size_t>(SoundKind::Ambience)] = 0.2f;
  volumes[static_cast<std::size_t>(SoundKind::Interface)] = 7.f;  // out of range: read as its end
  volumes[static_cast<std::size_t>(SoundKind::Engine)] = 0.f;
  e.audio().masterVolume = 0.5f;
  EXPECT_FLOAT_EQ(mixer.gainsFor(effect, 1.f).left, 1.f);
  EXPECT_FLOAT_EQ(mixer.gainsFor(ambience, 1.f).left, 0.2f);
  EXPECT_FLOAT_EQ(mixer.gainsFor(click, 1.f).right, 1.f);
  EXPECT_FLOAT_EQ(ambience.effectiveVolume(), 0.1f) << "the kind's volume times the master";
}

TEST_F(EngineMixerTest, SourcesBecomeVoicesAndLetThemGo) {
  auto& a = source("A", {0, 0, 0}, 0.f);
  a.play();
  frame();
  EXPECT_EQ(AudioMixer::of(e).voicesInUse(), 1);
  EXPECT_GT(peak(render(realtime, 4800)), 0.45f);

  // Pitch and volume changes reach the playing voice without a restart.
  a.setPitch(2.f);
  a.setVolume(0.5f);
  frame();
  render(realtime, 4800);
  const auto out = render(realtime, kRate);
  EXPECT_NEAR(frequency(out), 440.0, 5.0);
  EXPECT_NEAR(peak(out), 0.25f, 0.01f);

  a.stop();
  frame();
  EXPECT_EQ(AudioMixer::of(e).voicesInUse(), 0);
  EXPECT_EQ(peak(render(realtime, 4800)), 0.f);

  // A source destroyed while it plays: its voice goes, nothing reads it.
  auto& b = source("B", {0, 0, 0}, 0.f);
  b.play();
  frame();
  EXPECT_EQ(AudioMixer::of(e).voicesInUse(), 1);
  e.destroy(b.gameObject());
  frame();
  frame();
  render(realtime, 480);
  EXPECT_EQ(AudioMixer::of(e).voicesInUse(), 0);
  EXPECT_EQ(realtime.activeVoices(), 0);
}

TEST_F(EngineMixerTest, TheClickPlaysOnItsOwnVoiceAndCutsTheLastShort) {
  addSynthesizedSounds(ResourceLibrary::of(e));
  AudioMixer::playClick(e);
  EXPECT_TRUE(peak(render(realtime, 480)) > 0.3f);
  EXPECT_TRUE(realtime.voiceActive(AudioMixer::kOneShotVoice));
  AudioMixer::playClick(e);  // again while it sounds: one voice still
  render(realtime, 480);
  EXPECT_EQ(realtime.activeVoices(), 1);
  render(realtime, kRate / 10);
  EXPECT_EQ(realtime.activeVoices(), 0);
  EXPECT_EQ(AudioMixer::of(e).voicesInUse(), 0);  // sources still have every voice
}

TEST(SoundSynthTest, EveryClipIsThereAudibleAndInRange) {
  Engine e;
  addSynthesizedSounds(ResourceLibrary::of(e));
  for (const char* name :
       {"buzina",    "passo1",       "passo2",          "passo3",      "passo4",     "motor",
        "clique",    "freio_ar",     "freio_mao",       "marcha",      "re",         "pneu",
        "rolamento", "lama",         "rolamento_grama", "batida",      "bomba",      "cancela",
        "cidade",    "passo_grama1", "passo_grama4",    "passo_lama1", "passo_lama4"}) {
    auto clip = ResourceLibrary::of(e).clip(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(kRate % clip->frequency(), 0) << name;  // 48 kHz or a whole fraction of it
    EXPECT_GT(clip->length(), 0.01);
    float p = 0.f;
    for (float s : clip->samples()) p = std::max(p, std::fabs(s));
    EXPECT_GT(p, 0.3f) << name;
    EXPECT_LE(p, 1.f) << name;
  }
  // The footsteps differ from each other; the engine loop joins smoothly.
  EXPECT_NE(synth::footstep(1)->samples(), synth::footstep(2)->samples());
  const auto loop = synth::engineLoop();
  const auto& motor = loop->samples();
  EXPECT_LT(std::fabs(motor.back() - motor.front()), 0.05f);
  // So do the other loops: the step from the last sample to the first is
  // no larger than the clip's own largest step.
  for (const char* name : {"re", "pneu", "rolamento", "lama", "rolamento_grama", "bomba", "cidade"}) {
    const auto& x = ResourceLibrary::of(e).clip(name)->samples();
    float step = 0.f;
    for (std::size_t i = 1; i < x.size(); ++i) step = std::max(step, std::fabs(x[i] - x[i - 1]));
    EXPECT_LE(std::fabs(x.front() - x.back()), step) << name;
  }
}

TEST(AudioOutputTest, TheDummyDeviceMixesFromTheEnginesSources) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine e;
  e.log().setConsoleLevel(LogLevel::Error);
  e.createScene("t");
  AudioOutput* out = AudioOutput::start(e);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->driver(), "dummy");
  auto& s = e.createObject("Buzina").addComponent<AudioSource>();
  s.setClip(synth::airHorn());
  s.play();
  e.frame(1.0 / 60.0);  // the frame's ticker sends the start
  // The device pulls buffers on its own thread: wait (bounded) for it to
  // take the command.
  for (int i = 0; i < 500 && out->mixer().consumed() < out->mixer().pushed(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(out->mixer().consumed(), out->mixer().pushed());
  EXPECT_GE(out->mixer().pushed(), 2u);  // the master volume and the start
}

}  // namespace
}  // namespace boleia
