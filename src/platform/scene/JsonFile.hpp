#pragma once
// Reading JSON files with errors that name the file and the place.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneError.hpp"

namespace boleia {

class JsonFile {
 public:
  // The whole file; an error names it when it cannot be read.
  static std::optional<std::string> readText(const std::filesystem::path& path, SceneErrors& errors);
  // Malformed text is reported as file:line:column (column in characters).
  static std::optional<nlohmann::json> parse(std::string_view text, const std::string& file,
                                             SceneErrors& errors);
  static std::optional<nlohmann::json> read(const std::filesystem::path& path, SceneErrors& errors);

  // Line and column (1-based, column in UTF-8 characters) of a byte offset.
  static std::pair<int, int> lineColumn(std::string_view text, std::size_t offset);
  // "a string", "a number", "a list" ... for messages.
  static const char* kindName(const nlohmann::json& value);
  // "/objects/0" + "name" -> "/objects/0/name", escaping '~' and '/'.
  static std::string pointer(const std::string& base, std::string_view key);
  static std::string pointer(const std::string& base, std::size_t index);
};

}  // namespace boleia
