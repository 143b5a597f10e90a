/*
 * Translates between icon names, indices and built-in SVG text. document turns the index into a
 * name and searches the file table for it, so that table may be in any order.
 */
#include "platform/ui/UiIcons.hpp"

#include <array>
#include <cstring>

#include "platform/ui/UiIconFiles.hpp"

namespace boleia::icons {

namespace {

// Must keep the order of the Index enum: "pausa" is at 3, the value of Pause.
constexpr std::array<std::string_view, Count> kNames = {
    "disco", "sombra", "anel", "pausa",      "camera",   "buzina",  "farol", "combustivel",
    "freio", "motor",  "roda", "engrenagem", "caminhao", "espelho", "chave"};

}  // namespace

int find(std::string_view n) {
  for (int i = 0; i < Count; ++i)
    if (kNames[static_cast<std::size_t>(i)] == n) return i;
  return -1;
}

std::string_view name(int index) {
  return index >= 0 && index < Count ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}

std::string_view document(int index) {
  const std::string_view wanted = name(index);
  if (wanted.empty()) return {};
  for (std::size_t i = 0; i < kIconFileCount; ++i)
    if (wanted == kIconFiles[i].name) return kIconFiles[i].svg;
  return {};
}

}  // namespace boleia::icons
