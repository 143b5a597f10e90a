#!/usr/bin/env python3
"""Runs the render benchmark's cases with our renderer (`boleia --bench CASE`)
and the peer's, alternately, in one run, and prints the ratios and goals.

The peer is the project in ../shared/peer-bench/render, run through its own
bench.py in a scratch copy (it needs the peer engine's Debian package and
Xvfb, as its README says), and the native floor native/boxes.cpp (built here
when missing), run like ours on SDL's offscreen driver. Every round runs each
case three ways back to back: ours, the floor's, the peer's. When the peer
cannot run here its figures come from its recorded results.json, which the
output says: those ratios are then across runs, the floor's are not.

For a 2-core figure pin the whole run: `taskset -c 0,1 bench/compare_render.py`
(llvmpipe then starts 2 threads in every program).

  bench/compare_render.py [--runs 3] [--frames 600] [--json FILE] [--exe build/release/src/boleia]
                          [--only boxes ui ...]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def find_peer():
    """The workplace's shared/peer-bench/render, in the nearest folder above this checkout."""
    d = HERE
    while True:
        candidate = os.path.join(d, "shared", "peer-bench", "render")
        if os.path.isdir(candidate) or os.path.dirname(d) == d:
            return candidate
        d = os.path.dirname(d)


PEER = find_peer()
CASES = ["boxes", "boxes-noshadow", "ui", "empty"]
FLOOR = {"boxes": "boxes", "boxes-noshadow": "boxes-noshadow", "empty": "empty"}
# case -> (least fps / peer fps, least fps / floor fps, most draw calls)
GOALS = {"boxes": (3.0, 2 / 3, None), "ui": (3.0, None, 50), "empty": (None, 0.5, None)}
SUBMIT_GOAL_MS = 1.0  # boxes: CPU of the render submission per frame


def run_json(cmd, env):
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=1800)
    for line in out.stdout.splitlines():
        line = line.strip()
        if line.startswith("BENCH "):
            line = line[6:]
        if line.startswith("{"):
            return json.loads(line)
    raise RuntimeError("no result from %s: %s" % (" ".join(cmd), out.stderr[-500:]))


def floor_exe(peer):
    src = os.path.join(peer, "native", "boxes.cpp")
    exe = os.path.join(tempfile.gettempdir(), "boleia-render-floor")
    if not os.path.exists(exe) or os.path.getmtime(exe) < os.path.getmtime(src):
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2", "epoxy", "libpng"],
                               capture_output=True, text=True, check=True).stdout.split()
        subprocess.run(["c++", "-O2", "-std=c++17", "-o", exe, src] + flags, check=True)
    return exe


