#!/usr/bin/env python3
"""Writes the city: one connected map of ten districts (cidade_mapa.py has
the layout) drawn in square cells, one prefab each
(assets/prefabs/Cidade/Celula_<i>_<j>.json: ground, roads, bridges, the
viaduct, buildings, trees and lights whose place falls in the cell), the
scene assets/scenes/Cidade.json that instances the cells and holds the
start markers (`Cidades/Marco<n>`), the places of each district
(cidade_jogo.py), the truck, the camera and the interface, and beside it
the road graph assets/scenes/Cidade.estradas.json (lanes, junctions,
places) that route guidance and traffic read. Deterministic from the seed;
a file is rewritten only when its text changes:

    python3 tools/scenes/cidade.py [--seed N]
"""

import argparse
import glob
import json
import math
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
import cidade_mapa as mapa  # noqa: E402
import cidade_piso as piso  # noqa: E402
import configuracoes  # noqa: E402
import predios  # noqa: E402

ROOT = "CidadeGerada"
MARKERS = len(mapa.DISTRICTS)
DECK = 1.0  # a deck's thickness under its road surface
PARAPET = (0.4, 1.0)  # width, height of a bridge's or viaduct's side wall


def r3(v):
    return round(v, 3) + 0.0


def solid(o, size):
    o["components"].append({"type": "BoxCollider", "fields": {"size": size}})
    return o


class Pieces:
    """Objects with world positions, sorted into the cells they fall in."""

    def __init__(self):
        self.cells = {}

    def add(self, o):
        x, _, z = o["position"]
        i = min(mapa.CELLS_X - 1, max(0, int(math.floor((x - mapa.CELL_X0) / mapa.CELL))))
        j = min(mapa.CELLS_Z - 1, max(0, int(math.floor((z - mapa.CELL_Z0) / mapa.CELL))))
        self.cells.setdefault((i, j), []).append(o)


def cell_origin(i, j):
    return (mapa.CELL_X0 + mapa.CELL * i, mapa.CELL_Z0 + mapa.CELL * j)


# ---- ground and water ---------------------------------------------------------------


def ground(ground_map, i, j):
    """The cell's ground: a heightfield of samples GROUND_STEP apart, or of
    its four corners where it is flat."""
    x0, z0 = cell_origin(i, j)
    n = int(mapa.CELL / mapa.GROUND_STEP) + 1
    heights = [ground_map.height(x0 + mapa.GROUND_STEP * a, z0 + mapa.GROUND_STEP * b)
               for b in range(n) for a in range(n)]
    if all(h == heights[0] for h in heights):
        columns, spacing, heights = 2, mapa.CELL, [heights[0]] * 4
    else:
        columns, spacing = n, mapa.GROUND_STEP
    heights = [round(h, 2) + 0.0 for h in heights]
    return {"name": "Chao", "position": [0, 0, 0], "components": [
        {"type": "MeshRenderer", "fields": {"materials": ["Grama"], "castShadows": False}},
        {"type": "ProceduralMesh", "fields": {"generator": "heightfield", "columns": columns, "spacing": spacing,
                                              "heights": heights}},
        {"type": "HeightfieldCollider", "fields": {"columns": columns, "spacing": spacing, "heights": heights}},
        piso.surface("grama"),
    ]}


def water(pieces):
    """The river's surface, a sheet per cell it crosses (nothing solid: a
    truck that leaves the bridge sinks to the river bed)."""
    z = -mapa.RIVER_Z
    while z < mapa.RIVER_Z:
        z1 = min(mapa.RIVER_Z, math.floor(z / mapa.CELL) * mapa.CELL + mapa.CELL)
        width = 2 * (mapa.RIVER_HALF - 18)
        pieces.add(box("Agua", "Agua", [mapa.RIVER_X, mapa.WATER_Y, r3((z + z1) / 2)], [width, 0.05, r3(z1 - z)]))
        z = z1


# ---- roads --------------------------------------------------------------------------


