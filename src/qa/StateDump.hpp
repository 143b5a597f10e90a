#pragma once
// The runner's state dump, one JSON object:
//   frame, time, unscaledTime, scene {name, buildIndex},
//   objects  [{path, scene, active (own flag), activeInHierarchy, position,
//             rotation (world; Euler degrees), text?}] every object of the
//            loaded scenes and the survivors, in tag-search order; text for
//            labels and input fields,
//   fields   {"<path>:<Type>": {field: value}} every registered field of
//            every component (a repeated key gets "#2", "#3" ...); references
//            to destroyed objects are null,
//   state    the shared game state,
//   statics  {"<Type>": {field: value}} every registered static field,
//   engine   time scale, quality, master volume, target frame rate, fog,
//            cameras, hook errors,
//   ads      the ads service: banners, loads, pending and completed
//            requests, the ad on show, rewards,
//   prefs    [{key, type: int|float|string, value}] every key, sorted,
//   notice   what the preferences store has to tell the player,
//   urls     outbound addresses opened in this run,
//   log      the last warning and error lines,
//   info     the last info lines,
//   stateHash  16 hex digits over the game's state (StateHash.hpp): equal
//            for a recorded session and its replay.

#include <string>

#include <nlohmann/json.hpp>

namespace boleia {

class Engine;

class StateDump {
 public:
  static nlohmann::ordered_json build(Engine& engine);
  // "-" writes to stdout; a file is written atomically (temporary file,
  // sync, rename). Returns false (and logs why) when it cannot be written.
  static bool write(const nlohmann::ordered_json& dump, const std::string& target, Engine& engine);
};

}  // namespace boleia
