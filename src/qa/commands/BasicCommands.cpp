// The player's input, the session's frames and scenes, and the checks of what
// a player sees and what the store holds.

#include <charconv>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/Widget.hpp"
#include "qa/Runner.hpp"
#include "qa/ScriptCommands.hpp"
#include "qa/ScriptPlayer.hpp"

namespace boleia {

namespace {

// A `seconds` longer than this many frames is refused: with a tiny frame
// time it would never end.
constexpr long long kMaxFramesPerSeconds = 10'000'000;

// `name` serves the message alone; the lookup goes by T. A missing widget ends the command through
// scriptFail, so callers may use the reference without a check.
template <class T>
T& widget(GameObject& o, const char* name) {
  T* w = o.getComponent<T>();
  if (!w) scriptFail("'" + o.path() + "' has no " + name);
  return *w;
}

// What a pointer at the widget's centre would touch instead of it, as the
// window's pointer finds it (the interface laid out at its 1280 × 720
// reference size): empty when the widget itself takes the touch, or when
// it draws nothing the pointer could find.
std::string coveredBy(Engine& engine, const GameObject& o) {
  // Laid out anew for each check, because earlier commands may have shown, hidden or moved
  // something since the last one.
  UiLayout layout;
  layout.build(engine, static_cast<int>(UiLayout::kReferenceWidth),
               static_cast<int>(UiLayout::kReferenceHeight));
  const UiElement* own = layout.find(&o);
  if (!own) return {};
  // The centre in reference units: a rect at x 100 with a width of 200 is touched at x 200.
  const float x = own->rect.x + own->rect.w * 0.5f, y = own->rect.y + own->rect.h * 0.5f;
  // The screen's left and top edges count as inside, the right and bottom ones do not: x 0 is on
  // it, x 1280 is off. Written as a negation so that a NaN coordinate is reported as off the
  // screen too.
  if (!(x >= 0 && y >= 0 && x < UiLayout::kReferenceWidth && y < UiLayout::kReferenceHeight))
    return "its centre is off the screen";
  const UiElement* top = layout.hitTest(x, y);
  if (top && top->object == &o) return {};
  if (!top) return "a panel over it takes the touch";
  return "'" + top->object->path() + "' over it takes the touch";
}

// Why a player could not operate the widget; empty when they could.
std::string blocked(const GameObject& o, const Selectable* s) {
  // The first reason that holds is the one reported, so a hidden and disabled button reads as
  // hidden. A null `s` skips the last two tests; pointer-down and pointer-up pass null, as they
  // work on objects that need no Selectable.
  if (!o.activeInHierarchy()) return "it is hidden";
  if (!pointerReachable(o)) return "a canvas or canvas group on the way up blocks it";
  if (s && !s->enabled()) return "it is disabled";
  if (s && !s->isInteractable()) return "it is locked (not interactable)";
  return {};
}

// Warns without failing: the script carries on, and the caller decides whether the input is still
// sent.
void warnPlayerCannot(ScriptPlayer& p, const ScriptCommand& c, const std::string& why) {
  p.warn(c.verb + " " + c.path + ": a player could not do this: " + why);
}

// A warning (a player could not do this) when the widget cannot be operated.
bool checkOperable(ScriptPlayer& p, const ScriptCommand& c, const GameObject& o, const Selectable* s) {
  // The empty string stands for "nothing in the way", here and in touchReaches, so blocked and
  // coveredBy must give a non-empty text for each obstacle they report.
  const std::string why = blocked(o, s);
  if (why.empty()) return true;
  warnPlayerCannot(p, c, why);
  return false;
}

// A touch on the widget, as a finger at its centre: false (with the
// warning) when something over it would take the touch, and then nothing
// may reach the widget.
bool touchReaches(ScriptPlayer& p, const ScriptCommand& c, const GameObject& o) {
  // Callers ask this after checkOperable has passed, which spares the layout for a widget that is
  // already known to be out of reach and keeps it to one warning per command.
  const std::string over = coveredBy(p.engine(), o);
  if (over.empty()) return true;
  warnPlayerCannot(p, c, over);
  return false;
}

std::string prefText(const PrefValue& v) {
  switch (prefTypeOf(v)) {
    case PrefType::Int:
      return std::to_string(std::get<std::int32_t>(v));
    case PrefType::Float: {
      // to_chars without a precision writes the shortest text that reads back as the same float:
      // 0.1f gives "0.1", not its longer double expansion. That text can be pasted into
      // expect-pref and will match. 32 characters are enough for the shortest form of a float, so
      // the result code needs no test.
      char buf[32];
      const auto r = std::to_chars(buf, buf + sizeof buf, std::get<float>(v));
      return std::string(buf, r.ptr);
    }
    case PrefType::String:
      return std::get<std::string>(v);
  }
  return {};
}

// The stored value reads as the expected text: the same integer, the same
// 32-bit float, or the same string.
bool prefMatches(const PrefValue& v, const std::string& expected) {
  // The stored type decides how the expected text is read, so "12" can match the integer 12, the
  // float 12 or the string "12".
  const char* b = expected.data();
  const char* e = b + expected.size();
  switch (prefTypeOf(v)) {
    case PrefType::Int: {
      std::int32_t i = 0;
      const auto r = std::from_chars(b, e, i);
      // All three tests are needed. "12x" parses as 12 but stops before the end, an empty text
      // gives an error code, and so does 3000000000, which does not fit 32 bits.
      return r.ec == std::errc() && r.ptr == e && i == std::get<std::int32_t>(v);
    }
    case PrefType::Float: {
      // Parsed as a float and not as a double: "0.1" then rounds to the same 32-bit value the
      // store holds, and an exact comparison works. Through a double, 0.1 would not equal the
      // stored 0.1f.
      float f = 0;
      const auto r = std::from_chars(b, e, f);
      return r.ec == std::errc() && r.ptr == e && f == std::get<float>(v);
    }
    case PrefType::String:
      return expected == std::get<std::string>(v);
  }
  return false;
}

// For messages only: {:g} keeps six significant digits, so 1234.5678 shows as 1234.57. The pose
// checks compare the full values.
std::string vecText(const glm::vec3& v) {
  // + 0.f: no "-0" in messages.
  return fmt::format("{:g} {:g} {:g}", v.x + 0.f, v.y + 0.f, v.z + 0.f);
}

void pathOnly(ScriptArgs& a, ScriptCommand& c) {
  c.path = a.required("object path");
  a.end();
}
void nothing(ScriptArgs& a, ScriptCommand&) {
  a.end();
}

}  // namespace

BOLEIA_SCRIPT_COMMANDS(Input) {
  table.add({"press", "press <path>   tap the object's Button (press + release)", pathOnly,
             [](ScriptPlayer& p, const ScriptCommand& c) {
               GameObject& o = p.object(c.path);
               // Fetched before any reachability test, so that an object without a Button fails
               // the script even when it is also hidden.
               Button& b = widget<Button>(o, "Button");
               // As a player's tap: nothing happens when it cannot be reached
               // or something else would take the touch.
               if (!checkOperable(p, c, o, &b) || touchReaches(p, c, o)) tapWidget(o);
             }});
  table.add({"pointer-down", "pointer-down <path>   press event on the object", pathOnly,
             [](ScriptPlayer& p, const ScriptCommand& c) {
               GameObject& o = p.object(c.path);
               // checkOperable's warning does not hold the event back: an object it rejects is
               // warned about and still gets pressWidget. The cover test runs for an operable
               // object alone, and a cover does keep the event away.
               if (!checkOperable(p, c, o, nullptr) || touchReaches(p, c, o)) pressWidget(o);
             }});
  table.add({"pointer-up", "pointer-up <path>   release event (clicks an armed Button)", pathOnly,
             [](ScriptPlayer& p, const ScriptCommand& c) {
               GameObject& o = p.object(c.path);
               // The finger that went down on it lifts there, whatever has
               // opened over it since (a pedal held when the pause panel opens).
               checkOperable(p, c, o, nullptr);
               // checkOperable's result is dropped on purpose: it is called for its warning, and
               // the release is sent either way. Without it a control pressed earlier could stay
               // held.
               releaseWidget(o);
             }});
  table.add({"slider", "slider <path> <value>   drag the Slider to value",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.required("object path");
               c.number = ScriptArgs::parseNumber(a.required("slider value"), "a number");
               a.end();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               GameObject& o = p.object(c.path);
               Slider& s = widget<Slider>(o, "Slider");
               // Unlike press, a slider that fails either test keeps its value: the drag needs
               // both to pass. The value is narrowed to a float here.
               if (checkOperable(p, c, o, &s) && touchReaches(p, c, o)) s.slide(static_cast<float>(c.number));
             }});
  table.add({"type", "type <path> <text>   type into the InputField and finish editing",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.required("object path");
               // Tells a missing text from an empty one: a bare `type Name` is refused while the
               // script is read, whereas `type Name ""` goes on and clears the field.
               if (a.atEnd()) throw ScriptError("missing text (use \"\" for an empty text)");
               c.text = a.rest();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               GameObject& o = p.object(c.path);
               InputField& f = widget<InputField>(o, "InputField");
               // Both tests must pass before the text is entered, so a locked or covered field
               // keeps what it had and the script gets a warning.
               if (checkOperable(p, c, o, &f) && touchReaches(p, c, o)) f.enterText(c.text);
             }});
  // Shared by the three key commands. `key` goes through the runner, which has to lift the key
  // again after the next frame; `hold` and `release` act on the engine's input directly, so a held
  // key needs its own release command.
  const auto keyArg = [](ScriptArgs& a, ScriptCommand& c) { c.key = a.key(); };
  table.add({"key", "key <name>   key down for the next frame, released after it", keyArg,
             [](ScriptPlayer& p, const ScriptCommand& c) { p.runner().tapKey(c.key); }});
  table.add({"hold", "hold <name>   key down until released", keyArg,
             [](ScriptPlayer& p, const ScriptCommand& c) { p.engine().input().press(c.key); }});
  table.add({"release", "release <name>", keyArg,
             [](ScriptPlayer& p, const ScriptCommand& c) { p.engine().input().release(c.key); }});
  // The gamepad twin of keyArg, with the same split: `pad` is timed by the runner, the other two
  // set the input state themselves.
  const auto padArg = [](ScriptArgs& a, ScriptCommand& c) { c.pad = a.padButton(); };
  table.add({"pad", "pad <button>   a gamepad button down for the next frame, released after it", padArg,
             [](ScriptPlayer& p, const ScriptCommand& c) { p.runner().tapPad(c.pad); }});
  table.add({"pad-hold", "pad-hold <button>   a gamepad button down until released", padArg,
             [](ScriptPlayer& p, const ScriptCommand& c) { p.engine().input().pressPad(c.pad); }});
  table.add({"pad-release", "pad-release <button>", padArg,
             [](ScriptPlayer& p, const ScriptCommand& c) { p.engine().input().releasePad(c.pad); }});
}

