#!/usr/bin/env python3
"""Compares our engine with the peer engine's benchmark, config by config.

Absolute times on these machines drift by a third between runs, so each
config runs the peer and then ours, and the whole series several times
(ABAB...). Each round gives one ratio (ours / peer, taken side by side); the
report is the median of those paired ratios.

The peer's figure is its in-script frame-loop time: its CPU figure comes from
/usr/bin/time, which counts in 10 ms steps, so over 3000 frames it moves in
3.3 us steps, too coarse for the small configs. The loop time is wall time,
so ours is taken as wall time too (Google Benchmark's real_time).

Usage: python3 bench/compare_peer.py [--peer ../shared/peer-bench]
           [--ours build/release/bench/boleia_bench] [--baseline OTHER_BENCH] [--runs 3] [--rounds 3]
           [--only empty B-areas-only ...]
--baseline runs an older build's benchmarks in the same rounds (before/after).
Needs the peer engine's Debian package and /usr/bin/time, as the peer
benchmark's README says.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

# peer config -> (our benchmark, goal as the largest allowed ours/peer ratio)
PAIRS = [
    ("empty", "BM_EmptyFrame", 1 / 2),
    ("A-1000-nolabel", "BM_Components/1000", 1 / 20),
    ("A-10000-nolabel", "BM_Components/10000", 1 / 20),
    # The labels laid out through the glyph atlas and drawn (the driver's
    # share of the drawing left out: the peer draws nothing).
    ("A-1000", "BM_HooksWithLabelsDrawn/1000/manual_time", 1 / 10),
    ("A-10000", "BM_HooksWithLabelsDrawn/10000/manual_time", 1 / 10),
    # 50 trigger volumes that nothing is inside, in a whole frame.
    ("B-areas-only", "BM_IdleTriggers/50", 1 / 2),
]


def peer_us(peer_dir, name, runs, frames):
    with tempfile.TemporaryDirectory(prefix="peer-") as scratch:
        copy = os.path.join(scratch, "peer-bench")
        shutil.copytree(peer_dir, copy)
        subprocess.run([sys.executable, "bench.py", "--runs", str(runs), "--frames", str(frames),
                        "--only", name], cwd=copy, check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(copy, "results.json")) as f:
            cfg = json.load(f)["configs"][name]
    return cfg["cpu_us_per_frame"], cfg["median_loop_us_per_frame"]


def ours_us(exe, name, runs):
    # The drawn benchmarks open an offscreen OpenGL window (Mesa's software rasterizer).
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    out = subprocess.run([exe, "--benchmark_filter=^%s$" % name,
                          "--benchmark_repetitions=%d" % runs, "--benchmark_format=json",
                          "--benchmark_min_time=0.3"],
                         check=True, capture_output=True, text=True, env=env).stdout
    data = json.loads(out)
    # Wall time, like the peer's in-script loop: on a loaded machine both
    # stretch alike, so the paired ratio stays fair.
    times = [b["real_time"] for b in data["benchmarks"] if b.get("run_type") == "iteration"]
    unit = data["benchmarks"][0]["time_unit"]
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[unit]
    return statistics.median(times) * scale


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--peer", default=os.path.join(os.path.dirname(__file__), "..", "..", "shared", "peer-bench"))
    ap.add_argument("--ours", default="build/release/bench/boleia_bench")
    ap.add_argument("--baseline", default=None, help="an older boleia_bench, measured in the same rounds")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--frames", type=int, default=3000)
    ap.add_argument("--only", nargs="*", help="peer configs to run (default: all)")
    args = ap.parse_args()
    pairs = [p for p in PAIRS if not args.only or p[0] in args.only]

    results = {p[0]: {"peer_cpu": [], "peer_loop": [], "ours": [], "ratio": [], "base": [], "base_ratio": []}
               for p in pairs}
    for rnd in range(args.rounds):
        for peer_name, ours_name, _ in pairs:
            cpu, loop = peer_us(args.peer, peer_name, args.runs, args.frames)
            mine = ours_us(args.ours, ours_name, args.runs)
            r = results[peer_name]
            r["peer_cpu"].append(cpu)
            r["peer_loop"].append(loop)
            r["ours"].append(mine)
            r["ratio"].append(mine / loop)
            line = ("round %d %-16s peer loop %.1f us (CPU %.1f)  ours %.3f us  ratio 1/%.0f"
                    % (rnd + 1, peer_name, loop, cpu, mine, loop / mine))
            if args.baseline:
                base = ours_us(args.baseline, ours_name, args.runs)
                r["base"].append(base)
                r["base_ratio"].append(base / loop)
                line += "  baseline %.3f us  ratio 1/%.0f" % (base, loop / base)
            print(line, flush=True)

    print()
    print("| peer config | peer in-script loop µs (median) | peer CPU µs (median) | ours µs/frame (median) "
          "| ours / peer, median of %d paired ratios (range) | goal |" % args.rounds)
    print("|---|---|---|---|---|---|")
    failed = False
    for peer_name, ours_name, goal in pairs:
        r = results[peer_name]
        loop = statistics.median(r["peer_loop"])
        cpu = statistics.median(r["peer_cpu"])
        mine = statistics.median(r["ours"])
        ratio = statistics.median(r["ratio"])
        ok = ratio <= goal
        failed |= not ok
        print("| %s | %.1f | %.1f | %.3f (%s) | 1/%.0f (1/%.0f to 1/%.0f) | 1/%.0f %s |"
              % (peer_name, loop, cpu, mine, ours_name, 1 / ratio, 1 / max(r["ratio"]), 1 / min(r["ratio"]),
                 1 / goal, "ok" if ok else "MISSED"))
    if args.baseline:
        print()
        print("| peer config | baseline µs/frame | baseline / peer (median of paired ratios) | ours / peer |")
        print("|---|---|---|---|")
        for peer_name, _, _ in pairs:
            r = results[peer_name]
            print("| %s | %.3f | 1/%.0f | 1/%.0f |" % (peer_name, statistics.median(r["base"]),
                                                     1 / statistics.median(r["base_ratio"]),
                                                     1 / statistics.median(r["ratio"])))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
