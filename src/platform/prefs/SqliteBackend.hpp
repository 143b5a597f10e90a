#pragma once
// The preferences store on disk: one SQLite file, prefs.sqlite3, in the
// persistent data folder, with a backup copy written at quit.
//
// Files in the data folder:
//   prefs.sqlite3                    the store (WAL mode)
//   prefs.sqlite3-wal                its write-ahead log while the game runs
//   prefs.sqlite3.bak                copy written at quit, checked before it replaces the last one
//   prefs.sqlite3.damaged-<stamp>    a store that failed its check at open, kept as it was
//                                    (with its -wal/-shm beside it, if it had them)
//   prefs.sqlite3.bak.damaged-<stamp> a backup that failed its check when it was needed
//   prefs.sqlite3.tmp, prefs.sqlite3.bak.tmp
//                                    files being built; they replace the real ones by rename
//
// At open the store is checked (SQLite's quick check, the schema, every row).
// A damaged store is renamed aside, then the backup is restored if it passes
// the same check, else the game starts from nothing; either way the player is
// told (notice()) and one line goes to the log. Nothing is ever deleted.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PreferencesBackend.hpp"

namespace boleia {

class Log;

class SqliteBackend : public PreferencesBackend {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens (or creates) the store in this folder, recovering a damaged one.
  // Never throws: a store that cannot be opened for another reason (the
  // folder cannot be read, another copy of the game holds it) makes load()
  // and write() throw PrefsError instead.
  SqliteBackend(std::filesystem::path folder, Log* log = nullptr);
  ~SqliteBackend() override;
  SqliteBackend(const SqliteBackend&) = delete;
  SqliteBackend& operator=(const SqliteBackend&) = delete;

  std::vector<PrefEntry> load() override;
  void write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted) override;
  // Both move the write-ahead log into the store and truncate it; quit also
  // writes the backup.
  void onQuit() override;
  void onBackground() override;
  std::string notice() const override;

  std::filesystem::path storePath() const;
  std::filesystem::path backupPath() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace boleia
