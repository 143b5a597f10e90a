#pragma once
// Engine-wide drawing and sound settings that components change.

#include <string>
#include <vector>

#include "platform/core/Color.hpp"

namespace boleia {

struct Fog {
  bool enabled = false;
  Color color{0.5f, 0.5f, 0.5f, 1.f};
  float density = 0.01f;
  float start = 0.f;
  float end = 300.f;
};

struct RenderSettings {
  Fog fog;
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

struct AudioSettings {
  float masterVolume = 1.f;
};

}  // namespace boleia
