#pragma once
// Key or pad bindings read back from the preferences store at a settings
// screen's start: a text in the bindings' own form; what cannot be used
// keeps its default and the log says so; no stored value, the defaults.

#include <string>
#include <string_view>

#include "platform/core/Engine.hpp"
#include "platform/prefs/Preferences.hpp"

namespace boleia {

// `Bindings` has load(text, problems) and restoreDefaults() (KeyBindings,
// PadBindings); `what` names them in the log ("keys", "pad buttons").
template <class Bindings>
void loadStoredBindings(Engine& engine, std::string_view owner, const char* key, std::string_view what,
                        Bindings& bindings) {
  const Preferences& prefs = engine.prefs();
  if (!prefs.hasKey(key)) {
    bindings.restoreDefaults();
    return;
  }
  std::string problems;
  if (prefs.typeOf(key) == PrefType::String)
    bindings.load(prefs.getString(key), problems);
  else
    problems = "it is not a text";
  if (!problems.empty())
    engine.log().warn("{}: the saved {} could not all be used ({}); those keep their defaults", owner, what,
                      problems);
}

}  // namespace boleia
