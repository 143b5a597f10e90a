#pragma once
// Plays a session script against the runner's engine, between frames.

#include <string>

#include "app/Script.hpp"

namespace boleia {

class Runner;
class GameObject;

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

 private:
  // Throws std::runtime_error with the reason.
  void execute(const ScriptCommand& c);
  GameObject& object(const std::string& path);

  Runner& runner_;
  const Script& script_;
};

}  // namespace boleia
