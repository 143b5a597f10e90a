// The saved game as the real game sees it: two copies started together, a
// data folder that cannot be made, a damaged store at start and the log file
// option.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kMoney = R"({"objects": [
  {"name": "DATA", "tag": "DATA", "components": [{"type": "DataGame"}]},
  {"name": "Canvas", "components": [{"type": "Dinheiro", "fields": {"MoneyUI": "Canvas/Money"}}],
   "children": [{"name": "Money", "components": [{"type": "RichTextLabel"}]}]}
]})";

constexpr const char* kAlreadyRunning = "O jogo já está aberto em outra janela";

const json* pref(const json& dump, const std::string& key) {
  for (const auto& p : dump["prefs"])
    if (p["key"] == key) return &p;
  return nullptr;
}

bool hasFileContaining(const std::string& dir, std::string_view fragment) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().find(fragment) != std::string::npos) return true;
  return false;
}

class SavedGameTest : public ::testing::Test {
 protected:
  SavedGameTest() { writeAssets(tmp, {{"Money", kMoney}}); }
  std::vector<std::string> args(const std::string& dataDir) const {
    return {"--headless", "--assets", tmp / "assets", "--data-dir", dataDir, "--scene", "Money"};
  }
  // A session on `dataDir` that earns R$ 10.000 (the `e` key) and quits:
  // the saved game and its backup are written. Its script is earn.txt.
  void earn(const std::string& dataDir) {
    tmp.write("earn.txt", "frames 1\nkey e\nframes 2\nquit\n");
    auto a = args(dataDir);
    a.insert(a.end(), {"--script", tmp / "earn.txt"});
    ASSERT_EQ(runProcess(gameExe(), a).status, 0);
  }
  // Waits (without a deadline that could fail a slow machine: the test's own
  // timeout is the limit) until the file exists and is complete.
  json waitForDump(const std::string& relative) const {
    for (;;) {
      const std::string text = tmp.read(relative);
      if (!text.empty() && json::accept(text)) return json::parse(text);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  TempDir tmp;
};

// Both copies start on an empty folder at the same moment; each dumps its
// state once it has booted and then runs until it is stopped, so the two are
// sure to overlap. Exactly one owns the saved game; the other is told.
TEST_F(SavedGameTest, TwoCopiesStartedTogetherOneWinsTheOtherIsTold) {
  constexpr int kRounds = 60;
  int firstWon = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string data = tmp / ("data" + std::to_string(round));
    RunningProcess copies[2];
    for (int c = 0; c < 2; ++c) {
      const std::string dump = "dump-" + std::to_string(round) + "-" + std::to_string(c) + ".json";
      tmp.write("script-" + std::to_string(c) + ".txt",
                "frames 1\ndump " + tmp / dump + "\nframes 100000000\n");
      auto a = args(data);
      a.insert(a.end(), {"--script", tmp / ("script-" + std::to_string(c) + ".txt")});
      copies[c] = startProcess(gameExe(), a, tmp);
    }
    json dumps[2];
    for (int c = 0; c < 2; ++c)
      dumps[c] = waitForDump("dump-" + std::to_string(round) + "-" + std::to_string(c) + ".json");
    for (const auto& p : copies) kill(p.pid, SIGTERM);
    for (const auto& p : copies) {
      const auto r = finishProcess(p);
      EXPECT_EQ(r.status, 0) << r.err;
    }

    int told = 0;
    for (int c = 0; c < 2; ++c) {
      const std::string notice = dumps[c]["notice"];
      if (notice.find(kAlreadyRunning) != std::string::npos) {
        ++told;
        EXPECT_NE(notice.find("em uso por outra cópia"), std::string::npos) << notice;
      } else {
        EXPECT_EQ(notice, "") << "copy " << c;
        if (c == 0) ++firstWon;
      }
    }
    EXPECT_EQ(told, 1) << "exactly one copy owns the saved game";

    // The winner's saved game is whole and the next start is clean.
    auto next = args(data);
    next.insert(next.end(), {"--frames", "0", "--dump", "-"});
    const auto r = runProcess(gameExe(), next);
    ASSERT_EQ(r.status, 0) << r.err;
    const json after = json::parse(r.out);
    EXPECT_NE(pref(after, "Dinheiro"), nullptr);
    EXPECT_EQ(after["notice"], "");
    EXPECT_FALSE(hasFileContaining(data, "damaged"));
    EXPECT_FALSE(hasFileContaining(data, ".tmp"));
    if (HasFailure()) return;
  }
  RecordProperty("roundsTheFirstCopyWon", firstWon);
}

TEST_F(SavedGameTest, DataFolderThatCannotBeMadePlaysOnInMemory) {
  tmp.write("not-a-folder", "a file where a folder should be");
  auto a = args(tmp / "not-a-folder/boleia");
  a.insert(a.end(), {"--frames", "3", "--dump", "-"});
  const auto r = runProcess(gameExe(), a);
  ASSERT_EQ(r.status, 0) << r.err;
  const json dump = json::parse(r.out);
  EXPECT_EQ(dump["frame"], 3);
  EXPECT_NE(dump["notice"].get<std::string>().find("pasta somente leitura"), std::string::npos)
      << dump["notice"];
  EXPECT_NE(pref(dump, "Dinheiro"), nullptr) << "the session keeps its values in memory";
}

// A store cut in half: the game restores the backup, tells the player (the
// log line and the dump), and once told does not tell again.
TEST_F(SavedGameTest, DamagedStoreIsRestoredAndThePlayerToldOnce) {
  const std::string data = tmp / "data";
  ASSERT_NO_FATAL_FAILURE(earn(data));
  const fs::path store = fs::path(data) / "prefs.sqlite3";
  fs::resize_file(store, fs::file_size(store) / 2);

  auto b = args(data);
  b.insert(b.end(), {"--frames", "1", "--dump", "-"});
  auto r = runProcess(gameExe(), b);
  ASSERT_EQ(r.status, 0) << r.err;
  json dump = json::parse(r.out);
  EXPECT_NE(dump["notice"].get<std::string>().find("danificados e foram restaurados do backup de "),
            std::string::npos)
      << dump["notice"];
  EXPECT_NE(r.err.find("restaurados do backup"), std::string::npos) << r.err;
  EXPECT_EQ((*pref(dump, "Dinheiro"))["value"], 10000.0);

  r = runProcess(gameExe(), b);
  ASSERT_EQ(r.status, 0) << r.err;
  dump = json::parse(r.out);
  EXPECT_EQ(dump["notice"], "");
  EXPECT_EQ((*pref(dump, "Dinheiro"))["value"], 10000.0);
}

// The start that restores the backup is killed: early (before, during or
// just after the restore, by a sweep of delays) and right after it has
// logged the restore (the player has seen nothing yet). Whatever it left,
// the next start tells the player that the saved game was restored.
TEST_F(SavedGameTest, RestoreKilledAtAnyMomentIsStillToldAtTheNextStart) {
  const std::string pristine = tmp / "pristine";
  ASSERT_NO_FATAL_FAILURE(earn(pristine));
  const fs::path damaged = fs::path(pristine) / "prefs.sqlite3";
  fs::resize_file(damaged, fs::file_size(damaged) / 2);

  constexpr int kRounds = 16;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string data = tmp / ("data" + std::to_string(round));
    fs::copy(pristine, data, fs::copy_options::recursive);
    auto play = args(data);
    play.insert(play.end(), {"--frames", "100000000"});
    const RunningProcess p = startProcess(gameExe(), play, tmp);
    if (round % 2 == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(round * 4));
    } else {
      const std::string errFile = p.errFile.substr(tmp.path().size() + 1);
      while (tmp.read(errFile).find("restaurados do backup") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(p.pid, SIGKILL);
    finishProcess(p);

    auto next = args(data);
    next.insert(next.end(), {"--frames", "1", "--dump", "-"});
    const auto r = runProcess(gameExe(), next);
    ASSERT_EQ(r.status, 0) << r.err;
    const json dump = json::parse(r.out);
    EXPECT_NE(dump["notice"].get<std::string>().find("danificados e foram restaurados do backup"),
              std::string::npos)
        << dump["notice"];
    EXPECT_EQ((*pref(dump, "Dinheiro"))["value"], 10000.0);
    if (HasFailure()) return;
  }
}

// --record pointed at one of the saved game's files (directly, through a
// link, a link to a file not made yet, a hard link or a roundabout path)
// is refused before anything runs: the saved game stays byte for byte and
// the next start finds it whole.
TEST_F(SavedGameTest, RecordingOntoTheSavedGameIsRefusedBeforeAnythingRuns) {
  const std::string data = tmp / "data";
  ASSERT_NO_FATAL_FAILURE(earn(data));
  const fs::path store = fs::path(data) / "prefs.sqlite3";
  ASSERT_TRUE(fs::exists(fs::path(data) / "prefs.sqlite3.bak"));
  const std::string before = tmp.read("data/prefs.sqlite3");
  fs::create_symlink(store, tmp / "link.rec");
  fs::create_symlink(fs::path(data) / "prefs.sqlite3.notice", tmp / "dangling.rec");
  fs::create_hard_link(fs::path(data) / "prefs.sqlite3.bak", tmp / "hard.rec");
  fs::create_directories(tmp / "other");
  const std::pair<std::string, const char*> cases[] = {
      {store.string(), "prefs.sqlite3 in"},
      {data + "/prefs.sqlite3-wal", "prefs.sqlite3-wal in"},
      {data + "/prefs.sqlite3.bak", "prefs.sqlite3.bak in"},
      {data + "/prefs.sqlite3.notice", "prefs.sqlite3.notice in"},
      {data + "/prefs.sqlite3.lock", "prefs.sqlite3.lock in"},
      {tmp / "other/../data/./prefs.sqlite3", "prefs.sqlite3 in"},
      {tmp / "link.rec", "prefs.sqlite3 in"},
      {tmp / "dangling.rec", "prefs.sqlite3.notice in"},
      {tmp / "hard.rec", "prefs.sqlite3.bak in"},
  };
  for (const auto& [target, what] : cases) {
    SCOPED_TRACE(target);
    auto r = args(data);
    r.insert(r.end(), {"--script", tmp / "earn.txt", "--record", target});
    const auto run = runProcess(gameExe(), r);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("--record " + target + ": that is the saved game's " + what), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("would damage the saved game"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("scene 'Money' loaded"), std::string::npos) << "nothing ran";
    EXPECT_EQ(tmp.read("data/prefs.sqlite3"), before);
    EXPECT_FALSE(fs::exists(fs::path(data) / "prefs.sqlite3.notice"));
  }
  auto next = args(data);
  next.insert(next.end(), {"--frames", "1", "--dump", "-", "--record", tmp / "fine.rec"});
  const auto r = runProcess(gameExe(), next);
  ASSERT_EQ(r.status, 0) << r.err;
  const json dump = json::parse(r.out);
  EXPECT_EQ(dump["notice"], "");
  EXPECT_EQ((*pref(dump, "Dinheiro"))["value"], 10000.0);
}

TEST_F(SavedGameTest, LogFileOptionMakesTheFileButNoFolders) {
  auto a = args(tmp / "data");
  a.insert(a.end(), {"--frames", "1", "--log-file", tmp / "a/b/x.log"});
  const auto r = runProcess(gameExe(), a);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the folder " + tmp / "a/b" + " does not exist"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(tmp / "a"));
}

}  // namespace
}  // namespace boleia::e2e
