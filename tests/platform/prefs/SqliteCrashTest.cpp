// A game killed at any moment (SIGKILL: no quit, no destructor) keeps every
// value of the auto-saves that finished before it died, and its store opens
// cleanly at the next start.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "platform/core/Log.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/prefs/PrefsTestUtil.hpp"
#include "platform/prefs/SqliteBackend.hpp"

namespace boleia {
namespace {

using prefs_test::filesContaining;
using prefs_test::TempDir;

// The child: a session that earns money every frame and reports each
// finished save of it through the pipe. It never returns.
[[noreturn]] void earnMoneyUntilKilled(const std::filesystem::path& dir, int out) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  Preferences prefs(std::make_unique<SqliteBackend>(dir), nullptr, {.autoSaveDelay = 0.05});
  float money = prefs.getFloat("Dinheiro");
  double now = 0;
  for (int frame = 0; frame < 2'000'000; ++frame) {
    money += 1.f;
    prefs.setFloat("Dinheiro", money);
    prefs.setFloat("Carro1", 1.f);
    prefs.setFloat("fardacamera", 800.f);
    const bool before = prefs.dirty();
    if (frame % 97 == 96)
      prefs.onBackground();
    else if (frame % 1009 == 1008)
      prefs.onQuit();  // also writes the backup: killed in the middle of it too
    else
      prefs.tick(now);
    if (before && !prefs.dirty() && ::write(out, &money, sizeof money) != sizeof money) ::_exit(3);
    now += 1.0 / 60;
  }
  ::_exit(2);  // never reached in the test's time
}

// Rounds of the kill tests; tools/prefs-kill-run runs them with more.
int killRounds(int normal) {
  const char* env = std::getenv("BOLEIA_KILL_ROUNDS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : normal;
}

// Each round waits for a random number of finished saves (none to many), then
// kills the session at a random point after the last of them. What is checked
// does not depend on how fast the machine is: every save the session reported
// finished must be there.
TEST(SqlitePrefsCrashTest, KilledGameKeepsEveryFinishedAutoSave) {
  TempDir dir;
  std::mt19937 rng(20261222);
  float lastReported = 0;
  int totalSaves = 0;
  const int rounds = killRounds(16);

  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      earnMoneyUntilKilled(dir.path(), fds[1]);
    }
    ::close(fds[1]);

    const int savesToWaitFor = static_cast<int>(rng() % 40);
    int reports = 0;
    auto readReports = [&](bool block) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, block ? -1 : 0) <= 0) return false;
      float buf[256];
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) return false;
      for (ssize_t i = 0; i < n / static_cast<ssize_t>(sizeof(float)); ++i) lastReported = buf[i];
      reports += static_cast<int>(n / static_cast<ssize_t>(sizeof(float)));
      return true;
    };
    while (reports < savesToWaitFor && readReports(true)) {
    }
    // Somewhere between this save and the next (or in the middle of one).
    ::usleep(static_cast<useconds_t>(rng() % 3000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the session ended by itself with status " << status;
    while (readReports(false)) {
    }
    ::close(fds[0]);
    ASSERT_GE(reports, savesToWaitFor);
    totalSaves += reports;

    Log log;
    log.setCapture(true);
    Preferences prefs(std::make_unique<SqliteBackend>(dir.path(), &log), &log);
    EXPECT_TRUE(prefs.notice().empty()) << prefs.notice();
    EXPECT_GE(prefs.getFloat("Dinheiro"), lastReported);
    EXPECT_TRUE(filesContaining(dir.path(), "damaged").empty());
    EXPECT_TRUE(filesContaining(dir.path(), "foreign").empty());
    EXPECT_EQ(log.count("Preferences"), 0u) << (log.captured().empty() ? "" : log.captured()[0].text);
    if (HasFailure()) return;
  }
  RecordProperty("finishedSaves", totalSaves);
}

// A damaged store whose recovery is killed at a random moment: whatever point
// it reached, the next start has the backup's values and tells the player.
TEST(SqlitePrefsCrashTest, KilledDuringRecoveryStillTellsThePlayer) {
  std::mt19937 rng(8);
  const int rounds = killRounds(12);
  int notYetRecovered = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    {
      Preferences prefs(std::make_unique<SqliteBackend>(dir.path()));
      for (int i = 0; i < 200; ++i) prefs.setString(prefs_test::numbered("texto", i), std::string(80, 'r'));
      prefs.setFloat("Dinheiro", 321.f);
      prefs.onQuit();
    }
    const auto store = dir.path() / "prefs.sqlite3";
    std::filesystem::resize_file(store, std::filesystem::file_size(store) / 2);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::close(fds[0]);
      const char go = 1;
      if (::write(fds[1], &go, 1) != 1) ::_exit(3);
      Preferences prefs(std::make_unique<SqliteBackend>(dir.path()));
      for (;;) ::pause();  // recovered; the game would show the notice now
    }
    // From the moment the session starts opening the store: a kill point that
    // falls before, inside or after the recovery.
    ::close(fds[1]);
    char go = 0;
    ASSERT_EQ(::read(fds[0], &go, 1), 1);
    ::close(fds[0]);
    ::usleep(static_cast<useconds_t>(rng() % 60000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (filesContaining(dir.path(), "damaged").empty()) ++notYetRecovered;

    Preferences prefs(std::make_unique<SqliteBackend>(dir.path()));
    EXPECT_NE(prefs.notice().find("danificados e foram restaurados do backup"), std::string::npos)
        << prefs.notice();
    EXPECT_EQ(prefs.getFloat("Dinheiro"), 321.f);
    EXPECT_EQ(prefs.size(), 201u);
    if (HasFailure()) return;
  }
  RecordProperty("killedBeforeTheRecoveryBegan", notYetRecovered);
}

// The first launch killed while it makes the store: the next start finds
// either no store or a sound one, never one to set aside.
TEST(SqlitePrefsCrashTest, KilledWhileCreatingTheStoreLeavesNoDamage) {
  std::mt19937 rng(7);
  const int rounds = killRounds(20);
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      for (;;) {
        Preferences prefs(std::make_unique<SqliteBackend>(dir.path()));
        prefs.setFloat("Dinheiro", 1.f);
        prefs.save();
        prefs.onQuit();
        std::filesystem::remove(dir.path() / "prefs.sqlite3");  // start over, as a first launch
        std::filesystem::remove(dir.path() / "prefs.sqlite3.bak");
      }
    }
    ::usleep(static_cast<useconds_t>(200 + rng() % 3000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);

    Preferences prefs(std::make_unique<SqliteBackend>(dir.path()));
    const auto notice = prefs.notice();
    // A kill between removing the store and its backup leaves only the
    // backup, which is then restored: that is not damage either.
    EXPECT_TRUE(notice.empty() || notice.find("não foram encontrados") != std::string::npos) << notice;
    EXPECT_TRUE(filesContaining(dir.path(), "damaged").empty());
  }
}

}  // namespace
}  // namespace boleia
