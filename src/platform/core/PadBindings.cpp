#include "platform/core/PadBindings.hpp"

#include <algorithm>

namespace boleia {

namespace {

constexpr PadButton kNoButton = PadBindings::kNone;

// By action, in KeyBindings' order: the directions on the cross (they walk
// too), the shoulders shift, A the handbrake and the jump, B the door, X
// the horn, the stick clicks the headlights and running (left: driving and
// on foot), the engine and crouching (right).
constexpr std::array<PadButton, kActionCount> kDefaults{{
    PadButton::DpadUp,         // acelerar
    PadButton::DpadDown,       // frear
    PadButton::DpadLeft,       // esquerda
    PadButton::DpadRight,      // direita
    PadButton::A,              // freio de mão
    PadButton::RightStick,     // ligar motor
    PadButton::RightShoulder,  // marcha +
    PadButton::LeftShoulder,   // marcha -
    kNoButton,                 // câmbio
    kNoButton,                 // freio motor
    PadButton::X,              // buzina
    PadButton::LeftStick,      // faróis
    PadButton::B,              // sair/entrar
    PadButton::LeftStick,      // correr
    PadButton::A,              // pular
    PadButton::RightStick,     // agachar
    kNoButton,                 // dinheiro +
    kNoButton,                 // dinheiro -
}};

constexpr std::string_view kLabels[] = {"A",  "B", "X", "Y", "LB", "RB",    "L3",
                                        "R3", "↑", "↓", "←", "→",  "START", "BACK"};
static_assert(std::size(kLabels) == static_cast<std::size_t>(PadButton::Count));

std::size_t index(Action a) {
  return static_cast<std::size_t>(a);
}
bool valid(Action a) {
  return index(a) < kActionCount;
}

}  // namespace

std::string_view padLabel(PadButton button) {
  return button == kNoButton ? std::string_view("—") : kLabels[static_cast<std::size_t>(button)];
}

PadButton PadBindings::defaultOf(Action action) {
  return valid(action) ? kDefaults[index(action)] : kNoButton;
}

bool PadBindings::bindable(PadButton button) {
  return button != kNoButton && button != PadButton::Start && button != PadButton::Back &&
         button != PadButton::Y &&
         static_cast<std::size_t>(button) < static_cast<std::size_t>(PadButton::Count);
}

PadButton PadBindings::button(Action action) const {
  return valid(action) ? buttons_[index(action)] : kNoButton;
}

std::optional<Action> PadBindings::holder(Action action, PadButton button) const {
  const std::uint8_t places = KeyBindings::info(action).places;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const auto other = static_cast<Action>(i);
    if (other == action || (KeyBindings::info(other).places & places) == 0) continue;
    if (buttons_[i] == button) return other;
  }
  return std::nullopt;
}

std::optional<Action> PadBindings::bind(Action action, PadButton button) {
  if (!valid(action) || !bindable(button)) return action;
  if (auto taken = holder(action, button)) return taken;
  buttons_[index(action)] = button;
  return std::nullopt;
}

void PadBindings::clear(Action action) {
  if (valid(action)) buttons_[index(action)] = kNoButton;
}

void PadBindings::restoreDefaults() {
  buttons_ = kDefaults;
}

bool PadBindings::isDefault() const {
  return buttons_ == kDefaults;
}

bool PadBindings::held(const Input& input, Action action) const {
  const PadButton b = button(action);
  return b != kNoButton && input.padHeld(b);
}

bool PadBindings::down(const Input& input, Action action) const {
  const PadButton b = button(action);
  return b != kNoButton && input.padDown(b);
}

bool PadBindings::up(const Input& input, Action action) const {
  const PadButton b = button(action);
  return b != kNoButton && input.padUp(b);
}

std::string PadBindings::save() const {
  std::string out;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    if (!out.empty()) out += ';';
    out += KeyBindings::info(static_cast<Action>(i)).id;
    out += '=';
    if (buttons_[i] != kNoButton) out += padButtonName(buttons_[i]);
  }
  return out;
}

void PadBindings::load(std::string_view text, std::string& problems) {
  restoreDefaults();
  problems.clear();
  auto complain = [&](std::string_view entry, std::string_view why) {
    KeyBindings::addProblem(problems, entry, why);
  };
  // Every readable entry goes in first; then, while two actions of one
  // place share a button, the later of them that is not on its default
  // goes back to it (the defaults share none).
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    const std::string_view entry = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (entry.empty()) continue;
    const std::size_t eq = entry.find('=');
    const auto action =
        eq == std::string_view::npos ? std::nullopt : KeyBindings::actionFromId(entry.substr(0, eq));
    if (!action) {
      complain(entry, "names no action");
      continue;
    }
    const std::string_view name = entry.substr(eq + 1);
    if (name.empty()) {
      buttons_[index(*action)] = kNoButton;
      continue;
    }
    const auto b = padButtonFromName(name);
    if (!b || !bindable(*b)) {
      complain(entry, "is not a button an action can have");
      continue;
    }
    buttons_[index(*action)] = *b;
  }
  for (bool clash = true; clash;) {
    clash = false;
    for (std::size_t i = kActionCount; i-- > 0 && !clash;) {
      if (buttons_[i] == kDefaults[i] || buttons_[i] == kNoButton) continue;
      if (!holder(static_cast<Action>(i), buttons_[i])) continue;
      clash = true;
      complain(KeyBindings::info(static_cast<Action>(i)).id, "takes a button of another action");
      buttons_[i] = kDefaults[i];
    }
  }
}

}  // namespace boleia
