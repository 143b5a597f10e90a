#pragma once
// The game's command line (CLI11), read into the runner's options.

#include <optional>

#include "qa/RunnerOptions.hpp"

namespace boleia {

// Parses the command line and resolves the folders. Returns the exit status
// when the program should stop at once (--help: 0, bad options: 2), after
// printing why.
std::optional<int> parseCommandLine(int argc, char** argv, RunnerOptions& out);

}  // namespace boleia
