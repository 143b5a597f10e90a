/*
 * Loads a file's text under a size limit and runs it through nlohmann's SAX parser, turning the
 * first failure into a message with line and column. parse() and checkSyntax() share the same
 * parser settings and error record and differ in the handler: one builds a tree, the other
 * discards each event. The remaining functions build the JSON pointers and kind names that other
 * messages use.
 */
#include "platform/scene/JsonFile.hpp"

#include <fstream>

namespace boleia {

namespace {

// Keeps the reason only: "[json.exception...] parse error at line 1, column
// 5: <reason>" -> "<reason>".
std::string reasonOf(const std::string& what) {
  // A number overflow message has no column, so it goes to the bracket branch:
  // "[json.exception.out_of_range.406] number overflow parsing '1e999'" loses its prefix. Text
  // that fits neither form is returned whole.
  if (auto col = what.find("column "); col != std::string::npos) {
    if (auto colon = what.find(": ", col); colon != std::string::npos) return what.substr(colon + 2);
  } else if (auto bracket = what.find("] "); bracket != std::string::npos) {
    return what.substr(bracket + 2);
  }
  return what;
}

// Shared by both handlers below. It outlives the parser's exception object, so it copies the
// reason.
struct FirstError {
  bool failed = false;
  std::size_t position = 0;  // characters read, the offending one included
  std::string reason;

  bool record(std::size_t at, const nlohmann::detail::exception& ex) {
    if (!failed) {
      failed = true;
      position = at;
      reason = reasonOf(ex.what());
    }
    // False tells the SAX parser to stop.
    return false;
  }
  void report(std::string_view text, const std::string& file, SceneErrors& errors) const {
    // The position counts the offending character, so one is taken off to point at it: position 5
    // on an ASCII first line is offset 4, which gives column 5. Zero is kept as it is, since the
    // subtraction would wrap.
    const auto [line, column] = JsonFile::lineColumn(text, position > 0 ? position - 1 : 0);
    errors.addAt(file, line, column, "malformed JSON: " + reason);
  }
};

// The library's own tree builder, with the first error (number overflow
// included, which the plain parse throws without a place) kept instead of
// thrown.
class TreeSax : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  // False turns off the base builder's own throwing. sax_parse() is a template over the handler
  // type, so parse_error() below takes effect by hiding the base's, without being virtual.
  TreeSax(nlohmann::json& tree, FirstError& error) : json_sax_dom_parser(tree, false), error_(error) {}
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    return error_.record(position, ex);
  }

 private:
  FirstError& error_;
};

// Syntax only: builds nothing.
class CheckSax {
 public:
  explicit CheckSax(FirstError& error) : error_(error) {}
  // Returning true from an event lets the parser go on; in this handler only parse_error() stops
  // it.
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(nlohmann::json::number_integer_t) { return true; }
  bool number_unsigned(nlohmann::json::number_unsigned_t) { return true; }
  bool number_float(nlohmann::json::number_float_t, const std::string&) { return true; }
  bool string(std::string&) { return true; }
  bool binary(nlohmann::json::binary_t&) { return true; }
  bool start_object(std::size_t) { return true; }
  bool key(std::string&) { return true; }
  bool end_object() { return true; }
  bool start_array(std::size_t) { return true; }
  bool end_array() { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    return error_.record(position, ex);
  }

 private:
  FirstError& error_;
};

}  // namespace

