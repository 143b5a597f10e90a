#include "qa/Runner.hpp"

#include <chrono>
#include <filesystem>

#include "packages/ads/AdScreen.hpp"
#include "packages/ads/AdsService.hpp"
#include "platform/audio/SoundSynth.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FreeMemory.hpp"
#include "platform/format/NumberFormat.hpp"
#include "platform/os/SystemUrlOpener.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/prefs/SqliteBackend.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/scene/AssetsValidator.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "qa/Recorder.hpp"
#include "qa/Replay.hpp"
#include "qa/RunnerHost.hpp"
#include "qa/Script.hpp"
#include "qa/ScriptPlayer.hpp"
#include "qa/SignalStop.hpp"
#include "qa/StateDump.hpp"

namespace boleia {

namespace fs = std::filesystem;

Runner::Runner(RunnerOptions options) : options_(std::move(options)), engine_(std::make_unique<Engine>()) {}

Runner::~Runner() = default;

bool Runner::stopRequested() const {
  return engine_->quitRequested() || SignalStop::requested() != 0;
}

void Runner::tapKey(Key key) {
  engine_->input().press(key);
  releaseAfterFrame_.push_back(key);
}

void Runner::tapPad(PadButton button) {
  engine_->input().pressPad(button);
  releasePadAfterFrame_.push_back(button);
}

bool Runner::advance(long long frames) {
  for (long long i = 0; i < frames; ++i) {
    if (stopRequested()) return false;
    engine_->frame(options_.frameTime);
    for (Key k : releaseAfterFrame_) engine_->input().release(k);
    releaseAfterFrame_.clear();
    for (PadButton b : releasePadAfterFrame_) engine_->input().releasePad(b);
    releasePadAfterFrame_.clear();
    if (host_) host_->afterFrame();
  }
  return !stopRequested();
}

bool Runner::writeDump(const std::string& target) {
  const std::string to = !target.empty() ? target : !options_.dump.empty() ? options_.dump : "-";
  const bool ok = StateDump::write(StateDump::build(*engine_, host_), to, *engine_);
  giveBackFreeMemory();  // the dump's document is gone
  return ok;
}

void Runner::forgetNotice() {
  if (!noticePending_) return;
  noticePending_ = false;
  engine_->prefs().noticeShown();
}

bool Runner::boot() {
  Engine& e = *engine_;
  Log& log = e.log();
  log.setCapture(true);  // the dump shows the last warnings and errors
  if (!options_.logFile.empty()) {
    // The log file is made, never the folders above it: a mistyped path must
    // not leave folders behind.
    const fs::path parent = options_.logFile.parent_path();
    std::error_code dirEc;
    if (!parent.empty() && !fs::is_directory(parent, dirEc)) {
      log.error("cannot write the log file {}: the folder {} does not exist", options_.logFile.string(),
                parent.string());
      return false;
    }
    try {
      log.addFile(options_.logFile.string());
    } catch (const std::exception& ex) {
      log.error("cannot write the log file {}: {}", options_.logFile.string(), ex.what());
      return false;
    }
  }
  if (!options_.headless && !host_) log.info("no window could be opened: running headless");

  const fs::path assets = options_.assetsDir;
  SceneErrors errors;
  const fs::path settingsFile = assets / "settings.json";
  if (fs::exists(settingsFile)) {
    auto settings = AssetsValidator::readSettings(settingsFile, errors);
    if (!settings) {
      for (const auto& err : errors.all()) log.error(err.text());
      return false;
    }
    e.settings() = std::move(*settings);
  } else {
    log.warn("no build settings at {}; using the defaults", settingsFile.string());
  }
  if (replay_) replay_->applySettings(e.settings(), log);
  for (const std::string& problem : e.settings().rangeProblems())
    log.warn("{}: {}; the game uses its default", settingsFile.string(), problem);

  if (options_.dataDir.empty()) {
    log.error("no data folder: give --data-dir or set BOLEIA_DATA_DIR or HOME");
    return false;
  }
  // A data folder that cannot be made is played on in memory, as a read-only
  // one is: the store tells the player.
  std::error_code ec;
  fs::create_directories(options_.dataDir, ec);
  if (ec) log.warn("cannot create the data folder {}: {}", options_.dataDir.string(), ec.message());
  e.app().setPersistentDataPath(options_.dataDir);

  PreferencesOptions prefsOptions;
  prefsOptions.autoSaveDelay = e.settings().number("prefsAutoSaveSeconds");
  e.setPreferences(std::make_unique<Preferences>(std::make_unique<SqliteBackend>(options_.dataDir, &log),
                                                 &log, prefsOptions));
  if (const std::string notice = e.prefs().notice(); !notice.empty()) {
    log.warn("{}", notice);
    // The store keeps a recovery notice on disk until the player has had it
    // before them: for the first seconds of play, or to the session's normal
    // end. A game killed sooner tells it again at the next start.
    noticePending_ = true;
    const auto until = std::chrono::steady_clock::now() + kNoticeShownAfter;
    e.addFrameTicker([this, until](double) {
      if (noticePending_ && std::chrono::steady_clock::now() >= until) forgetNotice();
    });
  }
  if (std::string error; replay_ && !replay_->seedStore(e.prefs(), options_.dataDir, error)) {
    log.error("{}", error);
    return false;
  }

  if (!options_.culture.empty() && !NumberFormatter::canonicalCultureName(options_.culture))
    log.warn("unknown culture '{}': money is shown as in {}", options_.culture,
             NumberFormatter::kGameCulture);
  e.services().provide(std::make_shared<NumberFormatter>(options_.culture));

  // The local ads service: its fill rate and timings are build settings, so
  // the not-loaded paths happen in play too.
  ads::AdsSettings adsSettings;
  adsSettings.loadDelay = e.settings().number("ads.loadSeconds");
  adsSettings.fillRate = e.settings().number("ads.fillRate");
  adsSettings.videoSeconds = e.settings().number("ads.videoSeconds");
  adsSettings.interstitialSeconds = e.settings().number("ads.interstitialSeconds");
  if (replay_) adsSettings.seed = replay_->adsSeed();
  adsSeed_ = adsSettings.seed;
  auto& ads = e.services().provide(std::make_shared<ads::AdsService>(adsSettings, &log));
  // What the player sees of a shown ad, over every scene.
  ads::AdScreen::install(e);
  // A reward raised on the service's thread during this tick is posted
  // before the frame goes on, so a scripted session lands it on the same
  // frame every run.
  // Only a headless or recorded run waits; a window never blocks its frame
  // on the worker otherwise. With no reward on its way the wait takes no
  // lock and reads no clock.
  if (options_.headless || !options_.record.empty()) {
    e.addFrameTicker([&ads](double dt) {
      ads.advance(dt);
      ads.waitForDeliveries(std::chrono::milliseconds(200));
    });
  } else {
    e.addFrameTicker([&ads](double dt) { ads.advance(dt); });
  }
  if (!options_.headless) e.app().setUrlOpener(std::make_unique<SystemUrlOpener>());
  // Our own sounds, made before any scene names them.
  addSynthesizedSounds(ResourceLibrary::of(e));

  auto build = BuildList::read(FileSceneSource::buildListFile(assets), errors);
  if (!build) {
    for (const auto& err : errors.all()) log.error(err.text());
    return false;
  }
  e.setSceneSource(std::make_unique<FileSceneSource>(assets, std::move(*build)));
  log.info("assets {}, data {}, frame time {:g} s", assets.string(), options_.dataDir.string(),
           options_.frameTime);
  return true;
}

bool Runner::finishRecordOrReplay(bool started) {
  // A replay that never started has no state to compare.
  if (!recorder_ && (!replay_ || !started)) return true;
  // The city's dump is large: made once for the hash and the --dump.
  const auto dump = StateDump::build(*engine_, host_);
  const std::string hash = dump.at("stateHash").get<std::string>();
  bool ok = true;
  if (recorder_ && !recorder_->finish(hash, engine_->quitRequested())) ok = false;
  if (replay_ && started && !replay_->check(hash, engine_->log())) ok = false;
  if (!options_.dump.empty()) {
    dumpWritten_ = true;
    if (!StateDump::write(dump, options_.dump, *engine_)) ok = false;
  }
  return ok;
}

int Runner::run() {
  SignalStop signals;
  bool ok = true;
  if (!options_.replay.empty()) {
    std::string error;
    replay_ = Replay::read(options_.replay, error);
    if (!replay_ || !replay_->prepare(options_, options_.dataDirGiven, error)) {
      engine_->log().error("{}", error);
      replay_.reset();
      ok = false;
    }
  }
  if (std::string error; ok && !Recorder::targetIsFree(options_, error)) {
    engine_->log().error("{}", error);
    ok = false;
  }
  ok = ok && boot();
  // A malformed script is refused before anything runs.
  std::optional<Script> script;
  if (ok && !options_.script.empty()) {
    std::string error;
    script = Script::readFile(options_.script, error);
    if (!script) {
      engine_->log().error("{}", error);
      ok = false;
    }
  }
  if (ok && !options_.record.empty()) {
    std::string error;
    recorder_ = Recorder::start(*engine_, options_, adsSeed_, error);
    if (!recorder_) {
      engine_->log().error("{}", error);
      ok = false;
    }
  }
  if (ok) {
    ok = options_.scene.empty() ? engine_->loadSceneNow(0) : engine_->loadSceneNow(options_.scene);
    if (!ok) engine_->log().error("the start scene could not be loaded");
  }
  const bool started = ok;
  if (ok && recorder_) recorder_->attach();
  if (ok) {
    if (replay_) {
      std::string error;
      if (!replay_->play(*this, error)) {
        engine_->log().error("{}", error);
        ok = false;
      }
    } else if (script) {
      std::string error;
      ScriptPlayer player(*this, *script);
      if (!player.play(error)) {
        engine_->log().error("{}", error);
        ok = false;
      }
    } else if (host_) {
      host_->play();
    } else {
      advance(options_.frames);
    }
  }
  if (const int sig = SignalStop::requested())
    engine_->log().info("stopped by signal {}; shutting down", sig);
  // What the quit hooks do is not input.
  if (recorder_) recorder_->stop();
  // The final dump comes after the quit hooks and the store's last save, so
  // it shows what was saved.
  engine_->shutdown([&] {
    forgetNotice();  // a normal end: the player has been told
    if (!finishRecordOrReplay(started)) ok = false;
    if (!options_.dump.empty() && !dumpWritten_ && !writeDump(options_.dump)) ok = false;
  });
  return ok ? 0 : 1;
}

}  // namespace boleia
