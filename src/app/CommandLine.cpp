/*
 * Declares the command line with CLI11 and turns the parsed values into the runner's options. Some
 * options write straight into `out`; the others land in local strings that are resolved or copied
 * into `out` once the parse has succeeded. A stop therefore returns before the folders are
 * resolved. `parseWindowSize` serves twice: as the check on --size while parsing, and as its
 * reader afterwards.
 */
#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "app/bench/RenderBench.hpp"

namespace boleia {

namespace fs = std::filesystem;

namespace {

// --bench is read before the rest of the command line (main.cpp); --help
// names it and its cases here.
std::string benchHelp() {
  std::string cases;
  for (std::string_view c : kRenderBenchCases) cases += (cases.empty() ? "" : ", ") + std::string(c);
  return "\nBenchmarks (one JSON line on stdout):\n"
         "  --bench city [--headless] [--route short|long] [--frames N] [--warmup N] [--quality N]\n"
         "               [--assets DIR] [--data-dir DIR] [--shot FILE]\n"
         "                              the game's start, the city's load and a scripted drive through it\n"
         "                              (long: 3 km or more across districts on the road graph)\n"
         "  --bench CASE [--frames N] [--warmup N] [--shot FILE]\n"
         "                              draw one render case at 1280x720 without vsync; CASE: " +
         cases + "\n";
}

}  // namespace

// Splits at the first x or X and needs a whole number on both sides: "1280x720" gives 1280 and
// 720, while "1280x720x2" fails because "720x2" leaves text unread. `width` and `height` are
// written only on success, so a caller's defaults survive a bad text.
bool parseWindowSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  auto whole = [](std::string_view part, int& v) {
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    return ec == std::errc{} && end == part.data() + part.size() && !part.empty();
  };
  int w = 0, h = 0;
  if (!whole(text.substr(0, x), w) || !whole(text.substr(x + 1), h)) return false;
  if (w < kMinWindowWidth || h < kMinWindowHeight || w > kMaxWindowWidth || h > kMaxWindowHeight)
    return false;
  width = w, height = h;
  return true;
}

std::optional<int> parseCommandLine(int argc, char** argv, RunnerOptions& out) {
  CLI::App app{"Boleia: drive trucks, earn reais, dress your truck in the garage."};
  std::string dataDir, assets, script, logFile, record, replay;
  app.add_flag("--headless", out.headless, "Run without a window or sound");
  app.add_option("--frame-time", out.frameTime, "Fixed frame time in seconds, 0.0001 to 1 (default 1/60)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // CLI11's range check lets NaN through; infinities are out of range.
            double v = 0;
            // `std::stod` throws when there is no number or when it overflows; both are reported
            // as "not a number".
            try {
              std::size_t used = 0;
              v = std::stod(text, &used);
              // `std::stod` stops at the first character it cannot use: "0.5s" reads as 0.5 with
              // `used` = 3 of 4 characters, so the comparison rejects it.
              if (used != text.size()) return "not a number: " + text;
            } catch (const std::exception&) {
              return "not a number: " + text;
            }
            if (!std::isfinite(v) || v < RunnerOptions::kMinFrameTime || v > RunnerOptions::kMaxFrameTime)
              return "a frame time from 0.0001 to 1 second, not " + text;
            // To CLI11 an empty string means the value is accepted; any other text is the error
            // message.
            return {};
          },
          "SECONDS in [0.0001, 1]"));
  app.add_option("--data-dir", dataDir, "Folder of the saved game (also $BOLEIA_DATA_DIR)");
  app.add_option("--scene", out.scene, "Start scene by name (default: build index 0)");
  auto* scriptOpt = app.add_option("--script", script, "Run this session script")->check(CLI::ExistingFile);
  app.add_option("--dump", out.dump, "Write the final state dump (JSON) to this file, '-' for stdout");
  app.add_option("--frames", out.frames, "Frames to run when there is no script")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--assets", assets, "Assets folder (build.json, settings.json, scenes/)");
  app.add_option("--culture", out.culture, "Culture for money texts, e.g. pt-BR (default: the system's)");
  app.add_option("--log-file", logFile, "Also write the log to this file");
  auto* recordOpt = app.add_option("--record", record, "Record the session (inputs per tick) to this file");
  app.add_option("--replay", replay,
                 "Replay a recording headless and check that it ends in the recorded state (--data-dir: an "
                 "empty folder, else a temporary one)")
      ->check(CLI::ExistingFile)
      ->excludes(recordOpt)
      ->excludes(scriptOpt);
  std::string size;
  app.add_option("--size", size, "Open the window (or the offscreen surface) at WxH pixels, e.g. 1280x720")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // The numbers are thrown away here. The check only decides whether the parse succeeds,
            // and the text is read again into `out` at the end.
            int w = 0, h = 0;
            return parseWindowSize(text, w, h) ? std::string{}
                                               : "a size WxH from 320x200 to 7680x4320, not " + text;
          },
          "WxH"));
  app.footer(benchHelp());
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so it must be caught first; otherwise --help would end
    // with status 2 instead of 0.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // `exit` prints the reason. Its own return value, which varies with the kind of error, is
    // dropped so that every bad option gives 2.
    app.exit(e);
    return 2;
  }
  out.dataDir = RunnerOptions::resolveDataDir(dataDir);
  std::error_code ec;
  // On Linux this link names the running binary whatever the working directory is. Where it cannot
  // be read, argv[0] stands in.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argc > 0) exe = argv[0];
  out.assetsDir = RunnerOptions::resolveAssetsDir(assets, exe);
  out.script = script;
  out.logFile = logFile;
  // Taken from the raw option, because the resolved `dataDir` no longer tells whether the player
  // named a folder.
  out.dataDirGiven = !dataDir.empty();
  out.record = record;
  out.replay = replay;
  // A replay runs headless even without --headless.
  if (!replay.empty()) out.headless = true;
  // The result can be ignored, since the validator has already accepted this text. Without --size
  // the window fields of `out` stay as the caller set them.
  if (!size.empty()) parseWindowSize(size, out.windowWidth, out.windowHeight);
  return std::nullopt;
}

}  // namespace boleia
