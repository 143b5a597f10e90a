/*
 * Turns an error into one printable line, choosing the most exact place the error carries.
 */
#include "platform/scene/SceneError.hpp"

namespace boleia {

std::string SceneError::text() const {
  if (line > 0) return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
  if (!where.empty()) return file + ": " + where + ": " + message;
  return file + ": " + message;
}

}  // namespace boleia
