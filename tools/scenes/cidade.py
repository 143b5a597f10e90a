#!/usr/bin/env python3
"""Writes the city scene, assets/scenes/Cidade.json: ten districts, each
with ground, roads with curbs and lane lines, buildings, street lights and
trees round its start marker (`Cidades/Marco<n>`), the places along its
first street (cidade_jogo.py), the truck, the camera and the interface.
Deterministic from the seed:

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
import cidade_jogo as jogo  # noqa: E402
import cidade_hud as hud  # noqa: E402
import cidade_ape as ape  # noqa: E402
import cidade_piso as piso  # noqa: E402
import configuracoes  # noqa: E402

ROOT = "CidadeGerada"
BLOCK = 60.0  # from one road's centre line to the next
ROAD = 12.0  # road width, curbs outside it
BLOCKS = 3  # blocks per side of a district
PAINTS = ["Pintura1", "Pintura2", "Pintura3", "Pintura4", "Pintura5", "Chao", "Aro"]


def clear_of(rects, x, z, w, d):
    """Whether a footprint w x d round world point (x, z) keeps off every
    rectangle (x from, x to, z from, z to)."""
    return all(x + w / 2 < x0 or x - w / 2 > x1 or z + d / 2 < z0 or z - d / 2 > z1 for x0, x1, z0, z1 in rects)


def district(n, centre, rng, reserved=()):
    """District n round `centre`; no building or tree on the `reserved`
    ground (world rectangles) the places need."""
    cx, cz = centre
    half = BLOCK * BLOCKS / 2
    lines = [-half + BLOCK * i for i in range(BLOCKS + 1)]
    span = 2 * half + ROAD
    ground = span + 40
    out = [box("Chao", "Grama", [0, -0.05, 0], [ground, 0.1, ground])]
    # The ground the wheels stand on, in tiles: the physics stays precise on
    # boxes of tens of metres, not of hundreds.
    tiles = 4
    tile = ground / tiles
    out.append(group("Solo", [
        {"name": "Solo%d_%d" % (i, j),
         "position": [round(-ground / 2 + tile * (i + 0.5), 3), -0.5, round(-ground / 2 + tile * (j + 0.5), 3)],
         "components": [{"type": "BoxCollider", "fields": {"size": [round(tile, 3), 1.0, round(tile, 3)]}},
                        piso.surface("grama")]}
        for i in range(tiles) for j in range(tiles)]))
    # A low wall round the ground's edge, so no one drives off the district.
    walls = []
    for side in range(4):
        for i in range(tiles):
            along = round(-ground / 2 + tile * (i + 0.5), 3)
            edge = ground / 2 - 0.25
            x, z = [(along, edge), (along, -edge), (edge, along), (-edge, along)][side]
            size = [round(tile, 3), 1.2, 0.5] if side < 2 else [0.5, 1.2, round(tile, 3)]
            wall = box("Mureta%d_%d" % (side, i), "Concreto", [x, 0.6, z], size)
            wall["components"].append({"type": "BoxCollider", "fields": {"size": size}})
            walls.append(wall)
    out.append(group("Muretas", walls))
    roads = []
    for i, c in enumerate(lines):
        for axis in ("x", "z"):
            pos = [0, 0.01, c] if axis == "x" else [c, 0.01, 0]
            size = [span, 0.02, ROAD] if axis == "x" else [ROAD, 0.02, span]
            kids = [box("Asfalto", "Asfalto", [0, 0, 0], size)]
            kids += piso.strip("Piso", "asfalto", size, 0 if axis == "x" else 2, 4)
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
                body = box("Corpo", paint, [0, h / 2, 0], [round(w, 1), h, round(d, 1)])
                body["components"].append({"type": "BoxCollider", "fields": {"size": [round(w, 1), h, round(d, 1)]}})
                if not clear_of(reserved, cx + x, cz + bz, w + 0.6, d + 0.6):
                    continue
                buildings.append(group("Predio%d_%d_%d" % (i, j, k), [
                    body,
                    box("Telhado", "Chassi", [0, h + 0.3, 0], [round(w, 1) + 0.6, 0.6, round(d, 1) + 0.6]),
                    box("Porta", "Vidro", [0, 1.3, -d / 2 - 0.05], [2.0, 2.6, 0.1]),
                ], [round(x, 2), 0, round(bz, 2)]))
            for k in range(2):
                tx = bx + rng.uniform(-inner / 2, inner / 2)
                tz = bz + (inner / 2 + 2) * (1 if k else -1)
                trunk = cyl("Tronco", "Chassi", [0, 1.5, 0], 0.25, 3.0, "y", 8)
                trunk["components"].append({"type": "BoxCollider", "fields": {"size": [0.5, 3.0, 0.5]}})
                if not clear_of(reserved, cx + tx, cz + tz, 4.4, 4.4):
                    continue
                trees.append(group("Arvore%d_%d_%d" % (i, j, k), [
                    trunk,
                    part("Copa", "loft", "Pintura4", [0, 2.5, 0], profile=ngon(2.2, 8), profileEnd=ngon(0.3, 8),
                         path=[[0, 0, 0], [0, 4.5, 0]]),
                ], [round(tx, 2), 0, round(tz, 2)]))
    for i, x in enumerate(lines):
        for j, z in enumerate(lines):
            px, pz = x + ROAD / 2 + 1.0, z + ROAD / 2 + 1.0
            pole = cyl("Haste", "Aro", [0, 3.5, 0], 0.1, 7.0, "y", 8)
            pole["components"].append({"type": "BoxCollider", "fields": {"size": [0.2, 7.0, 0.2]}})
            lights.append(group("Poste%d_%d" % (i, j), [
                pole,
                box("Braco", "Aro", [-0.9, 6.9, -0.9], [1.9, 0.12, 0.12], [0, 45, 0]),
                box("Luz", "Farol", [-1.6, 6.8, -1.6], [0.7, 0.15, 0.35], [0, 45, 0]),
            ], [px, 0, pz]))
    out += [group("Predios", buildings), group("Arvores", trees), group("Postes", lights)]
    return group("Bairro%d" % n, out, [cx, 0, cz])


MARKERS = 10


def crossing(k):
    """District k's start crossing."""
    return (500.0 * k, 250.0 * k)


