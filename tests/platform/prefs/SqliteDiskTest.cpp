// The store on a disk that fills up or stops accepting writes: saves fail
// without losing anything, the player is told once, and saving works again
// once the disk does. These run on a small tmpfs and need root to mount it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/prefs/PrefsTestUtil.hpp"
#include "platform/prefs/SqliteBackend.hpp"

namespace boleia {
namespace {

using prefs_test::CountingBackend;
using prefs_test::numbered;
using prefs_test::TmpfsDir;

struct SqlitePrefsDiskTest : ::testing::Test {
  SqlitePrefsDiskTest() { log.setCapture(true); }
  std::unique_ptr<Preferences> open(const TmpfsDir& disk, double delay = 1.0) {
    auto sqlite = std::make_unique<SqliteBackend>(disk.path(), &log);
    return std::make_unique<Preferences>(std::make_unique<CountingBackend>(std::move(sqlite), &writeAttempts),
                                         &log, PreferencesOptions{.autoSaveDelay = delay});
  }
  Log log;
  int writeAttempts = 0;
};

#define REQUIRE_TMPFS(disk) \
  if (!(disk).ok()) GTEST_SKIP() << (disk).error() << " (these tests need root)"

std::string bigText(int i) {
  return std::string(1000, static_cast<char>('a' + i % 26));
}

TEST_F(SqlitePrefsDiskTest, FullDiskKeepsValuesTellsOnceAndSavesWhenSpaceIsBack) {
  TmpfsDir disk(4 * 1024 * 1024);
  REQUIRE_TMPFS(disk);
  auto prefs = open(disk);
  for (int i = 0; i < 20; ++i) prefs->setInt(numbered("k", i), i);
  ASSERT_TRUE(prefs->save());

  disk.fill();
  // More than the log file's present size can take: the save needs new space.
  for (int i = 0; i < 300; ++i) prefs->setString(numbered("texto", i), bigText(i));
  prefs->setFloat("Dinheiro", 4321.f);
  EXPECT_FALSE(prefs->save());
  const double frame = 1.0 / 64;
  double t = 0;
  for (; t < 10; t += frame) prefs->tick(t);
  EXPECT_GE(writeAttempts, 1 + 9 + 1) << "retried once per delay";
  EXPECT_LE(writeAttempts, 1 + 11 + 1);
  EXPECT_TRUE(prefs->saveFailing());
  EXPECT_EQ(log.count("save failed (disk full)"), 1u);
  EXPECT_NE(prefs->notice().find("cheio"), std::string::npos) << prefs->notice();
  EXPECT_EQ(prefs->getString("texto7"), bigText(7));
  EXPECT_EQ(prefs->getFloat("Dinheiro"), 4321.f);

  disk.removeFiller();
  for (const double end = t + 1.0; t <= end; t += frame) prefs->tick(t);
  EXPECT_FALSE(prefs->saveFailing());
  EXPECT_FALSE(prefs->dirty());
  EXPECT_TRUE(prefs->notice().empty());
  prefs.reset();

  prefs = open(disk);
  EXPECT_EQ(prefs->size(), 20u + 300u + 1u);
  EXPECT_EQ(prefs->getString("texto299"), bigText(299));
  EXPECT_EQ(prefs->getFloat("Dinheiro"), 4321.f);
  EXPECT_EQ(prefs->getInt("k19"), 19);
  EXPECT_TRUE(prefs->notice().empty());
}

// The disk stays full for two minutes of play while the money changes every
// frame. Each failed save gives the log's space back, so some of the retries
// fit; that must not make the failure be logged again and again, nor the
// notice blink on and off. Once there is room, saving settles by itself.
TEST_F(SqlitePrefsDiskTest, FullDiskIsToldOnceWhileItStaysFull) {
  TmpfsDir disk(2 * 1024 * 1024);
  REQUIRE_TMPFS(disk);
  auto prefs = open(disk, 2.0);
  for (int i = 0; i < 100; ++i) prefs->setFloat(numbered("k", i), 0.f);
  ASSERT_TRUE(prefs->save());
  disk.fill();
  const double frame = 1.0 / 60;
  double t = 0;
  float money = 0;
  int noticeGaps = 0;
  for (; t < 120; t += frame) {
    prefs->setFloat("Dinheiro", money += 1.f);
    for (int k = 0; k < 3; ++k)
      prefs->setFloat(numbered("k", (static_cast<int>(money) * 7 + k) % 100), money);
    prefs->tick(t);
    if (log.count("save failed") > 0 && prefs->notice().find("disco cheio") == std::string::npos)
      ++noticeGaps;
  }
  EXPECT_EQ(log.count("save failed (disk full)"), 1u);
  EXPECT_EQ(noticeGaps, 0) << "frames without the notice while the disk was full";
  EXPECT_FALSE(log.contains("saved again"));

  disk.removeFiller();
  for (const double end = t + 5; t < end; t += frame) {
    prefs->setFloat("Dinheiro", money += 1.f);
    prefs->tick(t);
  }
  EXPECT_FALSE(prefs->saveFailing());
  EXPECT_TRUE(prefs->notice().empty()) << prefs->notice();
  EXPECT_EQ(log.count("saved again"), 1u);
  const float saved = money;
  prefs->save();
  prefs.reset();
  EXPECT_EQ(open(disk)->getFloat("Dinheiro"), saved);
}

// A first launch on a full disk: nothing is on disk that a save could
// overwrite, so the session saves as soon as there is room.
TEST_F(SqlitePrefsDiskTest, FirstLaunchOnAFullDiskSavesOnceThereIsRoom) {
  TmpfsDir disk(1024 * 1024);
  REQUIRE_TMPFS(disk);
  // The lock file is all that fits (an empty file takes no blocks).
  disk.fill();
  auto prefs = open(disk, 1.0);
  EXPECT_EQ(prefs->size(), 0u);
  prefs->setFloat("Dinheiro", 250.f);
  double t = 0;
  for (; t < 5; t += 1.0 / 64) prefs->tick(t);
  EXPECT_TRUE(prefs->saveFailing());
  EXPECT_NE(prefs->notice().find("disco cheio"), std::string::npos) << prefs->notice();
  EXPECT_GE(writeAttempts, 4);
  EXPECT_TRUE(prefs_test::filesContaining(disk.path(), ".tmp").empty());

  disk.removeFiller();
  for (const double end = t + 1.5; t < end; t += 1.0 / 64) prefs->tick(t);
  EXPECT_FALSE(prefs->saveFailing());
  prefs.reset();
  auto again = open(disk);
  EXPECT_EQ(again->getFloat("Dinheiro"), 250.f);
  EXPECT_TRUE(again->notice().empty()) << again->notice();
}

TEST_F(SqlitePrefsDiskTest, SavesKeepWorkingOnANearlyFullDisk) {
  TmpfsDir disk(4 * 1024 * 1024);
  REQUIRE_TMPFS(disk);
  auto prefs = open(disk);
  for (int i = 0; i < 100; ++i) prefs->setFloat(numbered("k", i), 0.f);
  ASSERT_TRUE(prefs->save());
  prefs->onBackground();

  disk.fill();
  disk.release(400 * 1024);
  // A long drive: the money and a few more keys change at every save.
  for (int i = 0; i < 300; ++i) {
    prefs->setFloat("Dinheiro", static_cast<float>(i));
    for (int k = 0; k < 5; ++k) prefs->setFloat(numbered("k", (i * 5 + k) * 13 % 100), static_cast<float>(i));
    ASSERT_TRUE(prefs->save()) << "save " << i << " failed";
  }
  EXPECT_FALSE(log.contains("failed"));
}

// The store was closed normally; the data folder then became read-only (a
// file system remounted read-only, a folder the game may not write).
TEST_F(SqlitePrefsDiskTest, ReadOnlyFolderLoadsValuesAndSavesWhenWritableAgain) {
  TmpfsDir disk(2 * 1024 * 1024);
  REQUIRE_TMPFS(disk);
  {
    auto prefs = open(disk);
    prefs->setFloat("Dinheiro", 50.f);
    prefs->setString("corSelecionada", "azul");
    prefs->onQuit();
  }
  ASSERT_TRUE(disk.setReadOnly(true)) << "remounting read-only failed";

  auto prefs = open(disk);
  EXPECT_EQ(prefs->getFloat("Dinheiro"), 50.f);
  EXPECT_EQ(prefs->getString("corSelecionada"), "azul");
  EXPECT_TRUE(prefs->notice().empty()) << "nothing is wrong with the stored data";
  prefs->setFloat("Dinheiro", 75.f);
  double t = 0;
  for (; t < 5; t += 1.0 / 64) prefs->tick(t);
  EXPECT_TRUE(prefs->saveFailing());
  EXPECT_GE(writeAttempts, 4);
  EXPECT_EQ(log.count("save failed (read-only)"), 1u);
  EXPECT_NE(prefs->notice().find("pasta somente leitura"), std::string::npos) << prefs->notice();

  ASSERT_TRUE(disk.setReadOnly(false));
  for (const double end = t + 1.0; t <= end; t += 1.0 / 64) prefs->tick(t);
  EXPECT_FALSE(prefs->saveFailing());
  prefs.reset();
  EXPECT_EQ(open(disk)->getFloat("Dinheiro"), 75.f);
}

// A read-only folder without a lock file (a store copied from elsewhere): the
// values are read all the same, and nothing is written.
TEST_F(SqlitePrefsDiskTest, ReadOnlyFolderWithoutALockFileIsReadToo) {
  TmpfsDir disk(2 * 1024 * 1024);
  REQUIRE_TMPFS(disk);
  {
    auto prefs = open(disk);
    prefs->setFloat("Dinheiro", 60.f);
    prefs->onQuit();
  }
  std::filesystem::remove(disk.path() / "prefs.sqlite3.lock");
  ASSERT_TRUE(disk.setReadOnly(true));
  auto prefs = open(disk);
  EXPECT_EQ(prefs->getFloat("Dinheiro"), 60.f);
  prefs->setFloat("Dinheiro", 61.f);
  EXPECT_FALSE(prefs->save());
  EXPECT_NE(prefs->notice().find("pasta somente leitura"), std::string::npos) << prefs->notice();
  ASSERT_TRUE(disk.setReadOnly(false));
  EXPECT_TRUE(prefs->save());
  prefs.reset();
  EXPECT_EQ(open(disk)->getFloat("Dinheiro"), 61.f);
}

// A game killed with its log unreplayed, and the folder is read-only at the
// next start: the store cannot be read there, so that session writes nothing
// (it would put its defaults over the real values).
TEST_F(SqlitePrefsDiskTest, ReadOnlyFolderWithAnUnreplayedLogIsLeftAlone) {
  TmpfsDir disk(2 * 1024 * 1024);
  REQUIRE_TMPFS(disk);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Preferences prefs(std::make_unique<SqliteBackend>(disk.path()));
    prefs.setFloat("Dinheiro", 900.f);
    ::_exit(prefs.save() ? 0 : 1);  // no close: the log stays beside the store
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(std::filesystem::exists(disk.path() / "prefs.sqlite3-wal"));
  ASSERT_TRUE(disk.setReadOnly(true));

  auto prefs = open(disk);
  EXPECT_EQ(prefs->size(), 0u);
  EXPECT_FALSE(prefs->notice().empty());
  prefs->setFloat("Dinheiro", 0.f);
  EXPECT_FALSE(prefs->save());
  ASSERT_TRUE(disk.setReadOnly(false));
  EXPECT_FALSE(prefs->save());
  prefs->onQuit();
  EXPECT_EQ(writeAttempts, 0);
  prefs.reset();

  prefs = open(disk);
  EXPECT_EQ(prefs->getFloat("Dinheiro"), 900.f);
  EXPECT_TRUE(prefs->notice().empty());
}

}  // namespace
}  // namespace boleia
