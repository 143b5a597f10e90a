#pragma once
// The game's own data files (JSON, not scenes: the city's road graph) read
// into plain structs described with RecordBuilder, the way a scene's
// records are, so game code reads them without a JSON library. Errors
// name the file and the JSON pointer of the value at fault.

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/core/Reflection.hpp"
#include "platform/scene/SceneError.hpp"

namespace boleia {

class DataFile {
 public:
  // Reads `file` (at most JsonFile::kMaxBytes) and hands its whole value to
  // `read`; false, with the error in `errors`, when it cannot be read, is
  // not JSON or a value is not what `read` asked for.
  static bool read(const std::filesystem::path& file, const std::function<void(const FieldReader&)>& read,
                   SceneErrors& errors);
  // The same from text (`name` names it in errors).
  static bool readText(std::string_view text, const std::string& name,
                       const std::function<void(const FieldReader&)>& read, SceneErrors& errors);

  // The file as one record; nothing on an error.
  template <DescribedRecord R>
  static std::optional<R> readRecord(const std::filesystem::path& file, SceneErrors& errors) {
    R out;
    if (!read(
            file, [&](const FieldReader& r) { FieldCodec<R>::read(out, r); }, errors))
      return std::nullopt;
    return out;
  }
};

}  // namespace boleia
