#include "platform/prefs/SqliteBackend.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Log.hpp"

namespace fs = std::filesystem;

namespace boleia {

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
// locking_mode=EXCLUSIVE: one copy of the game owns the store while it runs (a
// second copy is told the store is busy instead of mixing its writes in), and
// the log index lives in memory, so there is no -shm file.
constexpr int kSchemaVersion = 1;
constexpr int kWalAutoCheckpointPages = 32;
constexpr std::int64_t kJournalSizeLimit = 128 * 1024;
constexpr int kBusyTimeoutMs = 100;

constexpr std::string_view kNoticeRestored =
    "Os dados salvos estavam danificados e foram restaurados da última cópia de segurança.";
constexpr std::string_view kNoticeFresh =
    "Os dados salvos estavam danificados e o jogo começou do zero; o arquivo antigo foi guardado.";
constexpr std::string_view kNoticeMissingRestored =
    "Os dados salvos não foram encontrados e foram restaurados da última cópia de segurança.";
constexpr std::string_view kNoticeMissingFresh =
    "Os dados salvos não foram encontrados e a cópia de segurança estava danificada; o jogo começou do zero. "
    "A cópia danificada foi guardada.";

// An SQLite call that failed: the extended result code and the errno of the
// system call behind it, taken at once.
struct SqlFailure {
  int code;
  int sysErrno;
  std::string message;
};

// The file is not a store of ours in a usable state.
struct Damage {
  std::string reason;
};

[[noreturn]] void fail(sqlite3* db, int rc, std::string_view what) {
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

struct DbClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbClose>;
struct StmtFinalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

StmtPtr prepare(sqlite3* db, std::string_view sql, unsigned flags = 0) {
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

// Opens a database file; with uriParams ("?immutable=1") the path goes in as an
// escaped URI.
DbPtr openDb(const fs::path& path, int flags, const char* uriParams = nullptr) {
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

// Checks the store's structure and schema and reads every row; throws Damage
// when the file is not a sound store of ours, SqlFailure when it cannot be read.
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

// ---- Files -------------------------------------------------------------------

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  out += std::string(suffix);
  return out;
}

bool fileExists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// fsync a file or a folder; false when it could not be synced.
bool syncPath(const fs::path& p, bool directory) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | (directory ? O_DIRECTORY : 0));
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// The companion files SQLite may keep beside a store.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

void removeWithCompanions(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
  for (auto c : kCompanions) fs::remove(withSuffix(p, c), ec);
}

}  // namespace

// ---- The backend -------------------------------------------------------------

struct SqliteBackend::Impl {
  fs::path folder;
  fs::path store;
  fs::path backup;
  fs::path storeTmp;
  fs::path backupTmp;
  Log* log;

  DbPtr db;
  StmtPtr upsert;
  StmtPtr remove;
  bool readOnly = false;  // opened as an unchangeable file: the folder does not accept writes
  std::optional<std::pair<PrefsErrorKind, std::string>> openError;
  std::optional<std::vector<PrefEntry>> loaded;  // read (and checked) at open
  std::string notice;
  bool checkpointFailureLogged = false;
  bool backupFailureLogged = false;

  Impl(fs::path dir, Log* l)
      : folder(std::move(dir)),
        store(folder / kFileName),
        backup(withSuffix(store, ".bak")),
        storeTmp(withSuffix(store, ".tmp")),
        backupTmp(withSuffix(backup, ".tmp")),
        log(l) {}

  void logError(const std::string& text) const {
    if (log) log->error(text);
  }
  void logWarn(const std::string& text) const {
    if (log) log->warn(text);
  }

  void close() {
    upsert.reset();
    remove.reset();
    db.reset();
    readOnly = false;
  }

