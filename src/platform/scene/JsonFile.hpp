#pragma once
// Reading JSON files with errors that name the file and the place.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneError.hpp"

namespace boleia {

class JsonFile {
 public:
  // Scene, prefab, settings and build list files above this size are refused
  // before they are read.
  static constexpr std::uintmax_t kMaxBytes = 16u * 1024u * 1024u;

  // The whole file; an error names it when it cannot be read or is larger
  // than `maxBytes`.
  static std::optional<std::string> readText(const std::filesystem::path& path, SceneErrors& errors,
                                             std::uintmax_t maxBytes = kMaxBytes);
  // Malformed text (a number out of range included) is reported as
  // file:line:column (column in characters). Never throws.
  static std::optional<nlohmann::json> parse(std::string_view text, const std::string& file,
                                             SceneErrors& errors);
  static std::optional<nlohmann::json> read(const std::filesystem::path& path, SceneErrors& errors);
  // Only checks the syntax; on an error reports it as parse() does and
  // returns false.
  static bool checkSyntax(std::string_view text, const std::string& file, SceneErrors& errors);

  // Line and column (1-based, column in UTF-8 characters) of a byte offset.
  static std::pair<int, int> lineColumn(std::string_view text, std::size_t offset);
  // "a string", "a number", "a list" ... for messages.
  static const char* kindName(const nlohmann::json& value);
  // "/objects/0" + "name" -> "/objects/0/name", escaping '~' and '/'.
  static std::string pointer(const std::string& base, std::string_view key);
  static std::string pointer(const std::string& base, std::size_t index);
  // Appends "/key" (escaped) to `out`.
  static void appendPointer(std::string& out, std::string_view key);
};

}  // namespace boleia