BOLEIA_SCRIPT_COMMANDS(Session) {
  table.add({"frames", "frames <N>   run N frames",
             [](ScriptArgs& a, ScriptCommand& c) {
               const double n = a.number("a frame count");
               // The count arrives as a double, so wholeness is tested by comparing with its
               // floor: 2.5 is refused, 3 passes, and NaN fails because it equals nothing. The
               // upper limit of 1e9 also keeps the cast below in range.
               if (n < 0 || n != std::floor(n) || n > 1e9)
                 throw ScriptError("expected a whole frame count of 0 or more");
               c.count = static_cast<long long>(n);
               a.end();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) { p.runner().advance(c.count); }});
  table.add({"seconds", "seconds <S>   run ceil(S / frame time) frames (at most 10 million)",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.number = a.number("seconds");
               // Only a coarse limit: the frame time is not at hand while the script is read, so
               // the limit on frames waits until the command runs.
               if (c.number < 0 || c.number > 1e7) throw ScriptError("expected seconds of 0 or more");
               a.end();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               // Rounds up, so 1 s at a frame time of 0.3 s runs 4 frames. The small subtraction
               // absorbs division error: a quotient of 3.0000000000000004 gives 3 frames, where a
               // plain ceil would give 4.
               const double frames = std::ceil(c.number / p.runner().options().frameTime - 1e-9);
               // Written as a negation so that NaN is refused along with large and infinite
               // counts: with a frame time of 0, zero seconds divides to NaN and more seconds to
               // infinity. This must come before the cast to long long, which is undefined for
               // such values.
               if (!(frames <= static_cast<double>(kMaxFramesPerSeconds)))
                 scriptFail(
                     fmt::format("seconds {:g} would run {:.0f} frames at a frame time of {:g} s; at most {}",
                                 c.number, frames, p.runner().options().frameTime, kMaxFramesPerSeconds));
               p.runner().advance(static_cast<long long>(frames));
             }});
  table.add({"load", "load <scene>   a bare load now (no banner hide, no time-scale reset)",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.rest();
               // An empty rest() means no name was written; refusing it here reports the mistake
               // when the script is read instead of as a failed load.
               if (c.path.empty()) throw ScriptError("missing scene name");
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               // The load happens within the command and reports its result, so a scene that
               // cannot be loaded stops the script here and not at a later path lookup.
               if (!p.engine().loadSceneNow(c.path))
                 scriptFail("scene '" + c.path + "' could not be loaded (see the log)");
             }});
  table.add({"background", "background   the app goes to the background", nothing,
             [](ScriptPlayer& p, const ScriptCommand&) { p.engine().setBackground(true); }});
  table.add({"foreground", "foreground   the app comes back", nothing,
             [](ScriptPlayer& p, const ScriptCommand&) { p.engine().setBackground(false); }});
  table.add({"focus", "focus on|off",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.flag = a.onOff();
               a.end();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) { p.engine().setFocus(c.flag); }});
  table.add({"quit", "quit   the application quits (normal end)", nothing,
             [](ScriptPlayer& p, const ScriptCommand&) { p.engine().app().quit(); }});
  table.add({"dump", "dump [file]   write the state dump now",
             [](ScriptArgs& a, ScriptCommand& c) { c.path = a.rest(); },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               // `path` is empty when the command names no file, and writeDump gets it as it is:
               // the choice of a target then lies with the runner.
               if (!p.runner().writeDump(c.path)) scriptFail("the dump could not be written");
             }});
}

