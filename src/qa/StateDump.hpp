#pragma once
// The runner's state dump, one JSON object:
//   frame, time, unscaledTime, scene {name, buildIndex},
//   objects  [{path, scene, tag, active (own flag), activeInHierarchy, position,
//             rotation (world; Euler degrees), localScale, scale (world),
//             components [{type, enabled}], text?, materials?,
//             screenRect?, textExtent?}] every object of the loaded scenes
//            and the survivors, in tag-search order; text for labels and
//            input fields; materials [{name, texture, color}] for a mesh
//            renderer; screenRect [x, y, w, h] for what the interface draws
//            (1280 × 720 reference, top left, y down), textExtent [w, h] of
//            the text drawn for a label or input field in the last frame
//            (null when nothing draws: headless),
//   fields   {"<path>:<Type>": {field: value}} every registered field of
//            every component (a repeated key gets "#2", "#3" ...); references
//            to destroyed objects are null,
//   state    the shared game state,
//   statics  {"<Type>": {field: value}} every registered static field,
//   engine   time scale, quality, master volume, target frame rate, fog,
//            cameras, hook errors,
//   interface  what drew the last frame's interface (null headless):
//            textLayouts (texts laid out since the start: a steady frame
//            adds none), drawCalls (the last frame's), iconSize (texels),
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
class RunnerHost;

class StateDump {
 public:
  // `host`: the window that draws the frames, for what only drawing knows
  // (the extent of drawn text); null when headless.
  static nlohmann::ordered_json build(Engine& engine, const RunnerHost* host = nullptr);
  // "-" writes to stdout; a file is written atomically (temporary file,
  // sync, rename). Returns false (and logs why) when it cannot be written.
  static bool write(const nlohmann::ordered_json& dump, const std::string& target, Engine& engine);
};

}  // namespace boleia
