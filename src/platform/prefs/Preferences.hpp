#pragma once
// The preferences store: every saved value of the game, held in memory. Frame
// code reads and writes here freely (a get or set is a hash lookup; writing the
// value a key already holds changes nothing). The store writes its changes to
// the backend in one atomic write on save(), by itself a short while after the
// first unsaved change (tick), and when the application quits or goes to the
// background. A save that fails keeps every value in memory and is retried.
//
// Single-threaded: everything runs on the engine's main thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/SaveStore.hpp"
#include "platform/prefs/PreferencesBackend.hpp"

namespace boleia {

class Log;

struct PreferencesOptions {
  // Seconds of unscaled engine time between the first unsaved change and the
  // save that tick() makes by itself; also the wait before retrying a failed save.
  double autoSaveDelay = 2.0;
};

class Preferences : public SaveStore {
 public:
  // Loads every entry from the backend. If the backend cannot be read the
  // session runs on memory alone: nothing is written, so the values on disk
  // are never replaced by the defaults of a session that could not see them.
  explicit Preferences(std::unique_ptr<PreferencesBackend> backend, Log* log = nullptr,
                       PreferencesOptions options = {});
  ~Preferences() override;
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  bool hasKey(std::string_view key) const { return map_.find(key) != map_.end(); }
  std::optional<PrefType> typeOf(std::string_view key) const;
  // A missing key, or one that holds another type, gives the default.
  std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
  float getFloat(std::string_view key, float def = 0.f) const;
  std::string getString(std::string_view key, std::string_view def = {}) const;

  // Creates or replaces the value; a key holds one type, so setting another
  // type replaces value and type. Setting the value a key already holds (bit
  // for bit) is not a change.
  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);

  // Writes every change since the last successful save in one backend write.
  // Returns false if it failed; the values stay in memory and the changes are
  // kept for the next attempt. Never throws.
  bool save();
  // Once per frame with the unscaled engine time in seconds, after the frame's
  // game code ran: saves autoSaveDelay seconds after the frame of the first
  // unsaved change, and retries a failed save one delay after the failure.
  void tick(double unscaledNow) override;
  // Save now, then let the backend settle its files (and write its backup at quit).
  void onQuit() override;
  void onBackground() override;

  std::vector<PrefEntry> entries() const;  // sorted by key
  std::size_t size() const { return map_.size(); }
  bool dirty() const { return dirtyCount_ > 0 || !deleted_.empty(); }
  // What the player must be told: a damaged store that was set aside, saves
  // that keep failing. Empty when all is well. noticeSerial() grows each time
  // a new notice appears, so the interface can show each one once without
  // comparing texts every frame.
  std::string notice() const;
  std::uint32_t noticeSerial() const { return noticeSerial_; }
  // The notice has been shown to the player. A recovery notice is kept by the
  // backend (across runs, if the game dies first) until this is called; the
  // text stays readable through notice() for the rest of the session.
  void noticeShown();
  // Whether saves are failing: set by a failed save, cleared by the next one
  // that goes through with the backend settled (after a full disk: the log
  // moved into the store and room on the disk again).
  bool saveFailing() const { return failing_.has_value(); }

 private:
  struct Slot {
    PrefValue value;
    bool dirty = false;
    bool stored = false;  // the backend holds this key (loaded or saved)
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

  template <class T>
  void setNumber(std::string_view key, T value);
  void insertNew(std::string_view key, PrefValue value);
  void markDirty(Slot& slot) {
    if (!slot.dirty) {
      slot.dirty = true;
      ++dirtyCount_;
    }
  }
  void saveFailed(PrefsErrorKind kind, std::string_view what);
  void trySettle();

  std::unique_ptr<PreferencesBackend> backend_;
  Log* log_;
  PreferencesOptions options_;
  Map map_;
  std::size_t dirtyCount_ = 0;
  std::set<std::string, std::less<>> deleted_;  // stored keys removed since the last save
  std::vector<PrefEntry> changedBuf_;           // what save() hands the backend
  std::vector<std::string> deletedBuf_;

  // Auto-save timing.
  double lastNow_ = 0;
  bool ticked_ = false;
  bool dueSet_ = false;
  double dueAt_ = 0;

  // Failure state.
  std::optional<PrefsErrorKind> loadFailed_;
  std::optional<PrefsErrorKind> failing_;
  std::uint32_t loggedKinds_ = 0;  // bit per PrefsErrorKind logged in this run of failures
  std::string saveNotice_;
  std::uint32_t noticeSerial_ = 0;
};

}  // namespace boleia