def cell_cuts(a, b):
    """Fractions 0..1 along a -> b where it crosses a cell boundary."""
    cuts = {0.0, 1.0}
    for axis, x0 in ((0, mapa.CELL_X0), (2, mapa.CELL_Z0)):
        lo, hi = sorted((a[axis], b[axis]))
        k = math.ceil((lo - x0) / mapa.CELL)
        while x0 + k * mapa.CELL < hi:
            edge = x0 + k * mapa.CELL
            if edge > lo:
                cuts.add((edge - a[axis]) / (b[axis] - a[axis]))
            k += 1
    return sorted(cuts)


def lerp(a, b, t):
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


def along(a, b):
    """Length, yaw (degrees, 0 along +z) and pitch (degrees, nose up) of a -> b."""
    dx, dy, dz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
    flat = math.hypot(dx, dz)
    return math.hypot(flat, dy), math.degrees(math.atan2(dx, dz)), math.degrees(math.atan2(dy, flat))


def slab(name, mat, a, b, width, thick, top_lift=0.0, side=0.0, collide=False, height=None):
    """A box from a to b (its top face through the line a-b lifted by
    top_lift, moved `side` metres to the right), `width` across."""
    length, yaw, pitch = along(a, b)
    y_size = thick if height is None else height
    mid = lerp(a, b, 0.5)
    r = mapa.right_of(a, b)
    # The box's centre sits half its thickness under its top, square to the slope.
    down = y_size / 2 - top_lift
    cp = math.cos(math.radians(pitch))
    centre = [r3(mid[0] + r[0] * side), r3(mid[1] - down / max(cp, 1e-6)), r3(mid[2] + r[1] * side)]
    size = [r3(width), r3(y_size), r3(length + 0.02)]
    o = box(name, mat, centre, size, [r3(-pitch), r3(yaw), 0])
    if collide:
        solid(o, size)
    return o


def flat(o):
    """Roads and their paint lie flat on what is under them: they cast no
    shadow (each would fill every shadow map it is in)."""
    o["components"][0]["fields"]["castShadows"] = False
    return o


def lane_slabs(width, lanes):
    """The asphalt across `width` (centred on the road's line) as strips:
    one centred on each lane (`lanes`: the lanes' centres from the line), as
    wide as it can be, and what is left at the sides. The asphalt's texture
    lays its tyre tracks either side of a strip's own centre line."""
    lanes = sorted(lanes)
    out = []
    for k, c in enumerate(lanes):
        lo = -width / 2 if k == 0 else (lanes[k - 1] + c) / 2
        hi = width / 2 if k == len(lanes) - 1 else (c + lanes[k + 1]) / 2
        h = min(c - lo, hi - c)
        out.append((c, 2 * h))
        for a, b in ((lo, c - h), (c + h, hi)):
            if b - a > 0.01:
                out.append(((a + b) / 2, b - a))
    return [(r3(c), r3(w)) for c, w in out]


# A street running east-west has its asphalt this much higher than one
# running north-south, so where two cross one of them is on top (two faces
# at one height would flicker between their textures).
CROSS_LIFT = 0.003


def street_set(name, a, b, width, lines=True, lanes=(-mapa.LANE, mapa.LANE)):
    """A street on the ground from a to b: asphalt, curbs, edge and centre
    lines (nothing solid: the ground under it carries the wheels)."""
    length, yaw, pitch = along(a, b)
    mid = lerp(a, b, 0.5)
    lift = CROSS_LIFT if abs(math.sin(math.radians(yaw))) > 0.7 else 0.0
    kids = [flat(box("Asfalto%d" % k if k else "Asfalto", "Asfalto", [x, r3(0.01 + lift), 0], [w, 0.02, r3(length)]))
            for k, (x, w) in enumerate(lane_slabs(width, lanes))]
    if lines:
        for s in (-1, 1):
            kids.append(box("Meiofio%d" % (s + 1), "Concreto", [r3(s * (width / 2 + 0.15)), 0.1, 0], [0.3, 0.2, r3(length)]))
            if lines == "bordas":
                kids.append(flat(box("Borda%d" % (s + 1), "Branco", [r3(s * (width / 2 - 0.4)), 0.025, 0],
                                     [0.15, 0.01, r3(length)])))
    kids.append(flat(box("Faixa", "Placa4", [0, 0.025, 0], [0.2, 0.01, r3(length)])))
    # The asphalt for the tyres and the footsteps, in pieces of up to 60 m.
    floor = piso.strip("Piso", "asfalto", [r3(width), 0.02, r3(length)], 2, max(1, int(math.ceil(length / 60.0))))
    for z in floor:
        z["position"][1] = 0.01
    kids += floor
    return group(name, kids, [r3(mid[0]), r3(mid[1]), r3(mid[2])], [r3(-pitch), r3(yaw), 0])


