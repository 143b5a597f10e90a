// The file-recovery half of the SQLite store: the lock, the tie between the
// store and its log, setting damaged files aside, restoring the backup and
// keeping the player's notice until it has been shown. The SQL itself is in
// SqliteStore.cpp.

#include "platform/prefs/SqliteBackend.hpp"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/prefs/LogTie.hpp"
#include "platform/prefs/SqliteStore.hpp"
#include "platform/prefs/StoreFiles.hpp"
#include "platform/prefs/StoreLock.hpp"

namespace fs = std::filesystem;

namespace boleia {

using namespace prefs_sqlite;
using namespace prefs_files;

namespace {

// After a full disk, saves count as settled again only once the log has been
// moved into the store and the disk has room for a whole log (the journal
// size limit) twice over; before that a save that goes through only fits in
// the space the failed one gave back, and the next one fails again.
constexpr std::uint64_t kRoomToSettle = 2 * 128 * 1024;

std::string restoredNotice(const std::string& date) {
  return "Os dados salvos estavam danificados e foram restaurados do backup" +
         (date.empty() ? std::string() : " de " + date) + ". O arquivo danificado foi guardado à parte.";
}
constexpr std::string_view kNoticeFresh =
    "Os dados salvos estavam danificados e não havia backup em bom estado; o jogo começou do zero. "
    "O arquivo danificado foi guardado à parte.";
std::string missingRestoredNotice(const std::string& date) {
  return "Os dados salvos não foram encontrados e foram restaurados do backup" +
         (date.empty() ? std::string() : " de " + date) + ".";
}
constexpr std::string_view kNoticeMissingFresh =
    "Os dados salvos não foram encontrados e o backup estava danificado; o jogo começou do zero. "
    "O backup danificado foi guardado à parte.";
constexpr std::string_view kNoticeForeignLog =
    "Os dados salvos estavam danificados: o registro de gravações ao lado deles era de outro jogo salvo e "
    "foi guardado à parte. Os dados foram abertos como estavam.";

std::uint32_t newStoreId() {
  std::random_device rd;
  std::uint32_t id = 0;
  while (id == 0) id = rd();
  return id;
}

}  // namespace

struct SqliteBackend::Impl {
  fs::path folder;
  fs::path store;
  fs::path wal;
  fs::path backup;
  fs::path storeTmp;
  fs::path backupTmp;
  fs::path lockFile;
  prefs_tie::RecordFile recordFile;
  fs::path noticeFile;
  Log* log;

  StoreLock lock;
  std::optional<StoreConnection> conn;  // the store open for play
  DbPtr readOnlyDb;                     // or opened as an unchangeable file: the folder takes no writes
  std::optional<std::pair<PrefsErrorKind, std::string>> openError;
  // The first launch could not make the store (a full disk): nothing exists
  // that a write could overwrite, so the session plays on and every save tries
  // to make it again.
  bool createPending = false;
  std::optional<std::vector<PrefEntry>> loaded;  // read (and checked) at open

  std::uint32_t storeId = 0;
  std::optional<prefs_tie::Record> record;  // the log record as on disk
  bool logTied = false;                     // the log on disk is one the record accounts for
  int walFd = -1;                           // the log, read after each save for a new header

  std::vector<std::string> notices;  // for the player: kept on disk until shown
  bool pendingRead = false;
  bool noticeOnDisk = false;

  bool diskShort = false;  // a save failed for space and saves have not settled since
  bool checkpointFailureLogged = false;
  bool backupFailureLogged = false;

  Impl(fs::path dir, Log* l)
      : folder(std::move(dir)),
        store(folder / kFileName),
        wal(withSuffix(store, "-wal")),
        backup(withSuffix(store, ".bak")),
        storeTmp(withSuffix(store, ".tmp")),
        backupTmp(withSuffix(backup, ".tmp")),
        lockFile(withSuffix(store, ".lock")),
        recordFile(withSuffix(store, ".logid")),
        noticeFile(withSuffix(store, ".notice")),
        log(l) {}

  void logError(const std::string& text) const {
    if (log) log->error(text);
  }
  void logWarn(const std::string& text) const {
    if (log) log->warn(text);
  }

  void close() {
    if (conn && logTied) {
      // SQLite empties and removes the log as it closes; the record says
      // so first, so that no older copy of this log passes for the next one.
      conn->checkpointTruncate();
      afterLogChange();
    }
    conn.reset();
    readOnlyDb.reset();
    logTied = false;
    if (walFd >= 0) ::close(walFd);
    walFd = -1;
  }

