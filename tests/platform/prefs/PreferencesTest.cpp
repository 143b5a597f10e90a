// The in-memory store on a memory backend: what counts as a change, what a
// save writes, when the store saves by itself and how it lives with a backend
// that fails.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/prefs/MemoryBackend.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/prefs/PrefsTestUtil.hpp"

namespace boleia {
namespace {

using prefs_test::ForwardingBackend;
using prefs_test::numbered;
using prefs_test::sameValue;

// Keeps the order of the entries, so a comparison with a list of names also checks how they are
// sorted.
std::vector<std::string> keysOf(const std::vector<PrefEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.key);
  return out;
}

// Holds the log and the backend outside the store, so a test can open several stores on the same
// data and still inspect both after a store is gone.
struct PrefsStoreTest : ::testing::Test {
  PrefsStoreTest() { log.setCapture(true); }
  std::unique_ptr<Preferences> open(PreferencesOptions options = {}) {
    // The store takes ownership of the backend it is given. The forwarding wrapper is what it owns
    // and destroys, while the fixture's backend stays alive behind it.
    return std::make_unique<Preferences>(std::make_unique<ForwardingBackend>(backend), &log, options);
  }
  Log log;
  MemoryBackend backend;
};

// Values are compared by type and by bits. With == a NaN would differ from itself and count as a
// change every time, while 0 and -0 would be equal and the new sign would be lost.
TEST_F(PrefsStoreTest, WritingTheHeldValueIsNotAChange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float otherNan = std::bit_cast<float>(0x7fc00001u);
  struct Case {
    const char* name;
    PrefValue held;
    PrefValue written;
    bool change;
  };
  const Case cases[] = {
      {"same int", std::int32_t{7}, std::int32_t{7}, false},
      {"other int", std::int32_t{7}, std::int32_t{8}, true},
      {"same float", 2.5f, 2.5f, false},
      {"same NaN", nan, nan, false},
      {"NaN with another payload", nan, otherNan, true},
      {"0 after -0", -0.f, 0.f, true},
      {"same string", std::string("azul"), std::string("azul"), false},
      {"other string", std::string("azul"), std::string("azul "), true},
      {"float over int of equal number", std::int32_t{1}, 1.f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaced before the store is opened, because opening loads the data. The new backend also
    // starts with an empty list of writes, so the count below belongs to this case alone.
    backend = MemoryBackend({{"k", c.held}});
    auto prefs = open();
    // The type of the written value picks the setter. The branches are if constexpr because each
    // one is compiled for all three types, and a string cannot be passed to setInt.
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) prefs->setInt("k", v);
          if constexpr (std::is_same_v<T, float>) prefs->setFloat("k", v);
          if constexpr (std::is_same_v<T, std::string>) prefs->setString("k", v);
        },
        c.written);
    EXPECT_EQ(prefs->dirty(), c.change);
    EXPECT_TRUE(prefs->save());
    EXPECT_EQ(backend.writes().size(), c.change ? 1u : 0u);
    EXPECT_TRUE(sameValue(backend.stored().at("k"), c.written));
  }
}