def bridge_piece(name, a, b, width, walls=(True, True), pillar_to=None, lanes=(-mapa.LANE, mapa.LANE)):
    """A stretch of road on a deck (bridge or viaduct): the deck, solid, its
    road surface through a-b, side walls where `walls` says, and a pillar
    down to the ground (height pillar_to under the middle) if given."""
    deck = slab("Tabuleiro", "Concreto", a, b, width, DECK, collide=True)
    deck["components"].append(piso.surface("asfalto"))
    kids = [deck]
    kids += [flat(slab("Asfalto%d" % k if k else "Asfalto", "Asfalto", a, b, w, 0.02, top_lift=0.02, side=x))
             for k, (x, w) in enumerate(lane_slabs(width - 0.6, lanes))]
    kids.append(flat(slab("Faixa", "Placa4", a, b, 0.2, 0.01, top_lift=0.03)))
    for k, s in enumerate((-1, 1)):
        if walls[k]:
            kids.append(slab("Mureta%d" % k, "Concreto", a, b, PARAPET[0], 0, top_lift=PARAPET[1],
                             side=s * (width / 2 - PARAPET[0] / 2), collide=True, height=PARAPET[1]))
    mid = lerp(a, b, 0.5)
    if pillar_to is not None:
        h = mid[1] - DECK - pillar_to
        if h > 0.5:
            kids.append(solid(box("Pilar", "Concreto", [r3(mid[0]), r3(pillar_to + h / 2), r3(mid[2])],
                                  [1.6, r3(h), 1.6]), [1.6, r3(h), 1.6]))
    return _flatten(name, kids, mid)


def _flatten(name, kids, mid):
    """Children given in world coordinates, under a group at `mid`."""
    for k in kids:
        k["position"] = [r3(k["position"][0] - mid[0]), r3(k["position"][1]), r3(k["position"][2] - mid[2])]
    return group(name, kids, [r3(mid[0]), 0, r3(mid[2])])


def straight(points):
    """The points without those on a straight line between their neighbours."""
    out = [points[0]]
    for k in range(1, len(points) - 1):
        a, p, b = out[-1], points[k], points[k + 1]
        ab = [b[i] - a[i] for i in range(3)]
        ap = [p[i] - a[i] for i in range(3)]
        cross = [ab[1] * ap[2] - ab[2] * ap[1], ab[2] * ap[0] - ab[0] * ap[2], ab[0] * ap[1] - ab[1] * ap[0]]
        if max(abs(c) for c in cross) > 1e-6:
            out.append(p)
    return out + [points[-1]]


