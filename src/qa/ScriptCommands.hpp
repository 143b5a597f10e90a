#pragma once
// The script command table: every command of a session script is one entry,
// a verb with its parser and its action. A family of commands registers
// itself from its own file in src/qa/commands/:
//
//   BOLEIA_SCRIPT_COMMANDS(Physics) {
//     table.add({"push", "push <path> <x y z>    an impulse on the body",
//                [](ScriptArgs& a, ScriptCommand& c) { c.path = a.required("object path"); ... a.end(); },
//                [](ScriptPlayer& p, const ScriptCommand& c) { ... p.object(c.path) ... }});
//   }
//
// The parser runs when the script is read (a bad line stops the session
// before anything runs); the action runs between frames and throws
// std::runtime_error to fail the session at its line.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qa/Script.hpp"

namespace boleia {

class ScriptPlayer;

struct ScriptCommandDef {
  std::string verb;
  std::string usage;  // "verb <args>   what it does", for the README and errors
  std::function<void(ScriptArgs&, ScriptCommand&)> parse;
  std::function<void(ScriptPlayer&, const ScriptCommand&)> run;
};

class ScriptCommandTable {
 public:
  static ScriptCommandTable& instance();
  // A verb registered twice is a programming error (throws std::logic_error).
  void add(ScriptCommandDef def);
  const ScriptCommandDef* find(std::string_view verb) const;
  const std::vector<std::unique_ptr<ScriptCommandDef>>& all() const { return defs_; }

 private:
  std::vector<std::unique_ptr<ScriptCommandDef>> defs_;
};

}  // namespace boleia

#define BOLEIA_SCRIPT_COMMANDS(Family)                                            \
  static void boleiaScriptCommands_##Family(::boleia::ScriptCommandTable& table); \
  [[maybe_unused]] static const bool boleiaScriptCommandsAdded_##Family = [] {    \
    boleiaScriptCommands_##Family(::boleia::ScriptCommandTable::instance());      \
    return true;                                                                  \
  }();                                                                            \
  static void boleiaScriptCommands_##Family(::boleia::ScriptCommandTable& table)
