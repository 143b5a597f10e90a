#pragma once
// The keyboard's named actions: which keys accelerate, brake, steer, shift
// and so on. Game code asks for an action (Input::actionHeld); the player
// can put any key on any action, two keys each, in the settings.
//
// Actions belong to where they are used: driving, on foot, or both (the
// four directions walk and drive; the money display's two keys work
// wherever it is shown). Two actions used in the same place may
// not share a key: a binding that would is refused and names the action
// that has the key. Escape is the pause's and takes no action.
//
// The bindings are kept as a text ("acelerar=up,w;frear=down,s;..."); an
// entry that cannot be read keeps its defaults.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Input.hpp"

namespace boleia {

enum class Action : std::uint8_t {
  Acelerar,
  Frear,
  Esquerda,
  Direita,
  FreioDeMao,
  LigarMotor,
  MarchaAcima,
  MarchaAbaixo,
  Cambio,
  Retardador,
  Buzina,
  Farois,
  Porta,
  Correr,
  Pular,
  Agachar,
  DinheiroMais,   // the money display's: +10000
  DinheiroMenos,  // the money display's: -10
  Count
};
inline constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Count);

struct ActionInfo {
  std::string_view id;    // in the saved text: "acelerar"
  std::string_view name;  // what the player reads: "ACELERAR"
  std::uint8_t places;    // kDriving, kOnFoot or both
  std::array<Key, 2> defaults;
};

class KeyBindings {
 public:
  static constexpr int kSlots = 2;
  static constexpr Key kNone = Key::Count;
  static constexpr std::uint8_t kDriving = 1;
  static constexpr std::uint8_t kOnFoot = 2;

  KeyBindings() { restoreDefaults(); }

  static const ActionInfo& info(Action action);
  // One problem of a stored text appended to `problems` as 'entry' why; the next after "; ".
  static void addProblem(std::string& problems, std::string_view entry, std::string_view why);
  static std::optional<Action> actionFromId(std::string_view id);

  // kNone for an empty slot (or a slot out of range).
  Key key(Action action, int slot) const;
  // Puts `key` in the slot. Refused (nothing changes) when an action used in
  // the same place already has it: that action is the answer. A key already
  // on this action moves to this slot. Escape and kNone are refused as the
  // action itself.
  std::optional<Action> bind(Action action, int slot, Key key);
  void clear(Action action, int slot);
  void restoreDefaults();
  bool isDefault() const;

  bool held(const Input& input, Action action) const;
  bool down(const Input& input, Action action) const;
  bool up(const Input& input, Action action) const;

  // "acelerar=up,w;frear=down,s;...": every action, in order.
  std::string save() const;
  // Reads a saved text over the defaults. Entries that cannot be read (an
  // unknown action or key, a key another action of the same place already
  // has) keep their defaults; `problems` lists them, empty when all was read.
  // An action added since the first texts were saved (the money display's
  // two), when the text does not name it, keeps its defaults but for a key
  // the text gives another action.
  void load(std::string_view text, std::string& problems);

 private:
  static std::size_t index(Action a) { return static_cast<std::size_t>(a); }
  std::optional<Action> holder(Action action, Key key) const;
  std::array<std::array<Key, kSlots>, kActionCount> keys_{};
};

// The key's name on a button: "W", "↑", "ESPAÇO", "SHIFT" ("—" for none).
std::string_view keyLabel(Key key);

}  // namespace boleia
