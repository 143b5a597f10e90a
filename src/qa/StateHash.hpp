#pragma once
// The state hash of a session: one 64-bit XXH3 over what the game is at the
// end of it, so that a replayed recording can be checked against the run it
// was recorded from. It covers the state dump's frame and game time, scene,
// objects (poses, active flags, texts, bodies), every registered component
// and static field, the shared game state, the engine's settings, the ads
// service and the store's keys and values, and the physics world's own hash
// of every body's pose and velocities. Numbers are hashed from their exact
// bits. Left out, as they differ between runs of the same game: the log
// lines, the store's notice, the addresses opened (a window opens a browser,
// a headless run only notes them), how often each camera drew, and the
// runner's drive logs (their file names).

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace boleia {

class Engine;

// `dump` as StateDump::build makes it.
std::uint64_t stateHash(const nlohmann::ordered_json& dump, Engine& engine);
// 16 lower-case hex digits.
std::string stateHashText(std::uint64_t hash);

}  // namespace boleia
