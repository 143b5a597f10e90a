/*
 * Runs a parsed script's commands in order against the runner's engine. Actions call back into the
 * player to find objects and to warn, and report failure by throwing; play() turns the exception
 * into an error text with file and line.
 */
#include "qa/ScriptPlayer.hpp"

#include <stdexcept>

#include "platform/core/Engine.hpp"
#include "qa/Recorder.hpp"
#include "qa/Runner.hpp"
#include "qa/ScriptCommands.hpp"

namespace boleia {

void scriptFail(const std::string& why) {
  throw std::runtime_error(why);
}

GameObject* ScriptPlayer::find(Runner& runner, const std::string& path) {
  Engine& e = runner.engine();
  if (const auto colon = path.find(':'); colon != std::string::npos) {
    const std::string scene = path.substr(0, colon);
    const std::string rest = path.substr(colon + 1);
    // Counts down so that the newest scene wins when two share a name; the test before the
    // decrement also copes with no scenes.
    for (std::size_t i = e.sceneCount(); i-- > 0;)
      if (e.loadedScene(i).name() == scene) return e.loadedScene(i).find(rest);
    if (e.survivorScene().name() == scene) return e.survivorScene().find(rest);
  }
  // A prefix that names no scene falls through to here with the colon still in the path.
  return e.findObject(path);
}

Engine& ScriptPlayer::engine() {
  return runner_.engine();
}

GameObject& ScriptPlayer::object(const std::string& path) {
  GameObject* o = find(runner_, path);
  if (!o) scriptFail("no object '" + path + "' in the loaded scenes");
  return *o;
}

void ScriptPlayer::warn(std::string_view text) {
  const int line = current_ ? current_->line : 0;
  engine().log().warn("{}:{}: {}", script_.file(), line, text);
}

bool ScriptPlayer::play(std::string& error) {
  const auto& commands = script_.commands();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const ScriptCommand& c = commands[i];
    current_ = &c;
    try {
      // Declared inside the try so that it spans exactly this action and ends even when the action
      // throws.
      const Recorder::CommandScope recorded(runner_.recorder(), c);
      c.def->run(*this, c);
    } catch (const std::exception& ex) {
      error = script_.file() + ":" + std::to_string(c.line) + ": " + ex.what();
      return false;
    }
    if (runner_.stopRequested()) {
      if (i + 1 < commands.size())
        engine().log().info("the session ended at {}:{}; the rest of the script is not run", script_.file(),
                            c.line);
      break;
    }
  }
  current_ = nullptr;
  return true;
}

}  // namespace boleia
