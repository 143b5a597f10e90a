#pragma once
// A preferences backend that keeps nothing, for benchmarks that must not
// touch the disk: the store's own auto-save still runs.

#include <string>
#include <vector>

#include "platform/prefs/Preferences.hpp"

namespace boleia::bench {

struct NullBackend : PreferencesBackend {
  std::vector<PrefEntry> load() override { return {}; }
  void write(const std::vector<PrefEntry>&, const std::vector<std::string>&) override {}
};

}  // namespace boleia::bench
