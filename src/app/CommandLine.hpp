#pragma once
// The game's command line (CLI11), read into the runner's options.

#include <optional>
#include <string_view>

#include "qa/RunnerOptions.hpp"

namespace boleia {

// Parses the command line and resolves the folders. Returns the exit status
// when the program should stop at once (--help: 0, bad options: 2), after
// printing why.
std::optional<int> parseCommandLine(int argc, char** argv, RunnerOptions& out);

// The window sizes --size takes: from the smallest window the game opens to
// an 8K screen.
inline constexpr int kMinWindowWidth = 320, kMinWindowHeight = 200;
inline constexpr int kMaxWindowWidth = 7680, kMaxWindowHeight = 4320;
// Reads "WxH" (e.g. "2400x1080") into width and height; false, leaving them
// as they were, when the text is not such a size in that range.
bool parseWindowSize(std::string_view text, int& width, int& height);

}  // namespace boleia
