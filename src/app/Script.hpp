#pragma once
// A session script for the headless runner: one command per line, blank
// lines and lines starting with '#' ignored. Words are separated by spaces;
// a word or a text with spaces goes in double quotes, with the escapes \",
// \\, \n, \t and \uXXXX. The commands are listed in the README.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.hpp"

namespace boleia {

struct ScriptCommand {
  enum class Kind {
    Press,
    PointerDown,
    PointerUp,
    Slider,
    Type,
    Key,
    Hold,
    Release,
    Frames,
    Seconds,
    Load,
    Background,
    Foreground,
    Focus,
    Quit,
    Dump,
    ExpectActive,
    ExpectText,
    ExpectPref,
    // Physics (app/PhysicsCommands.cpp).
    Place,
    Push,
    ExpectNear,
    PhysicsSteps,
  };
  Kind kind = Kind::Quit;
  int line = 0;
  std::string path;     // object path, scene name, pref key, dump file
  std::string text;     // typed or expected text, expected pref value
  double number = 0;    // slider value, seconds
  long long count = 0;  // frames
  bool flag = false;    // focus on, expect active
  Key key = Key::A;
  std::vector<double> numbers;  // place, push, expect-near
};

class Script {
 public:
  // nullopt with `error` = "<file>:<line>: <why>" for the first bad line.
  static std::optional<Script> parse(std::string_view text, const std::string& file, std::string& error);
  static std::optional<Script> readFile(const std::filesystem::path& path, std::string& error);

  const std::string& file() const { return file_; }
  const std::vector<ScriptCommand>& commands() const { return commands_; }

 private:
  std::string file_;
  std::vector<ScriptCommand> commands_;
};

}  // namespace boleia
