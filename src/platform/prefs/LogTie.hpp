#pragma once
// Ties the store's write-ahead log (prefs.sqlite3-wal) to the store, so that a
// log from another store (a copied folder, a restored backup of another game)
// is never replayed into it. SQLite itself replays any valid log it finds
// beside a database.
//
// The store carries a random id in its header (the application id field,
// written when the store is made and copied into every backup). A small
// record beside it (prefs.sqlite3.logid) holds that id and the header of the
// log as last seen: its checkpoint sequence and its two salts. SQLite starts a
// log over after every full checkpoint, adding one to both the sequence and
// the first salt and drawing a new second salt, so a log that moved on since
// the record was written is still recognised as ours: sequence and first salt
// moved by the same step. When the store empties its log (a full checkpoint)
// the record says "next": the lowest sequence and first salt the next log can
// have, so that an older copy of this store's own log is refused too. A log
// that SQLite starts from nothing (the store was opened without one) gets
// random salts; the store writes the record "fresh" before that first frame
// (a header rewrite with no game data) and the real header right after it. A
// log found under a "fresh" record can hold nothing but that header rewrite.
//
// Checked before SQLite opens the store: nothing of a foreign log is read.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace boleia::prefs_tie {

struct LogHeader {
  std::uint32_t sequence = 0;
  std::uint32_t salt1 = 0;
  std::uint32_t salt2 = 0;
  bool operator==(const LogHeader&) const = default;
};

// The header of a log file, if it has a valid one (magic, version, checksum).
std::optional<LogHeader> readLogHeader(const std::filesystem::path& wal);
std::optional<LogHeader> readLogHeader(int fd);
// The store id in a database file's header; nullopt if it is not an SQLite file.
std::optional<std::uint32_t> readStoreId(const std::filesystem::path& db);

struct Record {
  enum class State {
    Log,    // header is the log's as last seen
    Next,   // the log was emptied: header holds the least sequence and first salt of the next one
    Fresh,  // a log was about to start from nothing: header is meaningless
  };
  std::uint32_t storeId = 0;
  State state = State::Log;
  LogHeader header;
  bool operator==(const Record&) const = default;
};
// The record file: one fixed-length line with a checksum, rewritten in place
// (no temporary file and rename at every log restart). A line torn by a power
// cut fails its checksum and reads as Unreadable.
class RecordFile {
 public:
  enum class State { Absent, Unreadable, Valid };
  explicit RecordFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  State read(Record& out) const;
  // False (errno set) if it could not be written. A "fresh" record is synced:
  // it must be on disk before the log it announces.
  bool write(const Record& record);

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

enum class Verdict {
  NoLog,       // nothing SQLite would replay
  Ours,        // the store's own log
  MarkerOnly,  // a log started under a "fresh" record: holds no game data
  Unreadable,  // a file in the log's place with no valid header: SQLite ignores it
  Foreign,     // a log of another store
};
Verdict judge(const std::filesystem::path& db, const std::filesystem::path& wal, RecordFile::State state,
              const Record& record);
const char* verdictName(Verdict v);

}  // namespace boleia::prefs_tie
