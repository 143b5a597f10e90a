/*
 * Turns the text of a session script into a list of commands. `Script::parse` cuts it into lines
 * and gives each one to `parseLine`, which reads the verb and then takes arguments off the front
 * of the same string_view, so the helpers must be called in the order of the words. Whatever is
 * wrong with a line is thrown as a `LineError`, and `parse` adds the file and line to it. Only the
 * form of a command is checked here; whether its object or scene exists shows when it is played.
 */
#include "app/Script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace boleia {

namespace {

using Kind = ScriptCommand::Kind;

// Carries the reason without a position. Being a type of its own, it lets `parse` catch bad lines
// alone, while other exceptions pass through.
class LineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void skipSpaces(std::string_view& s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
}

// Also drops a '\r' at the end, so a script with CRLF line ends reads the same as one with LF.
std::string_view trimmed(std::string_view s) {
  skipSpaces(s);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Handles code points up to FFFF, all that four hex digits can name, so three bytes are the
// longest form. For example 00A0 gives C2 (C0 | 2) and A0 (80 | 20).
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
    // A backslash as the last character has nothing to escape, and reading `s[1]` would go past
    // the end.
    if (s.size() < 2) throw LineError("missing closing '\"'");
    const char e = s[1];
    s.remove_prefix(2);
    if (e == 'n') {
      out += '\n';
    } else if (e == 't') {
      out += '\t';
    } else if (e == 'u') {
      unsigned cp = 0;
      // The `min` keeps the read inside the line. With fewer than four digits `r.ptr` falls short
      // of `s.data() + 4` and the escape is refused, as are D800 to DFFF, the surrogates, which
      // have no UTF-8 form of their own.
      const auto r = std::from_chars(s.data(), s.data() + std::min<std::size_t>(4, s.size()), cp, 16);
      if (r.ec != std::errc() || r.ptr != s.data() + 4 || (cp >= 0xD800 && cp < 0xE000))
        throw LineError("expected four hex digits after \\u");
      appendUtf8(out, cp);
      s.remove_prefix(4);
    } else {
      // Covers \" and \\, and lets any other escaped character stand for itself.
      out += e;
    }
  }
  if (s.empty()) throw LineError("missing closing '\"'");
  s.remove_prefix(1);
  return out;
}

// The next word, bare or quoted; empty at the end of the line.
std::string word(std::string_view& s) {
  skipSpaces(s);
  if (!s.empty() && s.front() == '"') {
    std::string out = quoted(s);
    // Refuses `"a"b` rather than reading it as two words. `s` is left just behind the closing
    // quote.
    if (!s.empty() && s.front() != ' ' && s.front() != '\t') throw LineError("expected a space after '\"'");
    return out;
  }
  // Quotes count only at the start of a word; inside a bare word they are ordinary characters.
  std::size_t n = 0;
  while (n < s.size() && s[n] != ' ' && s[n] != '\t' && s[n] != '\r') ++n;
  std::string out(s.substr(0, n));
  s.remove_prefix(n);
  return out;
}

// The rest of the line: one quoted text, or the bare text as it stands.
std::string rest(std::string_view s) {
  // `s` is a copy here, so the caller's view does not advance. A command that ends with `rest`
  // must not call `noMore` after it, which would find the same text again.
  s = trimmed(s);
  if (!s.empty() && s.front() == '"') {
    std::string out = quoted(s);
    if (!trimmed(s).empty()) throw LineError("unexpected text after the closing '\"'");
    return out;
  }
  return std::string(s);
}

// A quoted empty word counts as missing too, since `word` returns an empty string in both cases.
std::string required(std::string_view& s, const char* what) {
  std::string w = word(s);
  if (w.empty()) throw LineError(std::string("missing ") + what);
  return w;
}

void noMore(std::string_view s) {
  if (!trimmed(s).empty()) throw LineError("unexpected '" + std::string(trimmed(s)) + "'");
}

// The whole word must be the number, so "1.5x" is refused. `from_chars` ignores the locale, but it
// does accept "inf" and "nan", hence the finite check.
double number(const std::string& w, const char* what) {
  double v = 0;
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
    throw LineError(std::string("expected ") + what + ", found '" + w + "'");
  return v;
}

Key keyNamed(const std::string& name) {
  if (name.empty()) throw LineError("missing key name");
  auto key = keyFromName(name);
  if (!key) throw LineError("unknown key '" + name + "'");
  return *key;
}

