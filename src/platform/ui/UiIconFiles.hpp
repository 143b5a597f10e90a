#pragma once
// The icons' SVG files, built into the game: the build writes the table
// from assets/icons/*.svg (src/CMakeLists.txt).

#include <cstddef>

namespace boleia::icons {

struct IconFile {
  const char* name;  // the file's name without ".svg"
  const char* svg;   // its whole text
};

extern const IconFile kIconFiles[];
extern const std::size_t kIconFileCount;

}  // namespace boleia::icons
