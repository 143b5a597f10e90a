// Random sessions against a plain map: sets of every type (limits, NaN,
// infinities, -0, denormals, Unicode, text that looks like SQL), deletes,
// reads with defaults and the wrong type, saves and reopens. After every
// reopen the store must hold exactly what was saved.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <random>

#include "platform/core/Log.hpp"
#include "platform/prefs/MemoryBackend.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/prefs/PrefsTestUtil.hpp"
#include "platform/prefs/SqliteBackend.hpp"

namespace boleia {
namespace {

using prefs_test::describe;
using prefs_test::ForwardingBackend;
using prefs_test::numbered;
using prefs_test::sameValue;
using prefs_test::TempDir;
using Model = std::map<std::string, PrefValue>;

// The pool is small on purpose: 16 fixed keys plus 24 numbered ones make 40, so 3000 operations
// touch each key about 75 times and overwrites, type changes and deletes of live keys really
// happen. Some keys differ only by case or by a suffix, which would expose folded or prefix
// matching. The key with a NUL inside needs its explicit length of 11, since a plain literal would
// end at the NUL. The vector is static, so callers may keep the reference.
const std::vector<std::string>& keyPool() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k = {"Dinheiro",
                                  "Carro1",
                                  "Carro15",
                                  "corSelecionada",
                                  "CapaAtual_disabled",
                                  "chave com espaço",
                                  "ação",
                                  "ключ",
                                  "🚚 caminhão",
                                  "'); DROP TABLE prefs; --",
                                  "?1",
                                  "%s",
                                  "",
                                  std::string("nul\0no meio", 11),
                                  "K",
                                  "k"};
    for (int i = 0; i < 24; ++i) k.push_back(numbered("AcessorioName", i));
    return k;
  }();
  return keys;
}

// Half the draws take a special value and the rest reinterpret 32 random bits, which can give
// further NaN payloads and denormals. Results therefore have to be compared by bits, not with ==.
// The last special, 2^24 + 1, has no exact float and is already 16777216 when stored here.
float randomFloat(std::mt19937& rng) {
  static const float specials[] = {0.f,
                                   -0.f,
                                   1.f,
                                   -1.f,
                                   std::numeric_limits<float>::quiet_NaN(),
                                   -std::numeric_limits<float>::quiet_NaN(),
                                   std::bit_cast<float>(0x7fa00001u),  // signalling-looking payload
                                   std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::denorm_min(),
                                   -std::numeric_limits<float>::denorm_min(),
                                   std::numeric_limits<float>::min(),
                                   std::numeric_limits<float>::max(),
                                   std::numeric_limits<float>::lowest(),
                                   0.1f,
                                   16777217.f};
  if (rng() % 2) return specials[rng() % std::size(specials)];
  return std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
}

std::int32_t randomInt(std::mt19937& rng) {
  static const std::int32_t specials[] = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
  if (rng() % 2) return specials[rng() % std::size(specials)];
  return static_cast<std::int32_t>(rng());
}

// Joins zero to four pieces, so the result may be empty, hold NUL bytes or be invalid UTF-8 (0xff
// 0xfe). About one string in fifty also gets 3000 extra bytes, to exercise long values.
std::string randomString(std::mt19937& rng) {
  static const std::string pieces[] = {"",
                                       "a",
                                       "vermelho",
                                       "ação",
                                       "日本語",
                                       "🚚",
                                       "R$ 1.234,56",
                                       "'",
                                       "\"",
                                       "; DELETE FROM prefs;",
                                       std::string("\0", 1),
                                       "\n",
                                       "\xff\xfe"};
  std::string s;
  const int n = static_cast<int>(rng() % 5);
  for (int i = 0; i < n; ++i) s += pieces[rng() % std::size(pieces)];
  if (rng() % 50 == 0) s += std::string(3000, 'x');
  return s;
}

// Walks both sides in step, so entries() has to return keys in the byte order of std::map. The
// size check comes first and keeps the iterator from running past the end. A failed ASSERT leaves
// only this function, so the caller has to check for failure itself.
void expectSame(const Preferences& prefs, const Model& model, const std::string& when) {
  SCOPED_TRACE(when);
  const auto entries = prefs.entries();
  ASSERT_EQ(entries.size(), model.size());
  auto it = model.begin();
  for (const auto& e : entries) {
    ASSERT_EQ(e.key, it->first);
    EXPECT_TRUE(sameValue(e.value, it->second))
        << "key " << e.key << ": " << describe(e.value) << " instead of " << describe(it->second);
    ++it;
  }
}

