// The scene loader on arbitrary text: read, check and spawn into a scratch
// scene that is freed at once, as the validator does. Prefab instances read
// the shipped prefabs. Errors are expected; crashes, leaks and undefined
// behaviour are the findings.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Engine.hpp"
#include "platform/scene/SceneLoader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static boleia::Engine* engine = [] {
    auto* e = new boleia::Engine();
    e->log().setConsoleLevel(boleia::LogLevel::Error);
    return e;
  }();
  static const boleia::PrefabSource prefabs{std::string(BOLEIA_SOURCE_DIR) + "/assets/prefabs"};
  boleia::SceneErrors errors;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  boleia::SceneLoader::validateText(text, "fuzz.json", *engine, errors, &prefabs);
  return 0;
}