TEST_F(PrefsStoreTest, ASaveWritesOnlyTheChangesInOneWrite) {
  std::vector<PrefEntry> initial;
  // Keys run from k100 to k149 and hold 0 to 49, so k102 already holds 2. Equal lengths make the
  // order by name the same as the order by number.
  for (int i = 0; i < 50; ++i) initial.push_back({numbered("k", 100 + i), static_cast<float>(i)});
  backend = MemoryBackend(initial);
  auto prefs = open();
  ASSERT_EQ(prefs->size(), 50u);

  prefs->setFloat("k101", 0.5f);      // changed
  prefs->setFloat("k102", 2.f);       // same value: no change
  prefs->setString("k103", "texto");  // type changed
  prefs->deleteKey("k104");           // stored key deleted
  prefs->setInt("novo", 3);           // created
  prefs->setInt("passageiro", 1);     // created and deleted before the save: nothing to write
  prefs->deleteKey("passageiro");
  prefs->deleteKey("k105");  // deleted then created again: written, not deleted
  prefs->setInt("k105", 9);
  prefs->deleteKey("nunca-existiu");

  ASSERT_TRUE(prefs->save());
  ASSERT_EQ(backend.writes().size(), 1u);
  const auto& w = backend.writes()[0];
  // Sorted by key and not by time of change: k105 was set after novo but comes before it. Its new
  // value replaces the earlier deletion, so it is missing from the deleted list.
  EXPECT_EQ(keysOf(w.changed), (std::vector<std::string>{"k101", "k103", "k105", "novo"}));
  EXPECT_EQ(w.deleted, std::vector<std::string>{"k104"});
  EXPECT_EQ(prefs->typeOf("k103"), PrefType::String);
  // Reading a key as another type gives the caller's default and does not convert the text.
  EXPECT_EQ(prefs->getFloat("k103", -1.f), -1.f);
  EXPECT_EQ(prefs->getInt("k105"), 9);
  EXPECT_FALSE(prefs->hasKey("k104"));
  EXPECT_FALSE(prefs->dirty());

  EXPECT_TRUE(prefs->save());
  EXPECT_EQ(backend.writes().size(), 1u) << "a save with nothing changed writes nothing";
  EXPECT_EQ(keysOf(prefs->entries()).front(), "k100");
}

// The delay counts from the first unsaved change. If later changes started it again, a value that
// changes each frame would never be saved.
TEST_F(PrefsStoreTest, AutoSaveComesOneDelayAfterTheFirstChange) {
  auto prefs = open({.autoSaveDelay = 2.0});
  const double frame = 1.0 / 64;  // exact in binary, so the times below are exact
  double t = 0;
  // Ticks up to and including end and leaves t one frame past it, so after runUntil(1.0 - frame)
  // the next tick is at exactly 1.
  auto runUntil = [&](double end) {
    for (; t <= end; t += frame) {
      prefs->tick(t);
    }
  };
  runUntil(1.0 - frame);
  prefs->setFloat("Dinheiro", 10.f);  // a change in the frame at t = 1
  runUntil(3.0 - frame);
  EXPECT_EQ(backend.writes().size(), 0u) << "saved before the delay";
  prefs->tick(3.0);
  t = 3.0 + frame;
  EXPECT_EQ(backend.writes().size(), 1u);

  // Money that changes every frame is saved every delay, not later.
  float money = 10.f;
  for (; t < 9.0; t += frame) {
    prefs->setFloat("Dinheiro", money += 1.f);
    prefs->setFloat("Carro1", 1.f);  // unchanged every frame
    prefs->tick(t);
  }
  // One write at t = 3 and two in the loop. Each save starts a new wait with the next change, so
  // the times slip a little past 5 and 7, and a fourth would fall after the loop ends at 9.
  EXPECT_EQ(backend.writes().size(), 3u);  // at 3 + 2, 3 + 2 + 2 + frame, ...
  for (const auto& w : backend.writes()) EXPECT_LE(w.changed.size(), 2u);

  // Nothing changes: nothing is written.
  prefs->save();
  const auto writes = backend.writes().size();
  runUntil(20.0);
  EXPECT_EQ(backend.writes().size(), writes);
}