// Expects a trimmed line that is not blank. The kind is a placeholder until a verb matches; an
// unknown verb throws, so the initial Quit never escapes by accident.
ScriptCommand parseLine(std::string_view s, int line) {
  const std::string verb = word(s);
  ScriptCommand c{Kind::Quit};
  c.line = line;
  auto pathThenNothing = [&](Kind k) {
    c.kind = k;
    c.path = required(s, "object path");
    noMore(s);
  };
  if (verb == "press") {
    pathThenNothing(Kind::Press);
  } else if (verb == "pointer-down") {
    pathThenNothing(Kind::PointerDown);
  } else if (verb == "pointer-up") {
    pathThenNothing(Kind::PointerUp);
  } else if (verb == "slider") {
    c.kind = Kind::Slider;
    c.path = required(s, "object path");
    c.number = number(required(s, "slider value"), "a number");
    noMore(s);
  } else if (verb == "type") {
    c.kind = Kind::Type;
    c.path = required(s, "object path");
    // Looks at the unread text, quotes included, so `""` passes and gives an empty text while
    // leaving the text out is an error. `expect-text` has no such check: without a text it expects
    // an empty one.
    if (trimmed(s).empty()) throw LineError("missing text (use \"\" for an empty text)");
    c.text = rest(s);
  } else if (verb == "key" || verb == "hold" || verb == "release") {
    c.kind = verb == "key" ? Kind::Key : verb == "hold" ? Kind::Hold : Kind::Release;
    c.key = keyNamed(rest(s));
  } else if (verb == "frames") {
    c.kind = Kind::Frames;
    const double n = number(required(s, "frame count"), "a frame count");
    // 2.5 fails because its floor is 2, while 1e3 is accepted as 1000. The upper bound is tested
    // before the cast, which keeps the conversion in range.
    if (n < 0 || n != std::floor(n) || n > 1e9) throw LineError("expected a whole frame count of 0 or more");
    c.count = static_cast<long long>(n);
    noMore(s);
  } else if (verb == "seconds") {
    c.kind = Kind::Seconds;
    c.number = number(required(s, "seconds"), "seconds");
    if (c.number < 0 || c.number > 1e7) throw LineError("expected seconds of 0 or more");
    noMore(s);
  } else if (verb == "load") {
    c.kind = Kind::Load;
    // Takes the rest of the line, so a scene name with spaces works without quotes.
    c.path = rest(s);
    if (c.path.empty()) throw LineError("missing scene name");
  } else if (verb == "background" || verb == "foreground" || verb == "quit") {
    c.kind = verb == "background" ? Kind::Background : verb == "foreground" ? Kind::Foreground : Kind::Quit;
    noMore(s);
  } else if (verb == "focus") {
    c.kind = Kind::Focus;
    const std::string v = required(s, "on or off");
    if (v != "on" && v != "off") throw LineError("expected on or off, found '" + v + "'");
    c.flag = v == "on";
    noMore(s);
  } else if (verb == "dump") {
    c.kind = Kind::Dump;
    c.path = rest(s);
  } else if (verb == "expect") {
    c.kind = Kind::ExpectActive;
    c.path = required(s, "object path");
    const std::string v = required(s, "active or inactive");
    if (v != "active" && v != "inactive") throw LineError("expected active or inactive, found '" + v + "'");
    c.flag = v == "active";
    noMore(s);
  } else if (verb == "expect-text") {
    c.kind = Kind::ExpectText;
    c.path = required(s, "object path");
    c.text = rest(s);
  } else if (verb == "expect-pref") {
    c.kind = Kind::ExpectPref;
    c.path = required(s, "preference key");
    if (trimmed(s).empty()) throw LineError("missing expected value");
    c.text = rest(s);
  } else if (verb == "place" || verb == "push" || verb == "expect-near") {
    c.kind = verb == "place" ? Kind::Place : verb == "push" ? Kind::Push : Kind::ExpectNear;
    c.path = required(s, "object path");
    // `expect-near` reads x, y, z and the tolerance, which makes the tolerance the last number in
    // the list.
    const int needed = c.kind == Kind::ExpectNear ? 4 : 3;
    for (int i = 0; i < needed; ++i) c.numbers.push_back(number(required(s, "x y z"), "a number"));
    // The angles come all together or not at all: anything after z demands three of them, so
    // `numbers` holds 3 or 6 values for `place`.
    if (c.kind == Kind::Place && !trimmed(s).empty())
      for (int i = 0; i < 3; ++i) c.numbers.push_back(number(required(s, "rx ry rz"), "an angle"));
    if (c.kind == Kind::ExpectNear && c.numbers.back() < 0)
      throw LineError("expected a tolerance of 0 or more");
    noMore(s);
  } else if (verb == "physics-steps") {
    c.kind = Kind::PhysicsSteps;
    const double n = number(required(s, "step count"), "a step count");
    if (n < 0 || n != std::floor(n) || n > 1e9) throw LineError("expected a whole step count of 0 or more");
    c.count = static_cast<long long>(n);
    noMore(s);
  } else {
    throw LineError("unknown command '" + verb + "'");
  }
  return c;
}

}  // namespace

std::optional<Script> Script::parse(std::string_view text, const std::string& file, std::string& error) {
  Script script;
  script.file_ = file;
  int line = 0;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    std::string_view s = text.substr(0, eol);
    // Without a final newline `eol` is npos: `substr` has then taken all that is left, and the
    // whole text is removed, which ends the loop.
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    // Counted before blank lines and comments are skipped, so the number matches what an editor
    // shows.
    ++line;
    s = trimmed(s);
    if (s.empty() || s.front() == '#') continue;
    try {
      script.commands_.push_back(parseLine(s, line));
    } catch (const LineError& e) {
      // The first bad line ends the parse, and the commands read so far are discarded with
      // `script`.
      error = file + ":" + std::to_string(line) + ": " + e.what();
      return std::nullopt;
    }
  }
  return script;
}

std::optional<Script> Script::readFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot read the script";
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  // The temporary string lives until `parse` returns. That is long enough, because the commands
  // hold their own copies and no views into it.
  return parse(ss.str(), path.string(), error);
}

}  // namespace boleia
