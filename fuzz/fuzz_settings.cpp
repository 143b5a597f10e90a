// The build list and the build settings on arbitrary text, as the game
// reads them at start.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/BuildSettings.hpp"
#include "platform/scene/BuildList.hpp"
#include "platform/scene/JsonFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  boleia::SceneErrors errors;
  (void)boleia::BuildList::parse(text, "build.json", errors);
  if (boleia::JsonFile::parse(text, "settings.json", errors)) {
    try {
      const auto settings = boleia::BuildSettings::fromJsonText(text, "settings.json");
      for (const auto& numeric : boleia::BuildSettings::numericSettings()) (void)settings.number(numeric.key);
      (void)settings.rangeProblems();
      (void)settings.getString("creatorCode");
    } catch (const std::runtime_error&) {
      // a setting of the wrong kind: reported to the player as an error
    }
  }
  return 0;
}
