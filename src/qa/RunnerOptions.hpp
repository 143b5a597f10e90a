#pragma once
// What a session runs with (the command line in app/CommandLine fills it in),
// and where its folders are.

#include <filesystem>
#include <string>

namespace boleia {

struct RunnerOptions {
  static constexpr double kMinFrameTime = 1e-4;
  static constexpr double kMaxFrameTime = 1.0;
  bool headless = false;
  double frameTime = 1.0 / 60.0;  // seconds, fixed
  std::filesystem::path dataDir;  // resolved: option, BOLEIA_DATA_DIR, XDG default
  std::filesystem::path assetsDir;
  std::string scene;  // empty: build index 0
  std::filesystem::path script;
  std::string dump;  // "-" for stdout; empty for none
  int frames = 120;  // without a script
  std::string culture;
  std::filesystem::path logFile;
  bool dataDirGiven = false;     // --data-dir was on the command line
  std::filesystem::path record;  // --record: write the session's recording here
  std::filesystem::path replay;  // --replay: play this recording headless

  // --data-dir, else $BOLEIA_DATA_DIR, else $XDG_DATA_HOME/boleia, else
  // ~/.local/share/boleia. Empty when none can be found.
  static std::filesystem::path resolveDataDir(const std::string& option);
  // --assets, else $BOLEIA_ASSETS, else the first of <exe>/../../../assets,
  // <exe>/assets and ./assets that holds a build list.
  static std::filesystem::path resolveAssetsDir(const std::string& option, const std::filesystem::path& exe);
};

}  // namespace boleia
