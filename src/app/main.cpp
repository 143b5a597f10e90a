// The game's executable: the game in a window, or headless with --headless
// (see CommandLine for the command line and the README for session
// scripts). `--bench CASE` draws one of the render benchmark's cases;
// `--bench city` times the game's start and a drive through the city.

#include <cstdlib>
#include <cstring>

#include "app/CommandLine.hpp"
#include "app/WindowApp.hpp"
#include "app/bench/CityBench.hpp"
#include "app/bench/RenderBench.hpp"
#include "qa/Runner.hpp"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--bench") == 0)
      return i + 1 < argc && std::strcmp(argv[i + 1], "city") == 0 ? boleia::runCityBench(argc, argv)
                                                                   : boleia::runRenderBench(argc, argv);
  boleia::RunnerOptions options;
  if (auto status = boleia::parseCommandLine(argc, argv, options)) return *status;
  if (options.headless) {
    boleia::Runner runner(std::move(options));
    return runner.run();
  }
  bool dataDirGiven = std::getenv("BOLEIA_DATA_DIR") != nullptr;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--data-dir", 10) == 0) dataDirGiven = true;
  return boleia::runWindowed(std::move(options), dataDirGiven);
}
