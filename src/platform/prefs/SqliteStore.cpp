#include "platform/prefs/SqliteStore.hpp"

#include <bit>
#include <cerrno>
#include <limits>
#include <utility>

namespace boleia::prefs_sqlite {

namespace fs = std::filesystem;

namespace {

// ---- Settings of the store -------------------------------------------------
//
// synchronous=NORMAL: in WAL mode a commit is a few appends to the log and no
// fsync; the log is synced when it is checkpointed into the store. A crash of
// the game (or the system killing it) loses nothing that was committed; only a
// power cut or kernel crash can take back the last commits since the previous
// checkpoint, and the store stays consistent either way. quit and background
// checkpoint (and so sync) the log, which covers the moments a phone loses
// power or kills the game. FULL would add an fsync to every save, and the game
// saves every couple of seconds while the money changes.
//
// wal_autocheckpoint=32 pages (128 KiB of 4 KiB pages): the log is moved into
// the store after ~32 changed pages. With the default of 1000 pages (4 MiB)
// the log outgrows a nearly full disk, and since the checkpoint only runs
// after a commit that succeeded, every later save fails. A game save changes
// one to three pages, so this is a checkpoint every 15 to 30 saves.
//
// journal_size_limit=128 KiB: after a checkpoint the log file is cut back to
// this size, so a large commit (the first launch, a reset) does not keep
// disk space.
//
// locking_mode=EXCLUSIVE (set by the caller before the first read): the log
// index lives in memory, so there is no -shm file. The lock file beside the
// store (StoreLock) is what keeps a second copy of the game out.
constexpr int kWalAutoCheckpointPages = 32;
constexpr std::int64_t kJournalSizeLimit = 128 * 1024;
constexpr int kBusyTimeoutMs = 100;

std::string uriFor(const fs::path& p) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : p.string()) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

}  // namespace

void fail(sqlite3* db, int rc, std::string_view what) {
  int ext = db ? sqlite3_extended_errcode(db) : rc;
  if ((ext & 0xff) != (rc & 0xff)) ext = rc;
  std::string msg(what);
  msg += ": ";
  msg += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  throw SqlFailure{ext, db ? sqlite3_system_errno(db) : 0, std::move(msg)};
}

bool isDamageCode(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

PrefsErrorKind classify(const SqlFailure& f) {
  switch (f.code & 0xff) {
    case SQLITE_FULL:
      return PrefsErrorKind::DiskFull;
    case SQLITE_READONLY:
      return PrefsErrorKind::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return PrefsErrorKind::Busy;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      if (f.sysErrno == ENOSPC || f.sysErrno == EDQUOT) return PrefsErrorKind::DiskFull;
      if (f.sysErrno == EROFS || f.sysErrno == EACCES || f.sysErrno == EPERM) return PrefsErrorKind::ReadOnly;
      return PrefsErrorKind::Io;
    default:
      return PrefsErrorKind::Other;
  }
}

StmtPtr prepare(sqlite3* db, std::string_view sql, unsigned flags) {
  sqlite3_stmt* s = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &s, nullptr);
  if (rc != SQLITE_OK) fail(db, rc, "prepare");
  return StmtPtr(s);
}

void exec(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(db, rc, sql);
}

// Runs a statement that returns one text row (PRAGMA answers).
std::string queryText(sqlite3* db, const char* sql) {
  auto s = prepare(db, sql);
  const int rc = sqlite3_step(s.get());
  if (rc == SQLITE_ROW) {
    const auto* t = sqlite3_column_text(s.get(), 0);
    return t ? reinterpret_cast<const char*>(t) : "";
  }
  if (rc != SQLITE_DONE) fail(db, rc, sql);
  return {};
}

std::int64_t queryInt(sqlite3* db, const char* sql) {
  auto s = prepare(db, sql);
  const int rc = sqlite3_step(s.get());
  if (rc == SQLITE_ROW) return sqlite3_column_int64(s.get(), 0);
  if (rc != SQLITE_DONE) fail(db, rc, sql);
  return 0;
}

DbPtr openDb(const fs::path& path, int flags, const char* uriParams) {
  sqlite3* raw = nullptr;
  const std::string name = uriParams ? uriFor(path) + uriParams : path.string();
  const int rc = sqlite3_open_v2(name.c_str(), &raw,
                                 flags | SQLITE_OPEN_NOMUTEX | (uriParams ? SQLITE_OPEN_URI : 0), nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) fail(raw, rc, "open " + path.string());
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return db;
}

