#!/usr/bin/env python3
"""Adds the generated city to assets/scenes/Cidade.json: ground, roads with
curbs and lane lines, buildings, street lights and trees round each
district marker (`Cidades/Marco<n>`), all under one root object,
"CidadeGerada". Everything else in the scene is kept as it is; running it
again replaces only that root. Deterministic from the seed:

    python3 tools/scenes/cidade.py [--seed N]
"""

import argparse
import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
from format_scenes import format_text  # noqa: E402
from pecas import box, cyl, group, part, ngon  # noqa: E402

ROOT = "CidadeGerada"
BLOCK = 60.0  # from one road's centre line to the next
ROAD = 12.0  # road width, curbs outside it
BLOCKS = 3  # blocks per side of a district
PAINTS = ["Pintura1", "Pintura2", "Pintura3", "Pintura4", "Pintura5", "Chao", "Aro"]


def district(n, centre, rng):
    cx, cz = centre
    half = BLOCK * BLOCKS / 2
    lines = [-half + BLOCK * i for i in range(BLOCKS + 1)]
    span = 2 * half + ROAD
    out = [box("Chao", "Chao", [0, -0.05, 0], [span + 40, 0.1, span + 40])]
    roads = []
    for i, c in enumerate(lines):
        for axis in ("x", "z"):
            pos = [0, 0.01, c] if axis == "x" else [c, 0.01, 0]
            size = [span, 0.02, ROAD] if axis == "x" else [ROAD, 0.02, span]
            kids = [box("Asfalto", "Pneu", [0, 0, 0], size)]
            # Curbs each side; the centre line is the yellow lane line,
            # white edge lines inside the curbs.
            for s in (-1, 1):
                off = s * (ROAD / 2 + 0.15)
                kids.append(box("Meiofio%d" % (s + 1), "Aro", [0, 0.1, off] if axis == "x" else [off, 0.1, 0],
                                [span, 0.2, 0.3] if axis == "x" else [0.3, 0.2, span]))
                edge = s * (ROAD / 2 - 0.4)
                kids.append(box("Borda%d" % (s + 1), "Pintura3", [0, 0.015, edge] if axis == "x" else [edge, 0.015, 0],
                                [span, 0.01, 0.15] if axis == "x" else [0.15, 0.01, span]))
            kids.append(box("Faixa", "Pintura5", [0, 0.015, 0], [span, 0.01, 0.2] if axis == "x" else [0.2, 0.01, span]))
            roads.append(group("Rua%s%d" % (axis.upper(), i), kids, pos))
    out.append(group("Ruas", roads))
    buildings, trees, lights = [], [], []
    for i in range(BLOCKS):
        for j in range(BLOCKS):
            bx, bz = lines[i] + BLOCK / 2, lines[j] + BLOCK / 2
            inner = BLOCK - ROAD - 8
            for k in range(2):
                w = rng.uniform(12, inner / 2 - 1)
                d = rng.uniform(12, inner - 4)
                h = rng.choice([6, 9, 12, 15, 21, 30])
                x = bx + (-1 if k == 0 else 1) * (inner / 4)
                paint = rng.choice(PAINTS)
                buildings.append(group("Predio%d_%d_%d" % (i, j, k), [
                    box("Corpo", paint, [0, h / 2, 0], [round(w, 1), h, round(d, 1)]),
                    box("Telhado", "Chassi", [0, h + 0.3, 0], [round(w, 1) + 0.6, 0.6, round(d, 1) + 0.6]),
                    box("Porta", "Vidro", [0, 1.3, -d / 2 - 0.05], [2.0, 2.6, 0.1]),
                ], [round(x, 2), 0, round(bz, 2)]))
            for k in range(2):
                tx = bx + rng.uniform(-inner / 2, inner / 2)
                tz = bz + (inner / 2 + 2) * (1 if k else -1)
                trees.append(group("Arvore%d_%d_%d" % (i, j, k), [
                    cyl("Tronco", "Chassi", [0, 1.5, 0], 0.25, 3.0, "y", 8),
                    part("Copa", "loft", "Pintura4", [0, 2.5, 0], profile=ngon(2.2, 8), profileEnd=ngon(0.3, 8),
                         path=[[0, 0, 0], [0, 4.5, 0]]),
                ], [round(tx, 2), 0, round(tz, 2)]))
    for i, x in enumerate(lines):
        for j, z in enumerate(lines):
            px, pz = x + ROAD / 2 + 1.0, z + ROAD / 2 + 1.0
            lights.append(group("Poste%d_%d" % (i, j), [
                cyl("Haste", "Aro", [0, 3.5, 0], 0.1, 7.0, "y", 8),
                box("Braco", "Aro", [-0.9, 6.9, -0.9], [1.9, 0.12, 0.12], [0, 45, 0]),
                box("Luz", "Farol", [-1.6, 6.8, -1.6], [0.7, 0.15, 0.35], [0, 45, 0]),
            ], [px, 0, pz]))
    out += [group("Predios", buildings), group("Arvores", trees), group("Postes", lights)]
    return group("Bairro%d" % n, out, [cx, 0, cz])


def generated(scene, seed):
    rng = random.Random(seed)
    centres = []
    for o in scene["objects"]:
        if o.get("name") == "Cidades":
            for c in o.get("children", []):
                p = c.get("position", [0, 0, 0])
                # Shifted half a block so the start point is at a crossing.
                centres.append((p[0] + BLOCK / 2, p[2] + BLOCK / 2))
    districts = [district(n, c, rng) for n, c in enumerate(centres)]
    return {
        "name": ROOT,
        "children": [
            {"name": "Sol", "rotation": [50, -30, 0],
             "components": [{"type": "Light", "fields": {"intensity": 1.0, "shadows": 2}}]},
        ] + districts,
    }


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seed", type=int, default=1907)
    args = ap.parse_args()
    root = os.path.join(HERE, "..", "..")
    path = os.path.join(root, "assets", "scenes", "Cidade.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    scene["objects"] = [o for o in scene["objects"] if o.get("name") != ROOT]
    scene["objects"].append(generated(scene, args.seed))
    with open(path, "w", encoding="utf-8") as f:
        f.write(format_text(json.dumps(scene, ensure_ascii=False)))
    print("wrote", os.path.relpath(path, root), file=sys.stderr)


if __name__ == "__main__":
    main()
