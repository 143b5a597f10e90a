/*
 * Translates input events, and the objects they act on, to JSON for the recorder, and finds the
 * objects again for the replay. writeObject() and findObject() are a pair: one notes the way from
 * the scene's roots down as indices, the other walks it and compares the path it arrives at. Axis
 * names go both ways through one table, so writing and reading cannot drift apart.
 */
#include "qa/Recording.hpp"

#include <array>
#include <vector>

#include "platform/core/Engine.hpp"

namespace boleia::recording {

namespace {

using json = nlohmann::json;
using ordered = nlohmann::ordered_json;

// Indexed by the Axis value, so the order must be that of the enum. The names are stored in
// recordings: renaming one makes files that use it unreadable.
constexpr std::array<std::string_view, static_cast<std::size_t>(Axis::Count)> kAxes = {
    "steer", "throttle", "brake", "lookX", "lookY"};

// The widget events' names in a tick line.
std::string_view widgetEventName(InputEvent::Kind kind) {
  switch (kind) {
    case InputEvent::Kind::Press:
      return "press";
    case InputEvent::Kind::Release:
      return "release";
    case InputEvent::Kind::Lift:
      return "lift";
    case InputEvent::Kind::Slide:
      return "slide";
    case InputEvent::Kind::Text:
      return "text";
    case InputEvent::Kind::Enter:
      return "enter";
    default:
      return {};
  }
}

Scene* sceneNamed(Engine& engine, std::string_view name) {
  // Counts down from the last loaded scene, so of two scenes with one name the one with the higher
  // index is found.
  for (std::size_t i = engine.sceneCount(); i-- > 0;)
    if (engine.loadedScene(i).name() == name) return &engine.loadedScene(i);
  if (engine.survivorScene().name() == name) return &engine.survivorScene();
  return nullptr;
}

}  // namespace

std::string_view axisName(Axis axis) {
  return kAxes.at(static_cast<std::size_t>(axis));
}

std::optional<Axis> axisFromName(std::string_view name) {
  for (std::size_t i = 0; i < kAxes.size(); ++i)
    if (kAxes[i] == name) return static_cast<Axis>(i);
  return std::nullopt;
}

// Climbs from the object to its root and puts each index in front, so the list reads from the top
// down: the third child of the second root gives [1, 2]. The indices tell apart siblings of the
// same name, whose paths are equal. An object not found in its parent or scene gets -1, which
// findObject() refuses.
void writeObject(const GameObject& object, ordered& out) {
  std::vector<int> at;
  for (const GameObject* o = &object; o; o = o->parent()) {
    int index = -1;
    if (const GameObject* parent = o->parent()) {
      for (std::size_t i = 0; i < parent->childCount(); ++i)
        if (parent->child(i) == o) index = static_cast<int>(i);
    } else if (const Scene* scene = o->scene()) {
      for (std::size_t i = 0; i < scene->rootCount(); ++i)
        if (scene->root(i) == o) index = static_cast<int>(i);
    }
    at.insert(at.begin(), index);
  }
  out["scene"] = object.scene() ? object.scene()->name() : "";
  out["obj"] = object.path();
  out["at"] = std::move(at);
}

GameObject* findObject(Engine& engine, const json& event, std::string& why) {
  const auto scene = event.find("scene");
  const auto path = event.find("obj");
  const auto at = event.find("at");
  if (scene == event.end() || !scene->is_string() || path == event.end() || !path->is_string() ||
      at == event.end() || !at->is_array() || at->empty()) {
    why = "the event names no object (scene, obj, at)";
    return nullptr;
  }
  const std::string& want = path->get_ref<const std::string&>();
  Scene* s = sceneNamed(engine, scene->get_ref<const std::string&>());
  if (!s) {
    why = "no scene '" + scene->get<std::string>() + "' is loaded for '" + want + "'";
    return nullptr;
  }
  GameObject* o = nullptr;
  for (const json& index : *at) {
    if (!index.is_number_integer() || index.get<long long>() < 0) {
      o = nullptr;
      break;
    }
    const auto i = static_cast<std::size_t>(index.get<long long>());
    // o is null only at the first index, as a null result ends the walk: [1, 2] takes root 1 of
    // the scene, then its child 2.
    o = o ? o->child(i) : s->root(i);
    if (!o) break;
  }
  // Indices alone would accept whatever object now stands in that place; the path shows whether it
  // is the recorded one.
  if (!o || o->path() != want) {
    why = "'" + want + "' is not where the recording has it" + (o ? " (found '" + o->path() + "')" : "");
    return nullptr;
  }
  return o;
}

ordered eventJson(const InputEvent& e, const PointerPlace* place) {
  // The name of the first field tells the kind of event. checkEvent() and Replay::apply() look for
  // these same names, so a new kind needs a branch in all three.
  ordered j = ordered::object();
  switch (e.kind) {
    case InputEvent::Kind::Key:
      j["key"] = keyName(e.key);
      j["down"] = e.flag;
      break;
    case InputEvent::Kind::Axis:
      j["axis"] = axisName(e.axis);
      j["value"] = e.value;
      break;
    case InputEvent::Kind::Pad:
      j["pad"] = padButtonName(e.pad);
      j["down"] = e.flag;
      break;
    case InputEvent::Kind::Background:
      j["background"] = e.flag;
      break;
    case InputEvent::Kind::Focus:
      j["focus"] = e.flag;
      break;
    case InputEvent::Kind::Command:
      j["script"] = e.text;
      break;
    default: {
      j["widget"] = widgetEventName(e.kind);
      if (e.target) writeObject(*e.target, j);
      if (e.kind == InputEvent::Kind::Slide) j["value"] = e.value;
      if (e.kind == InputEvent::Kind::Text || e.kind == InputEvent::Kind::Enter) j["text"] = e.text;
      // Without a place, as when no window pointer is behind the event, these three fields are
      // left out.
      if (place) {
        j["finger"] = place->finger;
        j["x"] = place->x;
        j["y"] = place->y;
      }
      break;
    }
  }
  return j;
}

}  // namespace boleia::recording
