#pragma once
// A session script for the headless runner: one command per line, blank
// lines and lines starting with '#' ignored. Words are separated by spaces;
// a word or a text with spaces goes in double quotes, with the escapes \",
// \\, \n, \t and \uXXXX. The commands come from the script command table
// (ScriptCommands.hpp) and are listed in the README.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.hpp"

namespace boleia {

struct ScriptCommandDef;

// One parsed line. A command's parser fills what it needs.
struct ScriptCommand {
  const ScriptCommandDef* def = nullptr;
  std::string verb;
  std::string source;  // the line as written (trimmed)
  int line = 0;
  std::string path;             // object path, scene name, pref key, dump file
  std::string text;             // typed or expected text, a value
  double number = 0;            // slider value, seconds, tolerance
  std::vector<double> numbers;  // a pose, a list of values
  std::vector<std::string> words;
  long long count = 0;     // frames
  bool flag = false;       // on/off, active
  bool hasNumber = false;  // an optional number was given
  Key key = Key::A;
  PadButton pad = PadButton::A;
};

// A bad line, or a bad argument; the parser adds "<file>:<line>: ".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The words after the verb, for a command's parser. Every reader throws
// ScriptError with what was expected.
class ScriptArgs {
 public:
  explicit ScriptArgs(std::string_view rest) : s_(rest) {}

  // The next word, bare or quoted; empty at the end of the line.
  std::string word();
  std::string required(const char* what);
  // The rest of the line: one quoted text, or the bare text as it stands.
  std::string rest();
  bool atEnd() const;
  // Nothing may follow.
  void end() const;

  // A finite number (NaN and infinities are refused).
  double number(const char* what) { return parseNumber(required(what), what); }
  static double parseNumber(const std::string& word, const char* what);
  bool onOff();
  Key key();
  PadButton padButton();

 private:
  std::string_view s_;
};

class Script {
 public:
  // A script is read whole, and every line checked, before anything runs;
  // its commands are held in memory meanwhile (a few hundred bytes a line),
  // so a script has at most this many lines.
  static constexpr int kMaxLines = 1'000'000;

  // nullopt with `error` = "<file>:<line>: <why>" for the first bad line.
  static std::optional<Script> parse(std::string_view text, const std::string& file, std::string& error);
  // Reads the file line by line (it is never held whole).
  static std::optional<Script> readFile(const std::filesystem::path& path, std::string& error);

  const std::string& file() const { return file_; }
  const std::vector<ScriptCommand>& commands() const { return commands_; }

 private:
  // Adds one line (line numbers from 1); false with `error` set when it is bad.
  bool addLine(std::string_view s, int line, std::string& error);

  std::string file_;
  std::vector<ScriptCommand> commands_;
};

}  // namespace boleia
