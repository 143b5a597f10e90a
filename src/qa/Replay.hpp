#pragma once
// Replays a recorded session (--replay FILE, Recording.hpp) headless: the
// recorded start (scene, frame time, culture, the ads seed, the build
// settings and the saved game, seeded into a fresh data folder: --data-dir
// when it holds no saved game yet, else a temporary folder removed at the
// end), then the recorded input on the same ticks with the recorded frame
// durations, and at the end the state hash compared with the recorded one.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "qa/Recording.hpp"

namespace boleia {

class BuildSettings;
class Log;
class Preferences;
class Runner;
struct RunnerOptions;

class Replay {
 public:
  // Reads and checks the whole recording; null with `error` set to
  // "<file>:<line>: <why>".
  static std::unique_ptr<Replay> read(const std::filesystem::path& file, std::string& error);
  // The same from its text; `file` names it in errors.
  // `maxEvents` is the cap on input events (smaller in tests).
  static std::unique_ptr<Replay> parse(std::string_view text, const std::filesystem::path& file,
                                       std::string& error, std::size_t maxEvents = recording::kMaxEvents);
  ~Replay();
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;

  // The recorded start in place of the command line's (scene, frame time,
  // culture), and a temporary data folder unless `dataDirGiven`.
  bool prepare(RunnerOptions& options, bool dataDirGiven, std::string& error);
  // The recorded build settings in place of the assets' (a difference is
  // logged).
  void applySettings(BuildSettings& settings, Log& log) const;
  unsigned adsSeed() const { return adsSeed_; }
  // The recorded saved game into the store, which must be empty: a replay
  // never plays over a saved game.
  bool seedStore(Preferences& prefs, const std::filesystem::path& dataDir, std::string& error) const;
  // The recorded ticks on the runner's engine, once its start scene is
  // loaded. False with `error` set when the replay cannot go on (an event's
  // object is not there: the game went another way).
  bool play(Runner& runner, std::string& error);
  // Prints the state hash; false (logged) when it is not the recorded one.
  bool check(const std::string& stateHash, Log& log) const;

 private:
  struct Tick {
    long long tick = 0;
    std::optional<double> dt;
    nlohmann::json events;
    int line = 0;
  };
  Replay() = default;
  // `nextLine` gives each line in turn (without its '\n'), false at the end.
  static std::unique_ptr<Replay> parseLines(const std::function<bool(std::string_view&)>& nextLine,
                                            const std::filesystem::path& file, std::string& error,
                                            std::size_t maxEvents);
  void apply(Runner& runner, const Tick& tick);

  std::filesystem::path file_;
  std::string scene_;
  double frameTime_ = 1.0 / 60.0;
  float fixedStep_ = 0;
  std::string culture_;
  unsigned adsSeed_ = 1;
  nlohmann::json settings_;
  nlohmann::json prefs_;
  std::vector<Tick> ticks_;
  std::optional<Tick> end_;
  bool quit_ = false;
  std::string stateHash_;
  std::filesystem::path tempDir_;  // made here, removed at the end
};

}  // namespace boleia
