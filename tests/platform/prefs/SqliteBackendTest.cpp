// The SQLite store's files: exact values, first launch, the backup written at
// quit, and what happens to a damaged store at open.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include "platform/core/Log.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/prefs/PrefsTestUtil.hpp"
#include "platform/prefs/SqliteBackend.hpp"

namespace boleia {
namespace {

using prefs_test::describe;
using prefs_test::filesContaining;
using prefs_test::numbered;
using prefs_test::readFile;
using prefs_test::sameValue;
using prefs_test::TempDir;
using prefs_test::writeFile;
namespace fs = std::filesystem;

// The backup's time as the player reads it, for a backup stamped at this
// local time.
constexpr const char* kBackupDate = "05/03/2026 às 14:07";
void stampBackup(const fs::path& p) {
  std::tm tm{};
  tm.tm_year = 2026 - 1900, tm.tm_mon = 2, tm.tm_mday = 5, tm.tm_hour = 14, tm.tm_min = 7, tm.tm_isdst = -1;
  const auto sys = std::chrono::system_clock::from_time_t(std::mktime(&tm));
  fs::last_write_time(p, std::chrono::file_clock::from_sys(sys));
}
const std::string kRestored =
    std::string("Os dados salvos estavam danificados e foram restaurados do backup de ") + kBackupDate +
    ". O arquivo danificado foi guardado à parte.";
constexpr std::string_view kFresh =
    "Os dados salvos estavam danificados e não havia backup em bom estado; o jogo começou do zero. "
    "O arquivo danificado foi guardado à parte.";
constexpr std::string_view kForeignLog =
    "Os dados salvos estavam danificados: o registro de gravações ao lado deles era de outro jogo salvo e "
    "foi guardado à parte. Os dados foram abertos como estavam.";

struct SqlitePrefsTest : ::testing::Test {
  SqlitePrefsTest() { log.setCapture(true); }
  std::unique_ptr<Preferences> open() {
    return std::make_unique<Preferences>(std::make_unique<SqliteBackend>(dir.path(), &log), &log);
  }
  fs::path store() const { return dir.path() / "prefs.sqlite3"; }
  fs::path backup() const { return dir.path() / "prefs.sqlite3.bak"; }

  TempDir dir;
  Log log;
};

TEST_F(SqlitePrefsTest, EveryValueComesBackExactly) {
  const std::vector<PrefEntry> values = {
      {"int min", std::numeric_limits<std::int32_t>::min()},
      {"int max", std::numeric_limits<std::int32_t>::max()},
      {"zero", std::int32_t{0}},
      {"nan", std::numeric_limits<float>::quiet_NaN()},
      {"negative nan with payload", std::bit_cast<float>(0xffc12345u)},
      {"inf", std::numeric_limits<float>::infinity()},
      {"-inf", -std::numeric_limits<float>::infinity()},
      {"-0", -0.f},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"max", std::numeric_limits<float>::max()},
      {"tenth", 0.1f},
      {"empty", std::string()},
      {"unicode", std::string("Caminhão 🚚 ação — 日本語")},
      {"nul inside", std::string("a\0b", 3)},
      {"sql", std::string("'); DROP TABLE prefs; --")},
      {std::string("chave 🚚 \0 nul", 16), std::string("x")},
      {"'; DELETE FROM prefs WHERE '1'='1", std::int32_t{5}},
  };
  {
    auto prefs = open();
    EXPECT_TRUE(prefs->notice().empty());
    for (const auto& e : values) {
      if (auto* i = std::get_if<std::int32_t>(&e.value)) prefs->setInt(e.key, *i);
      if (auto* f = std::get_if<float>(&e.value)) prefs->setFloat(e.key, *f);
      if (auto* s = std::get_if<std::string>(&e.value)) prefs->setString(e.key, *s);
    }
    ASSERT_TRUE(prefs->save());
  }
  auto prefs = open();
  ASSERT_EQ(prefs->size(), values.size());
  for (const auto& e : values) {
    SCOPED_TRACE(e.key);
    ASSERT_TRUE(prefs->hasKey(e.key));
    const auto entries = prefs->entries();
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const PrefEntry& x) { return x.key == e.key; });
    ASSERT_NE(it, entries.end());
    EXPECT_TRUE(sameValue(it->value, e.value)) << describe(it->value) << " instead of " << describe(e.value);
  }
}

TEST_F(SqlitePrefsTest, FirstLaunchIsNotDamage) {
  auto prefs = open();
  EXPECT_EQ(prefs->size(), 0u);
  EXPECT_TRUE(prefs->notice().empty());
  EXPECT_TRUE(fs::exists(store()));
  EXPECT_TRUE(filesContaining(dir.path(), "damaged").empty());
  EXPECT_EQ(log.captured().size(), 0u);
}