// A failed save keeps its changes pending and is tried again after another delay. The log gets one
// line for a run of failures of the same kind; a new kind, or a success in between, allows
// another.
TEST_F(PrefsStoreTest, FailedSaveKeepsValuesRetriesEachDelayAndTellsOncePerKind) {
  auto prefs = open({.autoSaveDelay = 1.0});
  backend.failWrites(PrefsErrorKind::DiskFull);
  const double frame = 1.0 / 64;
  double t = 0;
  prefs->setFloat("Dinheiro", 500.f);
  prefs->setString("corSelecionada", "vermelho");
  // With a delay of 1 s and changes made before the first tick at 0, the attempts fall at 1, 2, 3,
  // 4 and 5 s.
  for (; t < 5.5; t += frame) prefs->tick(t);
  EXPECT_EQ(backend.failedWrites(), 5) << "one attempt per delay, not one per frame";
  EXPECT_EQ(log.count("save failed"), 1u);
  EXPECT_TRUE(prefs->saveFailing());
  EXPECT_NE(prefs->notice().find("disco cheio"), std::string::npos) << prefs->notice();
  const auto serial = prefs->noticeSerial();
  EXPECT_EQ(prefs->getFloat("Dinheiro"), 500.f);
  EXPECT_EQ(prefs->getString("corSelecionada"), "vermelho");

  prefs->setFloat("Dinheiro", 600.f);
  backend.failWrites(PrefsErrorKind::ReadOnly);
  // An explicit save does not wait for the delay. Both calls fail for the same new reason, so
  // together they add one line to the log.
  EXPECT_FALSE(prefs->save());
  EXPECT_FALSE(prefs->save());
  EXPECT_EQ(log.count("save failed"), 2u) << "a new kind of failure is told once more";
  EXPECT_GT(prefs->noticeSerial(), serial);

  backend.failWrites(std::nullopt);
  // Runs one full delay longer, enough for the next automatic attempt. The end is computed once,
  // before t moves.
  for (const double end = t + 1.0; t <= end; t += frame) prefs->tick(t);
  EXPECT_FALSE(prefs->dirty());
  EXPECT_FALSE(prefs->saveFailing());
  EXPECT_TRUE(prefs->notice().empty());
  EXPECT_TRUE(log.contains("saved again"));
  ASSERT_EQ(backend.writes().size(), 1u);
  // The failed attempts are not in this list. Money was set twice but is written once, with the
  // latest value of 600.
  EXPECT_EQ(backend.writes()[0].changed.size(), 2u) << "every change kept for the next attempt";
  EXPECT_EQ(std::get<float>(backend.stored().at("Dinheiro")), 600.f);

  // A later run of failures is told again.
  backend.failWrites(PrefsErrorKind::DiskFull);
  // The same kind as the very first failure, yet it is logged, since the successful save ended
  // that run.
  prefs->setInt("x", 1);
  EXPECT_FALSE(prefs->save());
  EXPECT_EQ(log.count("save failed"), 3u);
}

// A full disk where each failed save gives back just enough room for the next
// one: saves go through now and then, but the disk stays full. The failure is
// told once and its notice stays up until the backend has settled.
TEST_F(PrefsStoreTest, FullDiskIsToldOnceUntilTheBackendSettles) {
  auto prefs = open({.autoSaveDelay = 1.0});
  const double frame = 1.0 / 64;
  double t = 0;
  float money = 0;
  // Writes may succeed while the backend still reports that it has not settled; a success alone
  // must then not clear the failure.
  backend.setSettles(false);
  for (int round = 0; round < 10; ++round) {
    // Even rounds fail and odd rounds succeed. Each lasts 3 s with a delay of 1 s, so every round
    // has time for more than one attempt.
    backend.failWrites(round % 2 == 0 ? std::optional(PrefsErrorKind::DiskFull) : std::nullopt);
    for (const double end = t + 3; t < end; t += frame) {
      prefs->setFloat("Dinheiro", money += 1.f);
      prefs->tick(t);
      // From the first failure on, the notice is checked in each frame, including those right
      // after a save that went through.
      if (log.count("save failed") > 0) {
        ASSERT_NE(prefs->notice().find("disco cheio"), std::string::npos) << "t = " << t;
      }
    }
  }
  EXPECT_EQ(log.count("save failed"), 1u);
  EXPECT_GT(backend.writes().size(), 5u) << "the saves that fit went through";
  EXPECT_TRUE(prefs->saveFailing());

  // Room again, and nothing left to save: the store still finds out.
  prefs->save();
  backend.setSettles(true);
  for (const double end = t + 1.5; t < end; t += frame) prefs->tick(t);
  EXPECT_FALSE(prefs->saveFailing());
  EXPECT_TRUE(prefs->notice().empty());
  EXPECT_EQ(log.count("saved again"), 1u);
}

