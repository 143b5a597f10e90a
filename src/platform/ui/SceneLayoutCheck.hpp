#pragma once
// The layout check of a scene file's objects before they run (the
// validator's scratch copy of a scene): at every screen size of
// kLayoutCheckSizes, the interface as the scene starts, then each hidden
// panel (an object switched off in the file that holds widgets under a
// canvas) shown on its own over it, judged by its own widgets. Texts are
// those the file gives; what components write at run time is checked by the
// runner's check-layout.

#include <string>
#include <vector>

#include "platform/ui/LayoutCheck.hpp"

namespace boleia {

class Scene;

// One line a fault: "<W>x<H>: <fault>" (a panel's: "<W>x<H>, <panel>
// shown: <fault>"), each fault once per size.
std::vector<std::string> checkSceneLayout(Scene& scene, TextMeasure* text);

}  // namespace boleia
