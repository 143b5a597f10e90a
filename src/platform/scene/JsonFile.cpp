#include "platform/scene/JsonFile.hpp"

#include <fstream>
#include <sstream>

namespace boleia {

std::optional<std::string> JsonFile::readText(const std::filesystem::path& path, SceneErrors& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.add(path.string(), {}, "cannot read the file");
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return std::move(ss).str();
}

std::pair<int, int> JsonFile::lineColumn(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  int line = 1;
  int column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {  // not a UTF-8 continuation byte
      ++column;
    }
  }
  return {line, column};
}

std::optional<nlohmann::json> JsonFile::parse(std::string_view text, const std::string& file,
                                              SceneErrors& errors) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts the characters read, the offending one included.
    const auto [line, column] = lineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    std::string what = e.what();
    // Keep the reason only: "[json.exception...] parse error at line 1, column 5: <reason>".
    if (auto col = what.find("column "); col != std::string::npos) {
      if (auto colon = what.find(": ", col); colon != std::string::npos) what = what.substr(colon + 2);
    } else if (auto bracket = what.find("] "); bracket != std::string::npos) {
      what = what.substr(bracket + 2);
    }
    errors.addAt(file, line, column, "malformed JSON: " + what);
    return std::nullopt;
  }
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
    default:
      return "a value";
  }
}

std::string JsonFile::pointer(const std::string& base, std::string_view key) {
  std::string out = base;
  out.reserve(base.size() + key.size() + 1);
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
  return out;
}

std::string JsonFile::pointer(const std::string& base, std::size_t index) {
  return base + "/" + std::to_string(index);
}

}  // namespace boleia
