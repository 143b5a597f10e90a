#!/usr/bin/env python3
"""The town's building and street kit, written as prefabs under
assets/prefabs/Kit/ (Predio*, Letreiro*, Arvore*, Palmeira, Banco, Lixeira,
PontoOnibus, Conteiner*) and placed by the city's generator (cidade.py,
cidade_jogo.py) with `building`, `tree`, `furniture` and the rest.

Every piece is built from our mesh generators; the static parts of a piece
are merged per material ("boxes"), and every copy of a piece in the town is
an instance of its prefab, so the renderer draws all copies of one mesh and
material as one batch and the scene file stays small. Each piece faces +z
(its front, door and sign on that side) and stands on y = 0 at its centre.
Deterministic: no randomness here; the city chooses. Run from the
repository root after changing it:

    python3 tools/scenes/predios.py
"""

import json
import math
import os
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
from format_scenes import format_text  # noqa: E402
from pecas import box, cyl, part, ngon  # noqa: E402

# ---- letters ---------------------------------------------------------------------
#
# A 5 x 7 block font (two more rows above for accents), each lit cell a
# small box; a word is one merged mesh.

FONT = {
    "A": ".###.|#...#|#...#|#####|#...#|#...#|#...#", "B": "####.|#...#|#...#|####.|#...#|#...#|####.",
    "C": ".###.|#...#|#....|#....|#....|#...#|.###.", "D": "####.|#...#|#...#|#...#|#...#|#...#|####.",
    "E": "#####|#....|#....|####.|#....|#....|#####", "F": "#####|#....|#....|####.|#....|#....|#....",
    "G": ".###.|#...#|#....|#.###|#...#|#...#|.###.", "H": "#...#|#...#|#...#|#####|#...#|#...#|#...#",
    "I": ".###.|..#..|..#..|..#..|..#..|..#..|.###.", "J": "..###|...#.|...#.|...#.|#..#.|#..#.|.##..",
    "K": "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#", "L": "#....|#....|#....|#....|#....|#....|#####",
    "M": "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#", "N": "#...#|##..#|#.#.#|#..##|#...#|#...#|#...#",
    "O": ".###.|#...#|#...#|#...#|#...#|#...#|.###.", "P": "####.|#...#|#...#|####.|#....|#....|#....",
    "Q": ".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#", "R": "####.|#...#|#...#|####.|#.#..|#..#.|#...#",
    "S": ".####|#....|#....|.###.|....#|....#|####.", "T": "#####|..#..|..#..|..#..|..#..|..#..|..#..",
    "U": "#...#|#...#|#...#|#...#|#...#|#...#|.###.", "V": "#...#|#...#|#...#|#...#|#...#|.#.#.|..#..",
    "W": "#...#|#...#|#...#|#.#.#|#.#.#|##.##|#...#", "X": "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#",
    "Y": "#...#|#...#|.#.#.|..#..|..#..|..#..|..#..", "Z": "#####|....#|...#.|..#..|.#...|#....|#####",
    "0": ".###.|#...#|#..##|#.#.#|##..#|#...#|.###.", "1": "..#..|.##..|..#..|..#..|..#..|..#..|.###.",
    "2": ".###.|#...#|....#|...#.|..#..|.#...|#####", "3": "####.|....#|....#|.###.|....#|....#|####.",
    "4": "...#.|..##.|.#.#.|#..#.|#####|...#.|...#.", "5": "#####|#....|####.|....#|....#|#...#|.###.",
    "6": ".###.|#....|#....|####.|#...#|#...#|.###.", "7": "#####|....#|...#.|..#..|.#...|.#...|.#...",
    "8": ".###.|#...#|#...#|.###.|#...#|#...#|.###.", "9": ".###.|#...#|#...#|.####|....#|....#|.###.",
    ",": ".....|.....|.....|.....|.....|..#..|.#...", ".": ".....|.....|.....|.....|.....|.....|..#..",
    "$": "..#..|.####|#.#..|.###.|..#.#|####.|..#..", "-": ".....|.....|.....|.###.|.....|.....|.....",
    " ": ".....|.....|.....|.....|.....|.....|.....",
}
# Accented letters: the base letter and the mark over it (two rows).
ACCENTS = {"Á": ("A", "...#.|..#.."), "É": ("E", "...#.|..#.."), "Í": ("I", "...#.|..#.."),
           "Ó": ("O", "...#.|..#.."), "Ú": ("U", "...#.|..#.."), "Ã": ("A", ".#.#.|#.#.."),
           "Õ": ("O", ".#.#.|#.#.."), "Â": ("A", "..#..|.#.#."), "Ê": ("E", "..#..|.#.#."),
           "Ô": ("O", "..#..|.#.#.")}


