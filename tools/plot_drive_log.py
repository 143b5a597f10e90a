#!/usr/bin/python3
"""Plots a drive log written by the runner's `drive-log` command.

    tools/plot_drive_log.py drive.csv [out.png]   (Debian's python3 with python3-matplotlib)

Draws speed, engine rpm with the gear, and throttle/brake against time,
and writes a PNG (default: the CSV's name with .png).
"""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    src = argv[1]
    out = argv[2] if len(argv) > 2 else src.rsplit(".", 1)[0] + ".png"
    cols = {}
    with open(src, newline="") as f:
        for row in csv.DictReader(f):
            for k, v in row.items():
                cols.setdefault(k, []).append(float(v))
    if not cols:
        print(f"{src}: no lines")
        return 1
    t = cols["time"]
    fig, ax = plt.subplots(3, 1, sharex=True, figsize=(9, 8))
    ax[0].plot(t, cols["speed_kmh"], color="tab:blue")
    ax[0].set_ylabel("velocidade (km/h)")
    ax[0].grid(True)
    ax[1].plot(t, cols["rpm"], color="tab:red")
    ax[1].set_ylabel("rpm")
    ax[1].grid(True)
    g = ax[1].twinx()
    g.step(t, cols["gear"], color="tab:gray", where="post")
    g.set_ylabel("marcha")
    ax[2].plot(t, cols["throttle"], label="acelerador")
    ax[2].plot(t, cols["brake"], label="freio")
    ax[2].set_ylabel("pedal")
    ax[2].set_xlabel("tempo (s)")
    ax[2].legend()
    ax[2].grid(True)
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    print(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