def ground_road(pieces, ground_map, name, points, width, counter, lines=True):
    """A road on the ground along `points` (straight between them, with
    their heights): a street piece per cell it crosses, a bridge where the
    ground falls away under it (the river), with pillars every 30 m."""

    def street(pa, pb):
        for t0, t1 in zip(cell_cuts(pa, pb), cell_cuts(pa, pb)[1:]):
            qa, qb = lerp(pa, pb, t0), lerp(pa, pb, t1)
            if math.hypot(qb[0] - qa[0], qb[2] - qa[2]) > 0.05:
                counter[0] += 1
                pieces.add(street_set("%s%d" % (name, counter[0]), qa, qb, width,
                                      lines if qa[1] == qb[1] == 0.0 else False))

    def bridge(pa, pb):
        for t0, t1 in zip(cell_cuts(pa, pb), cell_cuts(pa, pb)[1:]):
            counter[0] += 1
            pieces.add(bridge_piece("Ponte%d" % counter[0], lerp(pa, pb, t0), lerp(pa, pb, t1), width + 1.0))
        length = math.hypot(pb[0] - pa[0], pb[2] - pa[2])
        for k in range(int(length // 30)):
            p = lerp(pa, pb, (k + 0.5) * 30 / length)
            base = ground_map.height(p[0], p[2])
            h = p[1] - DECK - base
            if h > 0.5:
                size = [1.6, r3(h), 1.6]
                pieces.add(solid(box("Pilar%d_%d" % (counter[0], k), "Concreto",
                                     [r3(p[0]), r3(base + h / 2), r3(p[2])], size), size))

    points = straight(points)
    for a, b in zip(points, points[1:]):
        length = math.hypot(b[0] - a[0], b[2] - a[2])
        steps = max(1, int(math.ceil(length / mapa.GROUND_STEP)))
        run, run_bridge = 0, None
        for s in range(steps + 1):
            if s < steps:
                pa, pb = lerp(a, b, s / steps), lerp(a, b, (s + 1) / steps)
                below = min(ground_map.height(*p) for p in
                            [(pa[0], pa[2]), (pb[0], pb[2]), ((pa[0] + pb[0]) / 2, (pa[2] + pb[2]) / 2)])
                over = below < min(pa[1], pb[1]) - 0.4
            if s == steps or (run_bridge is not None and over != run_bridge):
                (bridge if run_bridge else street)(lerp(a, b, run / steps), lerp(a, b, s / steps))
                run = s
            if s < steps:
                run_bridge = over


def disc(name, mat, x, z, r, y, thick, seg=24):
    return cyl(name, mat, [r3(x), r3(y), r3(z)], r, thick, "y", seg)


def roundabouts(pieces):
    for k, (cx, cz) in enumerate(mapa.roundabout_slots()):
        pieces.add(group("Rotatoria%d" % k, [
            flat(disc("Pista", "AsfaltoPatio", 0, 0, mapa.ROUNDABOUT_OUTER, 0.02, 0.04, 32)),
            disc("MeioFio", "Concreto", 0, 0, mapa.ISLAND_R + 0.3, 0.1, 0.2, 32),
            disc("Ilha", "Grama", 0, 0, mapa.ISLAND_R, 0.15, 0.3, 32),
            part("Arbusto", "loft", "Folha2", [0, 0.3, 0], profile=ngon(5.0, 8), profileEnd=ngon(1.0, 8),
                 path=[[0, 0, 0], [0, 3.0, 0]]),
        ], [cx, 0, cz]))


def expressway(pieces, ground_map, net):
    """The viaduct's carriageways and its ramps, on solid decks with side
    walls (none where a ramp joins a carriageway), pillars to the ground
    every third 10 m piece, and their ground-level ends as streets."""
    joins = [(a + lo, a + hi) for a in mapa.INTERCHANGES for lo, hi in ((-190.0, -160.0), (160.0, 190.0))]
    counter = 0
    for road in net.roads:
        if road["kind"] not in ("Expressa", "Rampa"):
            continue
        pts = [net.pos(p) if isinstance(p, int) else p for p in road["path"]]
        ramp = road["kind"] == "Rampa"
        width = mapa.RAMP_WIDTH if ramp else mapa.EXPRESS_HALF
        lanes = (0.0,) if ramp else mapa.EXPRESS_LANES
        if ramp:
            # The stretch at the carriageway's level runs square beside it.
            if pts[0][1] > 0:
                pts[0] = (pts[0][0], pts[0][1], pts[1][2])
            if pts[-1][1] > 0:
                pts[-1] = (pts[-1][0], pts[-1][1], pts[-2][2])
        for a, b in zip(pts, pts[1:]):
            length = math.hypot(b[0] - a[0], b[2] - a[2])
            # Straight between its points: long pieces, cut at the cells.
            cuts = cell_cuts(a, b)
            for t0, t1 in zip(cuts, cuts[1:]):
                n = max(1, int(math.ceil(length * (t1 - t0) / 60.0)))
                for s in range(n):
                    pa, pb = lerp(a, b, t0 + (t1 - t0) * s / n), lerp(a, b, t0 + (t1 - t0) * (s + 1) / n)
                    counter += 1
                    if pa[1] <= 0.0 and pb[1] <= 0.0:
                        pieces.add(street_set("Acesso%d" % counter, pa, pb, width, lines=False, lanes=lanes))
                        continue
                    mid = lerp(pa, pb, 0.5)
                    # The outer side wall is the right one (a ramp joins a
                    # carriageway on its right); the inner one keeps the two
                    # carriageways apart. None where a ramp runs beside its
                    # carriageway at the same level.
                    if ramp:
                        level = pa[1] >= mapa.EXPRESS_Y and pb[1] >= mapa.EXPRESS_Y
                        walls = (not level, True)
                    else:
                        walls = (True, not any(lo - 0.1 <= min(pa[0], pb[0]) and max(pa[0], pb[0]) <= hi + 0.1
                                               for lo, hi in joins))
                    pieces.add(bridge_piece("Viaduto%d" % counter, pa, pb, width, walls, lanes=lanes))
            # Pillars every 30 m where the deck stands high enough, none in
            # an avenue that passes under.
            for k in range(int(length // 30)):
                p = lerp(a, b, (k + 0.5) * 30 / length)
                if p[1] < 2.5 or any(abs(p[0] - x) < 14 for x in mapa.AVENUES_X):
                    continue
                base = ground_map.height(p[0], p[2])
                h = p[1] - DECK - base
                size = [1.6, r3(h), 1.6]
                pieces.add(solid(box("Pilar%d_%d" % (counter, k), "Concreto", [r3(p[0]), r3(base + h / 2), r3(p[2])],
                                     size), size))


# ---- districts ----------------------------------------------------------------------


def district(pieces, n, centre, rng, reserved):
    """District n's buildings, sidewalks, trees, street furniture, zebra
    crossings and street lights round its streets, none on the `reserved`
    ground (world rectangles) its places need. The buildings and the rest
    are the town's kit (predios.py): `predios.block` dresses each block."""
    cx, cz = centre
    lines = [-mapa.HALF + mapa.BLOCK * i for i in range(5)]
    for i in range(4):
        for j in range(4):
            bx, bz = cx + lines[i] + mapa.BLOCK / 2, cz + lines[j] + mapa.BLOCK / 2
            for o in predios.block("Quadra%d_%d_%d" % (n, i, j), n, (bx, bz), mapa.BLOCK, mapa.STREET, rng,
                                   reserved):
                pieces.add(o)
    pieces.add(predios.crossings("Faixas%d" % n, lines, mapa.STREET, [cx, 0, cz]))
    for i, x in enumerate(lines):
        for j, z in enumerate(lines):
            px, pz = cx + x + mapa.STREET / 2 + 1.0, cz + z + mapa.STREET / 2 + 1.0
            pieces.add(group("Poste%d_%d_%d" % (n, i, j), [
                solid(cyl("Haste", "Metal", [0, 3.5, 0], 0.1, 7.0, "y", 8), [0.2, 7.0, 0.2]),
                box("Braco", "Metal", [-0.9, 6.9, -0.9], [1.9, 0.12, 0.12], [0, 45, 0]),
                box("Luz", "Farol", [-1.6, 6.8, -1.6], [0.7, 0.15, 0.35], [0, 45, 0]),
            ], [px, 0, pz]))
    # The dead end's turning circle.
    pieces.add(flat(disc("Retorno%d" % n, "AsfaltoPatio", cx - mapa.BLOCK, cz - mapa.HALF - mapa.BLOCK, mapa.TURN_R, 0.02,
                         0.04)))


# ---- the road graph -----------------------------------------------------------------


def marker(k):
    """Start marker k: in the right-hand lane at the district's start
    crossing, facing along its start street."""
    x, z, yaw = mapa.DISTRICTS[k]
    right = jogo.frame((0.0, 0.0, yaw))(0.0, jogo.LANE)
    return (x + right[0], z + right[2], yaw)


def nearest_lane(lanes, x, y, z):
    best, best_d = 0, None
    for i, lane in enumerate(lanes):
        for p, q in zip(lane["points"], lane["points"][1:]):
            dx, dz = q[0] - p[0], q[2] - p[2]
            ll = dx * dx + dz * dz
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - p[0]) * dx + (z - p[2]) * dz) / ll))
            d = math.hypot(x - p[0] - dx * t, z - p[2] - dz * t) + abs(y - (p[1] + (q[1] - p[1]) * t))
            if best_d is None or d < best_d:
                best, best_d = i, d
    return best


