#pragma once
// The SQL half of the preferences store: opening an SQLite file, checking that
// it is a sound store of ours and reading it, and writing changes in one
// transaction. Nothing here renames or removes files; recovery from a damaged
// store is the backend's (SqliteBackend.cpp). Internal to platform/prefs.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PreferencesBackend.hpp"

namespace boleia::prefs_sqlite {

constexpr int kSchemaVersion = 1;

// An SQLite call (or a file operation around one) that failed: the extended
// result code and the errno of the system call behind it, taken at once.
struct SqlFailure {
  int code;
  int sysErrno;
  std::string message;
};

// The file is not a store of ours in a usable state.
struct Damage {
  std::string reason;
};

[[noreturn]] void fail(sqlite3* db, int rc, std::string_view what);
bool isDamageCode(int code);
PrefsErrorKind classify(const SqlFailure& f);

struct DbClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbClose>;
struct StmtFinalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

StmtPtr prepare(sqlite3* db, std::string_view sql, unsigned flags = 0);
void exec(sqlite3* db, const char* sql);
std::string queryText(sqlite3* db, const char* sql);
std::int64_t queryInt(sqlite3* db, const char* sql);

// Opens a database file; with uriParams ("?immutable=1") the path goes in as an
// escaped URI. Throws SqlFailure.
DbPtr openDb(const std::filesystem::path& path, int flags, const char* uriParams = nullptr);

// Checks the store's structure and schema and reads every row; throws Damage
// when the file is not a sound store of ours, SqlFailure when it cannot be read.
std::vector<PrefEntry> checkAndRead(sqlite3* db);

// Makes a new, empty store file (rollback journal; the caller switches it to
// WAL once it is in place) carrying this store id.
void createStoreFile(const std::filesystem::path& path, std::uint32_t storeId);

// Checks a store file that is not in use (a backup or its copy): throws like
// checkAndRead.
void checkStoreFile(const std::filesystem::path& path);

// The store open for play: WAL mode, the store's settings, the two prepared
// statements of a save.
class StoreConnection {
 public:
  // Takes a connection that has passed checkAndRead.
  explicit StoreConnection(DbPtr db);
  sqlite3* db() const { return db_.get(); }

  // Writes the changes in one transaction; throws SqlFailure (rolled back).
  void write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted);
  // Moves the log into the store and truncates it; the SQLite result code.
  int checkpointTruncate();
  // VACUUM INTO the target; throws SqlFailure.
  void copyInto(const std::filesystem::path& target);
  // Rewrites a header value, so that a fresh log gets its first frame.
  void touch();
  void setStoreId(std::uint32_t id);

 private:
  void bindValue(const PrefEntry& e);
  void step(sqlite3_stmt* s, const char* what);

  DbPtr db_;
  StmtPtr upsert_;
  StmtPtr remove_;
};

}  // namespace boleia::prefs_sqlite
