#pragma once
// `boleia --bench CASE [--frames N] [--warmup N] [--shot FILE]`: draws one
// of the render benchmark's cases at 1280 × 720 without vsync (boxes,
// boxes-noshadow, ui, empty) and prints one JSON line: fps,
// cpu_ms_per_frame (whole process, every thread), its split into logic_ms
// (the engine's frame), submit_ms (the renderers' CPU work) and gpu_wait_ms
// (swap and finish), draw_calls and rss_mb.

#include <array>
#include <string_view>

namespace boleia {

// The cases, in the order --help lists them.
inline constexpr std::array<std::string_view, 4> kRenderBenchCases = {"boxes", "boxes-noshadow", "ui",
                                                                      "empty"};

int runRenderBench(int argc, char** argv);

}  // namespace boleia