def glyph(ch):
    """Rows from the top, 9 high (two accent rows, seven for the letter);
    Ç has its cedilla below (a tenth row)."""
    if ch == "Ç":
        return [".....", "....."] + FONT["C"].split("|") + ["..#.."]
    if ch in ACCENTS:
        base, mark = ACCENTS[ch]
        return mark.split("|") + FONT[base].split("|")
    return [".....", "....."] + FONT[ch].split("|")


def word_boxes(text, cell, depth=0.04):
    """The lit cells of `text` as merged boxes, centred on x, the letters'
    baseline at y = 0, standing proud of z = 0 towards +z. Runs of lit
    cells in a row are one box."""
    out = []
    advance = 6 * cell
    x0 = -advance * len(text) / 2 + cell / 2
    for i, ch in enumerate(text):
        rows = glyph(ch)
        for r, row in enumerate(rows):
            y = (8 - r) * cell + cell / 2  # row 8 is the letter's bottom
            c = 0
            while c < len(row):
                if row[c] != "#":
                    c += 1
                    continue
                start = c
                while c < len(row) and row[c] == "#":
                    c += 1
                # Read from the front (+z) the text runs towards -x.
                cx = -(x0 + i * advance + (start + c - 1) / 2 * cell)
                out += [[round(cx, 4), round(y, 4), round(depth / 2, 4)], [round((c - start) * cell, 4), round(cell, 4), depth]]
    return out


def word(name, text, mat, cell, pos):
    return flat_detail(part(name, "boxes", mat, pos, boxes=word_boxes(text, cell)))


def boxes(name, mat, placed, pos=None, shadows=True):
    """One mesh of several boxes: `placed` is a list of (centre, size)."""
    flat = []
    for c, s in placed:
        flat += [[round(v, 4) for v in c], [round(v, 4) for v in s]]
    o = part(name, "boxes", mat, pos, boxes=flat)
    return o if shadows else flat_detail(o)


def flat_detail(o):
    """Glass, trim, paint and letters that lie on a surface cast no shadow
    worth drawing the shadow map for."""
    o["components"][0]["fields"]["castShadows"] = False
    return o


def collider(size, center):
    return {"type": "BoxCollider", "fields": {"size": [round(v, 3) for v in size],
                                              "center": [round(v, 3) for v in center]}}


def solid(o, size, center):
    o["components"].append(collider(size, center))
    return o


# ---- buildings ---------------------------------------------------------------------
#
# kind: (width x, depth z, floors, ground floor height, floor height, roof,
#        shop front). Roofs: "duas" a tiled gable, "laje" a flat roof with a
#        parapet and a water tank, "galpao" a low metal pitch.

KINDS = {
    "Casa": (9.0, 10.0, 1, 3.2, 3.0, "duas", False),
    "Sobrado": (10.0, 12.0, 2, 3.2, 3.0, "duas", False),
    "Loja": (14.0, 14.0, 2, 4.2, 3.0, "laje", True),
    "Predio": (16.0, 16.0, 6, 4.2, 3.0, "laje", True),
    "Torre": (18.0, 18.0, 12, 4.5, 3.2, "laje", False),
    "Galpao": (22.0, 26.0, 1, 8.0, 3.0, "galpao", False),
}


def height(kind):
    _, _, floors, ground, floor, _, _ = KINDS[kind]
    return ground + floor * (floors - 1)


def footprint(kind):
    return KINDS[kind][0], KINDS[kind][1]