def road_graph(net):
    lanes = mapa.lanes(net)
    conns = mapa.connections(net, lanes)
    junctions = [{"id": n, "kind": node["kind"], "position": [r3(v) for v in node["position"]],
                  "connections": conns[n]} for n, node in enumerate(net.nodes)]
    out_lanes = [{"id": i, "road": lane["road"], "from": lane["from"], "to": lane["to"], "width": lane["width"],
                  "speedKmh": lane["speedKmh"], "points": [[r3(v) for v in p] for p in lane["points"]]}
                 for i, lane in enumerate(lanes)]
    places = []
    for k, (cx, cz, yaw) in enumerate(mapa.DISTRICTS):
        at = jogo.frame((cx, cz, yaw))
        m = marker(k)
        spots = [("bairro", hud.CITIES[k], [cx, 0.0, cz]), ("inicio", "Cidades/Marco%d" % k, [m[0], 0.0, m[1]]),
                 ("posto", "Cidades/Lugares%d/Posto" % k, at(jogo.PUMP_AT, jogo.ISLAND_SIDE)),
                 ("lama", "Cidades/Lugares%d/Lama" % k, at(jogo.MUD_AT, 0)),
                 ("pedagio", "Cidades/Lugares%d/Pedagio" % k, at(jogo.TOLL_AT, 0)),
                 ("lavarodas", "Cidades/Lugares%d/LavaRodas" % k, at(jogo.WASH_AT, 0)),
                 ("deposito", "Cidades/Lugares%d/Deposito" % k, at(jogo.DEPOT_AT, 0)),
                 ("baia", "Cidades/Lugares%d/Deposito" % k, at(jogo.DEPOT_AT, jogo.LANE))]
        for kind, name, pos in spots:
            # The lane that passes the place: for the pump, the lane beside
            # the bay; for the start, the lane the marker faces (a point
            # just ahead, not the lane that ends at the crossing behind it).
            lane_at = {"posto": at(jogo.PUMP_AT, jogo.LANE), "inicio": at(10.0, jogo.LANE)}.get(
                kind, [pos[0], 0.0, pos[2]])
            places.append({"kind": kind, "name": name, "district": k, "position": [r3(v) for v in pos],
                           "lane": nearest_lane(out_lanes, *lane_at)})
    return {
        "// note": "Written by tools/scenes/cidade.py (map in cidade_mapa.py); do not edit by hand. A lane runs "
                   "from junction `from` to `to` along its points (y is the road surface); a junction's "
                   "connections list, for each lane in, the lanes out it may go on to.",
        "cells": cells_record(),
        "junctions": junctions,
        "lanes": out_lanes,
        "places": places,
    }


