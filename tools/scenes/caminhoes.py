#!/usr/bin/env python3
"""Writes the truck prefabs: assets/prefabs/CorpoCaminhao<n>.json (cab and
chassis, what the workshop fits its parts to) and Caminhao<n>.json (the
body with its standard parts and wheels, what the garage shows). Run from
the repository root after changing tools/scenes/pecas.py:

    python3 tools/scenes/caminhoes.py
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
from format_scenes import format_text  # noqa: E402
import pecas  # noqa: E402

FRONT = [(-1.1, 2.6), (1.1, 2.6)]
REAR_4X2 = [(-1.1, -1.6), (-0.8, -1.6), (0.8, -1.6), (1.1, -1.6)]
REAR_6X2 = [(-1.1, -1.2), (1.1, -1.2), (-1.1, -2.5), (1.1, -2.5)]
WHEEL_Y = 0.52


def wheels(n):
    six = pecas.MODELS[n][2]
    places = FRONT + (REAR_6X2 if six else REAR_4X2)
    out = []
    for i, (x, z) in enumerate(places):
        w = pecas.wheel("Roda%d" % i, [x, WHEEL_Y, z], style=(n + i // 2) % 3)
        # A driving scene points it at a wheel collider; elsewhere it rests.
        w["components"] = [{"type": "WheelVisual"}]
        out.append(w)
    return out


def truck(n):
    paint = pecas.MODELS[n][1]
    style = (n - 1) % 3
    parts = [
        {"prefab": "CorpoCaminhao%d" % n, "name": "Corpo"},
        pecas.group("Parachoque", pecas.bumper(style, paint), [0, 0.6, 3.6]),
        pecas.group("Escapes", pecas.exhaust(style), [1.0, 2.6, 0.8]),
        pecas.group("Tanques", pecas.tank((n + 1) % 3), [1.1, 0.8, 0.2]),
        pecas.group("Lanternas", pecas.lamps(style), [0, 1.0, -4.0]),
        pecas.group("Lameiro", pecas.mudflaps(style), [0, 0.6, -3.2]),
        pecas.group("Rodas", wheels(n)),
    ]
    if n in (3, 5):
        parts.append(pecas.group("Defletor", pecas.deflector(0 if n == 5 else 2, paint),
                                 [0, 3.9 if n == 3 else 3.2, 1.8]))
    return {"name": "Caminhao%d" % n, "children": parts}


def write(root, name, obj, note):
    path = os.path.join(root, "assets", "prefabs", name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(format_text(json.dumps({"// note": note, "objects": [obj]}, ensure_ascii=False)))


def main():
    root = os.path.join(HERE, "..", "..")
    note = "Written by tools/scenes/caminhoes.py from tools/scenes/pecas.py; do not edit by hand."
    for n in range(1, 6):
        write(root, "CorpoCaminhao%d" % n, pecas.body(n), "Truck %d's cab and chassis. " % n + note)
        write(root, "Caminhao%d" % n, truck(n), "Truck %d with its standard parts and wheels. " % n + note)
    print("wrote the truck prefabs", file=sys.stderr)


if __name__ == "__main__":
    main()
