/*
 * Maps preference types and error kinds to fixed words for messages; the returned views point at
 * string literals, so they never dangle.
 */
#include "platform/prefs/PreferencesBackend.hpp"

namespace boleia {

std::string_view prefTypeName(PrefType type) {
  switch (type) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
  }
  // Reached only by a value outside the enum, such as prefTypeOf's cast of a valueless variant's
  // index.
  return "?";
}

std::string_view prefsErrorKindName(PrefsErrorKind kind) {
  switch (kind) {
    case PrefsErrorKind::DiskFull:
      return "disk full";
    case PrefsErrorKind::ReadOnly:
      return "read-only";
    case PrefsErrorKind::Io:
      return "I/O error";
    case PrefsErrorKind::Busy:
      return "busy";
    case PrefsErrorKind::Other:
      return "error";
  }
  return "?";
}

}  // namespace boleia