  // ---- The lock -------------------------------------------------------------

  // Before any other file is touched. Without the lock (a read-only folder
  // that has no lock file) the store can still be read, never written.
  void takeLock() {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
      fs::create_directories(folder, ec);
      if (!fs::is_directory(folder))
        throw SqlFailure{SQLITE_READONLY, ec.value(),
                         "the data folder cannot be created" + (ec ? ": " + ec.message() : std::string())};
    }
    int err = 0;
    switch (lock.acquire(lockFile, err)) {
      case StoreLock::Result::Held:
        return;
      case StoreLock::Result::Busy:
        throw SqlFailure{SQLITE_BUSY, err, "another copy of the game holds " + lockFile.string()};
      case StoreLock::Result::Unavailable:
        if (err == EROFS || err == EACCES || err == EPERM) return;
        throw SqlFailure{SQLITE_CANTOPEN, err,
                         "the lock file " + lockFile.string() + ": " + std::strerror(err)};
    }
  }

  // ---- Notices kept until shown -------------------------------------------

  void readPendingNotices() {
    if (pendingRead) return;
    pendingRead = true;
    const auto text = readSmallFile(noticeFile, 64 * 1024);
    if (!text) return;
    noticeOnDisk = true;
    std::size_t start = 0;
    while (start < text->size()) {
      std::size_t end = text->find('\n', start);
      if (end == std::string::npos) end = text->size();
      if (end > start) notices.push_back(text->substr(start, end - start));
      start = end + 1;
    }
  }

  // Written (and synced) before the change it tells of, so that a game killed
  // in the middle of a recovery still tells the player at the next start.
  void addNotice(std::string_view text) {
    for (const auto& n : notices)
      if (n == text) return;
    notices.emplace_back(text);
    std::string all;
    for (const auto& n : notices) (all += n) += '\n';
    if (replaceFile(noticeFile, all, true)) noticeOnDisk = true;
  }

  void noticeShown() {
    if (!noticeOnDisk) return;
    std::error_code ec;
    fs::remove(noticeFile, ec);
    if (!ec) noticeOnDisk = false;
  }

  // ---- Files set aside --------------------------------------------------------

  fs::path freeName(const fs::path& p, std::string_view tag) const {
    const std::string stamp = timeStamp();
    fs::path aside = withSuffix(p, std::string(tag) + stamp);
    for (int n = 2; fileExists(aside) || fileExists(withSuffix(aside, "-wal")); ++n)
      aside = withSuffix(p, std::string(tag) + stamp + "-" + std::to_string(n));
    return aside;
  }

