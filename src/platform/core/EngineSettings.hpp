#pragma once
// Engine-wide drawing and sound settings that components change.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.hpp"

namespace boleia {

class Material;

enum class FogMode : std::int32_t { Linear = 0, Exponential = 1, ExponentialSquared = 2 };

struct Fog {
  bool enabled = false;
  // Linear: from `start` to `end`; exponential: by `density` per metre.
  FogMode mode = FogMode::Linear;
  Color color{0.5f, 0.5f, 0.5f, 1.f};
  float density = 0.01f;
  float start = 0.f;
  float end = 300.f;
};

struct RenderSettings {
  Fog fog;
  // The light every surface gets besides the main light.
  Color ambientLight{0.36f, 0.37f, 0.42f, 1.f};
  // A sky behind everything (a gradient for where the main light stands,
  // with a sun disc) in place of the cameras' background colour; with it the
  // fog takes the sky's horizon colour and the ambient light comes from the
  // sky above and the ground below.
  bool sky = false;
  // Drawn over each camera's image when its integer "_Enabled" is 1
  // (colour grading and vignette; its floats "_Saturation", "_Contrast" and
  // "_Vignette" tune it). Null: none.
  std::shared_ptr<Material> postProcessingMaterial;
};

// A numbered list of quality presets, 0 the lowest.
class QualitySettings {
 public:
  QualitySettings() : names_{"Muito baixa", "Baixa", "Média", "Alta", "Muito alta", "Ultra"}, level_(3) {}
  int level() const { return level_; }
  int count() const { return static_cast<int>(names_.size()); }
  const std::vector<std::string>& names() const { return names_; }
  // Out-of-range indexes are clamped to the list.
  void setLevel(int index, bool applyExpensiveChanges = true) {
    (void)applyExpensiveChanges;
    level_ = index < 0 ? 0 : (index >= count() ? count() - 1 : index);
    ++changes_;
  }
  int changes() const { return changes_; }

 private:
  std::vector<std::string> names_;
  int level_;
  int changes_ = 0;
};

// What a sound is, for the player's volume of each kind: the engine's own
// voice, the other sounds of the world (horn, brakes, tyres, pumps), the
// ambience (the city's murmur) and the interface (clicks).
enum class SoundKind : std::int32_t { Effects = 0, Engine = 1, Ambience = 2, Interface = 3 };
inline constexpr std::size_t kSoundKinds = 4;

struct AudioSettings {
  float masterVolume = 1.f;
  // By SoundKind, 0..1, times the master volume.
  std::array<float, kSoundKinds> kindVolumes{1.f, 1.f, 1.f, 1.f};
  // The kind's volume, clamped to 0..1 (a value out of range or NaN reads
  // as its nearest end, NaN as 1).
  float volumeOf(SoundKind kind) const {
    const auto i = static_cast<std::size_t>(kind);
    if (i >= kSoundKinds) return 1.f;
    const float v = kindVolumes[i];
    return std::isnan(v) ? 1.f : std::clamp(v, 0.f, 1.f);
  }
};

// How the game is shown: the window layer applies what changed after each
// frame (a run with no window only keeps the values).
struct DisplaySettings {
  bool vsync = true;
  // Frames per second the main loop holds to; 0: as fast as it can.
  std::int32_t frameCap = 60;
  bool fullscreen = false;
  // The window's size when windowed; 0 × 0 keeps the size it has.
  std::int32_t width = 0;
  std::int32_t height = 0;
};

}  // namespace boleia
