#!/usr/bin/env python3
"""Compares our engine with the peer engine's benchmark, config by config.

Absolute times on these machines drift by a third between runs, so each
config runs the peer and then ours, and the whole series twice (ABAB), and
the ratios are taken from medians of the same run.

Usage: python3 bench/compare_peer.py [--peer ../shared/peer-bench]
           [--ours build/release/bench/boleia_bench] [--runs 3] [--rounds 2]
           [--only empty B-areas-only ...]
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
    ("A-1000", "BM_ComponentsWithLabels/1000", 1 / 10),
    ("A-10000", "BM_ComponentsWithLabels/10000", 1 / 10),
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
    # The in-script loop time resolves small configs that CPU time cannot.
    return cfg["cpu_us_per_frame"], cfg["median_loop_us_per_frame"]


def ours_us(exe, name, runs):
    out = subprocess.run([exe, "--benchmark_filter=^%s$" % name, "--benchmark_repetitions=%d" % runs,
                          "--benchmark_format=json", "--benchmark_min_time=0.3"],
                         check=True, capture_output=True, text=True).stdout
    data = json.loads(out)
    times = [b["cpu_time"] for b in data["benchmarks"] if b.get("run_type") == "iteration"]
    unit = data["benchmarks"][0]["time_unit"]
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[unit]
    return statistics.median(times) * scale


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--peer", default=os.path.join(os.path.dirname(__file__), "..", "..", "shared", "peer-bench"))
    ap.add_argument("--ours", default="build/release/bench/boleia_bench")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--rounds", type=int, default=2)
    ap.add_argument("--frames", type=int, default=3000)
    ap.add_argument("--only", nargs="*", help="peer configs to run (default: all)")
    args = ap.parse_args()
    pairs = [p for p in PAIRS if not args.only or p[0] in args.only]

    results = {p[0]: {"peer_cpu": [], "peer_loop": [], "ours": []} for p in pairs}
    for rnd in range(args.rounds):
        for peer_name, ours_name, _ in pairs:
            cpu, loop = peer_us(args.peer, peer_name, args.runs, args.frames)
            mine = ours_us(args.ours, ours_name, args.runs)
            r = results[peer_name]
            r["peer_cpu"].append(cpu)
            r["peer_loop"].append(loop)
            r["ours"].append(mine)
            print("round %d %-16s peer %.1f us (loop %.1f)  ours %.2f us" % (rnd + 1, peer_name, cpu, loop, mine),
                  flush=True)

    print()
    print("| peer config | peer µs/frame (CPU) | peer in-script loop µs | ours µs/frame | ours / peer | goal |")
    print("|---|---|---|---|---|---|")
    failed = False
    for peer_name, ours_name, goal in pairs:
        r = results[peer_name]
        peer = statistics.median(r["peer_cpu"])
        loop = statistics.median(r["peer_loop"])
        mine = statistics.median(r["ours"])
        base = peer if peer > 10 else loop  # below ~10 us the CPU figure does not resolve
        ratio = mine / base
        ok = ratio <= goal
        failed |= not ok
        print("| %s | %.1f | %.1f | %.2f (%s) | 1/%.0f | 1/%.0f %s |"
              % (peer_name, peer, loop, mine, ours_name, 1 / ratio, 1 / goal, "ok" if ok else "MISSED"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
