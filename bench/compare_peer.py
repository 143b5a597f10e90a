#!/usr/bin/env python3
"""Compares our engine with the peer engine's benchmark, config by config.

Absolute times on these machines drift by a third between runs, so each
config runs the peer and then ours, and the whole series several times
(ABAB...). Each round gives one ratio (ours / peer, taken side by side); the
report is the median of those paired ratios.

For the small configs the peer's figure is its in-script frame-loop time:
its CPU figure comes from /usr/bin/time, which counts in 10 ms steps, so over
3000 frames it moves in 3.3 us steps, too coarse for them. The loop time is
wall time, so ours is taken as wall time too (Google Benchmark's real_time).
The truck configs cost hundreds of us a frame, so there both sides give
CPU time per frame (ours: Google Benchmark's cpu_time), as the goal is put.
The zones' share, B minus B-trucks-only, has a goal of its own. It is the
difference of the two configs' medians over the rounds on each side: a
difference of two loaded figures from one round is mostly noise.

Usage: python3 bench/compare_peer.py [--peer ../shared/peer-bench]
           [--ours build/release/bench/boleia_bench] [--baseline OTHER_BENCH] [--runs 3] [--rounds 3]
           [--only empty B-areas-only ...] [--json FILE]
--baseline runs an older build's benchmarks in the same rounds (before/after).
--json writes each pair's peer and our figures, the ratio and the goal.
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

# peer config -> (our benchmark, goal as the largest allowed ours/peer ratio,
# what is compared: "loop" = peer in-script loop vs our wall time, "cpu" = CPU)
PAIRS = [
    ("empty", "BM_EmptyFrame", 1 / 2, "loop"),
    ("A-1000-nolabel", "BM_Components/1000", 1 / 20, "loop"),
    ("A-10000-nolabel", "BM_Components/10000", 1 / 20, "loop"),
    ("A-1000", "BM_ComponentsWithLabels/1000", 1 / 10, "loop"),
    ("A-10000", "BM_ComponentsWithLabels/10000", 1 / 10, "loop"),
    # 50 trigger volumes that nothing is inside, in a whole frame.
    ("B-areas-only", "BM_IdleTriggers/50", 1 / 2, "loop"),
    # 20 trucks driving 3000 frames, alone and through 50 zones.
    ("B-trucks-only", "BM_Trucks/20", 2 / 3, "cpu"),
    ("B", "BM_TrucksThroughTriggers/20", 2 / 3, "cpu"),
]
# Differences of two pairs with a goal: (name, minuend, subtrahend, goal).
SHARES = [("zones (B - B-trucks-only)", "B", "B-trucks-only", 1 / 2)]


def peer_us(peer_dir, name, runs, frames):
    with tempfile.TemporaryDirectory(prefix="peer-") as scratch:
        copy = os.path.join(scratch, "peer-bench")
        shutil.copytree(peer_dir, copy)
        subprocess.run([sys.executable, "bench.py", "--runs", str(runs), "--frames", str(frames),
                        "--only", name], cwd=copy, check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(copy, "results.json")) as f:
            cfg = json.load(f)["configs"][name]
    return cfg["cpu_us_per_frame"], cfg["median_loop_us_per_frame"]


def ours_us(exe, name, runs, measure):
    # The fleet benchmarks run a fixed number of frames: the filter matches
    # their "/iterations:N" suffix too.
    out = subprocess.run([exe, "--benchmark_filter=^%s(/iterations:[0-9]+)?$" % name,
                          "--benchmark_repetitions=%d" % runs,
                          "--benchmark_format=json", "--benchmark_min_time=0.3"],
                         check=True, capture_output=True, text=True).stdout
    data = json.loads(out)
    runs_ = [b for b in data["benchmarks"] if b.get("run_type") == "iteration"]
    if not runs_:
        raise RuntimeError("%s: no such benchmark" % name)
    for b in runs_:
        if b.get("error_occurred"):
            raise RuntimeError("%s: %s" % (name, b.get("error_message")))
    # Wall time, like the peer's in-script loop: on a loaded machine both
    # stretch alike, so the paired ratio stays fair. CPU time for "cpu".
    key = "cpu_time" if measure == "cpu" else "real_time"
    times = [b[key] for b in runs_]
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[runs_[0]["time_unit"]]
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
    ap.add_argument("--json", default=None, help="write each pair's figures, ratio and goal to this file")
    args = ap.parse_args()
    if args.only:
        unknown = [n for n in args.only if n not in {p[0] for p in PAIRS}]
        if unknown:
            sys.exit("unknown peer config %s (have: %s)" % (", ".join(unknown), ", ".join(p[0] for p in PAIRS)))
    pairs = [p for p in PAIRS if not args.only or p[0] in args.only]

    results = {p[0]: {"peer_cpu": [], "peer_loop": [], "ours": [], "ratio": [], "base": [], "base_ratio": []}
               for p in pairs}
    for rnd in range(args.rounds):
        for peer_name, ours_name, _, measure in pairs:
            cpu, loop = peer_us(args.peer, peer_name, args.runs, args.frames)
            mine = ours_us(args.ours, ours_name, args.runs, measure)
            peer = cpu if measure == "cpu" else loop
            r = results[peer_name]
            r["peer_cpu"].append(cpu)
            r["peer_loop"].append(loop)
            r["ours"].append(mine)
            r["ratio"].append(mine / peer)
            line = ("round %d %-16s peer loop %.1f us (CPU %.1f)  ours %.3f us (%s)  ratio 1/%.1f"
                    % (rnd + 1, peer_name, loop, cpu, mine, measure, peer / mine))
            if args.baseline:
                base = ours_us(args.baseline, ours_name, args.runs, measure)
                r["base"].append(base)
                r["base_ratio"].append(base / peer)
                line += "  baseline %.3f us  ratio 1/%.1f" % (base, peer / base)
            print(line, flush=True)

    print()
    print("| peer config | peer in-script loop µs (median) | peer CPU µs (median) | ours µs/frame (median) "
          "| ours / peer, median of %d paired ratios (range) | goal |" % args.rounds)
    print("|---|---|---|---|---|---|")
    failed = False
    report = {"rounds": args.rounds, "runs": args.runs, "frames": args.frames, "pairs": [], "shares": []}
    for peer_name, ours_name, goal, measure in pairs:
        r = results[peer_name]
        loop = statistics.median(r["peer_loop"])
        cpu = statistics.median(r["peer_cpu"])
        mine = statistics.median(r["ours"])
        ratio = statistics.median(r["ratio"])
        ok = ratio <= goal
        failed |= not ok
        print("| %s | %.1f | %.1f | %.3f (%s, %s) | 1/%.1f (1/%.1f to 1/%.1f) | 1/%.1f %s |"
              % (peer_name, loop, cpu, mine, ours_name, "CPU" if measure == "cpu" else "wall", 1 / ratio,
                 1 / max(r["ratio"]), 1 / min(r["ratio"]), 1 / goal, "ok" if ok else "MISSED"))
        report["pairs"].append({
            "peer": peer_name, "ours": ours_name, "measure": measure,
            "peer_us": cpu if measure == "cpu" else loop, "peer_cpu_us": cpu, "peer_loop_us": loop,
            "ours_us": mine, "ratio": ratio, "goal": goal, "ok": ok,
            "rounds": {k: r[k] for k in ("peer_cpu", "peer_loop", "ours", "ratio")},
        })
    # Shares: (ours A - ours B) / (peer A - peer B), each from the medians
    # over the rounds, on the pairs' own measure.
    measures = {p[0]: p[3] for p in pairs}
    for name, plus, minus, goal in SHARES:
        if plus not in results or minus not in results:
            continue
        key = "peer_cpu" if measures[plus] == "cpu" else "peer_loop"
        peer_d = statistics.median(results[plus][key]) - statistics.median(results[minus][key])
        ours_d = statistics.median(results[plus]["ours"]) - statistics.median(results[minus]["ours"])
        ratio = ours_d / peer_d if peer_d > 0 else float("inf")
        ok = ratio <= goal
        failed |= not ok
        print("| %s | | %.1f | %.3f | %.2f | %.2f %s |"
              % (name, peer_d, ours_d, ratio, goal, "ok" if ok else "MISSED"))
        report["shares"].append({"name": name, "peer_us": peer_d, "ours_us": ours_d, "ratio": ratio,
                                 "goal": goal, "ok": ok})
    if args.json:
        with open(args.json, "w") as f:
            json.dump(report, f, indent=2)
    if args.baseline:
        print()
        print("| peer config | baseline µs/frame | baseline / peer (median of paired ratios) | ours / peer |")
        print("|---|---|---|---|")
        for peer_name, _, _, _ in pairs:
            r = results[peer_name]
            print("| %s | %.3f | 1/%.0f | 1/%.0f |" % (peer_name, statistics.median(r["base"]),
                                                     1 / statistics.median(r["base_ratio"]),
                                                     1 / statistics.median(r["ratio"])))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