def cells_record():
    return {"prefix": "Cidade/Celula_", "origin": [mapa.CELL_X0, mapa.CELL_Z0], "size": mapa.CELL,
            "columns": mapa.CELLS_X, "rows": mapa.CELLS_Z}


# ---- the scene ----------------------------------------------------------------------


def city(seed):
    """The cells' contents: {(i, j): [objects in world positions]}."""
    rng = random.Random(seed)
    net = mapa.build()
    ground_map = mapa.Ground(net)
    pieces = Pieces()
    counter = [0]
    for road in net.roads:
        if road["kind"] in ("Expressa", "Rampa", "Rotatoria"):
            continue
        pts = [net.pos(p) if isinstance(p, int) else tuple(p) for p in road["path"]]
        # Edge lines on the avenues and the ring, curbs on every street.
        ground_road(pieces, ground_map, road["kind"], pts, mapa.STREET, counter,
                    True if road["kind"] == "Rua" else "bordas")
    expressway(pieces, ground_map, net)
    roundabouts(pieces)
    water(pieces)
    for k in range(MARKERS):
        cx, cz, yaw = mapa.DISTRICTS[k]
        district(pieces, k, (cx, cz), rng, jogo.reserved((cx, cz, yaw)))
    cells = {}
    for i in range(mapa.CELLS_X):
        for j in range(mapa.CELLS_Z):
            x0, z0 = cell_origin(i, j)
            kids = [ground(ground_map, i, j)]
            for o in pieces.cells.get((i, j), []):
                o["position"] = [r3(o["position"][0] - x0), r3(o["position"][1]), r3(o["position"][2] - z0)]
                kids.append(o)
            cells[i, j] = {"name": "Celula_%d_%d" % (i, j), "children": kids}
    return net, cells


