/*
 * Keeps the values in memory and hands the backend only what changed since the last successful
 * save. Setters mark a slot dirty, and deleteKey() remembers in deleted_ the keys the backend
 * still holds. tick() waits out the auto-save delay and calls save(), which clears these marks
 * after the write has succeeded, so a failed attempt is repeated with newer changes added. After a
 * failed load the session runs without writing at all. Retry times are measured from the time last
 * passed to tick().
 */
#include "platform/prefs/Preferences.hpp"

#include <algorithm>
#include <bit>
#include <exception>
#include <type_traits>

#include "platform/core/Log.hpp"

namespace boleia {

namespace {

// The notices say what happened, in the player's words.
std::string_view loadFailedNotice(PrefsErrorKind kind) {
  // These texts say that progress will not be saved, those for a failed save that it will be tried
  // again; save() behaves in just that way, so text and behaviour must change together.
  switch (kind) {
    case PrefsErrorKind::Busy:
      return "O jogo já está aberto em outra janela: os dados salvos estão em uso por outra cópia do jogo. "
             "Esta janela continua, mas o progresso dela não será salvo.";
    case PrefsErrorKind::ReadOnly:
      return "Não foi possível abrir os dados salvos: pasta somente leitura. "
             "O jogo continua, mas o progresso desta sessão não será salvo.";
    case PrefsErrorKind::DiskFull:
      return "Não foi possível abrir os dados salvos: disco cheio. "
             "O jogo continua, mas o progresso desta sessão não será salvo.";
    case PrefsErrorKind::Io:
      return "Não foi possível ler os dados salvos: erro de leitura no aparelho. "
             "O jogo continua, mas o progresso desta sessão não será salvo.";
    case PrefsErrorKind::Other:
      break;
  }
  return "Não foi possível ler os dados salvos. O jogo continua, mas o progresso desta sessão não será "
         "salvo.";
}

std::string_view saveFailedNotice(PrefsErrorKind kind) {
  switch (kind) {
    case PrefsErrorKind::DiskFull:
      return "Não foi possível salvar o progresso: disco cheio. O jogo continua e tentará salvar de novo.";
    case PrefsErrorKind::ReadOnly:
      return "Não foi possível salvar o progresso: pasta somente leitura. "
             "O jogo continua e tentará salvar de novo.";
    case PrefsErrorKind::Busy:
      return "Não foi possível salvar o progresso: os dados salvos estão em uso por outra cópia do jogo. "
             "O jogo continua e tentará salvar de novo.";
    case PrefsErrorKind::Io:
      return "Não foi possível salvar o progresso: erro de gravação no aparelho. "
             "O jogo continua e tentará salvar de novo.";
    case PrefsErrorKind::Other:
      break;
  }
  return "Não foi possível salvar o progresso. O jogo continua e tentará salvar de novo.";
}

bool sameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

Preferences::Preferences(std::unique_ptr<PreferencesBackend> backend, Log* log, PreferencesOptions options)
    : backend_(std::move(backend)), log_(log), options_(options) {
  // Written as a negation so that NaN, which fails each comparison, also becomes 0.
  if (!(options_.autoSaveDelay >= 0)) options_.autoSaveDelay = 0;
  try {
    auto loaded = backend_->load();
    map_.reserve(loaded.size() + 64);
    // Loaded slots start clean and marked as stored, so the first save does not send them back.
    for (auto& e : loaded) map_.insert_or_assign(std::move(e.key), Slot{std::move(e.value), false, true});
  } catch (const PrefsError& e) {
    loadFailed_ = e.kind();
  } catch (const std::exception&) {
    loadFailed_ = PrefsErrorKind::Other;
  }
  if (loadFailed_) {
    // A throw partway through the loop could leave some of the keys; the session starts empty
    // instead of with a partial set.
    map_.clear();
    if (log_)
      log_->error(
          "Preferences: the saved values could not be read ({}); this session keeps its values in "
          "memory only and writes nothing",
          prefsErrorKindName(*loadFailed_));
  }
  // Covers a notice the backend already had as well as a failed load.
  if (!notice().empty()) ++noticeSerial_;
}

Preferences::~Preferences() = default;

std::optional<PrefType> Preferences::typeOf(std::string_view key) const {
  auto it = map_.find(key);
  if (it == map_.end()) return std::nullopt;
  return prefTypeOf(it->second.value);
}

std::int32_t Preferences::getInt(std::string_view key, std::int32_t def) const {
  auto it = map_.find(key);
  if (it == map_.end()) return def;
  // A value of another type counts as missing and gives the default; nothing is converted, here or
  // in the other getters.
  const auto* v = std::get_if<std::int32_t>(&it->second.value);
  return v ? *v : def;
}

float Preferences::getFloat(std::string_view key, float def) const {
  auto it = map_.find(key);
  if (it == map_.end()) return def;
  const auto* v = std::get_if<float>(&it->second.value);
  return v ? *v : def;
}

std::string Preferences::getString(std::string_view key, std::string_view def) const {
  auto it = map_.find(key);
  if (it != map_.end())
    if (const auto* v = std::get_if<std::string>(&it->second.value)) return *v;
  return std::string(def);
}

// The key must not be in map_: the callers have looked it up, and emplace would drop the value
// while dirtyCount_ still went up. A key deleted since the last save is still held by the backend,
// so the slot keeps stored = true and a second deletion is passed on.
void Preferences::insertNew(std::string_view key, PrefValue value) {
  bool stored = false;
  if (auto d = deleted_.find(key); d != deleted_.end()) {
    deleted_.erase(d);  // the write replaces the stored entry instead of removing it
    stored = true;
  }
  map_.emplace(std::string(key), Slot{std::move(value), true, stored});
  ++dirtyCount_;
}

// Setting the value already held leaves the slot clean and causes no save.
template <class T>
void Preferences::setNumber(std::string_view key, T value) {
  auto it = map_.find(key);
  if (it == map_.end()) {
    insertNew(key, PrefValue(std::in_place_type<T>, value));
    return;
  }
  Slot& slot = it->second;
  if (auto* p = std::get_if<T>(&slot.value)) {
    if constexpr (std::is_same_v<T, float>) {
      if (sameBits(*p, value)) return;
    } else {
      if (*p == value) return;
    }
    *p = value;
  } else {
    // A change of type is a change even when the number is the same, such as int 1 to float 1.0.
    slot.value.template emplace<T>(value);
  }
  markDirty(slot);
}

void Preferences::setInt(std::string_view key, std::int32_t value) {
  setNumber(key, value);
}
void Preferences::setFloat(std::string_view key, float value) {
  setNumber(key, value);
}

void Preferences::setString(std::string_view key, std::string_view value) {
  auto it = map_.find(key);
  if (it == map_.end()) {
    insertNew(key, PrefValue(std::in_place_type<std::string>, value));
    return;
  }
  Slot& slot = it->second;
  if (auto* p = std::get_if<std::string>(&slot.value)) {
    if (*p == value) return;
    // Reuses the string's buffer where the new text fits.
    p->assign(value);
  } else {
    slot.value.emplace<std::string>(value);
  }
  markDirty(slot);
}

void Preferences::deleteKey(std::string_view key) {
  auto it = map_.find(key);
  if (it == map_.end()) return;
  // The slot is about to go, so its share of the dirty count has to go with it.
  if (it->second.dirty) --dirtyCount_;
  // A key set and deleted between two saves was not stored, and the backend does not hear of it.
  // The key is copied before the erase invalidates the iterator.
  if (it->second.stored) deleted_.emplace(it->first);
  map_.erase(it);
}

bool Preferences::save() {
  if (!dirty()) {
    dueSet_ = false;
    return true;
  }
  if (loadFailed_) {
    // Logged at construction; never write over values this session could not see.
    dueAt_ = lastNow_ + options_.autoSaveDelay;
    dueSet_ = ticked_;
    return false;
  }

  // The lists reuse their storage from save to save, so the usual auto-save
  // (the same few keys every time) allocates nothing here.
  auto& changed = changedBuf_;
  // Counts the entries filled in this time: old ones are overwritten first, new ones appended, and
  // the resize below drops leftovers from a longer earlier save.
  std::size_t n = 0;
  for (const auto& [key, slot] : map_) {
    if (!slot.dirty) continue;
    if (n < changed.size()) {
      changed[n].key.assign(key);
      changed[n].value = slot.value;
    } else {
      changed.push_back({key, slot.value});
    }
    ++n;
  }
  changed.resize(n);
  // Sorted by key, so the list does not depend on the order in which map_ is walked.
  std::sort(changed.begin(), changed.end(),
            [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  auto& deleted = deletedBuf_;
  deleted.resize(deleted_.size());
  std::copy(deleted_.begin(), deleted_.end(), deleted.begin());

  // Whatever the write throws ends in saveFailed() and a false result, with the dirty marks and
  // deleted_ still in place for the next attempt.
  try {
    backend_->write(changed, deleted);
  } catch (const PrefsError& e) {
    saveFailed(e.kind(), e.what());
    return false;
  } catch (const std::exception& e) {
    saveFailed(PrefsErrorKind::Other, e.what());
    return false;
  } catch (...) {
    saveFailed(PrefsErrorKind::Other, "unknown exception");
    return false;
  }

  // Reached only after a successful write. Setting stored here is what makes a later deletion of a
  // new key reach the backend.
  for (auto& [key, slot] : map_) {
    if (slot.dirty) {
      slot.dirty = false;
      slot.stored = true;
    }
  }
  dirtyCount_ = 0;
  deleted_.clear();
  dueSet_ = false;
  if (failing_) trySettle();
  return true;
}

// Runs after a save that follows a failure, and again from tick() while nothing is dirty, until
// settle() returns true.
void Preferences::trySettle() {
  // A save that only fit in the room the failed one gave back is not the end
  // of the trouble: the failure stays logged once and its notice stays up
  // until the backend has settled.
  if (!backend_->settle()) {
    dueAt_ = lastNow_ + options_.autoSaveDelay;
    dueSet_ = ticked_;
    return;
  }
  if (log_) log_->info("Preferences: saved again after failing; every value is stored");
  failing_.reset();
  // Lets the same kind of failure be logged and shown again if it returns later.
  loggedKinds_ = 0;
  saveNotice_.clear();
  dueSet_ = false;
}

void Preferences::saveFailed(PrefsErrorKind kind, std::string_view what) {
  // One bit per kind of failure. Two failures for a full disk and then one for a read-only folder
  // give two log lines and two new notices, and the last one stays up.
  const auto bit = 1u << static_cast<unsigned>(kind);
  if (!(loggedKinds_ & bit)) {
    loggedKinds_ |= bit;
    if (log_)
      log_->error("Preferences: save failed ({}): {}; the values stay in memory and the save is retried",
                  prefsErrorKindName(kind), what);
    saveNotice_ = std::string(saveFailedNotice(kind));
    ++noticeSerial_;
  }
  failing_ = kind;
  // Retry one delay after this attempt (measured from the last tick seen).
  dueAt_ = lastNow_ + options_.autoSaveDelay;
  // Before the first tick lastNow_ is no real time, so no deadline is set and the first tick sets
  // its own.
  dueSet_ = ticked_;
}

// The delay runs from the first unsaved change, and later changes do not push it back, so values
// that change in every frame are still saved.
void Preferences::tick(double unscaledNow) {
  lastNow_ = unscaledNow;
  ticked_ = true;
  if (!dirty()) {
    if (!failing_)
      dueSet_ = false;
    else if (dueSet_ && unscaledNow >= dueAt_)
      trySettle();  // everything is stored; see whether the disk has room again
    return;
  }
  // The first tick that sees a change stamps it: the change was made in this frame.
  if (!dueSet_ || unscaledNow + options_.autoSaveDelay < dueAt_) {
    // Also taken when the deadline lies more than one delay ahead, as after the clock went back:
    // with a delay of 5, a deadline of 105 and a time of 20, it becomes 25 instead of leaving the
    // save waiting.
    dueAt_ = unscaledNow + options_.autoSaveDelay;
    dueSet_ = true;
  }
  // With a delay of 0 the deadline is now, so the change is saved in this same tick.
  if (unscaledNow >= dueAt_) save();
}

void Preferences::onQuit() {
  // Saves first, so the last changes are handed over before the backend is told to quit. The
  // backend is told even if the save failed.
  save();
  try {
    backend_->onQuit();
  } catch (const std::exception& e) {
    if (log_) log_->error("Preferences: closing the store failed: {}", e.what());
  }
}

void Preferences::onBackground() {
  // The same order as in onQuit(), but the session goes on, so a failed save can still be retried
  // by later ticks.
  save();
  try {
    backend_->onBackground();
  } catch (const std::exception& e) {
    if (log_) log_->error("Preferences: settling the store failed: {}", e.what());
  }
}

void Preferences::noticeShown() {
  try {
    backend_->noticeShown();
  } catch (const std::exception& e) {
    if (log_) log_->error("Preferences: forgetting the shown notice failed: {}", e.what());
  }
}

// Copies the values as the session sees them, unsaved changes included, sorted by key.
std::vector<PrefEntry> Preferences::entries() const {
  std::vector<PrefEntry> out;
  out.reserve(map_.size());
  for (const auto& [key, slot] : map_) out.push_back({key, slot.value});
  std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return out;
}

// Joins up to three texts, one per line: the backend's own, the failed load, which stays for the
// whole session, and the failed save, which goes once the backend has settled.
std::string Preferences::notice() const {
  std::string out = backend_->notice();
  auto add = [&out](std::string_view text) {
    if (text.empty()) return;
    if (!out.empty()) out += '\n';
    out += text;
  };
  if (loadFailed_) add(loadFailedNotice(*loadFailed_));
  add(saveNotice_);
  return out;
}

}  // namespace boleia
