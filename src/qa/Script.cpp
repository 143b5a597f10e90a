/*
 * Turns script text into a list of checked commands. Script::parse cuts up a text and
 * Script::readFile a file; both pass single lines to addLine, which looks the verb up in the
 * command table and lets that entry's parser draw its arguments from a ScriptArgs cursor. Bad
 * arguments travel as ScriptError up to addLine, which turns them into an error text, and the
 * first bad line ends the reading. Commands must be registered before a script is read, because an
 * unregistered verb is an error.
 */
#include "qa/Script.hpp"

#include "qa/ScriptCommands.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace boleia {

namespace {

void skipSpaces(std::string_view& s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
}

std::string_view trimmed(std::string_view s) {
  skipSpaces(s);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

void appendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A double-quoted text at the start of `s` (which starts with '"'), with the
// escapes \" \\ \n \t and \uXXXX (e.g. \u00a0, the no-break space of money texts).
std::string quoted(std::string_view& s) {
  std::string out;
  s.remove_prefix(1);
  while (!s.empty() && s.front() != '"') {
    if (s.front() != '\\') {
      out += s.front();
      s.remove_prefix(1);
      continue;
    }
    if (s.size() < 2) throw ScriptError("missing closing '\"'");
    const char e = s[1];
    s.remove_prefix(2);
    if (e == 'n') {
      out += '\n';
    } else if (e == 't') {
      out += '\t';
    } else if (e == 'u') {
      unsigned cp = 0;
      const auto r = std::from_chars(s.data(), s.data() + std::min<std::size_t>(4, s.size()), cp, 16);
      // from_chars stops quietly at the first character that is not a hex digit, so the pointer
      // check is what demands all four. Surrogate halves are refused because UTF-8 has no form for
      // them.
      if (r.ec != std::errc() || r.ptr != s.data() + 4 || (cp >= 0xD800 && cp < 0xE000))
        throw ScriptError("expected four hex digits after \\u");
      appendUtf8(out, cp);
      s.remove_prefix(4);
    } else {
      out += e;
    }
  }
  if (s.empty()) throw ScriptError("missing closing '\"'");
  s.remove_prefix(1);
  return out;
}

}  // namespace

std::string ScriptArgs::word() {
  skipSpaces(s_);
  if (!s_.empty() && s_.front() == '"') {
    std::string out = quoted(s_);
    if (!s_.empty() && s_.front() != ' ' && s_.front() != '\t')
      throw ScriptError("expected a space after '\"'");
    return out;
  }
  std::size_t n = 0;
  while (n < s_.size() && s_[n] != ' ' && s_[n] != '\t' && s_[n] != '\r') ++n;
  std::string out(s_.substr(0, n));
  s_.remove_prefix(n);
  return out;
}

std::string ScriptArgs::required(const char* what) {
  std::string w = word();
  // A quoted empty word ("") counts as missing too, because word() returns the same empty string
  // for it.
  if (w.empty()) throw ScriptError(std::string("missing ") + what);
  return w;
}

std::string ScriptArgs::rest() {
  std::string_view s = trimmed(s_);
  s_ = {};
  // Bare text keeps its inner spaces and quotes; escapes are read only when the text opens with a
  // quote.
  if (!s.empty() && s.front() == '"') {
    std::string out = quoted(s);
    if (!trimmed(s).empty()) throw ScriptError("unexpected text after the closing '\"'");
    return out;
  }
  return std::string(s);
}

bool ScriptArgs::atEnd() const {
  return trimmed(s_).empty();
}

void ScriptArgs::end() const {
  if (!atEnd()) throw ScriptError("unexpected '" + std::string(trimmed(s_)) + "'");
}

double ScriptArgs::parseNumber(const std::string& w, const char* what) {
  double v = 0;
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // "1.5x" stops at the x and fails the end check. from_chars accepts "inf" and "nan", hence the
  // isfinite test.
  if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
    throw ScriptError(std::string("expected ") + what + ", found '" + w + "'");
  return v;
}

bool ScriptArgs::onOff() {
  const std::string v = required("on or off");
  if (v != "on" && v != "off") throw ScriptError("expected on or off, found '" + v + "'");
  return v == "on";
}

Key ScriptArgs::key() {
  // Takes the whole rest of the line, so a key name may contain spaces and no end() is needed.
  const std::string name = rest();
  if (name.empty()) throw ScriptError("missing key name");
  auto k = keyFromName(name);
  if (!k) throw ScriptError("unknown key '" + name + "'");
  return *k;
}

PadButton ScriptArgs::padButton() {
  const std::string name = required("pad button");
  end();
  auto b = padButtonFromName(name);
  if (!b)
    throw ScriptError("unknown pad button '" + name +
                      "' (a, b, x, y, lb, rb, ls, rs, up, down, left, right, start, back)");
  return *b;
}

bool Script::addLine(std::string_view s, int line, std::string& error) {
  // Tested before blank lines and comments are skipped, so those count towards the limit as well.
  if (line > kMaxLines) {
    error =
        fmt::format("{}:{}: a script may hold at most {} lines (it is read whole before it runs); split it",
                    file_, line, kMaxLines);
    return false;
  }
  s = trimmed(s);
  if (s.empty() || s.front() == '#') return true;
  try {
    ScriptArgs args(s);
    ScriptCommand c;
    c.verb = args.word();
    // args and s are views into the caller's buffer, which readFile reuses for the next line, so
    // the command keeps its own copy.
    c.source = std::string(s);
    c.line = line;
    c.def = ScriptCommandTable::instance().find(c.verb);
    if (!c.def) throw ScriptError("unknown command '" + c.verb + "'");
    c.def->parse(args, c);
    commands_.push_back(std::move(c));
  } catch (const ScriptError& e) {
    error = file_ + ":" + std::to_string(line) + ": " + e.what();
    return false;
  }
  return true;
}

std::optional<Script> Script::parse(std::string_view text, const std::string& file, std::string& error) {
  Script script;
  script.file_ = file;
  int line = 0;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    const std::string_view s = text.substr(0, eol);
    // Without a final newline the whole remainder is the last line; with one, no extra empty line
    // follows.
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (!script.addLine(s, ++line, error)) return std::nullopt;
  }
  return script;
}

ScriptCommandTable& ScriptCommandTable::instance() {
  // Built on first use, so registrations that run during static initialisation find it ready
  // whatever the order of the source files.
  static ScriptCommandTable table;
  return table;
}

void ScriptCommandTable::add(ScriptCommandDef def) {
  if (find(def.verb)) throw std::logic_error("script command '" + def.verb + "' is registered twice");
  // Held by pointer so that an entry keeps its address when the vector grows; ScriptCommand::def
  // points at it.
  defs_.push_back(std::make_unique<ScriptCommandDef>(std::move(def)));
}

const ScriptCommandDef* ScriptCommandTable::find(std::string_view verb) const {
  for (const auto& d : defs_)
    if (d->verb == verb) return d.get();
  return nullptr;
}

std::optional<Script> Script::readFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot read the script";
    return std::nullopt;
  }
  Script script;
  script.file_ = path.string();
  std::string text;
  for (int line = 1; std::getline(in, text); ++line)
    if (!script.addLine(text, line, error)) return std::nullopt;
  // getline also stops on a read error, and without this check a half-read file would pass for a
  // shorter script.
  if (in.bad()) {
    error = path.string() + ": cannot read the script";
    return std::nullopt;
  }
  return script;
}

}  // namespace boleia
