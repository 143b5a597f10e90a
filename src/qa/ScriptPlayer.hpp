#pragma once
// Plays a session script against the runner's engine, between frames. Each
// command's action comes from the script command table and uses the
// player's helpers below.

#include <string>
#include <string_view>

#include "qa/Script.hpp"

namespace boleia {

class Runner;
class Engine;
class GameObject;
class Component;
class ComponentType;

class ScriptPlayer {
 public:
  ScriptPlayer(Runner& runner, const Script& script) : runner_(runner), script_(script) {}

  // Runs every command, stopping early when the session ends (the
  // application quits, or a stop signal). False with `error` set to
  // "<file>:<line>: <why>" when a command fails: an unknown object, a missing
  // widget, a scene that cannot be loaded, a failed expectation.
  bool play(std::string& error);

  // "Root/Child" in the loaded scenes (newest first) and the survivors, or
  // "Scene:Root/Child" within the named scene.
  static GameObject* find(Runner& runner, const std::string& path);

  // ---- for command actions ----
  Runner& runner() { return runner_; }
  Engine& engine();
  // The object at `path`; fails the command when there is none.
  GameObject& object(const std::string& path);
  // A warning in the log (and so in the dump) naming the script line: for
  // what a player could not have done.
  void warn(std::string_view text);
  // The line being run.
  const ScriptCommand& current() const { return *current_; }

 private:
  Runner& runner_;
  const Script& script_;
  const ScriptCommand* current_ = nullptr;
};

// Fails the running command with `why`.
[[noreturn]] void scriptFail(const std::string& why);

}  // namespace boleia
