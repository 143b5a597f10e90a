#pragma once
// The file of a recorded session (--record, --replay): JSON lines, one JSON
// object per line, in this order (docs/architecture.md, "Record and
// replay"):
//
//   {"recording": "boleia", "version": 1, "scene": ..., "frameTime": ...,
//    "fixedStep": ..., "culture": ..., "seeds": {"ads": ...},
//    "settings": {...}, "prefs": [{key, type, value}, ...]}
//   {"tick": N, "dt": D, "in": [event, ...]}      one per tick that changed
//   {"end": N, "in": [...], "quit": B, "stateHash": "..."}
//
// A tick line holds what came in after N frames had run, applied before
// frame N + 1 runs, and the frame duration from frame N + 1 on ("dt", only
// when it changed). The end line's events came after the last frame.
//
// This file has what the recorder and the replay share: how an event and
// the object it hits are written and found again.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Input.hpp"

namespace boleia {

class Engine;
class GameObject;

namespace recording {

inline constexpr int kVersion = 1;
inline constexpr std::string_view kMagic = "boleia";
// A replay holds the recording's ticks in memory while it plays, so a
// recording holds at most this many input events; the recorder stops there.
inline constexpr std::size_t kMaxEvents = 10'000'000;

std::string_view axisName(Axis axis);
std::optional<Axis> axisFromName(std::string_view name);

// An object as "scene", "obj" (its path) and "at" (the child indices from
// the scene's roots down), added to `out`.
void writeObject(const GameObject& object, nlohmann::ordered_json& out);
// The object `event` names, by its indices, when its path matches; null
// with `why` set otherwise.
GameObject* findObject(Engine& engine, const nlohmann::json& event, std::string& why);

// One event of a tick line; `place` is where the window's pointer was.
nlohmann::ordered_json eventJson(const InputEvent& event, const PointerPlace* place);

}  // namespace recording
}  // namespace boleia
