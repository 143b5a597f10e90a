/*
 * Keeps the keys of each action, answers from Input's per-key state whether an action is held,
 * pressed or released, and turns the bindings into text and back. The kActions table supplies ids,
 * places and defaults; keys_ holds the current keys, and both are indexed by the Action's number.
 * Changes made by bind go through holder, which finds another action of a shared place that has
 * the key. load instead writes its entries unchecked and settles the conflicts at the end.
 */
#include "platform/core/KeyBindings.hpp"

#include <algorithm>

namespace boleia {

namespace {

constexpr std::uint8_t kBoth = KeyBindings::kDriving | KeyBindings::kOnFoot;
constexpr Key kNoKey = KeyBindings::kNone;

// Rows must stand in the order of the Action enum, since lookups go by position. The ids go into
// saved texts, so changing one makes load reject older entries for it. Two rows may share a
// default key only if their places do not overlap: LeftShift serves both marchaacima (driving) and
// correr (on foot).
constexpr std::array<ActionInfo, kActionCount> kActions{{
    {"acelerar", "ACELERAR", kBoth, {Key::Up, Key::W}},
    {"frear", "FREAR", kBoth, {Key::Down, Key::S}},
    {"esquerda", "ESQUERDA", kBoth, {Key::Left, Key::A}},
    {"direita", "DIREITA", kBoth, {Key::Right, Key::D}},
    {"freiodemao", "FREIO DE MÃO", KeyBindings::kDriving, {Key::Space, kNoKey}},
    {"ligarmotor", "LIGAR MOTOR", KeyBindings::kDriving, {Key::I, kNoKey}},
    {"marchaacima", "MARCHA +", KeyBindings::kDriving, {Key::LeftShift, kNoKey}},
    {"marchaabaixo", "MARCHA -", KeyBindings::kDriving, {Key::LeftControl, kNoKey}},
    {"cambio", "CÂMBIO", KeyBindings::kDriving, {Key::M, kNoKey}},
    {"retardador", "FREIO MOTOR", KeyBindings::kDriving, {Key::R, kNoKey}},
    {"buzina", "BUZINA", KeyBindings::kDriving, {Key::H, kNoKey}},
    {"farois", "FARÓIS", KeyBindings::kDriving, {Key::L, kNoKey}},
    {"porta", "SAIR/ENTRAR", kBoth, {Key::F, kNoKey}},
    {"correr", "CORRER", KeyBindings::kOnFoot, {Key::LeftShift, kNoKey}},
    {"pular", "PULAR", KeyBindings::kOnFoot, {Key::Space, kNoKey}},
    {"agachar", "AGACHAR", KeyBindings::kOnFoot, {Key::C, kNoKey}},
    {"dinheiromais", "DINHEIRO +", kBoth, {Key::E, kNoKey}},
    {"dinheiromenos", "DINHEIRO -", kBoth, {Key::T, kNoKey}},
}};

// In the order of Key. The assertion below catches a wrong count, not two labels swapped.
constexpr std::string_view kLabels[] = {
    "A",   "B",      "C",     "D",       "E",    "F",      "G", "H", "I", "J", "K",   "L",      "M",
    "N",   "O",      "P",     "Q",       "R",    "S",      "T", "U", "V", "W", "X",   "Y",      "Z",
    "0",   "1",      "2",     "3",       "4",    "5",      "6", "7", "8", "9", "ESC", "ESPAÇO", "ENTER",
    "TAB", "APAGAR", "SHIFT", "SHIFT D", "CTRL", "CTRL D", "↑", "↓", "←", "→"};
static_assert(std::size(kLabels) == static_cast<std::size_t>(Key::Count));

bool valid(Action a) {
  return static_cast<std::size_t>(a) < kActionCount;
}
bool validSlot(int slot) {
  return slot >= 0 && slot < KeyBindings::kSlots;
}

}  // namespace

// kNone equals Key::Count, one past the last label, so it is answered before the table is indexed.
std::string_view keyLabel(Key key) {
  return key == KeyBindings::kNone ? std::string_view("—") : kLabels[static_cast<std::size_t>(key)];
}

// at() throws std::out_of_range for Action::Count or beyond, so bind checks the action before
// holder gets here.
const ActionInfo& KeyBindings::info(Action action) {
  return kActions.at(static_cast<std::size_t>(action));
}

std::optional<Action> KeyBindings::actionFromId(std::string_view id) {
  for (std::size_t i = 0; i < kActionCount; ++i)
    if (kActions[i].id == id) return static_cast<Action>(i);
  return std::nullopt;
}

Key KeyBindings::key(Action action, int slot) const {
  if (!valid(action) || !validSlot(slot)) return kNone;
  return keys_[index(action)][static_cast<std::size_t>(slot)];
}

// Places are bit masks: driving 1 and on foot 2 give 0 and may share a key, while an action of
// both (3) conflicts with either. Callers must not pass kNone, which would match another action's
// empty slot.
std::optional<Action> KeyBindings::holder(Action action, Key key) const {
  const std::uint8_t places = info(action).places;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const auto other = static_cast<Action>(i);
    if (other == action || (kActions[i].places & places) == 0) continue;
    for (Key k : keys_[i])
      if (k == key) return other;
  }
  return std::nullopt;
}