// One random session; openBackend gives a backend on the same stored data
// each time it is called.
void runSession(unsigned seed, int ops,
                const std::function<std::unique_ptr<PreferencesBackend>()>& openBackend) {
  // Every choice draws from this one generator, so a seed replays the same session; adding or
  // reordering a draw changes all that follows it.
  std::mt19937 rng(seed);
  Log log;
  Model memory;  // what the store must answer now
  Model saved;   // what a reopened store must hold
  auto prefs = std::make_unique<Preferences>(openBackend(), &log);
  ASSERT_EQ(prefs->size(), 0u);
  const auto& keys = keyPool();
  int reopens = 0;

  for (int op = 0; op < ops; ++op) {
    const std::string& key = keys[rng() % keys.size()];
    SCOPED_TRACE("op " + std::to_string(op) + " key " + key);
    const unsigned pick = rng() % 100;
    // The ranges set the mix in percent: 20 int, 20 float, 12 string, 8 delete, 10 hasKey, 18
    // reads, 8 save and 4 reopen.
    if (pick < 20) {
      const auto v = randomInt(rng);
      prefs->setInt(key, v);
      // Assigning also switches the variant's type, so a key that held a string answers only as an
      // int from here on.
      memory[key] = v;
    } else if (pick < 40) {
      const auto v = randomFloat(rng);
      prefs->setFloat(key, v);
      memory[key] = v;
    } else if (pick < 52) {
      const auto v = randomString(rng);
      prefs->setString(key, v);
      memory[key] = v;
    } else if (pick < 60) {
      // The key may be absent; the delete must then change nothing, just as erase does on the map.
      prefs->deleteKey(key);
      memory.erase(key);
    } else if (pick < 70) {
      ASSERT_EQ(prefs->hasKey(key), memory.count(key) == 1);
    } else if (pick < 88) {
      // Read with each type; a missing key or another type gives the default.
      const auto it = memory.find(key);
      // Each pointer is null when the key is missing or holds another type, so at most one of the
      // three is set and the other getters must return their defaults.
      const auto* i = it == memory.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
      const auto* f = it == memory.end() ? nullptr : std::get_if<float>(&it->second);
      const auto* s = it == memory.end() ? nullptr : std::get_if<std::string>(&it->second);
      EXPECT_EQ(prefs->getInt(key, -77), i ? *i : -77);
      // A NaN is unequal to itself, so EXPECT_EQ would fail even on a correct read.
      EXPECT_TRUE(sameValue(prefs->getFloat(key, 0.25f), f ? *f : 0.25f));
      EXPECT_EQ(prefs->getString(key, "padrão"), s ? *s : "padrão");
      EXPECT_EQ(prefs->typeOf(key).has_value(), it != memory.end());
    } else if (pick < 96) {
      ASSERT_TRUE(prefs->save());
      saved = memory;
      ASSERT_FALSE(prefs->dirty());
    } else {
      // Reopen, after a save or without one (unsaved changes are gone then).
      if (rng() % 2) {
        ASSERT_TRUE(prefs->save());
        saved = memory;
      }
      // The old store has to be closed before the next one opens: assigning directly would call
      // openBackend() while the first still holds the files, and a second SQLite store on the same
      // folder is refused as busy.
      prefs.reset();
      prefs = std::make_unique<Preferences>(openBackend(), &log);
      // Rolls the model back to the last save. With sets at 10 and then 20 but a save only after
      // the first, the reopened store must answer 10, so closing must not save by itself.
      memory = saved;
      ++reopens;
      expectSame(*prefs, memory, "after reopen " + std::to_string(reopens));
      ASSERT_TRUE(prefs->notice().empty()) << prefs->notice();
      // EXPECT failures and those inside expectSame do not end the loop; stopping here avoids a
      // flood of follow-on errors.
      if (::testing::Test::HasFailure()) return;
    }
  }
  ASSERT_TRUE(prefs->save());
  prefs.reset();
  prefs = std::make_unique<Preferences>(openBackend(), &log);
  expectSame(*prefs, memory, "at the end");
  // Guards against a session that hardly tests persistence: at 4 percent, 3000 operations should
  // give about 120 reopens.
  EXPECT_GT(reopens, 10);
}

TEST(PrefsModelTest, SqliteStoreMatchesAPlainMap) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempDir dir;
    // The folder is new for each seed, as runSession expects an empty store at first, and it
    // outlives all the backends opened on it.
    runSession(seed, 3000, [&] { return std::make_unique<SqliteBackend>(dir.path()); });
    if (HasFailure()) return;
  }
}

TEST(PrefsModelTest, MemoryStoreMatchesAPlainMap) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    MemoryBackend backend;
    // Preferences destroys its backend at each reopen, so it gets a throwaway forwarder while the
    // data stays in the outer object.
    runSession(seed, 3000, [&] { return std::make_unique<ForwardingBackend>(backend); });
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace boleia