def windows_on(w, d, floors, ground, floor, shop, kind):
    """Window glass on the front and both sides (a corner building shows a
    side to the street), the sills under the front ones; the back, to the
    block's yard, is plain."""
    glass, trim = [], []
    # An office tower has a band of glass round each floor.
    win_h = 1.9 if kind == "Torre" else 1.4
    for face in (0, 2, 3):
        span = w if face < 2 else d
        win_w = span - 2.0 if kind == "Torre" else 1.2
        count = 1 if kind == "Torre" else max(1, int((span - 1.5) // (win_w + 1.4)))
        step = (span - 1.5) / count
        for f in range(floors):
            if f == 0 and shop and face == 0:
                continue
            base = 0.0 if f == 0 else ground + floor * (f - 1)
            y = base + (1.0 if f == 0 else 0.9) + win_h / 2
            if kind == "Galpao":
                y = ground - 1.4  # a row of high windows under the eaves
            for k in range(count):
                along = -span / 2 + 0.75 + step * (k + 0.5)
                if f == 0 and face == 0 and abs(along) < (2.2 if kind == "Galpao" else 1.2):
                    continue  # the front door
                if face < 2:
                    z = (d / 2 + 0.03) * (1 if face == 0 else -1)
                    glass.append(([along, y, z], [win_w, win_h, 0.06]))
                    trim.append(([along, y - win_h / 2 - 0.06, z * (1 + 0.12 / d)], [win_w + 0.2, 0.12, 0.14]))
                else:
                    x = (w / 2 + 0.03) * (1 if face == 2 else -1)
                    glass.append(([x, y, along], [0.06, win_h, win_w]))
    return glass, trim


def building(kind):
    """The prefab object of building `kind`: "Corpo" (the walls, its
    material the one a district paints it; its collider), "Janelas",
    "Acabamento" (sills, cornice, door frame), "Telhado", and on a shop its
    front ("Vitrine", "Toldo"); the sign is a separate prefab placed over
    the awning."""
    w, d, floors, ground, floor, roof, shop = KINDS[kind]
    h = height(kind)
    body = solid(box("Corpo", "Reboco1", [0, h / 2, 0], [w, h, d]), [w, h, d], [0, h / 2, 0])
    glass, trim = windows_on(w, d, floors, ground, floor, shop, kind)
    # The cornice round the top and a band at each floor line.
    trim.append(([0, h - 0.15, 0], [w + 0.3, 0.3, d + 0.3]))
    if floors > 1:
        trim.append(([0, ground - 0.1, 0], [w + 0.16, 0.2, d + 0.16]))
    # The front door and its frame.
    door_w, door_h = (3.5, 4.5) if kind == "Galpao" else (1.4, 2.4)
    door = ([0, door_h / 2, d / 2 + 0.02], [door_w, door_h, 0.06])
    trim.append(([0, door_h + 0.08, d / 2 + 0.05], [door_w + 0.3, 0.16, 0.12]))
    out = [body]
    if shop:
        # A shop front across the ground floor: glass either side of the door.
        glass.append(([-(w / 4 + 0.4), 2.0, d / 2 + 0.03], [w / 2 - 2.2, 2.6, 0.06]))
        glass.append(([w / 4 + 0.4, 2.0, d / 2 + 0.03], [w / 2 - 2.2, 2.6, 0.06]))
        trim.append(([0, 0.2, d / 2 + 0.05], [w - 0.4, 0.4, 0.12]))
        out.append(boxes("Toldo", "Placa1", [([0, 3.55, d / 2 + 0.7], [w - 0.6, 0.12, 1.4]),
                                             ([0, 3.35, d / 2 + 1.38], [w - 0.6, 0.4, 0.05])], shadows=False))
    if kind == "Galpao":
        out.append(boxes("Porta", "Metal", [door], shadows=False))
    else:
        glass.append(door)
    out.append(boxes("Janelas", "Janela", glass, shadows=False))
    out.append(boxes("Acabamento", "Branco", trim, shadows=False))
    if roof == "duas":
        out.append(part("Telhado", "extrusion", "Telha", [0, h, 0],
                        profile=[[-d / 2 - 0.5, -0.05], [d / 2 + 0.5, -0.05], [0, 2.4]],
                        path=[[-w / 2 - 0.4, 0, 0], [w / 2 + 0.4, 0, 0]]))
    elif roof == "galpao":
        out.append(part("Telhado", "extrusion", "Metal", [0, h, 0],
                        profile=[[-d / 2 - 0.3, -0.05], [d / 2 + 0.3, -0.05], [d / 2 + 0.3, 0.1], [0, 1.6],
                                 [-d / 2 - 0.3, 0.1]], path=[[-w / 2 - 0.3, 0, 0], [w / 2 + 0.3, 0, 0]]))
    else:
        # The parapet, a water tank and a machine room on the slab.
        t = 0.25
        out.append(boxes("Telhado", "Concreto", [
            ([0, h + 0.45, d / 2 - t / 2], [w, 0.9, t]), ([0, h + 0.45, -d / 2 + t / 2], [w, 0.9, t]),
            ([w / 2 - t / 2, h + 0.45, 0], [t, 0.9, d - 2 * t]), ([-w / 2 + t / 2, h + 0.45, 0], [t, 0.9, d - 2 * t]),
            ([w / 4, h + 1.2, -d / 4], [3.0, 2.4, 3.0]), ([-w / 5, h + 0.9, -d / 5], [2.0, 1.8, 2.6])]))
    return {"name": "Predio" + kind, "children": out}


# Shop signs, in Portuguese: the board's colour and the word.
SHOPS = ["PADARIA", "FARMÁCIA", "MERCADO", "AÇOUGUE", "LANCHONETE", "BAR", "SAPATARIA", "PAPELARIA",
         "BORRACHARIA", "AUTOPEÇAS"]
BOARDS = ["Placa2", "Placa3", "Placa1", "Placa4"]


def sign_name(text):
    plain = unicodedata.normalize("NFKD", text.title()).encode("ascii", "ignore").decode()
    return "Letreiro" + "".join(c for c in plain if c.isalnum())


def sign(text, board="Placa2", width=None, cell=0.11, letters="Branco"):
    """A board with `text` on its front (+z), centred, 1 m high."""
    w = width or len(text) * 6 * cell + 0.8
    return {"name": sign_name(text), "children": [
        box("Placa", board, [0, 0.5, 0], [w, 1.0, 0.12]),
        word("Texto", text, letters, cell, [0, 0.5 - 4.5 * cell, 0.06]),
    ]}


def shop_sign_of(i):
    return SHOPS[i % len(SHOPS)], BOARDS[i % len(BOARDS)]


# ---- trees -------------------------------------------------------------------------

TREES = ["ArvoreCopa", "ArvorePinheiro", "Palmeira"]


def star(inner, outer, points):
    return [[round((outer if i % 2 == 0 else inner) * math.cos(math.pi * i / points), 4),
             round((outer if i % 2 == 0 else inner) * math.sin(math.pi * i / points), 4)] for i in range(2 * points)]


def tree(kind):
    if kind == "ArvoreCopa":
        trunk = cyl("Tronco", "Tronco", [0, 1.4, 0], 0.22, 2.8, "y", 8)
        crown = [part("Copa", "loft", "Folha1", [0, 2.2, 0], profile=ngon(1.5, 8), profileEnd=ngon(2.6, 8),
                      path=[[0, 0, 0], [0, 1.3, 0]]),
                 part("CopaTopo", "loft", "Folha1", [0, 3.5, 0], profile=ngon(2.6, 8), profileEnd=ngon(0.7, 8),
                      path=[[0, 0, 0], [0, 2.0, 0]])]
    elif kind == "ArvorePinheiro":
        trunk = cyl("Tronco", "Tronco", [0, 1.0, 0], 0.2, 2.0, "y", 8)
        crown = [part("Copa", "loft", "Folha3", [0, 1.6, 0], profile=ngon(2.3, 8), profileEnd=ngon(0.15, 8),
                      path=[[0, 0, 0], [0, 5.5, 0]])]
    else:
        # Six fronds drooping from the top of a slim trunk.
        trunk = cyl("Tronco", "Tronco", [0, 3.0, 0], 0.16, 6.0, "y", 6)
        crown = [part("Folhas", "loft", "Folha2", [0, 6.1, 0], profile=star(0.25, 0.9, 7),
                      profileEnd=star(0.35, 3.0, 7), path=[[0, 0, 0], [0, -1.0, 0]])]
    trunk["components"].append(collider([0.5, 3.0, 0.5], [0, 0, 0]))
    return {"name": kind, "children": [trunk] + crown}


# ---- street furniture --------------------------------------------------------------

def bench():
    return {"name": "Banco", "children": [
        boxes("Ripas", "Madeira", [([0, 0.45, -0.1 + 0.12 * k], [1.8, 0.05, 0.1]) for k in range(3)]
              + [([0, 0.7 + 0.14 * k, -0.25], [1.8, 0.1, 0.04]) for k in range(2)]),
        boxes("Pes", "Preto", [([s * 0.75, 0.22, 0], [0.06, 0.44, 0.4]) for s in (-1, 1)]
              + [([s * 0.75, 0.62, -0.27], [0.06, 0.5, 0.05]) for s in (-1, 1)]),
    ]}


def bin_():
    return {"name": "Lixeira", "children": [
        cyl("Cesto", "Placa3", [0, 0.55, 0], 0.25, 0.7, "y", 10),
        boxes("Poste", "Preto", [([0, 0.45, -0.3], [0.06, 0.9, 0.06])]),
    ]}


def bus_stop():
    """A shelter: posts, a roof, a glass back, a bench and the sign."""
    o = {"name": "PontoOnibus", "children": [
        boxes("Estrutura", "Metal", [([s * 1.9, 1.25, -0.6], [0.1, 2.5, 0.1]) for s in (-1, 1)]
              + [([s * 1.9, 1.25, 0.6], [0.1, 2.5, 0.1]) for s in (-1, 1)]
              + [([0, 2.55, 0], [4.2, 0.12, 1.6])]),
        boxes("Vidro", "Vidro", [([0, 1.4, -0.62], [3.7, 1.8, 0.04])]),
        boxes("Assento", "Madeira", [([0, 0.5, -0.35], [3.0, 0.06, 0.4])]),
        box("PlacaPonto", "Placa2", [2.3, 2.2, 0.6], [0.06, 0.6, 0.9]),
        flat_detail(part("Texto", "boxes", "Branco", [2.34, 2.07, 0.6], [0, 90, 0], boxes=word_boxes("ÔNIBUS", 0.028))),
    ]}
    o["children"][0]["components"].append(collider([4.2, 2.6, 1.6], [0, 1.3, 0]))
    return o


CONTAINERS = ["Placa1", "Placa2", "Placa3", "Placa4"]


def container(mat):
    """A 12 m container lying along z, its ribs in the same paint."""
    ribs = [([s * 1.23, 1.3, -5.6 + 0.8 * k], [0.06, 2.5, 0.12]) for s in (-1, 1) for k in range(15)]
    o = {"name": "Conteiner" + mat[-1], "children": [
        box("Caixa", mat, [0, 1.3, 0], [2.44, 2.6, 12.0]),
        boxes("Nervuras", mat, ribs, shadows=False),
        boxes("Portas", "Metal", [([s * 0.35, 1.3, -6.02], [0.04, 2.4, 0.04]) for s in (-1, 1)]),
    ]}
    o["children"][0]["components"].append(collider([2.44, 2.6, 12.0], [0, 0, 0]))
    return o


# ---- placing the kit (used by cidade.py and cidade_jogo.py) -----------------------

FOLDER = "Kit"  # assets/prefabs/Kit/


def instance(prefab, name, pos, yaw=0.0, overrides=None):
    o = {"prefab": FOLDER + "/" + prefab, "name": name, "position": [round(v, 3) for v in pos]}
    if yaw:
        o["rotation"] = [0, round(yaw, 3), 0]
    if overrides:
        o["overrides"] = overrides
    return o


def placed_building(name, kind, pos, yaw, paint, shop=None):
    """Building `kind` at world point `pos` facing `yaw` (0 faces +z), its
    walls in `paint`, and on a shop its sign `shop` (index into SHOPS) over
    the awning: a group at `pos`."""
    over = {"Corpo:MeshRenderer.materials": [paint]} if paint != "Reboco1" else None
    kids = [instance("Predio" + kind, "Predio", [0, 0, 0], 0.0, over)]
    if shop is not None and KINDS[kind][6]:
        text, _ = shop_sign_of(shop)
        kids.append(instance(sign_name(text), "Letreiro", [0, 3.75, KINDS[kind][1] / 2 + 0.08]))
    o = {"name": name, "position": [round(v, 3) for v in pos], "children": kids}
    if yaw:
        o["rotation"] = [0, round(yaw, 3), 0]
    return o


# ---- a city block dressed with the kit ---------------------------------------------
#
# A block is the square between four road centre lines, BLOCK apart; past
# each road's curb runs a sidewalk, and the buildings stand behind it, their
# fronts to the street: two along the block's north edge facing north, two
# along its south edge facing south. Trees, benches, bins and a bus stop
# stand on the sidewalks of the other two edges. Districts differ in what
# they build and in their colours.

SIDEWALK = 3.0
DISTRICTS = [
    # (kinds to choose from, wall colours, tree kind)
    (["Predio", "Torre", "Loja", "Predio"], ["Reboco6", "Reboco3", "Reboco1", "Tijolo"], "ArvoreCopa"),
    (["Casa", "Sobrado", "Loja", "Sobrado"], ["Reboco1", "Reboco2", "Reboco4", "Reboco5"], "Palmeira"),
    (["Galpao", "Loja", "Sobrado", "Galpao"], ["Tijolo", "Reboco6", "Reboco5", "Reboco2"], "ArvorePinheiro"),
]


def overlaps(rects, x, z, w, d):
    return any(not (x + w / 2 < x0 or x - w / 2 > x1 or z + d / 2 < z0 or z - d / 2 > z1) for x0, x1, z0, z1 in rects)


def block(name, n, centre, block_size, road, rng, reserved=()):
    """The kit's objects on the block centred at world point `centre` in
    district n, none on the `reserved` world rectangles: buildings (each a
    group with its sign), the sidewalks, trees and furniture, each with its
    world position."""
    kinds, paints, tree_kind = DISTRICTS[n % len(DISTRICTS)]
    bx, bz = centre
    wx, wz = 0.0, 0.0
    edge = block_size / 2 - road / 2 - 0.3  # the curb's back
    front = edge - SIDEWALK  # where the buildings' fronts stand
    buildings, streets = [], []
    k = 0
    for face, yaw in ((1, 0.0), (-1, 180.0)):
        for slot in (-1, 1):
            kind = rng.choice(kinds)
            w, d = footprint(kind)
            x = bx + slot * front / 2
            z = bz + face * (front - d / 2)
            if overlaps(reserved, wx + x, wz + z, w + 1, d + 1):
                continue
            shop = rng.randrange(len(SHOPS)) if KINDS[kind][6] else None
            buildings.append(placed_building("%s_%d" % (name, k), kind, [x, 0, z], yaw, rng.choice(paints), shop))
            k += 1
    # Sidewalks on all four edges (one mesh, the same on every block whose
    # edges are all kept), each left out where the places need the ground.
    walk = []
    for axis in ("x", "z"):
        for s in (-1, 1):
            off = s * (edge - SIDEWALK / 2)
            cx, cz = (0, off) if axis == "x" else (off, 0)
            w, d = (2 * edge, SIDEWALK) if axis == "x" else (SIDEWALK, 2 * edge - 2 * SIDEWALK)
            if not overlaps(reserved, wx + bx + cx, wz + bz + cz, w, d):
                walk.append(([cx, 0.06, cz], [w, 0.12, d]))
    if walk:
        streets.append(boxes(name + "Calcada", "Concreto", walk, [bx, 0, bz], shadows=False))
    # A tree on the east and on the west sidewalk, a bench and a bin on the east
    # one, and now and then a bus stop on the west one.
    for s in (-1, 1):
        x = bx + s * (edge - 0.9)
        z = bz + (front - 6) * s
        if not overlaps(reserved, wx + x, wz + z, 3, 3):
            streets.append(instance(tree_kind, "%sArvore%d" % (name, s + 1), [x, 0.12, z]))
    x_f = bx + edge - SIDEWALK + 0.6
    for item, z in (("Banco", bz - 4), ("Lixeira", bz + 2)):
        if not overlaps(reserved, wx + x_f, wz + z, 2, 2):
            streets.append(instance(item, "%s%s" % (name, item), [x_f, 0.12, z], 90.0))
    x_p = bx - edge + SIDEWALK - 1.0
    if rng.random() < 0.5 and not overlaps(reserved, wx + x_p, wz + bz, 5, 5):
        streets.append(instance("PontoOnibus", name + "Ponto", [x_p, 0.12, bz], -90.0))
    return buildings + streets


def crossings(name, lines, road, pos):
    """Zebra crossings on every approach to a crossing that leads on into
    the district, all of a district in one mesh: `lines` are the streets'
    centre lines from the district's centre `pos` (the same mesh for every
    district)."""
    out = []
    at = road / 2 + 2.2
    stripes = [-road / 2 + 0.9 + 1.05 * k for k in range(int((road - 1.2) // 1.05))]
    for i, x in enumerate(lines):
        for j, z in enumerate(lines):
            if i + 1 < len(lines):
                out += [([x + at, 0.022, z + t], [3.0, 0.01, 0.5]) for t in stripes]
            if i > 0:
                out += [([x - at, 0.022, z + t], [3.0, 0.01, 0.5]) for t in stripes]
            if j + 1 < len(lines):
                out += [([x + t, 0.022, z + at], [0.5, 0.01, 3.0]) for t in stripes]
            if j > 0:
                out += [([x + t, 0.022, z - at], [0.5, 0.01, 3.0]) for t in stripes]
    return boxes(name, "Tinta", out, pos, shadows=False)


# ---- the places' dressing (in each place's own frame, used by cidade_jogo) ------

def solid_box(name, mat, pos, size):
    return solid(box(name, mat, pos, size), size, [0, 0, 0])


def price_board(name, pos, yaw):
    """The fuel station's price pylon: the brand on top, then the prices
    (lit) of petrol, ethanol and diesel, facing `yaw`."""
    h = 7.2
    return {"name": name, "position": [round(v, 3) for v in pos], "rotation": [0, yaw, 0], "children": [
        solid_box("Coluna", "Branco", [0, h / 2, 0], [0.5, h, 0.5]),
        box("Painel", "Preto", [0, 4.3, 0.3], [2.6, 3.0, 0.12]),
        instance("LetreiroPosto", "Marca", [0, 5.9, 0.3]),
        instance("LetreiroGasolina589", "Gasolina", [0, 4.9, 0.37]),
        instance("LetreiroEtanol399", "Etanol", [0, 3.85, 0.37]),
        instance("LetreiroDiesel600", "Diesel", [0, 2.8, 0.37]),
    ]}


def pump_tops(xs_zs):
    """A red head with a lit display on each pump (pumps 1.0 x 1.8 x 0.7,
    standing on the island 0.25 high)."""
    out = []
    for k, (x, z) in enumerate(xs_zs):
        out += [box("Cabeca%d" % k, "Placa1", [x, 2.3, z], [1.05, 0.5, 0.75]),
                box("Preco%d" % k, "Ambar", [x, 2.3, z], [1.07, 0.18, 0.4]),
                box("Mangueira%d" % k, "Preto", [x, 1.0, z], [1.02, 0.9, 0.12])]
    return out


def toll_extras(lanes, mid):
    """The toll plaza's barrier arms (one at each lane's exit, striped), the
    sign on the roof's edge and the booth's lamps. `lanes`: the lane
    centres across; the plaza's frame has z along the road."""
    out = []
    for k, x in enumerate(lanes):
        side = 1 if x > 0 else -1
        # The arm's post stands on the outer island at the lane's exit (the
        # right-hand lane runs towards +z); the arm stands raised, open.
        post_x, z = x + side * 2.7, side * 3.2
        out.append(box("PosteCancela%d" % k, "Placa4", [post_x, 0.75, z], [0.35, 1.0, 0.35]))
        out.append(boxes("Cancela%d" % k, "Branco", [([post_x, 3.45, z], [0.1, 4.4, 0.14])]))
        out.append(boxes("ListrasCancela%d" % k, "Placa1",
                         [([post_x, 1.9 + 0.9 * i, z], [0.12, 0.4, 0.16]) for i in range(5)]))
    out.append(instance("LetreiroPedagio", "Letreiro", [0, 6.15, -3.1], 180.0))
    out.append(instance("LetreiroPedagio", "LetreiroVolta", [0, 6.15, 3.1]))
    return out


def depot(name, pos, yaw):
    """The freight depot: a shed with its loading bays to the road, the
    company's sign, and containers stacked in the yard. `pos`/`yaw` put the
    shed's front (+z) towards the road."""
    w, d = footprint("Galpao")
    h = height("Galpao")
    a = math.radians(yaw)

    def at(x, z, y=0.0):
        return [pos[0] + x * math.cos(a) + z * math.sin(a), y, pos[2] - x * math.sin(a) + z * math.cos(a)]
    bays = [([x, 2.0, d / 2 + 0.04], [3.0, 3.6, 0.08]) for x in (-7, 7)]
    bumpers = [([x + s * 1.7, 0.8, d / 2 + 0.12], [0.3, 0.5, 0.2]) for x in (-7, 7) for s in (-1, 1)]
    out = [instance("PredioGalpao", "Galpao", pos, yaw, {"Corpo:MeshRenderer.materials": ["Reboco6"]}),
           {"name": "Docas", "position": [round(v, 3) for v in pos], "rotation": [0, yaw, 0], "children": [
               boxes("Portas", "Metal", bays), boxes("Batentes", "Placa4", bumpers)]},
           instance("LetreiroTransportadora", "Letreiro", at(0, d / 2 + 0.1, h - 2.2), yaw)]
    stack = [("Conteiner1", -w / 2 - 3.0, -6.0, 0.0), ("Conteiner2", -w / 2 - 3.0, 7.0, 0.0),
             ("Conteiner3", -w / 2 - 3.0, -6.0, 2.6), ("Conteiner4", -w / 2 - 6.0, 0.0, 0.0)]
    for k, (c, x, z, y) in enumerate(stack):
        out.append(instance(c, "Conteiner%d" % k, at(x, z, y), yaw))
    return {"name": name, "children": out}


def prefabs():
    """Every prefab of the kit: (file name, object)."""
    out = [("Predio" + k, building(k)) for k in KINDS]
    seen = set()
    for i in range(len(SHOPS)):
        text, board = shop_sign_of(i)
        if text not in seen:
            seen.add(text)
            out.append((sign_name(text), sign(text, board)))
    for text, board, cell in [("PEDÁGIO", "Placa4", 0.16), ("POSTO", "Placa1", 0.2), ("CONVENIÊNCIA", "Placa1", 0.1),
                              ("TRANSPORTADORA", "Placa2", 0.14), ("GASOLINA 5,89", "Preto", 0.07),
                              ("ETANOL 3,99", "Preto", 0.07), ("DIESEL 6,00", "Preto", 0.07)]:
        letters = "Ambar" if board == "Preto" else "Branco"
        out.append((sign_name(text), sign(text, board, cell=cell, letters=letters)))
    out += [(t, tree(t)) for t in TREES]
    out += [("Banco", bench()), ("Lixeira", bin_()), ("PontoOnibus", bus_stop())]
    out += [("Conteiner" + m[-1], container(m)) for m in CONTAINERS]
    return out


def main():
    root = os.path.join(HERE, "..", "..")
    note = "Written by tools/scenes/predios.py (the town's kit); do not edit by hand."
    folder = os.path.join(root, "assets", "prefabs", FOLDER)
    os.makedirs(folder, exist_ok=True)
    for name, obj in prefabs():
        path = os.path.join(folder, name + ".json")
        text = format_text(json.dumps({"// note": note, "objects": [obj]}, ensure_ascii=False))
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    print("wrote the kit's prefabs", file=sys.stderr)


if __name__ == "__main__":
    main()
