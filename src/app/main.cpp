// The game's executable. Until the game has a window it runs headless: see
// RunnerOptions for the command line and the README for session scripts.

#include "app/Runner.hpp"
#include "app/RunnerOptions.hpp"

int main(int argc, char** argv) {
  boleia::RunnerOptions options;
  if (auto status = boleia::RunnerOptions::parse(argc, argv, options)) return *status;
  boleia::Runner runner(std::move(options));
  return runner.run();
}