std::optional<Action> KeyBindings::bind(Action action, int slot, Key key) {
  if (!valid(action) || !validSlot(slot) || key == kNone || key == Key::Escape) return action;
  if (auto taken = holder(action, key)) return taken;
  auto& mine = keys_[index(action)];
  // Must run before the write below, or it would erase the new key as well. With Up and W in the
  // slots, binding W to slot 0 leaves W and an empty slot; Up is dropped.
  for (Key& k : mine)
    if (k == key) k = kNone;  // moves from the other slot
  mine[static_cast<std::size_t>(slot)] = key;
  return std::nullopt;
}

void KeyBindings::clear(Action action, int slot) {
  if (valid(action) && validSlot(slot)) keys_[index(action)][static_cast<std::size_t>(slot)] = kNone;
}

void KeyBindings::restoreDefaults() {
  for (std::size_t i = 0; i < kActionCount; ++i) keys_[i] = kActions[i].defaults;
}

// Slot order counts: the default keys swapped between the two slots are not the default.
bool KeyBindings::isDefault() const {
  for (std::size_t i = 0; i < kActionCount; ++i)
    if (keys_[i] != kActions[i].defaults) return false;
  return true;
}

// Empty slots are skipped because kNone would index past the end of Input's key arrays; down and
// up do the same.
bool KeyBindings::held(const Input& input, Action action) const {
  if (!valid(action)) return false;
  return std::any_of(keys_[index(action)].begin(), keys_[index(action)].end(),
                     [&](Key k) { return k != kNone && input.keyHeld(k); });
}

bool KeyBindings::down(const Input& input, Action action) const {
  if (!valid(action)) return false;
  return std::any_of(keys_[index(action)].begin(), keys_[index(action)].end(),
                     [&](Key k) { return k != kNone && input.keyDown(k); });
}

// Edges are per key: with two keys held, letting go of one already reports up while held stays
// true.
bool KeyBindings::up(const Input& input, Action action) const {
  if (!valid(action)) return false;
  return std::any_of(keys_[index(action)].begin(), keys_[index(action)].end(),
                     [&](Key k) { return k != kNone && input.keyUp(k); });
}

std::string KeyBindings::save() const {
  std::string out;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    if (!out.empty()) out += ';';
    out += kActions[i].id;
    out += '=';
    // The comma is written even beside an empty slot, so each key returns to its own slot:
    // "buzina=h," or "buzina=,h". A cleared action becomes "buzina=,", which load reads as no
    // keys, not as the defaults.
    for (int s = 0; s < kSlots; ++s) {
      if (s > 0) out += ',';
      const Key k = keys_[i][static_cast<std::size_t>(s)];
      if (k != kNone) out += keyName(k);
    }
  }
  return out;
}

void KeyBindings::addProblem(std::string& problems, std::string_view entry, std::string_view why) {
  if (!problems.empty()) problems += "; ";
  problems += "'";
  problems += entry;
  problems += "' ";
  problems += why;
}

void KeyBindings::load(std::string_view text, std::string& problems) {
  restoreDefaults();
  problems.clear();
  auto complain = [&](std::string_view entry, std::string_view why) { addProblem(problems, entry, why); };
  // Every readable entry goes in first; then, while two actions of one
  // place share a key, the later of them that is not on its defaults goes
  // back to them (the defaults share none).
  std::array<bool, kActionCount> named{};
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    const std::string_view entry = text.substr(0, end);
    // The last entry may have no ';', and remove_prefix must not go past the end, hence the clamp.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (entry.empty()) continue;
    const std::size_t eq = entry.find('=');
    const auto action = eq == std::string_view::npos ? std::nullopt : actionFromId(entry.substr(0, eq));
    if (!action) {
      complain(entry, "names no action");
      continue;
    }
    std::array<Key, kSlots> wanted{kNone, kNone};
    std::string_view keys = entry.substr(eq + 1);
    bool readable = true;
    for (int s = 0; s < kSlots && readable; ++s) {
      const std::size_t comma = std::min(keys.find(','), keys.size());
      const std::string_view name = keys.substr(0, comma);
      keys.remove_prefix(std::min(comma + 1, keys.size()));
      if (name.empty()) continue;
      const auto k = keyFromName(name);
      if (!k || *k == Key::Escape)
        readable = false;
      else
        wanted[static_cast<std::size_t>(s)] = *k;
    }
    // Text left after two names means a third key. Two empty slots are accepted, the same key
    // twice is not.
    if (!readable || !keys.empty() || (wanted[0] != kNone && wanted[0] == wanted[1])) {
      complain(entry, "is not two keys");
      continue;
    }
    keys_[index(*action)] = wanted;
    named[index(*action)] = true;
  }
  // The player's keys win over the default of an action added since the
  // text was saved (the money display's keys came after the others).
  for (std::size_t i = index(Action::DinheiroMais); i < kActionCount; ++i) {
    if (named[i]) continue;
    for (Key& k : keys_[i])
      if (k != kNone && holder(static_cast<Action>(i), k)) k = kNone;
  }
  for (bool clash = true; clash;) {
    clash = false;
    for (std::size_t i = kActionCount; i-- > 0 && !clash;) {
      if (keys_[i] == kActions[i].defaults) continue;
      for (Key k : keys_[i])
        if (k != kNone && holder(static_cast<Action>(i), k)) clash = true;
      if (!clash) continue;
      complain(kActions[i].id, "takes a key of another action");
      keys_[i] = kActions[i].defaults;
    }
  }
}

}  // namespace boleia