TEST_F(PrefsStoreTest, NoticesSayWhatHappened) {
  const std::pair<PrefsErrorKind, std::vector<const char*>> loadCases[] = {
      {PrefsErrorKind::Busy, {"O jogo já está aberto em outra janela", "em uso por outra cópia"}},
      {PrefsErrorKind::ReadOnly, {"pasta somente leitura", "não será salvo"}},
      {PrefsErrorKind::DiskFull, {"disco cheio", "não será salvo"}},
  };
  for (const auto& [kind, words] : loadCases) {
    SCOPED_TRACE(std::string("load: ") + std::string(prefsErrorKindName(kind)));
    backend = MemoryBackend();
    backend.failLoad(kind);
    // The store lives just for this statement; loading while it is constructed is enough to
    // produce the notice.
    const auto notice = open()->notice();
    for (const char* w : words) EXPECT_NE(notice.find(w), std::string::npos) << notice;
  }
  const std::pair<PrefsErrorKind, const char*> saveCases[] = {
      {PrefsErrorKind::Busy, "em uso por outra cópia"},
      {PrefsErrorKind::ReadOnly, "pasta somente leitura"},
      {PrefsErrorKind::DiskFull, "disco cheio"},
  };
  for (const auto& [kind, words] : saveCases) {
    SCOPED_TRACE(std::string("save: ") + std::string(prefsErrorKindName(kind)));
    // A new backend also drops the failure set for the case before, so the store opens normally
    // and the notice comes from the save.
    backend = MemoryBackend();
    auto prefs = open();
    backend.failWrites(kind);
    prefs->setInt("k", 1);
    EXPECT_FALSE(prefs->save());
    EXPECT_NE(prefs->notice().find(words), std::string::npos) << prefs->notice();
    EXPECT_NE(prefs->notice().find("tentará salvar de novo"), std::string::npos) << prefs->notice();
  }
}

TEST_F(PrefsStoreTest, QuitAndBackgroundSaveBeforeTheBackendSettles) {
  // A delay of 100 s and no ticks rule out automatic saves, so each write below comes from the
  // background or quit call.
  auto prefs = open({.autoSaveDelay = 100.0});
  prefs->setInt("gameObjectActivationState", 0);
  prefs->onBackground();
  EXPECT_EQ(backend.writes().size(), 1u);
  EXPECT_EQ(backend.backgroundCalls(), 1);
  prefs->setInt("toggleState", 1);
  prefs->onQuit();
  EXPECT_EQ(backend.writes().size(), 2u);
  EXPECT_EQ(backend.quitCalls(), 1);
  EXPECT_EQ(std::get<std::int32_t>(backend.stored().at("toggleState")), 1);

  // A store that is destroyed without quitting writes nothing more.
  prefs->setInt("toggleState", 2);
  prefs.reset();
  EXPECT_EQ(std::get<std::int32_t>(backend.stored().at("toggleState")), 1);
}

// After a failed load the store is empty, and saving it would replace good data with defaults. It
// therefore stops writing for the session and works from memory.
TEST_F(PrefsStoreTest, UnreadableStoreIsNeverOverwritten) {
  backend = MemoryBackend({{"Dinheiro", 12345.f}});
  backend.failLoad(PrefsErrorKind::Io);
  auto prefs = open({.autoSaveDelay = 0.5});
  EXPECT_EQ(prefs->size(), 0u);
  EXPECT_FALSE(prefs->notice().empty());
  EXPECT_TRUE(log.contains("could not be read"));
  prefs->setFloat("Dinheiro", 0.f);  // what the game does with a missing key
  // Six delays of 0.5 s pass, then comes the quit, so both ways of saving get their chance.
  for (double t = 0; t < 3; t += 0.25) prefs->tick(t);
  prefs->onQuit();
  EXPECT_EQ(backend.writes().size(), 0u);
  // Zero here as well: the store did not even try, which the empty list of writes alone would not
  // show.
  EXPECT_EQ(backend.failedWrites(), 0);
  EXPECT_EQ(std::get<float>(backend.stored().at("Dinheiro")), 12345.f);
  EXPECT_EQ(prefs->getFloat("Dinheiro", -1.f), 0.f) << "the session still works from memory";
}

TEST_F(PrefsStoreTest, BackendNoticeIsShown) {
  backend.setNotice("Os dados salvos estavam danificados.");
  auto prefs = open();
  EXPECT_EQ(prefs->notice(), "Os dados salvos estavam danificados.");
  // The serial counts notices, and this is the first for the new store, so a caller can tell a new
  // notice from one already seen.
  EXPECT_EQ(prefs->noticeSerial(), 1u);
}

}  // namespace
}  // namespace boleia