TEST_F(SqlitePrefsTest, BackgroundAndQuitLeaveNoLogAndQuitWritesTheBackup) {
  auto prefs = open();
  for (int i = 0; i < 100; ++i) {
    prefs->setInt(numbered("k", i), i);
    ASSERT_TRUE(prefs->save());
  }
  const fs::path wal = dir.path() / "prefs.sqlite3-wal";
  ASSERT_TRUE(fs::exists(wal));
  EXPECT_GT(fs::file_size(wal), 0u);
  prefs->onBackground();
  EXPECT_EQ(fs::file_size(wal), 0u);
  EXPECT_FALSE(fs::exists(backup())) << "the backup is written at quit only";

  prefs->setFloat("Dinheiro", 99.f);
  prefs->onQuit();
  EXPECT_EQ(fs::file_size(wal), 0u);
  ASSERT_TRUE(fs::exists(backup()));
  EXPECT_TRUE(filesContaining(dir.path(), ".tmp").empty());
  prefs.reset();

  // The backup is a whole store of its own: open it as the store.
  TempDir other;
  fs::copy_file(backup(), other.path() / "prefs.sqlite3");
  Preferences restored(std::make_unique<SqliteBackend>(other.path(), &log), &log);
  EXPECT_EQ(restored.size(), 101u);
  EXPECT_EQ(restored.getFloat("Dinheiro"), 99.f);
  EXPECT_TRUE(restored.notice().empty());
}

TEST_F(SqlitePrefsTest, SecondCopyOfTheGameGetsABusyStoreAndWritesNothing) {
  auto first = open();
  first->setFloat("Dinheiro", 10.f);
  ASSERT_TRUE(first->save());

  auto second = open();
  EXPECT_EQ(second->size(), 0u);
  EXPECT_FALSE(second->notice().empty());
  second->setFloat("Dinheiro", 0.f);
  EXPECT_FALSE(second->save());
  second.reset();

  first->setFloat("Dinheiro", 20.f);
  EXPECT_TRUE(first->save());
  first.reset();
  EXPECT_EQ(open()->getFloat("Dinheiro"), 20.f);
  EXPECT_TRUE(filesContaining(dir.path(), "damaged").empty()) << "a busy store is not a damaged one";
}

TEST_F(SqlitePrefsTest, MissingStoreWithABackupIsRestored) {
  {
    auto prefs = open();
    prefs->setFloat("Dinheiro", 77.f);
    prefs->onQuit();
  }
  fs::remove(store());
  auto prefs = open();
  EXPECT_EQ(prefs->getFloat("Dinheiro"), 77.f);
  EXPECT_NE(prefs->notice().find("não foram encontrados"), std::string::npos) << prefs->notice();
  EXPECT_EQ(log.count("is missing"), 1u);
}

// ---- Damaged stores --------------------------------------------------------

// The store files set aside under this prefix, without their companions
// (SQLite may have made an empty log beside a damaged file while checking it).
std::vector<fs::path> keptAside(const fs::path& dir, std::string_view prefix) {
  std::vector<fs::path> out;
  for (const auto& p : filesContaining(dir, prefix)) {
    const std::string name = p.filename().string();
    if (!name.starts_with(prefix) || name.ends_with("-wal") || name.ends_with("-shm")) continue;
    out.push_back(p);
  }
  return out;
}

// What a damaged store looks like at the next start, and what the player gets.
enum class Outcome {
  BackupRestored,  // the store is set aside and the backup takes its place
  LogSetAside,     // the store opens as it was; the log beside it is kept apart
};

struct Damager {
  const char* name;
  void (*apply)(const fs::path&);
  Outcome outcome;
};