  // Opens the store file for use; throws Damage or SqlFailure.
  void openStore() {
    close();
    std::error_code ec;
    if (fs::file_size(store, ec) == 0 && !ec) throw Damage{"the file is empty"};
    DbPtr d = openDb(store, SQLITE_OPEN_READWRITE);
    if (sqlite3_db_readonly(d.get(), "main") == 1) {
      // The folder or the file does not accept writes. Without a log beside
      // it the file alone holds every value and can be read as it is; a log
      // left by a crash cannot be replayed here, so the store cannot be read.
      d.reset();
      if (fileExists(withSuffix(store, "-wal")))
        throw SqlFailure{SQLITE_READONLY, EROFS, "the store is read-only and has an unreplayed log"};
      d = openDb(store, SQLITE_OPEN_READONLY, "?immutable=1");
      loaded = checkAndRead(d.get());
      db = std::move(d);
      readOnly = true;
      return;
    }
    // Until the check passes nothing may change the files: no checkpoint at
    // close, which would write the log into a damaged store and delete it.
    sqlite3_db_config(d.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    exec(d.get(), "PRAGMA locking_mode=EXCLUSIVE");
    loaded = checkAndRead(d.get());
    sqlite3_db_config(d.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (queryText(d.get(), "PRAGMA journal_mode=WAL") != "wal")
      throw SqlFailure{SQLITE_READONLY, 0, "the store could not be put in WAL mode"};
    exec(d.get(), "PRAGMA synchronous=NORMAL");
    exec(d.get(), ("PRAGMA wal_autocheckpoint=" + std::to_string(kWalAutoCheckpointPages)).c_str());
    exec(d.get(), ("PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit)).c_str());
    upsert = prepare(d.get(),
                     "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     SQLITE_PREPARE_PERSISTENT);
    remove = prepare(d.get(), "DELETE FROM prefs WHERE key = ?1", SQLITE_PREPARE_PERSISTENT);
    db = std::move(d);
  }

  // Checks a store file that is not in use (a backup or its copy).
  static void checkFile(const fs::path& p) {
    std::error_code ec;
    if (fs::file_size(p, ec) == 0 || ec) throw Damage{"the file is empty or unreadable"};
    DbPtr d = openDb(p, SQLITE_OPEN_READWRITE);
    exec(d.get(), "PRAGMA locking_mode=EXCLUSIVE");
    checkAndRead(d.get());
  }

  // Renames a file (and its companions) aside; returns the new name.
  fs::path setAside(const fs::path& p) const {
    const std::string stamp = timeStamp();
    fs::path aside = withSuffix(p, ".damaged-" + stamp);
    for (int n = 2; fileExists(aside) || fileExists(withSuffix(aside, "-wal")); ++n)
      aside = withSuffix(p, ".damaged-" + stamp + "-" + std::to_string(n));
    std::error_code ec;
    if (fileExists(p)) {
      fs::rename(p, aside, ec);
      if (ec) throw SqlFailure{SQLITE_CANTOPEN, ec.value(), "renaming " + p.string() + ": " + ec.message()};
    }
    for (auto c : kCompanions) {
      const fs::path from = withSuffix(p, c);
      if (fileExists(from)) {
        fs::rename(from, withSuffix(aside, c), ec);
        if (ec)
          throw SqlFailure{SQLITE_CANTOPEN, ec.value(), "renaming " + from.string() + ": " + ec.message()};
      }
    }
    syncPath(folder, true);
    return aside;
  }

  // Puts a checked file in place of the store, atomically.
  void install(const fs::path& from) {
    if (!syncPath(from, false)) throw SqlFailure{SQLITE_IOERR, errno, "syncing " + from.string()};
    std::error_code ec;
    fs::rename(from, store, ec);
    if (ec)
      throw SqlFailure{SQLITE_CANTOPEN, ec.value(), "renaming to " + store.string() + ": " + ec.message()};
    syncPath(folder, true);
  }

  void createFresh() {
    removeWithCompanions(storeTmp);
    {
      DbPtr d = openDb(storeTmp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      exec(d.get(),
           "BEGIN;"
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
           "COMMIT;");
      exec(d.get(), ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    }
    install(storeTmp);
    openStore();
  }

  // Restores the backup if it passes its check. Returns false (and sets a
  // damaged backup aside) when it does not.
  bool restoreBackup(std::string& why) {
    if (!fileExists(backup)) {
      why = "there is no backup";
      return false;
    }
    removeWithCompanions(storeTmp);
    std::error_code ec;
    fs::copy_file(backup, storeTmp, fs::copy_options::overwrite_existing, ec);
    if (ec) throw SqlFailure{SQLITE_IOERR, ec.value(), "copying the backup: " + ec.message()};
    try {
      checkFile(storeTmp);
    } catch (const Damage& d) {
      removeWithCompanions(storeTmp);
      const fs::path aside = setAside(backup);
      why = "the backup is damaged too (" + d.reason + ") and was kept as " + aside.filename().string();
      return false;
    } catch (const SqlFailure& f) {
      removeWithCompanions(storeTmp);
      if (!isDamageCode(f.code)) throw;
      const fs::path aside = setAside(backup);
      why = "the backup is damaged too (" + f.message + ") and was kept as " + aside.filename().string();
      return false;
    }
    install(storeTmp);
    openStore();
    return true;
  }

  // Opens the store, recovering from a damaged or missing file. Throws
  // SqlFailure when the store cannot be used for another reason.
  void open() {
    std::error_code ec;
    fs::create_directories(folder, ec);
    removeWithCompanions(storeTmp);

    if (!fileExists(store)) {
      bool orphans = false;
      for (auto c : kCompanions) orphans = orphans || fileExists(withSuffix(store, c));
      if (orphans) {
        // A log without its store would be replayed into the new one.
        const fs::path aside = setAside(store);
        logWarn("Preferences: found the companion files of a missing store; kept them as " +
                aside.filename().string() + "-*");
      }
      if (fileExists(backup)) {
        // The store is gone but a backup is there: the game ran before.
        std::string why;
        if (restoreBackup(why)) {
          logError("Preferences: " + store.string() + " is missing; restored the backup " +
                   backup.filename().string());
          notice = kNoticeMissingRestored;
          return;
        }
        createFresh();
        logError("Preferences: " + store.string() + " is missing and " + why +
                 "; starting from an empty store");
        notice = kNoticeMissingFresh;
        return;
      }
      createFresh();  // first launch
      return;
    }

    std::string reason;
    try {
      openStore();
      return;
    } catch (const Damage& d) {
      reason = d.reason;
    } catch (const SqlFailure& f) {
      if (!isDamageCode(f.code)) {
        close();
        throw;
      }
      reason = f.message;
    }
    close();
    const fs::path aside = setAside(store);
    std::string why;
    const std::string head = "Preferences: " + store.string() + " is damaged (" + reason + "); kept it as " +
                             aside.filename().string();
    try {
      if (restoreBackup(why)) {
        logError(head + " and restored the backup " + backup.filename().string());
        notice = kNoticeRestored;
      } else {
        createFresh();
        logError(head + "; " + why + "; starting from an empty store");
        notice = kNoticeFresh;
      }
    } catch (const SqlFailure& f) {
      logError(head + "; making a new store failed: " + f.message);
      throw;
    }
  }

  void openOrRecord() {
    try {
      open();
      openError.reset();
    } catch (const SqlFailure& f) {
      close();
      openError = std::make_pair(classify(f), f.message);
      logError("Preferences: the store in " + folder.string() + " cannot be opened (" +
               std::string(prefsErrorKindName(openError->first)) + "): " + f.message);
    } catch (const Damage& d) {
      // Only a store this code has just made could get here.
      close();
      openError = std::make_pair(PrefsErrorKind::Other, d.reason);
      logError("Preferences: the new store in " + folder.string() + " fails its check: " + d.reason);
    } catch (const std::exception& e) {
      close();
      openError = std::make_pair(PrefsErrorKind::Other, std::string(e.what()));
      logError("Preferences: the store in " + folder.string() + " cannot be opened: " + e.what());
    }
  }

  // Before a write: a store that was opened read-only (or not at all, after
  // a successful load) is opened again, since the folder may accept writes now.
  void ensureWritable() {
    if (db && !readOnly) return;
    try {
      if (fileExists(store)) openStore();
    } catch (const Damage& d) {
      close();
      throw PrefsError(PrefsErrorKind::Other,
                       "the store changed on disk and no longer passes its check: " + d.reason);
    } catch (const SqlFailure& f) {
      close();
      throw PrefsError(classify(f), f.message);
    }
    loaded.reset();
    if (!db) throw PrefsError(PrefsErrorKind::Io, "the store file is gone");
    if (readOnly) throw PrefsError(PrefsErrorKind::ReadOnly, "the data folder does not accept writes");
  }

  void bindValue(const PrefEntry& e) {
    sqlite3_stmt* s = upsert.get();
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

  void step(sqlite3_stmt* s, const char* what) {
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
      SqlFailure f{sqlite3_extended_errcode(db.get()), sqlite3_system_errno(db.get()),
                   std::string(what) + ": " + sqlite3_errmsg(db.get())};
      sqlite3_reset(s);
      throw f;
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }

  void write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted) {
    if (changed.empty() && deleted.empty()) return;
    if (openError && !db) throw PrefsError(openError->first, openError->second);
    ensureWritable();
    sqlite3* d = db.get();
    try {
      exec(d, "BEGIN IMMEDIATE");
      for (const auto& key : deleted) {
        sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        step(remove.get(), "delete");
      }
      for (const auto& e : changed) {
        bindValue(e);
        step(upsert.get(), "write");
      }
      exec(d, "COMMIT");
    } catch (const SqlFailure& f) {
      if (!sqlite3_get_autocommit(d)) sqlite3_exec(d, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_clear_bindings(upsert.get());
      sqlite3_clear_bindings(remove.get());
      const PrefsErrorKind kind = classify(f);
      // Give the log's disk space back, so that the next save has room.
      if (kind == PrefsErrorKind::DiskFull)
        sqlite3_wal_checkpoint_v2(d, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      throw PrefsError(kind, f.message);
    }
  }

  void checkpoint() {
    if (!db || readOnly) return;
    const int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK && !checkpointFailureLogged) {
      checkpointFailureLogged = true;
      logWarn(std::string("Preferences: moving the log into the store failed: ") + sqlite3_errmsg(db.get()));
    } else if (rc == SQLITE_OK) {
      checkpointFailureLogged = false;
    }
  }

  // Writes a fresh copy of the store beside it, checks it, then puts it in
  // place of the last backup with a rename.
  void writeBackup() {
    if (!db || readOnly) return;
    removeWithCompanions(backupTmp);
    try {
      auto s = prepare(db.get(), "VACUUM INTO ?1");
      const std::string target = backupTmp.string();
      sqlite3_bind_text(s.get(), 1, target.data(), static_cast<int>(target.size()), SQLITE_STATIC);
      const int rc = sqlite3_step(s.get());
      if (rc != SQLITE_DONE) fail(db.get(), rc, "writing the backup");
      s.reset();
      checkFile(backupTmp);
      if (!syncPath(backupTmp, false)) throw SqlFailure{SQLITE_IOERR, errno, "syncing the backup"};
      std::error_code ec;
      fs::rename(backupTmp, backup, ec);
      if (ec) throw SqlFailure{SQLITE_IOERR, ec.value(), "renaming the backup: " + ec.message()};
      syncPath(folder, true);
      backupFailureLogged = false;
    } catch (const SqlFailure& f) {
      removeWithCompanions(backupTmp);
      if (!backupFailureLogged)
        logWarn("Preferences: the backup was not written (the last one is kept): " + f.message);
      backupFailureLogged = true;
    } catch (const Damage& dmg) {
      removeWithCompanions(backupTmp);
      logError("Preferences: the backup copy failed its check (the last one is kept): " + dmg.reason);
    }
  }
};

SqliteBackend::SqliteBackend(fs::path folder, Log* log)
    : impl_(std::make_unique<Impl>(std::move(folder), log)) {
  impl_->openOrRecord();
}

SqliteBackend::~SqliteBackend() = default;

std::vector<PrefEntry> SqliteBackend::load() {
  auto& m = *impl_;
  if (!m.db) {
    if (m.openError) throw PrefsError(m.openError->first, m.openError->second);
    throw PrefsError(PrefsErrorKind::Other, "the store is not open");
  }
  if (m.loaded) {
    auto out = std::move(*m.loaded);
    m.loaded.reset();
    return out;
  }
  try {
    return checkAndRead(m.db.get());
  } catch (const Damage& d) {
    throw PrefsError(PrefsErrorKind::Other, "the store no longer passes its check: " + d.reason);
  } catch (const SqlFailure& f) {
    throw PrefsError(classify(f), f.message);
  }
}

void SqliteBackend::write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted) {
  impl_->write(changed, deleted);
}

void SqliteBackend::onQuit() {
  impl_->checkpoint();
  impl_->writeBackup();
}

void SqliteBackend::onBackground() {
  impl_->checkpoint();
}

std::string SqliteBackend::notice() const {
  return impl_->notice;
}

fs::path SqliteBackend::storePath() const {
  return impl_->store;
}
fs::path SqliteBackend::backupPath() const {
  return impl_->backup;
}

}  // namespace boleia
