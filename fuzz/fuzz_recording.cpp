// The replay's reader of recorded sessions on arbitrary text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qa/Replay.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  (void)boleia::Replay::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.rec", error);
  return 0;
}