std::vector<PrefEntry> checkAndRead(sqlite3* db) {
  std::string firstProblem;
  {
    auto s = prepare(db, "PRAGMA quick_check");
    int rc;
    int rows = 0;
    bool ok = false;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
      std::string_view line = t ? t : "";
      if (rows++ == 0) {
        ok = line == "ok";
        firstProblem = line;
      }
    }
    if (rc != SQLITE_DONE) {
      // A structural fault can also surface as an error of the check itself.
      if (isDamageCode(sqlite3_extended_errcode(db)))
        throw Damage{std::string("quick check: ") + sqlite3_errmsg(db)};
      fail(db, rc, "quick check");
    }
    if (!ok) throw Damage{"quick check: " + firstProblem};
  }
  const auto version = queryInt(db, "PRAGMA user_version");
  if (version != kSchemaVersion)
    throw Damage{"schema version " + std::to_string(version) + " is not one this game uses"};

  sqlite3_stmt* raw = nullptr;
  constexpr std::string_view select = "SELECT key, type, value FROM prefs";
  if (sqlite3_prepare_v2(db, select.data(), static_cast<int>(select.size()), &raw, nullptr) != SQLITE_OK) {
    if (isDamageCode(sqlite3_extended_errcode(db))) throw Damage{sqlite3_errmsg(db)};
    throw Damage{std::string("the preferences table is missing or wrong: ") + sqlite3_errmsg(db)};
  }
  StmtPtr s(raw);
  std::vector<PrefEntry> out;
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT) throw Damage{"a row has a key that is not text"};
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0)));
    const auto type = sqlite3_column_int64(s.get(), 1);
    const int valueType = sqlite3_column_type(s.get(), 2);
    const auto bad = [&key] { return Damage{"the row of key \"" + key + "\" does not hold a valid value"}; };
    if (sqlite3_column_type(s.get(), 1) != SQLITE_INTEGER) throw bad();
    switch (type) {
      case 0: {
        const auto v = sqlite3_column_int64(s.get(), 2);
        if (valueType != SQLITE_INTEGER || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
          throw bad();
        out.push_back(
            {std::move(key), PrefValue(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(v))});
        break;
      }
      case 1: {
        // Floats are kept as their 32-bit pattern, so every value (NaN, the
        // infinities, -0, denormals) comes back exactly.
        const auto v = sqlite3_column_int64(s.get(), 2);
        if (valueType != SQLITE_INTEGER || v < 0 || v > std::numeric_limits<std::uint32_t>::max())
          throw bad();
        out.push_back({std::move(key), PrefValue(std::in_place_type<float>,
                                                 std::bit_cast<float>(static_cast<std::uint32_t>(v)))});
        break;
      }
      case 2: {
        if (valueType != SQLITE_TEXT) throw bad();
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 2));
        out.push_back(
            {std::move(key), PrefValue(std::in_place_type<std::string>, t ? t : "",
                                       static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 2)))});
        break;
      }
      default:
        throw bad();
    }
  }
  if (rc != SQLITE_DONE) {
    if (isDamageCode(sqlite3_extended_errcode(db))) throw Damage{sqlite3_errmsg(db)};
    fail(db, rc, "reading the preferences");
  }
  return out;
}

void createStoreFile(const fs::path& path, std::uint32_t storeId) {
  DbPtr d = openDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  exec(d.get(),
       "BEGIN;"
       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
       "COMMIT;");
  exec(d.get(), ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
  exec(d.get(), ("PRAGMA application_id=" + std::to_string(static_cast<std::int32_t>(storeId))).c_str());
}

void checkStoreFile(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec) || fs::file_size(p, ec) == 0 || ec)
    throw Damage{"the file is empty or unreadable"};
  DbPtr d = openDb(p, SQLITE_OPEN_READWRITE);
  exec(d.get(), "PRAGMA locking_mode=EXCLUSIVE");
  checkAndRead(d.get());
}

// ---- The open store ----------------------------------------------------------

StoreConnection::StoreConnection(DbPtr db) : db_(std::move(db)) {
  sqlite3* d = db_.get();
  if (queryText(d, "PRAGMA journal_mode=WAL") != "wal")
    throw SqlFailure{SQLITE_READONLY, 0, "the store could not be put in WAL mode"};
  exec(d, "PRAGMA synchronous=NORMAL");
  exec(d, ("PRAGMA wal_autocheckpoint=" + std::to_string(kWalAutoCheckpointPages)).c_str());
  exec(d, ("PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit)).c_str());
  upsert_ = prepare(d,
                    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                    SQLITE_PREPARE_PERSISTENT);
  remove_ = prepare(d, "DELETE FROM prefs WHERE key = ?1", SQLITE_PREPARE_PERSISTENT);
}

void StoreConnection::bindValue(const PrefEntry& e) {
  sqlite3_stmt* s = upsert_.get();
  sqlite3_bind_text(s, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_STATIC);
  sqlite3_bind_int(s, 2, static_cast<int>(e.value.index()));
  if (const auto* i = std::get_if<std::int32_t>(&e.value)) {
    sqlite3_bind_int64(s, 3, *i);
  } else if (const auto* f = std::get_if<float>(&e.value)) {
    sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(*f));
  } else {
    const auto& str = std::get<std::string>(e.value);
    sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
  }
}

void StoreConnection::step(sqlite3_stmt* s, const char* what) {
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_DONE) {
    SqlFailure f{sqlite3_extended_errcode(db_.get()), sqlite3_system_errno(db_.get()),
                 std::string(what) + ": " + sqlite3_errmsg(db_.get())};
    sqlite3_reset(s);
    throw f;
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
}

void StoreConnection::write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted) {
  sqlite3* d = db_.get();
  try {
    exec(d, "BEGIN IMMEDIATE");
    for (const auto& key : deleted) {
      sqlite3_bind_text(remove_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      step(remove_.get(), "delete");
    }
    for (const auto& e : changed) {
      bindValue(e);
      step(upsert_.get(), "write");
    }
    exec(d, "COMMIT");
  } catch (const SqlFailure&) {
    if (!sqlite3_get_autocommit(d)) sqlite3_exec(d, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_clear_bindings(upsert_.get());
    sqlite3_clear_bindings(remove_.get());
    throw;
  }
}

int StoreConnection::checkpointTruncate() {
  return sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void StoreConnection::copyInto(const fs::path& target) {
  auto s = prepare(db_.get(), "VACUUM INTO ?1");
  const std::string t = target.string();
  sqlite3_bind_text(s.get(), 1, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(s.get());
  if (rc != SQLITE_DONE) fail(db_.get(), rc, "writing the backup");
}

void StoreConnection::touch() {
  exec(db_.get(), ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
}

void StoreConnection::setStoreId(std::uint32_t id) {
  exec(db_.get(), ("PRAGMA application_id=" + std::to_string(static_cast<std::int32_t>(id))).c_str());
}

}  // namespace boleia::prefs_sqlite