  static void renameOrThrow(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) throw SqlFailure{SQLITE_CANTOPEN, ec.value(), "renaming " + from.string() + ": " + ec.message()};
  }

  // Renames a store file (and its companions) aside; returns the new name.
  fs::path setAside(const fs::path& p) const {
    fs::path aside = freeName(p, ".damaged-");
    if (fileExists(p)) renameOrThrow(p, aside);
    for (auto c : kCompanions) {
      const fs::path from = withSuffix(p, c);
      if (fileExists(from)) renameOrThrow(from, withSuffix(aside, c));
    }
    syncPath(folder, true);
    return aside;
  }

  // Renames one companion of the store aside, leaving the store in place.
  fs::path setAsideCompanion(const fs::path& p, std::string_view tag) const {
    fs::path aside = freeName(p, tag);
    renameOrThrow(p, aside);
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

  // ---- The log and its record ---------------------------------------------

  // Before SQLite opens the store: a log that is not the store's own is set
  // aside, so that nothing of it is replayed.
  void checkLog() {
    prefs_tie::Record onDisk;
    const auto state = recordFile.read(onDisk);
    record.reset();
    if (state == prefs_tie::RecordFile::State::Valid) record = onDisk;
    const auto verdict = prefs_tie::judge(store, wal, state, onDisk);
    if (verdict == prefs_tie::Verdict::NoLog || verdict == prefs_tie::Verdict::Ours) return;
    if (!lock.held())
      throw SqlFailure{SQLITE_READONLY, EROFS,
                       std::string("beside the store lies ") + prefs_tie::verdictName(verdict) +
                           " and the folder does not accept writes"};
    if (verdict == prefs_tie::Verdict::Foreign) {
      addNotice(kNoticeForeignLog);
      const fs::path aside = setAsideCompanion(wal, ".foreign-");
      logError("Preferences: " + wal.string() + " is the log of another store; kept it as " +
               aside.filename().string() + " and opened the store as it was");
    } else {
      const fs::path aside = setAsideCompanion(wal, ".unused-");
      logWarn("Preferences: " + wal.string() + " is " + prefs_tie::verdictName(verdict) + "; kept it as " +
              aside.filename().string());
    }
  }

  // Records the log's present header if it changed; false if it could not.
  bool noteLog(const prefs_tie::LogHeader& header) {
    const prefs_tie::Record r{storeId, prefs_tie::Record::State::Log, header};
    if (record && *record == r) return true;
    if (!recordFile.write(r)) return false;
    record = r;
    return true;
  }

  // Makes sure that the log on disk is one the record accounts for before
  // game data goes into it. A log SQLite starts from nothing draws random
  // salts: the record says "fresh" first, a header rewrite starts the log,
  // and its real header is recorded before anything else is written.
  void tieLog() {
    if (logTied) return;
    if (const auto h = prefs_tie::readLogHeader(wal)) {
      noteLog(*h);  // a log kept from the last run: later ones follow from it
      logTied = true;
      return;
    }
    const prefs_tie::Record fresh{storeId, prefs_tie::Record::State::Fresh, {}};
    if (!recordFile.write(fresh))
      throw SqlFailure{SQLITE_IOERR, errno, std::string("writing the log record: ") + std::strerror(errno)};
    record = fresh;
    conn->touch();
    const auto h = prefs_tie::readLogHeader(wal);
    if (!h) throw SqlFailure{SQLITE_IOERR, 0, "the new log has no header"};
    if (!noteLog(*h))
      throw SqlFailure{SQLITE_IOERR, errno, std::string("writing the log record: ") + std::strerror(errno)};
    logTied = true;
  }

  // After a write or checkpoint: SQLite may have started the log over, or
  // emptied it (the next log then follows on from the last one).
  void afterLogChange() {
    if (!logTied) return;
    // SQLite keeps the log file (emptied, not removed) while the store is
    // open, so one descriptor serves every save.
    if (walFd < 0) walFd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
    if (const auto h = walFd >= 0 ? prefs_tie::readLogHeader(walFd) : std::nullopt) {
      noteLog(*h);
      return;
    }
    if (!record || record->state != prefs_tie::Record::State::Log) return;
    const prefs_tie::Record next{
        storeId, prefs_tie::Record::State::Next, {record->header.sequence + 1, record->header.salt1 + 1, 0}};
    if (recordFile.write(next)) record = next;
  }

  // ---- Opening ------------------------------------------------------------------

  // Opens the store file for use; throws Damage or SqlFailure.
  void openStore() {
    close();
    if (!isRegularFile(store)) throw Damage{"it is not a file"};
    std::error_code ec;
    if (fs::file_size(store, ec) == 0 && !ec) throw Damage{"the file is empty"};
    if (lock.held() && fileExists(withSuffix(store, "-journal"))) {
      // The store never uses a rollback journal: one beside it is not its own.
      const fs::path aside = setAsideCompanion(withSuffix(store, "-journal"), ".unused-");
      logWarn("Preferences: a rollback journal lay beside the store; kept it as " +
              aside.filename().string());
    }
    checkLog();
    DbPtr d = openDb(store, SQLITE_OPEN_READWRITE);
    if (!lock.held() || sqlite3_db_readonly(d.get(), "main") == 1) {
      // The folder or the file does not accept writes. Without a log beside
      // it the file alone holds every value and can be read as it is; a log
      // left by a crash cannot be replayed here, so the store cannot be read.
      d.reset();
      if (fileExists(wal))
        throw SqlFailure{SQLITE_READONLY, EROFS, "the store is read-only and has an unreplayed log"};
      d = openDb(store, SQLITE_OPEN_READONLY, "?immutable=1");
      loaded = checkAndRead(d.get());
      readOnlyDb = std::move(d);
      return;
    }
    // Until the check passes nothing may change the files: no checkpoint at
    // close, which would write the log into a damaged store and delete it.
    sqlite3_db_config(d.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    exec(d.get(), "PRAGMA locking_mode=EXCLUSIVE");
    loaded = checkAndRead(d.get());
    sqlite3_db_config(d.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    storeId = static_cast<std::uint32_t>(queryInt(d.get(), "PRAGMA application_id"));
    conn.emplace(std::move(d));
    if (storeId == 0) {
      // A store made before stores had ids: give it one, in the file itself.
      storeId = newStoreId();
      conn->setStoreId(storeId);
      conn->checkpointTruncate();
    }
    try {
      tieLog();
    } catch (const SqlFailure& f) {
      // A full disk: the first save ties the log (or fails as a save).
      logWarn("Preferences: the log could not be tied to the store yet: " + f.message);
    }
  }

  void createFresh() {
    removeWithCompanions(storeTmp);
    try {
      createStoreFile(storeTmp, newStoreId());
      install(storeTmp);
    } catch (...) {
      removeWithCompanions(storeTmp);
      throw;
    }
    openStore();
  }

  // Copies the backup to the temporary name and checks the copy. False (with
  // a damaged backup set aside) when it does not pass; date is the backup's.
  bool prepareBackup(std::string& why, std::string& date) {
    if (!fileExists(backup)) {
      why = "there is no backup";
      return false;
    }
    if (!isRegularFile(backup)) {
      const fs::path aside = setAside(backup);
      why = "the backup is not a file and was kept as " + aside.filename().string();
      return false;
    }
    date = localDateOf(backup);
    removeWithCompanions(storeTmp);
    std::error_code ec;
    fs::copy_file(backup, storeTmp, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      removeWithCompanions(storeTmp);
      throw SqlFailure{SQLITE_IOERR, ec.value(), "copying the backup: " + ec.message()};
    }
    std::string problem;
    try {
      checkStoreFile(storeTmp);
      return true;
    } catch (const Damage& d) {
      problem = d.reason;
    } catch (const SqlFailure& f) {
      removeWithCompanions(storeTmp);
      if (!isDamageCode(f.code)) throw;
      problem = f.message;
    }
    removeWithCompanions(storeTmp);
    const fs::path aside = setAside(backup);
    why = "the backup is damaged too (" + problem + ") and was kept as " + aside.filename().string();
    return false;
  }

  // Opens the store, recovering from a damaged or missing file. Throws
  // SqlFailure when the store cannot be used for another reason.
  void open() {
    takeLock();
    if (!lock.held()) {
      // A read-only folder: read what is there, change nothing.
      openStore();
      return;
    }
    readPendingNotices();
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
        std::string why, date;
        if (prepareBackup(why, date)) {
          // A notice kept from a recovery that was cut short already tells why.
          if (notices.empty()) addNotice(missingRestoredNotice(date));
          install(storeTmp);
          openStore();
          logError("Preferences: " + store.string() + " is missing; restored the backup " +
                   backup.filename().string() + " of " + date);
          return;
        }
        addNotice(kNoticeMissingFresh);
        createFresh();
        logError("Preferences: " + store.string() + " is missing and " + why +
                 "; starting from an empty store");
        return;
      }
      createPending = true;  // the first launch
      createFresh();
      createPending = false;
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
    // What happens next is decided, and noted for the player, before the
    // damaged store is moved.
    std::string why, date;
    const bool restored = prepareBackup(why, date);
    addNotice(restored ? restoredNotice(date) : std::string(kNoticeFresh));
    const fs::path aside = setAside(store);
    const std::string head = "Preferences: " + store.string() + " is damaged (" + reason + "); kept it as " +
                             aside.filename().string();
    try {
      if (restored) {
        install(storeTmp);
        openStore();
        logError(head + " and restored the backup " + backup.filename().string() + " of " + date);
      } else {
        createFresh();
        logError(head + "; " + why + "; starting from an empty store");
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
      return;
    } catch (const SqlFailure& f) {
      openError = std::make_pair(classify(f), f.message);
    } catch (const Damage& d) {
      // Only a store this code has just made could get here.
      openError = std::make_pair(PrefsErrorKind::Other, d.reason);
    } catch (const std::exception& e) {
      openError = std::make_pair(PrefsErrorKind::Other, std::string(e.what()));
    }
    close();
    if (createPending)
      logError("Preferences: the store in " + folder.string() + " cannot be made yet (" +
               std::string(prefsErrorKindName(openError->first)) + "): " + openError->second +
               "; playing on and trying again at every save");
    else
      logError("Preferences: the store in " + folder.string() + " cannot be opened (" +
               std::string(prefsErrorKindName(openError->first)) + "): " + openError->second);
  }

  // ---- Writing --------------------------------------------------------------

  // Before a write: a store that was opened read-only (or not at all, after a
  // successful load) is opened again, since the folder may accept writes now.
  void ensureWritable() {
    if (conn) return;
    try {
      if (createPending) {
        // Nothing was there at the first launch; make the store now.
        open();
        createPending = false;
        openError.reset();
        const bool appeared = loaded && !loaded->empty();
        loaded.reset();
        if (appeared) {
          close();
          throw PrefsError(PrefsErrorKind::Other, "a store appeared in the data folder while the game ran");
        }
      } else {
        takeLock();
        if (fileExists(store) && lock.held()) openStore();
        loaded.reset();
      }
    } catch (const Damage& d) {
      close();
      throw PrefsError(PrefsErrorKind::Other,
                       "the store changed on disk and no longer passes its check: " + d.reason);
    } catch (const SqlFailure& f) {
      close();
      throw PrefsError(classify(f), f.message);
    }
    if (!conn) {
      const bool readOnly = readOnlyDb || !lock.held();
      close();
      if (readOnly) throw PrefsError(PrefsErrorKind::ReadOnly, "the data folder does not accept writes");
      throw PrefsError(PrefsErrorKind::Io, "the store file is gone");
    }
  }

  void write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted) {
    if (changed.empty() && deleted.empty()) return;
    if (openError && !createPending && !conn && !readOnlyDb)
      throw PrefsError(openError->first, openError->second);
    ensureWritable();
    try {
      tieLog();
      conn->write(changed, deleted);
    } catch (const SqlFailure& f) {
      const PrefsErrorKind kind = classify(f);
      if (kind == PrefsErrorKind::DiskFull) {
        diskShort = true;
        // Give the log's disk space back, so that the next save has room.
        conn->checkpointTruncate();
        afterLogChange();
      }
      throw PrefsError(kind, f.message);
    }
    afterLogChange();
  }

  bool settle() {
    if (!diskShort) return true;
    if (!conn) return false;
    if (conn->checkpointTruncate() != SQLITE_OK) return false;
    afterLogChange();
    struct statvfs st {};
    if (::statvfs(folder.c_str(), &st) != 0) return false;
    if (static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize < kRoomToSettle) return false;
    diskShort = false;
    return true;
  }

  void checkpoint() {
    if (!conn) return;
    const int rc = conn->checkpointTruncate();
    if (rc != SQLITE_OK && !checkpointFailureLogged) {
      checkpointFailureLogged = true;
      logWarn(std::string("Preferences: moving the log into the store failed: ") +
              sqlite3_errmsg(conn->db()));
    } else if (rc == SQLITE_OK) {
      checkpointFailureLogged = false;
    }
    afterLogChange();
  }

  // Writes a fresh copy of the store beside it, checks it, then puts it in
  // place of the last backup with a rename.
  void writeBackup() {
    if (!conn) return;
    removeWithCompanions(backupTmp);
    try {
      conn->copyInto(backupTmp);
      checkStoreFile(backupTmp);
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

SqliteBackend::~SqliteBackend() {
  impl_->close();  // the connection goes before the lock
}

std::vector<PrefEntry> SqliteBackend::load() {
  auto& m = *impl_;
  if (m.loaded) {
    auto out = std::move(*m.loaded);
    m.loaded.reset();
    return out;
  }
  if (!m.conn && m.createPending) return {};  // nothing stored yet, nothing to lose
  sqlite3* db = m.conn ? m.conn->db() : m.readOnlyDb.get();
  if (!db) {
    if (m.openError) throw PrefsError(m.openError->first, m.openError->second);
    throw PrefsError(PrefsErrorKind::Other, "the store is not open");
  }
  try {
    return checkAndRead(db);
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

bool SqliteBackend::settle() {
  return impl_->settle();
}

std::string SqliteBackend::notice() const {
  std::string out;
  for (const auto& n : impl_->notices) {
    if (!out.empty()) out += '\n';
    out += n;
  }
  return out;
}

void SqliteBackend::noticeShown() {
  impl_->noticeShown();
}

std::vector<fs::path> SqliteBackend::files(const fs::path& folder) {
  const fs::path store = folder / kFileName;
  std::vector<fs::path> out{store};
  for (auto c : kCompanions) out.push_back(withSuffix(store, c));
  for (std::string_view s : {".bak", ".tmp", ".bak.tmp", ".lock", ".logid", ".notice", ".notice.tmp"})
    out.push_back(withSuffix(store, s));
  return out;
}

fs::path SqliteBackend::storePath() const {
  return impl_->store;
}
fs::path SqliteBackend::backupPath() const {
  return impl_->backup;
}

}  // namespace boleia
