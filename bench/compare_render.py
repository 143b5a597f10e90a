#!/usr/bin/env python3
"""Runs the render benchmark's cases with our renderer (`boleia --bench CASE`)
and the peer's, alternately, in one run, and prints the ratios.

The peer is the project in ../shared/peer-bench/render, run through its own
bench.py in a scratch copy (it needs the peer engine's Debian package and
xvfb-run), and the native floor native/boxes.cpp (built here when missing).
When the peer cannot run here its figures come from its recorded
results.json, which the output says: those ratios are then across runs, the
floor's are not.

  bench/compare_render.py [--runs 3] [--frames 600] [--json FILE] [--exe build/release/src/boleia]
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
PEER = os.path.normpath(os.path.join(HERE, "..", "..", "..", "shared", "peer-bench", "render"))
CASES = ["boxes", "boxes-noshadow", "ui", "empty"]
FLOOR = {"boxes": "boxes", "boxes-noshadow": "boxes-noshadow", "empty": "empty"}


def run_json(cmd, env):
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=900)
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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--frames", type=int, default=600)
    ap.add_argument("--exe", default=os.path.join(HERE, "..", "build", "release", "src", "boleia"))
    ap.add_argument("--peer", default=PEER)
    ap.add_argument("--json", dest="json_out")
    args = ap.parse_args()

    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    scratch = tempfile.mkdtemp(prefix="peer-render-")
    peer_copy = os.path.join(scratch, "render")
    shutil.copytree(args.peer, peer_copy)
    floor = floor_exe(args.peer)
    ours, floors, peers = {c: [] for c in CASES}, {c: [] for c in CASES}, {c: [] for c in CASES}
    for r in range(args.runs):
        for case in CASES:
            ours[case].append(run_json([args.exe, "--bench", case, "--frames", str(args.frames)], env))
            if case in FLOOR:
                floors[case].append(run_json([floor, "--scene", FLOOR[case], "--frames", str(args.frames)], env))
            peer_run = subprocess.run([sys.executable, "bench.py", "--runs", "1", "--frames", str(args.frames),
                                       "--only", "R-" + case], cwd=peer_copy, capture_output=True, text=True)
            if peer_run.returncode == 0:
                with open(os.path.join(peer_copy, "results.json")) as f:
                    peers[case].append({"loop_fps": json.load(f)["cases"]["R-" + case]["fps_median"]})
            print("round %d %s: %.1f fps" % (r + 1, case, ours[case][-1]["fps"]), file=sys.stderr)

    peer_live = all(peers[c] for c in CASES)
    recorded = None
    if not peer_live:
        with open(os.path.join(args.peer, "results.json")) as f:
            recorded = json.load(f)["cases"]

    def med(xs, key):
        return statistics.median(x[key] for x in xs) if xs else None

    report = {"runs": args.runs, "frames": args.frames, "peer_source": "this run" if peer_live else
              "recorded results.json (the peer cannot run here)", "cases": {}}
    for case in CASES:
        row = {k: med(ours[case], k) for k in ("fps", "cpu_ms_per_frame", "logic_ms", "submit_ms", "gpu_wait_ms",
                                               "draw_calls", "rss_mb")}
        if floors[case]:
            row["floor_fps"] = med(floors[case], "loop_fps")
            row["fps_vs_floor"] = row["fps"] / row["floor_fps"]
        peer_fps = med(peers[case], "loop_fps") if peer_live else recorded.get("R-" + case, {}).get("fps_median")
        if peer_fps:
            row["peer_fps"] = peer_fps
            row["fps_vs_peer"] = row["fps"] / peer_fps
        report["cases"][case] = row
    print("peer figures: %s" % report["peer_source"])
    print("%-15s %8s %8s %8s %8s %8s %8s %6s %9s %9s" % ("case", "fps", "cpu_ms", "submit", "gpu_wait", "floor",
                                                       "peer", "calls", "vs floor", "vs peer"))
    for case, row in report["cases"].items():
        print("%-15s %8.1f %8.2f %8.2f %8.2f %8s %8s %6d %9s %9s" % (
            case, row["fps"], row["cpu_ms_per_frame"], row["submit_ms"], row["gpu_wait_ms"],
            "%.1f" % row["floor_fps"] if "floor_fps" in row else "-",
            "%.1f" % row["peer_fps"] if "peer_fps" in row else "-", row["draw_calls"],
            "%.2fx" % row["fps_vs_floor"] if "fps_vs_floor" in row else "-",
            "%.2fx" % row["fps_vs_peer"] if "fps_vs_peer" in row else "-"))
    shutil.rmtree(scratch, ignore_errors=True)
    if args.json_out:
        with open(args.json_out, "w") as f:
            json.dump(report, f, indent=1)


if __name__ == "__main__":
    main()
