#pragma once
// The game's session: boots the engine (log, build settings, data folder,
// preferences store, services, scenes), loads the start scene, runs frames
// at a fixed frame time (or plays a session script), writes the state dump
// and shuts down normally. Until the game has a window, every run is
// headless.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Input.hpp"
#include "qa/RunnerOptions.hpp"

namespace boleia {

class Engine;
class Recorder;
class Replay;
class RunnerHost;

class Runner {
 public:
  explicit Runner(RunnerOptions options);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // The whole session; returns the exit status (0, or 1 on any error).
  int run();

  Engine& engine() { return *engine_; }
  const RunnerOptions& options() const { return options_; }

  // Runs up to `frames` frames; stops early and returns false once the
  // session must end (the application quits, or a stop signal came).
  bool advance(long long frames);
  bool stopRequested() const;
  // The key goes down for the next frame and is released after it.
  void tapKey(Key key);
  // The same for a pad button.
  void tapPad(PadButton button);
  // Writes the dump to `target`, or to the --dump target (else stdout) when
  // `target` is empty.
  bool writeDump(const std::string& target);

  // The window that draws the frames (null: headless). Not owned.
  void setHost(RunnerHost* host) { host_ = host; }
  RunnerHost* host() const { return host_; }

  // The session's recorder (--record), null when none.
  Recorder* recorder() const { return recorder_.get(); }

 private:
  bool boot();
  // --record and --replay at the end of the session (with the --dump,
  // made from the same state).
  bool finishRecordOrReplay(bool started);
  // The store's notice has been before the player: it is not told again.
  void forgetNotice();

  static constexpr std::chrono::seconds kNoticeShownAfter{5};

  RunnerOptions options_;
  std::unique_ptr<Replay> replay_;  // before the engine: its data folder outlives the store
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Recorder> recorder_;
  std::vector<Key> releaseAfterFrame_;
  std::vector<PadButton> releasePadAfterFrame_;
  RunnerHost* host_ = nullptr;
  unsigned adsSeed_ = 1;
  bool dumpWritten_ = false;
  bool noticePending_ = false;  // the store's notice is still kept for the next start
};

}  // namespace boleia
