// The runner's script parser on arbitrary text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qa/Script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  (void)boleia::Script::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
  return 0;
}
