#pragma once
// Records a played session (--record FILE) for a replay (--replay FILE):
// the start (scene, frame time, physics step, culture, the ads service's
// seed, the build settings and the saved store's contents before the first
// scene loads), then the player's input as it reaches the engine, tick by
// tick, whether a window or a session script fed it, and at the end the
// state hash. The file format is in Recording.hpp.
//
// What is recorded is input: keys, axes, presses, releases and lifts on
// widgets (with the window pointer's finger and position), slider drags,
// typed and entered text, background and focus, and every frame's
// duration. A session script's lines that act on the game without being
// input (set, call, load, place, push, ads, set-active, quit ...) are
// recorded as they were written and run again by the replay; lines that
// only look (expect..., dump, screenshot, drive-log) are not. What input
// causes while it is applied (a click whose listener drags a slider), or
// what frame code does, is the game's own doing and the replay does it
// again by itself.
//
// Frames with nothing new write nothing; a line is written (and flushed)
// only for a tick with events or a new frame duration, so a session that
// crashes keeps everything up to its last input.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/InputTap.hpp"
#include "qa/Recording.hpp"

namespace boleia {

class Engine;
struct RunnerOptions;
struct ScriptCommand;

class Recorder final : public InputTap {
 public:
  // Opens `file` and writes the start line; call it after boot and before
  // the start scene loads. Null with `error` set when the file cannot be
  // written.
  static std::unique_ptr<Recorder> start(Engine& engine, const RunnerOptions& options, unsigned adsSeed,
                                         std::string& error);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // From now on the engine's input is recorded (once the start scene is
  // loaded); stop() ends that before the quit hooks run.
  void attach();
  void stop();
  // The end line: what came after the last frame, whether the game was
  // quitting, and the state hash. False (logged) when the file could not
  // be written in full.
  bool finish(const std::string& stateHash, bool quit);

  // Whether a session-script line with this verb is recorded as written.
  static bool recordsCommand(std::string_view verb);
  // False, with `error` set, when the --record file is one of the saved
  // game's files in the data folder (links followed, hard links too): the
  // recording would overwrite it. Checked before anything runs.
  static bool targetIsFree(const RunnerOptions& options, std::string& error);
  // The most input events recorded (recording::kMaxEvents; smaller in tests).
  void setEventLimit(std::size_t limit) { eventLimit_ = limit; }

  // A script line run while it lives: recorded when its verb is (see
  // above), and nothing it causes is recorded on its own.
  class CommandScope {
   public:
    CommandScope(Recorder* recorder, const ScriptCommand& command);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

   private:
    Recorder* recorder_ = nullptr;
  };

  // InputTap
  void frameBegins(double unscaledDt) override;
  void begin(const InputEvent& event) override;
  void end() override;
  void pointerAt(const PointerPlace* place) override;

 private:
  Recorder(Engine& engine, std::FILE* out, std::filesystem::path file, nlohmann::ordered_json header);
  void writeLine(std::string_view text);

  Engine& engine_;
  std::FILE* out_;
  std::filesystem::path file_;
  nlohmann::ordered_json header_;  // written once the start scene is loaded
  bool attached_ = false;
  bool failed_ = false;
  std::size_t events_ = 0;  // input events recorded so far
  std::size_t eventLimit_ = recording::kMaxEvents;
  int depth_ = 0;
  long long ticks_ = 0;
  double lastDt_ = -1;
  std::optional<PointerPlace> place_;
  nlohmann::ordered_json pending_ = nlohmann::ordered_json::array();
  fmt::memory_buffer line_;
};

}  // namespace boleia
