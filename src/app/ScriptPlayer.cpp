/*
 * Carries out the parsed commands one by one on the running engine. `play` hands each to
 * `execute`, which finds the object by its path, then acts through its widget, the input, the
 * engine or the runner, or compares a state with the expected one. Failures are thrown from any
 * depth and `play` turns them into one message with file and line. Objects are looked up afresh
 * for each command, so no pointer is kept while frames run in between.
 */
#include "app/ScriptPlayer.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "app/PhysicsCommands.hpp"
#include "app/Runner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {

namespace {

using Kind = ScriptCommand::Kind;

[[noreturn]] void fail(const std::string& why) {
  throw std::runtime_error(why);
}

// Gives the object's component of type T or fails the command; `name` serves only the message.
template <class T>
T& widget(GameObject& o, const char* name) {
  T* w = o.getComponent<T>();
  if (!w) fail("'" + o.path() + "' has no " + name);
  return *w;
}

std::string prefText(const PrefValue& v) {
  switch (prefTypeOf(v)) {
    case PrefType::Int:
      return std::to_string(std::get<std::int32_t>(v));
    case PrefType::Float: {
      char buf[32];
      // Without a precision `to_chars` writes the shortest text that reads back as the same float,
      // so 0.1f prints as "0.1", a text that `prefMatches` accepts for that value.
      const auto r = std::to_chars(buf, buf + sizeof buf, std::get<float>(v));
      return std::string(buf, r.ptr);
    }
    case PrefType::String:
      return std::get<std::string>(v);
  }
  return {};
}

// The stored value reads as the expected text: the same integer, the same
// 32-bit float, or the same string.
bool prefMatches(const PrefValue& v, const std::string& expected) {
  const char* b = expected.data();
  const char* e = b + expected.size();
  switch (prefTypeOf(v)) {
    case PrefType::Int: {
      std::int32_t i = 0;
      // The text must be used up to its end: "12abc" reads as 12 but does not match a stored 12.
      const auto r = std::from_chars(b, e, i);
      return r.ec == std::errc() && r.ptr == e && i == std::get<std::int32_t>(v);
    }
    case PrefType::Float: {
      float f = 0;
      // Read directly as a float, so "0.1" equals a stored 0.1f; the double nearest to 0.1 would
      // differ from it.
      const auto r = std::from_chars(b, e, f);
      return r.ec == std::errc() && r.ptr == e && f == std::get<float>(v);
    }
    case PrefType::String:
      return expected == std::get<std::string>(v);
  }
  return false;
}

}  // namespace

GameObject* ScriptPlayer::find(Runner& runner, const std::string& path) {
  Engine& e = runner.engine();
  // The text before the first colon is tried as a scene name. If no scene has it, the whole path,
  // colon included, goes to the general search, so object names with a colon can still be found.
  if (const auto colon = path.find(':'); colon != std::string::npos) {
    const std::string scene = path.substr(0, colon);
    const std::string rest = path.substr(colon + 1);
    // Counts down from the newest scene; testing before the decrement keeps the unsigned index
    // from wrapping. The first scene with that name decides, even when the object is not in it and
    // the result is null.
    for (std::size_t i = e.sceneCount(); i-- > 0;)
      if (e.loadedScene(i).name() == scene) return e.loadedScene(i).find(rest);
    if (e.survivorScene().name() == scene) return e.survivorScene().find(rest);
  }
  return e.findObject(path);
}

GameObject& ScriptPlayer::object(const std::string& path) {
  GameObject* o = find(runner_, path);
  if (!o) fail("no object '" + path + "' in the loaded scenes");
  return *o;
}

