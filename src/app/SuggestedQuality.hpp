#pragma once
// A first run's quality level: the one the renderer and the CPUs the game may
// use suggest (suggestedQualityLevel), set on the engine before any scene
// loads; a level the player saved is applied over it when the game starts.

#include <string>

namespace boleia {

class Engine;

// The CPUs this process may run on (its affinity; all online ones when that
// cannot be read).
int usableCpuCount();

// Sets the engine's level to the suggestion for `renderer` (the OpenGL
// renderer's name) and logs it; returns the level.
int applySuggestedQuality(Engine& engine, const std::string& renderer);

}  // namespace boleia