std::optional<std::string> JsonFile::readText(const std::filesystem::path& path, SceneErrors& errors,
                                              std::uintmax_t maxBytes) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // Tested before opening, because on some platforms a folder opens as a stream and fails only
  // when it is read.
  if (!ec && std::filesystem::is_directory(status)) {
    errors.add(path.string(), {}, "cannot read the file (it is a folder)");
    return std::nullopt;
  }
  const auto tooLarge = [&] {
    errors.add(path.string(), {},
               "the file is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB; refused");
  };
  // An early refusal that saves reading a big file. If the size can't be had, the read loop still
  // applies the limit.
  if (!ec && std::filesystem::is_regular_file(status)) {
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes) {
      tooLarge();
      return std::nullopt;
    }
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.add(path.string(), {}, "cannot read the file");
    return std::nullopt;
  }
  // Read in pieces up to the limit: a file that grows, or one that is not a
  // plain file, cannot make us read more.
  std::string out;
  char buffer[64 * 1024];
  while (in) {
    // The last, short read sets the fail bit and ends the loop, but gcount() still tells how many
    // bytes arrived and they are kept. A file of exactly 64 KB takes a second read of 0 bytes.
    in.read(buffer, sizeof buffer);
    const auto got = static_cast<std::size_t>(in.gcount());
    // Checked before appending, so the text can reach maxBytes but not pass it.
    if (out.size() + got > maxBytes) {
      tooLarge();
      return std::nullopt;
    }
    out.append(buffer, got);
  }
  // Reaching the end also sets the fail bit; bad() singles out a real read error, which would
  // otherwise pass as a shorter file.
  if (in.bad()) {
    errors.add(path.string(), {}, "cannot read the file");
    return std::nullopt;
  }
  return out;
}

std::pair<int, int> JsonFile::lineColumn(std::string_view text, std::size_t offset) {
  // An offset past the end gives the place just after the last character, as for text that is cut
  // short.
  if (offset > text.size()) offset = text.size();
  int line = 1;
  int column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {  // not a UTF-8 continuation byte
      // Only the first byte of a character counts: after the two bytes of "é" the column is 2, not
      // 3.
      ++column;
    }
  }
  return {line, column};
}

std::optional<nlohmann::json> JsonFile::parse(std::string_view text, const std::string& file,
                                              SceneErrors& errors) {
  nlohmann::json root;
  FirstError error;
  TreeSax sax(root, error);
  bool ok = false;
  try {
    // The final true is strict mode: anything but whitespace after the first complete value is an
    // error.
    ok = nlohmann::json::sax_parse(text, &sax, nlohmann::json::input_format_t::json, true);
  } catch (const nlohmann::json::exception& e) {
    // Not expected with a SAX that does not throw; kept so that nothing
    // the library raises can escape.
    error.record(0, e);
  }
  if (!ok || error.failed) {
    error.report(text, file, errors);
    return std::nullopt;
  }
  return root;
}

// Applies the same grammar and number range as parse(), but without the cost of building a tree.
bool JsonFile::checkSyntax(std::string_view text, const std::string& file, SceneErrors& errors) {
  FirstError error;
  CheckSax sax(error);
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text, &sax, nlohmann::json::input_format_t::json, true);
  } catch (const nlohmann::json::exception& e) {
    // Has no effect if the handler has already recorded an error, so the more exact place is kept.
    error.record(0, e);
  }
  if (!ok || error.failed) {
    error.report(text, file, errors);
    return false;
  }
  return true;
}

std::optional<nlohmann::json> JsonFile::read(const std::filesystem::path& path, SceneErrors& errors) {
  auto text = readText(path, errors);
  if (!text) return std::nullopt;
  return parse(*text, path.string(), errors);
}

const char* JsonFile::kindName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "a list";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "a bool";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    case nlohmann::json::value_t::number_float:
      return "a number";
    // Covers the library's binary and discarded kinds.
    default:
      return "a value";
  }
}

// Escapes one character at a time, so the '~' it writes is not escaped again: the key "a/b~c" is
// appended as "/a~1b~0c".
void JsonFile::appendPointer(std::string& out, std::string_view key) {
  out += '/';
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
}

std::string JsonFile::pointer(const std::string& base, std::string_view key) {
  std::string out;
  out.reserve(base.size() + key.size() + 1);
  out = base;
  appendPointer(out, key);
  return out;
}

std::string JsonFile::pointer(const std::string& base, std::size_t index) {
  // Digits need no escaping.
  return base + "/" + std::to_string(index);
}

}  // namespace boleia
