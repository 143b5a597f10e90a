// A game killed at any moment (SIGKILL: no quit, no destructor) keeps every
// value of the auto-saves that finished before it died, and its store opens
// cleanly at the next start.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

TEST(SqlitePrefsCrashTest, KilledGameKeepsEveryFinishedAutoSave) {
  TempDir dir;
  std::mt19937 rng(20261222);
  float lastReported = 0;
  int roundsWithSaves = 0;

  for (int round = 0; round < 16; ++round) {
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

    // Let it run for a random while (from before its first save to many
    // saves), reading what it reports, then kill it.
    const auto runFor = std::chrono::milliseconds(1 + rng() % 120);
    const auto end = std::chrono::steady_clock::now() + runFor;
    int reports = 0;
    auto readSome = [&](int timeoutMs) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0) return false;
      float buf[256];
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) return false;
      for (ssize_t i = 0; i < n / static_cast<ssize_t>(sizeof(float)); ++i) lastReported = buf[i];
      reports += static_cast<int>(n / static_cast<ssize_t>(sizeof(float)));
      return true;
    };
    while (std::chrono::steady_clock::now() < end) readSome(1);
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the session ended by itself with status " << status;
    while (readSome(0)) {
    }
    ::close(fds[0]);
    if (reports > 0) ++roundsWithSaves;

    Log log;
    log.setCapture(true);
    Preferences prefs(std::make_unique<SqliteBackend>(dir.path(), &log), &log);
    EXPECT_TRUE(prefs.notice().empty()) << prefs.notice();
    EXPECT_GE(prefs.getFloat("Dinheiro"), lastReported);
    EXPECT_TRUE(filesContaining(dir.path(), "damaged").empty());
    if (HasFailure()) return;
  }
  EXPECT_GE(roundsWithSaves, 8) << "the sessions should mostly live long enough to save";
}

// The first launch killed while it makes the store: the next start finds
// either no store or a sound one, never one to set aside.
TEST(SqlitePrefsCrashTest, KilledWhileCreatingTheStoreLeavesNoDamage) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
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
