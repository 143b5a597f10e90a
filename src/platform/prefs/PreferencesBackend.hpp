#pragma once
// Where the preferences store keeps its values between runs. The store
// (Preferences) holds every value in memory and hands the backend only the
// changes since its last successful save, in one call that the backend applies
// atomically: all of it or nothing.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace boleia {

using PrefValue = std::variant<std::int32_t, float, std::string>;
enum class PrefType { Int, Float, String };

struct PrefEntry {
  std::string key;
  PrefValue value;
};

inline PrefType prefTypeOf(const PrefValue& v) {
  return static_cast<PrefType>(v.index());
}
std::string_view prefTypeName(PrefType type);

// Why a backend could not do what was asked. The store tells the player once
// per kind, so the kinds are the ones a player can act on.
enum class PrefsErrorKind {
  DiskFull,  // no space left on the device
  ReadOnly,  // the data folder or the file does not accept writes
  Io,        // the device reported an input/output error
  Busy,      // another running copy of the game holds the store
  Other,
};
std::string_view prefsErrorKindName(PrefsErrorKind kind);

class PrefsError : public std::runtime_error {
 public:
  PrefsError(PrefsErrorKind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  PrefsErrorKind kind() const { return kind_; }

 private:
  PrefsErrorKind kind_;
};

class PreferencesBackend {
 public:
  virtual ~PreferencesBackend() = default;

  // Every stored entry, in any order. Throws PrefsError when the stored values
  // cannot be read at all.
  virtual std::vector<PrefEntry> load() = 0;
  // Stores the changed entries (created or replaced, type included) and
  // removes the deleted keys, atomically. A key never appears in both lists.
  // Throws PrefsError on failure, leaving the stored values as they were.
  virtual void write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted) = 0;
  // Lifecycle: the application quits / goes to the background. Called after
  // the last write; never throw.
  virtual void onQuit() {}
  virtual void onBackground() {}
  // After a write failed for lack of space and a later one went through:
  // whether the store has settled (its log moved into the store, room on the
  // disk again). Until then the store keeps telling of the full disk instead
  // of announcing every save that happens to fit.
  virtual bool settle() { return true; }
  // What the player must be told about the stored data (a damaged store that
  // was set aside, for example); empty when nothing happened.
  virtual std::string notice() const { return {}; }
  // The notice has reached the player: the backend may forget it (a backend
  // keeps it across runs until then).
  virtual void noticeShown() {}
};

}  // namespace boleia
