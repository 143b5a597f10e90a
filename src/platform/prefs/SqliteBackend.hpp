#pragma once
// The preferences store on disk: one SQLite file, prefs.sqlite3, in the
// persistent data folder, with a backup copy written at quit.
//
// Files in the data folder:
//   prefs.sqlite3                    the store (WAL mode)
//   prefs.sqlite3-wal                its write-ahead log while the game runs (or after a crash)
//   prefs.sqlite3.lock               locked (flock) by the copy of the game that owns the store
//   prefs.sqlite3.logid              the store's id and the header of its log (LogTie.hpp)
//   prefs.sqlite3.notice             what the player has not been shown yet, one line each
//   prefs.sqlite3.bak                copy written at quit, checked before it replaces the last one
//   prefs.sqlite3.damaged-<stamp>    a store that failed its check at open, kept as it was
//                                    (with its -wal/-shm beside it, if it had them)
//   prefs.sqlite3.bak.damaged-<stamp> a backup that failed its check when it was needed
//   prefs.sqlite3-wal.foreign-<stamp> a log of another store found beside this one
//   prefs.sqlite3-wal.unused-<stamp> a log that held nothing of the game's (see LogTie.hpp)
//   prefs.sqlite3.tmp, prefs.sqlite3.bak.tmp
//                                    files being built; they replace the real ones by rename
//
// Opening takes the lock first: a second copy is refused (Busy) before it has
// touched anything. Then a log beside the store is checked against the record
// and set aside if it belongs to another store; then the store is checked
// (SQLite's quick check, the schema, every row). A damaged store (or anything
// that is not a file in its place) is renamed aside, then the backup is
// restored if it passes the same check, else the game starts from nothing.
// Either way one line goes to the log and the player is told (notice()); the
// notice is kept on disk, written before the files change, until the game
// says it has been shown (noticeShown()). Nothing is ever deleted.
//
// A first launch that cannot make the store (a full disk) plays on: there is
// nothing on disk to overwrite, so every save tries to make it again.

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
  // folder cannot be made or read, another copy of the game holds it) makes
  // load() and write() throw PrefsError instead.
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
  // After a save failed for space: true once the log has been moved into the
  // store and the disk has room again.
  bool settle() override;
  std::string notice() const override;
  void noticeShown() override;

  // Every file the store keeps in `folder`: the store, its log and shared
  // memory, a stray rollback journal, the backup, the notice, the lock, the
  // log record, and the temporary names they are written under.
  static std::vector<std::filesystem::path> files(const std::filesystem::path& folder);

  std::filesystem::path storePath() const;
  std::filesystem::path backupPath() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace boleia
