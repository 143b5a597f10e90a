#pragma once
// `boleia [--headless] --bench city [--route short|long] [--frames N]
// [--warmup N] [--assets DIR] [--data-dir DIR] [--shot FILE]`: the game's own start on the shipped
// scenes, timed. The session boots as the game does, runs and draws the
// first menu frame (scene 0), loads the city ("Cidade"), picks the first
// city on its choice panel and drives the city's truck (tag "Truck") along
// a fixed route by pressing the player's keys at fixed frames, the same
// every run: up the first district's main road between the pumps, through
// the mud, towards the toll. After the warm-up frames it
// times the rest and prints one JSON line: fps, cpu_ms_per_frame, frame_ms
// (the engine's whole frame) split into logic_ms and physics_ms (the
// physics world's steps), submit_ms and gpu_wait_ms (windowed only),
// draw_calls, rss_mb, load_ms (loading the city), first_frame_ms (from the
// process's start, as the system counts it, to the first menu frame drawn;
// headless: run), start_ms (that time split), city_first_frame_ms,
// distance_m (how far the truck went) and speed_kmh at the end; the timed
// frames' median, 99th percentile and worst (frame_ms_p50, _p99, _worst,
// worst_over_median: the engine's frame headless, the whole drawn and
// shown frame windowed; slowest_frames: the three that took the main
// thread most CPU, [frame, ms, CPU ms];
// frame_cpu_ms_p50, _p99, _worst: the main thread's CPU time in the
// engine's frame, which other programs on the machine do not inflate) and, when the city streams, its cells
// (listed, loaded, objects, radius_m, urgent builds, cells read, the most work units of a frame against the
// budget, the frames that waited for the cell loader's worker and how long).
//
// `--route long` drives instead the long route (CityRoute.hpp): 3 km or
// more across districts on the road graph, the expressway among them,
// steered by the route driver until the route's end (at most --frames,
// 40000 unless given), and adds route_m, expressway_m, junctions,
// driven_m, finished, worst_off_route_m and the districts it goes to.
//
// The window is 1280 × 720 without vsync; unless the environment says
// otherwise it is SDL's offscreen driver on Mesa's software rasterizer.
// Without --data-dir the saved game is a fresh temporary folder, removed
// at the end, so the bench never touches the player's saves.

namespace boleia {

int runCityBench(int argc, char** argv);

}  // namespace boleia