def scene(net):
    markers = [marker(k) for k in range(MARKERS)]
    start = markers[0]
    return {
        "// note": "Written by tools/scenes/cidade.py (with cidade_mapa.py, cidade_jogo.py and cidade_hud.py); "
                   "do not edit by hand.",
        "objects": configuracoes.install([
            {"name": "Anuncios", "id": "ads", "components": [{"type": "AdmobAds"}]},
            {"name": "Menu", "id": "menu", "components": [{"type": "Menu"}]},
            {"name": "Pausa", "id": "pause", "components": [{"type": "PauseMenu",
                                                             "fields": {"pauseMenuUI": "Canvas/Pausa",
                                                                        "volumeSlider": "Canvas/Pausa/Volume"}}]},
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
             + [jogo.places(k, mapa.DISTRICTS[k]) for k in range(MARKERS)]},
            hud.hud(MARKERS),
            hud.fuel_interface(),
            ape.door(),
            ape.driver(start),
            ape.controls(),
            {"name": ROOT, "children": [
                {"name": "Sol", "rotation": [50, -30, 0],
                 "components": [{"type": "Light", "fields": {"intensity": 1.0, "shadows": 2}}]},
                # The map's cells (Cidade/Celula_<i>_<j>, i along x, j along z),
                # streamed round the truck and the driver on foot.
                {"name": "Celulas", "components": [{"type": "CityCells", "fields": {
                    "pasta": "Cidade",
                    "celulas": ["Celula_%d_%d" % (i, j) for j in range(mapa.CELLS_Z) for i in range(mapa.CELLS_X)],
                    "origem": [mapa.CELL_X0, 0, mapa.CELL_Z0], "tamanhoCelula": mapa.CELL,
                    "alvos": ["Caminhao", "Motorista"], "camera": "Camera"}}]},
            ]},
        ], ROOT + "/Sol"),
    }


def write(path, data, root):
    text = format_text(json.dumps(data, ensure_ascii=False))
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote", os.path.relpath(path, root), file=sys.stderr)
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seed", type=int, default=1907)
    args = ap.parse_args()
    root = os.path.join(HERE, "..", "..")
    net, cells = city(args.seed)
    folder = os.path.join(root, "assets", "prefabs", "Cidade")
    os.makedirs(folder, exist_ok=True)
    keep = set()
    for (i, j), cell in sorted(cells.items()):
        path = os.path.join(folder, "Celula_%d_%d.json" % (i, j))
        keep.add(os.path.abspath(path))
        write(path, {"// note": "Written by tools/scenes/cidade.py; do not edit by hand.", "objects": [cell]}, root)
    for stale in glob.glob(os.path.join(folder, "Celula_*.json")):
        if os.path.abspath(stale) not in keep:
            os.remove(stale)
    write(os.path.join(root, "assets", "scenes", "Cidade.json"), scene(net), root)
    write(os.path.join(root, "assets", "scenes", "Cidade.estradas.json"), road_graph(net), root)


if __name__ == "__main__":
    main()