void makeEmpty(const fs::path& p) {
  fs::resize_file(p, 0);
}
void cutInHalf(const fs::path& p) {
  fs::resize_file(p, fs::file_size(p) / 2);
}
void randomHeader(const fs::path& p) {
  std::string bytes = readFile(p);
  std::mt19937 rng(7);
  for (int i = 0; i < 100; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(rng());
  writeFile(p, bytes);
}
void flipAfterFirstPage(const fs::path& p) {
  std::string bytes = readFile(p);
  // Page 2 onwards holds the preferences table; flip its page headers.
  for (std::size_t page = 4096; page + 4096 <= bytes.size(); page += 4096)
    for (std::size_t i = 0; i < 12; ++i) bytes[page + i] = static_cast<char>(~bytes[page + i]);
  writeFile(p, bytes);
}
void foreignDatabase(const fs::path& p) {
  // A sound SQLite file that is not a store of ours.
  fs::remove(p);
  TempDir tmp;
  { Preferences other(std::make_unique<SqliteBackend>(tmp.path())); }
  std::string bytes = readFile(tmp.path() / "prefs.sqlite3");
  bytes[60] = 0, bytes[61] = 0, bytes[62] = 0, bytes[63] = 9;  // user_version 9: a schema we do not know
  writeFile(p, bytes);
}
void directoryInstead(const fs::path& p) {
  fs::remove(p);
  fs::create_directory(p);
  writeFile(p / "something", "x");
}
// The log of another store of the game, left running (so its log is full of
// its own values), copied beside this store.
void foreignLogSameLayout(const fs::path& p) {
  TempDir tmp;
  Preferences other(std::make_unique<SqliteBackend>(tmp.path()));
  for (int i = 0; i < 300; ++i) other.setString(numbered("texto", i), std::string(60, 'z'));
  other.setFloat("Dinheiro", 999999.f);
  ASSERT_TRUE(other.save());
  fs::copy_file(tmp.path() / "prefs.sqlite3-wal", prefs_test::withSuffix(p, "-wal"));
}
// The log of some other SQLite database, with another page size.
void foreignLogOtherLayout(const fs::path& p) {
  TempDir tmp;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((tmp.path() / "other.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA page_size=1024; PRAGMA journal_mode=WAL; CREATE TABLE t(a, b);"
                         "INSERT INTO t VALUES(1, randomblob(5000));",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  fs::copy_file(tmp.path() / "other.db-wal", prefs_test::withSuffix(p, "-wal"));
  sqlite3_close(db);
}

const Damager kDamagers[] = {
    {"empty file", makeEmpty, Outcome::BackupRestored},
    {"cut in half", cutInHalf, Outcome::BackupRestored},
    {"random header", randomHeader, Outcome::BackupRestored},
    {"flipped bytes after the first page", flipAfterFirstPage, Outcome::BackupRestored},
    {"unknown schema", foreignDatabase, Outcome::BackupRestored},
    {"a directory in place of the file", directoryInstead, Outcome::BackupRestored},
    {"the log of another store", foreignLogSameLayout, Outcome::LogSetAside},
    {"the log of another database", foreignLogOtherLayout, Outcome::LogSetAside},
};

// A store with some pages: values A went into the backup at quit, values B
// were saved after that.
void makeStoreWithBackup(SqlitePrefsTest& f) {
  auto prefs = f.open();
  for (int i = 0; i < 300; ++i) prefs->setString(numbered("texto", i), std::string(60, 'a'));
  prefs->setFloat("Dinheiro", 1000.f);  // A
  prefs->onQuit();
  prefs->setFloat("Dinheiro", 2000.f);  // B
  prefs->setInt("depois", 1);
  ASSERT_TRUE(prefs->save());
  prefs.reset();
  stampBackup(f.backup());
}

void clearFolder(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
}

TEST_F(SqlitePrefsTest, DamagedStoreIsSetAsideAndThePlayerTold) {
  for (const auto& d : kDamagers) {
    SCOPED_TRACE(d.name);
    log.clearCapture();
    clearFolder(dir.path());
    makeStoreWithBackup(*this);
    if (HasFatalFailure()) return;
    ASSERT_GT(fs::file_size(store()), 3 * 4096u);
    d.apply(store());
    if (HasFatalFailure()) return;
    const fs::path damaged =
        d.outcome == Outcome::LogSetAside ? prefs_test::withSuffix(store(), "-wal") : store();
    const bool isDirectory = fs::is_directory(damaged);
    const std::string damagedBytes = isDirectory ? "" : readFile(damaged);

    auto prefs = open();
    if (d.outcome == Outcome::BackupRestored) {
      EXPECT_EQ(prefs->notice(), kRestored);
      EXPECT_EQ(prefs->getFloat("Dinheiro"), 1000.f) << "the values of the backup";
      EXPECT_FALSE(prefs->hasKey("depois"));
      EXPECT_EQ(prefs->size(), 301u);
      const auto aside = keptAside(dir.path(), "prefs.sqlite3.damaged-");
      ASSERT_EQ(aside.size(), 1u);
      if (isDirectory)
        EXPECT_TRUE(fs::is_directory(aside[0]));
      else
        EXPECT_EQ(readFile(aside[0]), damagedBytes) << "the damaged file is kept as it was";
      EXPECT_EQ(log.count("is damaged"), 1u);
    } else {
      EXPECT_EQ(prefs->notice(), kForeignLog);
      EXPECT_EQ(prefs->getFloat("Dinheiro"), 2000.f) << "the store as it was";
      EXPECT_TRUE(prefs->hasKey("depois"));
      EXPECT_EQ(prefs->getString("texto7"), std::string(60, 'a'));
      EXPECT_EQ(prefs->size(), 302u);
      const auto aside = filesContaining(dir.path(), "prefs.sqlite3-wal.foreign-");
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(readFile(aside[0]), damagedBytes) << "the log is kept as it was";
      EXPECT_TRUE(keptAside(dir.path(), "prefs.sqlite3.damaged-").empty());
      EXPECT_EQ(log.count("is the log of another store"), 1u);
    }
    EXPECT_TRUE(fs::exists(backup()));
    EXPECT_EQ(log.captured().size(), 1u);

    // The store works, the good backup is not replaced by foreign values, and
    // the next start is clean once the player has been told.
    prefs->noticeShown();
    prefs->setFloat("Dinheiro", 1500.f);
    ASSERT_TRUE(prefs->save());
    prefs->onQuit();
    prefs.reset();
    prefs = open();
    EXPECT_EQ(prefs->getFloat("Dinheiro"), 1500.f);
    EXPECT_TRUE(prefs->notice().empty()) << prefs->notice();
    TempDir other;
    fs::copy_file(backup(), other.path() / "prefs.sqlite3");
    EXPECT_EQ(Preferences(std::make_unique<SqliteBackend>(other.path())).getFloat("Dinheiro"), 1500.f);
  }
}

TEST_F(SqlitePrefsTest, DamagedStoreWithoutAGoodBackupStartsFreshAndSaysSo) {
  for (bool withDamagedBackup : {false, true}) {
    for (const auto& d : kDamagers) {
      if (d.outcome != Outcome::BackupRestored) continue;
      SCOPED_TRACE(std::string(d.name) + (withDamagedBackup ? ", damaged backup" : ", no backup"));
      log.clearCapture();
      clearFolder(dir.path());
      makeStoreWithBackup(*this);
      std::string backupBytes;
      if (withDamagedBackup) {
        randomHeader(backup());
        backupBytes = readFile(backup());
      } else {
        fs::remove(backup());
      }
      d.apply(store());
      const std::string damagedBytes = fs::is_directory(store()) ? "" : readFile(store());

      auto prefs = open();
      EXPECT_EQ(prefs->notice(), kFresh);
      EXPECT_EQ(prefs->size(), 0u);
      const auto aside = keptAside(dir.path(), "prefs.sqlite3.damaged-");
      ASSERT_EQ(aside.size(), 1u);
      if (!fs::is_directory(aside[0])) {
        EXPECT_EQ(readFile(aside[0]), damagedBytes);
      }
      if (withDamagedBackup) {
        const auto asideBackup = keptAside(dir.path(), "prefs.sqlite3.bak.damaged-");
        ASSERT_EQ(asideBackup.size(), 1u) << "a damaged backup is kept too, not overwritten at the next quit";
        EXPECT_EQ(readFile(asideBackup[0]), backupBytes);
      }
      EXPECT_EQ(log.count("is damaged"), 1u);
      EXPECT_EQ(log.captured().size(), 1u);
      prefs->setInt("novo", 1);
      EXPECT_TRUE(prefs->save());
    }
  }
}

// The recovery notice lives on disk until the game says it was shown: a game
// that dies before showing it tells the player at the next start.
TEST_F(SqlitePrefsTest, RecoveryNoticeIsKeptUntilShown) {
  makeStoreWithBackup(*this);
  cutInHalf(store());
  EXPECT_EQ(open()->notice(), kRestored);
  auto prefs = open();
  EXPECT_EQ(prefs->notice(), kRestored) << "not shown yet";
  EXPECT_EQ(prefs->getFloat("Dinheiro"), 1000.f);
  prefs->noticeShown();
  EXPECT_EQ(prefs->notice(), kRestored) << "still readable in this session";
  prefs.reset();
  EXPECT_TRUE(open()->notice().empty());
  EXPECT_EQ(keptAside(dir.path(), "prefs.sqlite3.damaged-").size(), 1u) << "recovered once";
}

// A copy of this store's own log taken earlier (a folder restored from an old
// copy): its pages are older than the store's and must not be replayed.
TEST_F(SqlitePrefsTest, AnOlderLogOfTheSameStoreIsSetAside) {
  const fs::path wal = prefs_test::withSuffix(store(), "-wal");
  std::string oldLog;
  {
    auto prefs = open();
    for (int i = 0; i < 300; ++i) prefs->setString(numbered("texto", i), std::string(60, 'a'));
    prefs->setFloat("Dinheiro", 10.f);
    ASSERT_TRUE(prefs->save());
    oldLog = readFile(wal);
    prefs->setFloat("Dinheiro", 20.f);
    ASSERT_TRUE(prefs->save());
  }
  ASSERT_FALSE(fs::exists(wal));
  writeFile(wal, oldLog);
  auto prefs = open();
  EXPECT_EQ(prefs->getFloat("Dinheiro"), 20.f);
  EXPECT_EQ(prefs->notice(), kForeignLog);
}

// A store made before stores carried an id, left with a log by a crash: the
// log is its own (nothing else could have tied it) and is replayed.
TEST_F(SqlitePrefsTest, AStoreFromBeforeTheIdKeepsItsLog) {
  open()->onQuit();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store().c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA application_id=0; PRAGMA wal_checkpoint(TRUNCATE);"
                         "INSERT INTO prefs VALUES('legado', 0, 7);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  fs::remove(prefs_test::withSuffix(store(), ".logid"));
  ASSERT_GT(fs::file_size(prefs_test::withSuffix(store(), "-wal")), 0u);

  auto prefs = open();
  EXPECT_EQ(prefs->getInt("legado"), 7);
  EXPECT_TRUE(prefs->notice().empty()) << prefs->notice();
  prefs->setInt("legado", 8);
  ASSERT_TRUE(prefs->save());
  prefs.reset();
  EXPECT_EQ(open()->getInt("legado"), 8);
  EXPECT_TRUE(filesContaining(dir.path(), "foreign").empty());
}

// A game killed with its log in place, and its log record torn (a power cut
// in the middle of rewriting it): the record cannot tell, and a foreign log
// would not tear it, so the log is the store's own.
TEST_F(SqlitePrefsTest, ATornLogRecordKeepsTheLog) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Preferences prefs(std::make_unique<SqliteBackend>(dir.path()));
    prefs.setFloat("Dinheiro", 900.f);
    ::_exit(prefs.save() ? 0 : 1);  // no close: the log stays beside the store
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const fs::path record = prefs_test::withSuffix(store(), ".logid");
  std::string bytes = readFile(record);
  ASSERT_FALSE(bytes.empty());
  bytes[36] = bytes[36] == '0' ? '1' : '0';  // a digit of the log's sequence
  writeFile(record, bytes);

  auto prefs = open();
  EXPECT_EQ(prefs->getFloat("Dinheiro"), 900.f);
  EXPECT_TRUE(prefs->notice().empty()) << prefs->notice();
  EXPECT_TRUE(filesContaining(dir.path(), "foreign").empty());
}

// The lock comes before any file: a second copy started beside a running one
// touches nothing, and the files a killed first launch left are cleared by the
// next copy that owns the store.
TEST_F(SqlitePrefsTest, SecondCopyTouchesNoFileAndAStrayTemporaryIsRemoved) {
  auto first = std::make_unique<SqliteBackend>(dir.path(), &log);
  const fs::path tmp = prefs_test::withSuffix(store(), ".tmp");
  writeFile(tmp, "half a store");
  SqliteBackend second(dir.path(), &log);
  EXPECT_THROW(second.load(), PrefsError);
  EXPECT_EQ(readFile(tmp), "half a store");
  first.reset();
  SqliteBackend third(dir.path(), &log);
  EXPECT_NO_THROW(third.load());
  EXPECT_FALSE(fs::exists(tmp));
}

TEST_F(SqlitePrefsTest, DamagedStoreKeepsItsLogBesideIt) {
  {
    auto prefs = open();
    prefs->onQuit();
  }
  stampBackup(backup());
  // A store left with a log, as after a crash; then its main file is damaged.
  const std::string walBytes = std::string(32, 'w') + "frames of the damaged store";
  writeFile(dir.path() / "prefs.sqlite3-wal", walBytes);
  randomHeader(store());
  const std::string damagedBytes = readFile(store());
  auto prefs = open();
  EXPECT_EQ(prefs->notice(), kRestored);
  const auto aside = filesContaining(dir.path(), "damaged-");
  ASSERT_EQ(aside.size(), 2u);
  const bool walFirst = aside[0].string().ends_with("-wal");
  const auto& wal = walFirst ? aside[0] : aside[1];
  const auto& main = walFirst ? aside[1] : aside[0];
  EXPECT_EQ(wal.string(), main.string() + "-wal");
  EXPECT_EQ(readFile(wal), walBytes);
  EXPECT_EQ(readFile(main), damagedBytes);
}

}  // namespace
}  // namespace boleia
