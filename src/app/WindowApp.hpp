#pragma once
// The game in a window: the runner's session with an SDL window, the 3D
// renderer and the interface drawn over it. Without a script it plays in
// real time at the target frame rate; with one, the same commands as
// headless drive the window, and `screenshot <file>` saves what the player
// sees. The window's size and fullscreen setting are remembered in the data
// folder (window.json).

#include <string>

#include "qa/RunnerOptions.hpp"

namespace boleia {

// The exit status. When no window can be opened (no display) the session
// runs headless instead, and says so in the log.
int runWindowed(RunnerOptions options, bool dataDirGiven);

// DejaVu Sans, regular and bold ($BOLEIA_FONT_DIR overrides the folder).
std::string fontFile(bool bold);

}  // namespace boleia