BOLEIA_SCRIPT_COMMANDS(Objects) {
  table.add({"set-active", "set-active <path> on|off   the object's own active flag",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.required("object path");
               c.flag = a.onOff();
               a.end();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) { p.object(c.path).setActive(c.flag); }});
  table.add({"destroy",
             "destroy <path>   the engine's deferred destroy: gone, with its children, after the next frame",
             pathOnly,
             [](ScriptPlayer& p, const ScriptCommand& c) { p.engine().destroy(p.object(c.path)); }});
  table.add({"set-tag", "set-tag <path> <tag>   the object's tag (\"\" for none)",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.required("object path");
               // Checked before word() is read, so that a tag written as "" is accepted as "none"
               // while a forgotten one is an error.
               if (a.atEnd()) throw ScriptError("missing tag (use \"\" for none)");
               c.text = a.word();
               a.end();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) { p.object(c.path).setTag(c.text); }});
  table.add({"expect", "expect <path> active|inactive   visible or not",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.required("object path");
               const std::string v = a.required("active or inactive");
               if (v != "active" && v != "inactive")
                 throw ScriptError("expected active or inactive, found '" + v + "'");
               // Reduced to a flag after both words were checked, so a typo such as "activ" is
               // refused and not taken for inactive.
               c.flag = v == "active";
               a.end();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               const GameObject& o = p.object(c.path);
               // Tests the state through all parents, whereas set-active changes the object's own
               // flag. After `set-active Child on` under a hidden parent, `expect Child active`
               // still fails.
               if (o.activeInHierarchy() != c.flag)
                 scriptFail("expected '" + c.path + "' to be " + (c.flag ? "active" : "inactive") +
                            ", it is " + (o.activeInHierarchy() ? "active" : "inactive"));
             }});
  table.add({"expect-text", "expect-text <path> <text>   label or input field text, exactly",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.required("object path");
               // Nothing has to follow the path: with no text given the expected text is empty,
               // and the command checks that the label is blank.
               c.text = a.rest();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               const GameObject& o = p.object(c.path);
               const std::string* text = nullptr;
               // The label is asked first, so an object with both is judged by its label. The last
               // branch does not return, which is why `text` is never null at the comparison.
               if (const auto* label = o.getComponent<Label>()) {
                 text = &label->text();
               } else if (const auto* input = o.getComponent<InputField>()) {
                 text = &input->text();
               } else {
                 scriptFail("'" + c.path + "' has no label or input field");
               }
               // A plain string comparison: case, spaces and line ends all count.
               if (*text != c.text)
                 scriptFail("expected '" + c.path + "' to read \"" + c.text + "\", it reads \"" + *text +
                            "\"");
             }});
  table.add({"expect-pref", "expect-pref <key> <value>   the stored int, 32-bit float or string",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.required("preference key");
               if (a.atEnd()) throw ScriptError("missing expected value");
               c.text = a.rest();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               const Preferences& prefs = p.engine().prefs();
               const auto type = prefs.typeOf(c.path);
               // An unset key fails here, before a getter is called, so `expect-pref coins 0`
               // passes only when a 0 was really stored.
               if (!type) scriptFail("expected preference '" + c.path + "' = " + c.text + ", it is not set");
               // The getter is picked by the stored type, so the variant holds the same kind as
               // the store and prefMatches reads the expected text accordingly.
               const PrefValue value = *type == PrefType::Int     ? PrefValue(prefs.getInt(c.path))
                                       : *type == PrefType::Float ? PrefValue(prefs.getFloat(c.path))
                                                                  : PrefValue(prefs.getString(c.path));
               if (!prefMatches(value, c.text))
                 scriptFail("expected preference '" + c.path + "' = " + c.text + ", it is " +
                            prefText(value) + " (" + std::string(prefTypeName(*type)) + ")");
             }});
  table.add({"expect-pose",
             "expect-pose <path> <x y z> [<rx ry rz>] <tolerance>   world position (and rotation, degrees)",
             [](ScriptArgs& a, ScriptCommand& c) {
               c.path = a.required("object path");
               while (!a.atEnd()) c.numbers.push_back(a.number("a number"));
               // Three numbers for the position and one tolerance make 4; three angles more make
               // 7. Other counts are ambiguous and refused.
               if (c.numbers.size() != 4 && c.numbers.size() != 7)
                 throw ScriptError("expected x y z [rx ry rz] tolerance");
               // The tolerance is the last number and is taken off the list: "1 2 3 0.5" leaves 1
               // 2 3 with a tolerance of 0.5. Afterwards the list holds 3 or 6 entries, which the
               // run step relies on.
               c.number = c.numbers.back();
               c.numbers.pop_back();
               if (c.number < 0) throw ScriptError("expected a tolerance of 0 or more");
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               const Transform& t = p.object(c.path).transform();
               const glm::vec3 want(c.numbers[0], c.numbers[1], c.numbers[2]);
               const glm::vec3 at = t.position();
               // The straight distance is compared, not each axis: 0.3 off in x and 0.4 off in z
               // is 0.5 in all, and fails a tolerance of 0.45.
               if (glm::length(at - want) > c.number)
                 scriptFail(fmt::format("expected '{}' at {} (within {:g}), it is at {}", c.path,
                                        vecText(want), c.number, vecText(at)));
               // Without angles the check ends at the position. With them, the one tolerance
               // serves twice: as world units above and as degrees below.
               if (c.numbers.size() < 6) return;
               // The angle between the two rotations, so that equal rotations
               // written with other angles match.
               const glm::vec3 wantDeg(c.numbers[3], c.numbers[4], c.numbers[5]);
               // The dot product of two unit quaternions is the cosine of half the angle between
               // them. A quaternion and its negative are the same rotation, hence the absolute
               // value.
               const float dot = std::abs(glm::dot(Transform::quatFromEuler(wantDeg), t.rotation()));
               // For rotations 90 degrees apart the dot is about 0.7071, acos gives 45 degrees,
               // and doubling restores 90. The min matters because rounding can push the dot just
               // above 1, where acos gives NaN, and NaN would pass for a match in the test below.
               const double angle = glm::degrees(2.0 * std::acos(std::min(1.0, static_cast<double>(dot))));
               if (angle > c.number)
                 scriptFail(fmt::format(
                     "expected '{}' turned {} (within {:g}), it is turned {} ({:.3g} degrees off)", c.path,
                     vecText(wantDeg), c.number, vecText(t.eulerAngles()), angle));
             }});
}

}  // namespace boleia