void ScriptPlayer::execute(const ScriptCommand& c) {
  Engine& e = runner_.engine();
  switch (c.kind) {
    case Kind::Press: {
      GameObject& o = object(c.path);
      // Called only for its check: an object without a Button fails the command before the tap.
      widget<Button>(o, "Button");
      tapWidget(o);  // a player's tap: nothing happens when it cannot be reached
      break;
    }
    case Kind::PointerDown:
      pressWidget(object(c.path));
      break;
    case Kind::PointerUp:
      releaseWidget(object(c.path));
      break;
    case Kind::Slider:
      widget<Slider>(object(c.path), "Slider").slide(static_cast<float>(c.number));
      break;
    case Kind::Type:
      widget<InputField>(object(c.path), "InputField").enterText(c.text);
      break;
    case Kind::Key:
      runner_.tapKey(c.key);
      break;
    case Kind::Hold:
      // Press and release are separate commands, so a script can run frames between them.
      e.input().press(c.key);
      break;
    case Kind::Release:
      e.input().release(c.key);
      break;
    case Kind::Frames:
      runner_.advance(c.count);
      break;
    case Kind::Seconds:
      // Rounds up to whole frames: at 1/60 s, 0.99 s is 59.4 frames and runs 60. The 1e-9 absorbs
      // floating-point error, so a quotient of 60.0000000001 still gives 60 and not 61. Zero
      // seconds gives no frames.
      runner_.advance(static_cast<long long>(std::ceil(c.number / runner_.options().frameTime - 1e-9)));
      break;
    case Kind::Load:
      if (!e.loadSceneNow(c.path)) fail("scene '" + c.path + "' could not be loaded (see the log)");
      break;
    case Kind::Background:
      e.setBackground(true);
      break;
    case Kind::Foreground:
      e.setBackground(false);
      break;
    case Kind::Focus:
      e.setFocus(c.flag);
      break;
    case Kind::Quit:
      e.app().quit();
      break;
    case Kind::Dump:
      if (!runner_.writeDump(c.path)) fail("the dump could not be written");
      break;
    case Kind::ExpectActive: {
      const GameObject& o = object(c.path);
      // Compares `activeInHierarchy`, which the dump lists next to the object's own `active` flag;
      // the two can differ.
      if (o.activeInHierarchy() != c.flag)
        fail("expected '" + c.path + "' to be " + (c.flag ? "active" : "inactive") + ", it is " +
             (o.activeInHierarchy() ? "active" : "inactive"));
      break;
    }
    case Kind::ExpectText: {
      const GameObject& o = object(c.path);
      const std::string* text = nullptr;
      // A label is preferred when the object has both, the same order the dump uses. With neither,
      // `fail` throws, so `text` is set when it is compared below.
      if (const auto* label = o.getComponent<Label>()) {
        text = &label->text();
      } else if (const auto* input = o.getComponent<InputField>()) {
        text = &input->text();
      } else {
        fail("'" + c.path + "' has no label or input field");
      }
      if (*text != c.text)
        fail("expected '" + c.path + "' to read \"" + c.text + "\", it reads \"" + *text + "\"");
      break;
    }
    case Kind::ExpectPref: {
      const Preferences& p = e.prefs();
      const auto type = p.typeOf(c.path);
      if (!type) fail("expected preference '" + c.path + "' = " + c.text + ", it is not set");
      // The stored type picks the getter, and the explicit `PrefValue` gives the three branches
      // one common type. The expected text is then read as that type, so "1" can match an integer,
      // a float or a string.
      const PrefValue value = *type == PrefType::Int     ? PrefValue(p.getInt(c.path))
                              : *type == PrefType::Float ? PrefValue(p.getFloat(c.path))
                                                         : PrefValue(p.getString(c.path));
      if (!prefMatches(value, c.text))
        fail("expected preference '" + c.path + "' = " + c.text + ", it is " + prefText(value) + " (" +
             std::string(prefTypeName(*type)) + ")");
      break;
    }
    case Kind::Place:
    case Kind::Push:
    case Kind::ExpectNear:
    case Kind::PhysicsSteps:
      // The path is looked up only for commands that name an object; `physics-steps` has none and
      // passes null.
      runPhysicsCommand(runner_, c, c.kind == Kind::PhysicsSteps ? nullptr : &object(c.path));
      break;
  }
}

bool ScriptPlayer::play(std::string& error) {
  const auto& commands = script_.commands();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const ScriptCommand& c = commands[i];
    try {
      // Catches every std::exception, so one thrown by the engine or game code while the command
      // runs is also reported at this line.
      execute(c);
    } catch (const std::exception& ex) {
      error = script_.file() + ":" + std::to_string(c.line) + ": " + ex.what();
      return false;
    }
    // Asked after each command, since any of them may end the session. Ending early counts as
    // success; the log notes it only when commands remain.
    if (runner_.stopRequested()) {
      if (i + 1 < commands.size())
        runner_.engine().log().info("the session ended at {}:{}; the rest of the script is not run",
                                    script_.file(), c.line);
      break;
    }
  }
  return true;
}

}  // namespace boleia