def marker(k):
    """Start marker k: in the right-hand lane at the district's start
    crossing, facing along a street that runs on for two blocks (north or
    east)."""
    x, z = crossing(k)
    yaw = 90.0 * (k % 2)
    right = jogo.frame((0.0, 0.0, yaw))(0.0, jogo.LANE)
    return (x + right[0], z + right[2], yaw)


def scene(seed):
    rng = random.Random(seed)
    markers = [marker(k) for k in range(MARKERS)]
    # Each district is centred half a block from its marker, so the start
    # point is at a crossing.
    districts = [district(n, (c[0] + BLOCK / 2, c[1] + BLOCK / 2), rng,
                          jogo.reserved((*c, markers[n][2])))
                 for n, c in enumerate(crossing(k) for k in range(MARKERS))]
    start = markers[0]
    return {
        "// note": "Written by tools/scenes/cidade.py (with cidade_jogo.py and cidade_hud.py); do not edit by hand.",
        "objects": configuracoes.install([
            {"name": "Anuncios", "id": "ads", "components": [{"type": "AdmobAds"}]},
            {"name": "Menu", "id": "menu", "components": [{"type": "Menu"}]},
            {"name": "Pausa", "id": "pause", "components": [{"type": "PauseMenu",
                                                             "fields": {"pauseMenuUI": "Canvas/Pausa"}}]},
            {"name": "Carregamento", "id": "load", "components": [{"type": "FakeLoad",
                                                                   "fields": {"CanvasLoad": "Canvas/Carregando"}}]},
            {"name": "Ambiente", "components": [{"type": "RenderEnvironment", "fields": {
                "fogEnabled": True, "fogMode": 0, "fogColor": [0.66, 0.74, 0.82, 1], "fogStart": 120,
                "fogEnd": 520, "ambientLight": [0.42, 0.44, 0.48, 1]}}]},
            jogo.truck(start),
            jogo.camera(),
            jogo.ambience(),
            {"name": "Cidades",
             "components": [{"type": "CIDADEINICIAR", "fields": {
                 "localcidades": ["Cidades/Marco%d" % k for k in range(MARKERS)],
                 "caminhao": "Caminhao", "nomedacidade": "Brasil"}}],
             "children": [{"name": "Marco%d" % k, "position": [m[0], jogo.TRUCK_Y, m[1]], "rotation": [0, m[2], 0]}
                          for k, m in enumerate(markers)]
             + [jogo.places(k, (*crossing(k), m[2])) for k, m in enumerate(markers)]},
            hud.hud(MARKERS),
            hud.fuel_interface(),
            ape.door(),
            ape.driver(start),
            ape.controls(),
            {"name": ROOT, "children": [
                {"name": "Sol", "rotation": [50, -30, 0],
                 "components": [{"type": "Light", "fields": {"intensity": 1.0, "shadows": 2}}]},
            ] + districts},
        ], ROOT + "/Sol"),
    }


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seed", type=int, default=1907)
    args = ap.parse_args()
    root = os.path.join(HERE, "..", "..")
    path = os.path.join(root, "assets", "scenes", "Cidade.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(format_text(json.dumps(scene(args.seed), ensure_ascii=False)))
    print("wrote", os.path.relpath(path, root), file=sys.stderr)


if __name__ == "__main__":
    main()