def run_peer(peer_copy, case, frames):
    """One run of the peer's case through its own runner; None when it cannot run."""
    run = subprocess.run([sys.executable, "bench.py", "--runs", "1", "--frames", str(frames),
                          "--only", "R-" + case], cwd=peer_copy, capture_output=True, text=True)
    if run.returncode != 0:
        print("peer R-%s failed: %s" % (case, (run.stderr or run.stdout)[-400:]), file=sys.stderr)
        return None
    with open(os.path.join(peer_copy, "results.json")) as f:
        c = json.load(f)["cases"]["R-" + case]
    return {"fps": c["fps_median"], "cpu_ms_per_frame": c["cpu_ms_per_frame_median"],
            "draw_calls": c["draw_calls"] + max(c.get("draw_calls_2d", 0), 0)}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--frames", type=int, default=600)
    ap.add_argument("--exe", default=os.path.join(HERE, "..", "build", "release", "src", "boleia"))
    ap.add_argument("--peer", default=PEER)
    ap.add_argument("--json", dest="json_out")
    ap.add_argument("--only", nargs="*", default=None, help="cases to run (default: all)")
    args = ap.parse_args()
    cases = [c for c in CASES if not args.only or c in args.only]

    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    env.pop("DISPLAY", None)
    scratch = tempfile.mkdtemp(prefix="peer-render-")
    peer_copy = os.path.join(scratch, "render")
    shutil.copytree(args.peer, peer_copy)
    floor = floor_exe(args.peer)
    ours, floors, peers = ({c: [] for c in cases} for _ in range(3))
    try:
        for r in range(args.runs):
            for case in cases:
                load = os.getloadavg()[0]
                ours[case].append(run_json([args.exe, "--bench", case, "--frames", str(args.frames)], env))
                line = "round %d %-15s ours %7.1f fps" % (r + 1, case, ours[case][-1]["fps"])
                if case in FLOOR:
                    res = run_json([floor, "--scene", FLOOR[case], "--frames", str(args.frames)], env)
                    floors[case].append({"fps": res["loop_fps"], "cpu_ms_per_frame": res["loop_cpu_ms_per_frame"],
                                         "llvmpipe_threads": res["llvmpipe_threads"]})
                    line += "  floor %7.1f fps" % res["loop_fps"]
                peer = run_peer(peer_copy, case, args.frames)
                if peer:
                    peers[case].append(peer)
                    line += "  peer %6.1f fps" % peer["fps"]
                print(line + "  (load %.1f before)" % load, file=sys.stderr, flush=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    peer_live = all(peers[c] for c in cases)
    recorded = None
    if not peer_live:
        with open(os.path.join(args.peer, "results.json")) as f:
            recorded = json.load(f)["cases"]

    def med(xs, key):
        return statistics.median(x[key] for x in xs) if xs else None

    report = {"runs": args.runs, "frames": args.frames, "cpus": len(os.sched_getaffinity(0)),
              "peer_source": "this run" if peer_live else "recorded results.json (the peer cannot run here)",
              "cases": {}, "missed": []}
    for case in cases:
        row = {k: med(ours[case], k) for k in ("fps", "cpu_ms_per_frame", "logic_ms", "submit_ms", "submit_cpu_ms",
                                               "gpu_wait_ms", "draw_calls", "rss_mb", "llvmpipe_threads")
               if all(k in x for x in ours[case])}
        row["fps_runs"] = [x["fps"] for x in ours[case]]
        if floors[case]:
            row["floor_fps"] = med(floors[case], "fps")
            row["floor_cpu_ms_per_frame"] = med(floors[case], "cpu_ms_per_frame")
            row["fps_vs_floor"] = row["fps"] / row["floor_fps"]
        if peer_live:
            row["peer_fps"] = med(peers[case], "fps")
            row["peer_cpu_ms_per_frame"] = med(peers[case], "cpu_ms_per_frame")
        elif "R-" + case in recorded:
            row["peer_fps"] = recorded["R-" + case]["fps_median"]
            row["peer_cpu_ms_per_frame"] = recorded["R-" + case]["cpu_ms_per_frame_median"]
        if "peer_fps" in row:
            row["fps_vs_peer"] = row["fps"] / row["peer_fps"]
        peer_goal, floor_goal, calls_goal = GOALS.get(case, (None, None, None))
        checks = []
        if peer_goal and "fps_vs_peer" in row:
            checks.append(("fps >= %.1fx peer" % peer_goal, row["fps_vs_peer"] >= peer_goal))
        if floor_goal and "fps_vs_floor" in row:
            checks.append(("fps >= %.2fx floor" % floor_goal, row["fps_vs_floor"] >= floor_goal))
        if calls_goal:
            checks.append(("draw calls <= %d" % calls_goal, row["draw_calls"] <= calls_goal))
        if case == "boxes" and "submit_cpu_ms" in row:
            checks.append(("submit CPU < %.0f ms" % SUBMIT_GOAL_MS, row["submit_cpu_ms"] < SUBMIT_GOAL_MS))
        row["goals"] = {name: ok for name, ok in checks}
        report["missed"] += ["%s: %s" % (case, name) for name, ok in checks if not ok]
        report["cases"][case] = row

    print("peer figures: %s; %d CPUs; %d runs of %d frames, medians" % (
        report["peer_source"], report["cpus"], args.runs, args.frames))
    fmt = "%-15s %8s %8s %8s %8s %8s %8s %8s %8s %6s %8s %8s"
    print(fmt % ("case", "fps", "cpu_ms", "submit", "sub_cpu", "floor", "floor_cpu", "peer", "peer_cpu", "calls",
                 "vs floor", "vs peer"))
    num = lambda row, k, f="%.1f": f % row[k] if row.get(k) is not None else "-"
    for case, row in report["cases"].items():
        print(fmt % (case, num(row, "fps"), num(row, "cpu_ms_per_frame"), num(row, "submit_ms", "%.2f"),
                     num(row, "submit_cpu_ms", "%.2f"), num(row, "floor_fps"), num(row, "floor_cpu_ms_per_frame"),
                     num(row, "peer_fps"), num(row, "peer_cpu_ms_per_frame"), num(row, "draw_calls", "%d"),
                     num(row, "fps_vs_floor", "%.2fx"), num(row, "fps_vs_peer", "%.2fx")))
        for name, ok in row["goals"].items():
            print("    goal %-22s %s" % (name, "ok" if ok else "MISSED"))
    if args.json_out:
        with open(args.json_out, "w") as f:
            json.dump(report, f, indent=1)
    return 1 if report["missed"] else 0


if __name__ == "__main__":
    sys.exit(main())
