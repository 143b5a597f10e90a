"""Truck bodies, parts and accessories as objects of the scene format, built
from the game's mesh generators (the ProceduralMesh component). Shared by
the prefab writer (caminhoes.py) and the workshop (oficina.py).

Trucks face +z, stand on y = 0; the front axle is at z = 2.6, the rear at
z = -1.6 (a 6x2: -1.2 and -2.5), wheels at x = +-1.1 (duals at +-0.8).
"""

import math


def part(name, gen, mat, pos=None, rot=None, **fields):
    fields = dict(fields, generator=gen)
    o = {"name": name}
    if pos is not None:
        o["position"] = [round(v, 4) for v in pos]
    if rot is not None:
        o["rotation"] = rot
    o["components"] = [
        {"type": "MeshRenderer", "fields": {"materials": [mat]}},
        {"type": "ProceduralMesh", "fields": fields},
    ]
    return o


def group(name, children, pos=None, rot=None):
    o = {"name": name}
    if pos is not None:
        o["position"] = [round(v, 4) for v in pos]
    if rot is not None:
        o["rotation"] = rot
    o["children"] = children
    return o


def box(name, mat, pos, size, rot=None):
    return part(name, "box", mat, pos, rot, size=size)


def cyl(name, mat, pos, r, length, axis, seg=16, rot=None):
    return part(name, "cylinder", mat, pos, rot, radius=r, length=length, axis=axis, segments=seg)


def ngon(r, n, sx=1.0, sy=1.0):
    return [[round(r * sx * math.cos(2 * math.pi * i / n), 4), round(r * sy * math.sin(2 * math.pi * i / n), 4)]
            for i in range(n)]


def tube(name, mat, path, r=0.06, pos=None):
    return part(name, "extrusion", mat, pos, profile=ngon(r, 8), path=path)


# ---- wheels ---------------------------------------------------------------

RIMS = [("Cromado", 0.30), ("Aro", 0.33), ("Chassi", 0.27)]


def wheel(name, pos, style=0, radius=0.5, width=0.32):
    """Tyre, rim and hub; the hub faces out on either side."""
    mat, rim = RIMS[style % len(RIMS)]
    rot = [0, 180, 0] if pos[0] < 0 else None
    w = dict(radius=radius, width=width, rimRadius=rim, segments=28)
    return group(name, [
        part("Pneu", "tyre", "Pneu", **w),
        part("Aro", "rim", mat, **w),
        part("Cubo", "hub", "Cromado" if style != 0 else "Aro", **w),
    ], pos, rot)


def hubcap(i, outward):
    """A cap on the outer face of a wheel (x = 0 is the wheel's centre)."""
    x = 0.2 * outward
    rot = [0, 180, 0] if outward < 0 else None
    if i == 0:
        return [part("Capa", "hub", "Cromado", [x - 0.15 * outward, 0, 0], rot, radius=0.5, width=0.32,
                     rimRadius=0.3, segments=20)]
    if i == 1:
        return [cyl("Capa", "Cromado", [x - 0.03 * outward, 0, 0], 0.2, 0.04, "x", 24)]
    return [part("Capa", "loft", "Ambar", [x - 0.04 * outward, 0, 0], rot, profile=ngon(0.12, 12),
                 profileEnd=ngon(0.04, 12), path=[[0, 0, 0], [0.08, 0, 0]])]


def nuts(i, outward):
    x = 0.19 * outward
    count, r, mat = [(6, 0.1, "Cromado"), (8, 0.12, "Aro"), (10, 0.11, "Ambar")][i % 3]
    return [cyl("Porca%d" % k, mat, [x, r * math.cos(2 * math.pi * k / count), r * math.sin(2 * math.pi * k / count)],
                0.022, 0.05, "x", 6) for k in range(count)]


# ---- parts on the truck (positions relative to the part's place) ----------

def bumper(i, paint="Cromado"):
    if i == 0:
        return [box("Barra", "Chassi", [0, 0, 0], [2.5, 0.45, 0.3]),
                box("Faixa", paint, [0, 0.05, 0.16], [2.4, 0.12, 0.02])]
    if i == 1:
        return [part("Barra", "extrusion", "Cromado", profile=[[-0.2, -0.25], [0.15, -0.2], [0.2, 0.25], [-0.2, 0.25]],
                     path=[[-1.25, 0, 0], [1.25, 0, 0]])]
    return [part("Barra", "extrusion", paint, profile=[[-0.12, -0.3], [0.12, -0.3], [0.12, 0.2], [-0.12, 0.2]],
                 path=[[-1.25, 0, -0.35], [-1.05, 0, -0.05], [1.05, 0, -0.05], [1.25, 0, -0.35]])]


def exhaust(i):
    if i == 0:
        return [cyl("Cano", "Cromado", [0, 0, 0], 0.08, 2.4, "y")]
    if i == 1:
        return [tube("Cano", "Cromado", [[0, -1.2, 0], [0, 0.9, 0], [0, 1.2, -0.15], [0, 1.3, -0.45]], 0.09)]
    return [cyl("Cano", "Chassi", [0, 0, 0], 0.11, 2.6, "y"),
            box("Protecao", "Cromado", [0.08, -0.2, 0], [0.06, 1.2, 0.3])]


def tank(i):
    """Against the outer face of the right chassis rail (x = 0 here)."""
    if i == 0:
        return [cyl("Tanque", "Cromado", [0.32, 0, 0], 0.32, 1.3, "z", 24)]
    if i == 1:
        return [box("Tanque", "Aro", [0.275, 0, 0], [0.55, 0.6, 1.4]),
                cyl("Tampa", "Chassi", [0.275, 0.31, 0.3], 0.07, 0.04, "y")]
    return [part("Tanque", "extrusion", "Chassi",
                 profile=[[-0.3, -0.3], [0.3, -0.3], [0.3, 0.05], [0.12, 0.3], [-0.3, 0.3]],
                 path=[[0.3, 0, -0.75], [0.3, 0, 0.75]])]


def lamps(i):
    """The tail lamps (red, lit with the headlights and brighter braking)
    with the white reversing lamps inboard of them."""
    out = []
    for side in (-1, 1):
        x = 1.0 * side
        if i == 0:
            out += [box("Lanterna%d" % (side + 1), "LanternaCaminhao", [x, 0, 0], [0.35, 0.18, 0.06]),
                    box("Re%d" % (side + 1), "LuzDeRe", [x - side * 0.3, 0, 0], [0.16, 0.14, 0.06])]
        elif i == 1:
            out += [cyl("Lanterna%d_%d" % (side + 1, k), "LanternaCaminhao" if k != 1 else "Ambar",
                        [x - side * 0.2 * k, 0, 0], 0.08, 0.06, "z", 16) for k in range(3)]
            out.append(cyl("Re%d" % (side + 1), "LuzDeRe", [x - side * 0.6, 0, 0], 0.07, 0.06, "z", 16))
        else:
            out += [box("Barra%d" % (side + 1), "LanternaCaminhao", [x * 0.55, 0.05, 0], [1.0, 0.08, 0.05]),
                    box("Re%d" % (side + 1), "LuzDeRe", [x * 0.3, -0.07, 0], [0.2, 0.07, 0.05])]
    return out


def deflector(i, paint):
    if i == 0:
        return [part("Defletor", "loft", paint, profile=[[-1.1, 0], [1.1, 0], [1.1, 0.05], [-1.1, 0.05]],
                     profileEnd=[[-1.0, 0], [1.0, 0], [1.0, 0.7], [-1.0, 0.7]], path=[[0, 0, 0.5], [0, 0, -0.6]])]
    if i == 1:
        return [box("Defletor", paint, [0, 0.3, 0], [2.1, 0.05, 1.0], [35, 0, 0])]
    return [part("Defletor", "extrusion", "Chassi",
                 profile=[[0.6, 0], [0.1, 0.55], [-0.6, 0.8], [-0.6, 0]], path=[[-1.15, 0, 0], [1.15, 0, 0]])]


def mudflaps(i):
    """Hanging from the end of the rear wheel guards (their underside at y = 0 here)."""
    out = []
    for side in (-1, 1):
        x = 1.0 * side
        if i == 0:
            out.append(box("Lameiro%d" % (side + 1), "Pneu", [x, -0.3, 0], [0.6, 0.6, 0.03]))
        elif i == 1:
            out += [box("Lameiro%d" % (side + 1), "Cromado", [x, -0.305, 0], [0.6, 0.55, 0.03]),
                    box("Barra%d" % (side + 1), "Chassi", [x, 0, 0], [0.7, 0.06, 0.06])]
        else:
            out.append(box("Lameiro%d" % (side + 1), "Lanterna", [x, -0.35, 0], [0.75, 0.7, 0.03]))
    return out


# ---- accessories ------------------------------------------------------------

def accessory(name):
    if name == "LuzesTeto":
        return [box("Luz%d" % k, "Ambar", [-0.8 + 0.4 * k, 0, 0], [0.22, 0.12, 0.12]) for k in range(5)]
    if name == "SaiasLaterais":
        # Skirts between the axles, each on two brackets from the chassis rail.
        return [box("Saia%d" % (s + 1), "Cromado", [1.25 * s, 0, 0], [0.05, 0.5, 2.6]) for s in (-1, 1)] + \
               [box("Suporte%d_%d" % (s + 1, k), "Chassi", [0.9 * s, 0.2, 1.1 * k], [0.7, 0.1, 0.1])
                for s in (-1, 1) for k in (-1, 1)]
    if name == "Cornetas":
        return [part("Corneta%d" % k, "loft", "Cromado", [0.25 * k, 0, 0], profile=ngon(0.04, 10),
                     profileEnd=ngon(0.09 + 0.02 * k, 10), path=[[0, 0, -0.3 - 0.15 * k], [0, 0, 0.3]])
                for k in range(2)]
    if name == "Quebrasol":
        return [part("Quebrasol", "extrusion", "Chassi", profile=[[-0.25, 0], [0.35, 0], [0.4, 0.06], [-0.25, 0.1]],
                     path=[[-1.15, 0, 0], [1.15, 0, 0]])]
    if name == "ProtetorFrontal":
        return [tube("Arco", "Cromado", [[-1.0, -0.5, 0], [-1.0, 0.4, 0], [-0.6, 0.7, 0.05], [0.6, 0.7, 0.05],
                                          [1.0, 0.4, 0], [1.0, -0.5, 0]], 0.06),
                tube("Travessa", "Cromado", [[-1.0, 0, 0.02], [1.0, 0, 0.02]], 0.05)]
    if name == "Giroflex":
        return [cyl("Base", "Chassi", [0, 0, 0], 0.14, 0.06, "y"),
                part("Cupula", "loft", "Ambar", [0, 0.03, 0], profile=ngon(0.12, 12), profileEnd=ngon(0.05, 12),
                     path=[[0, 0, 0], [0, 0.2, 0]])]
    raise KeyError(name)


# ---- bodies -------------------------------------------------------------------

# model: (cab, paint, three axles)
MODELS = {
    1: ("cabover", "Pintura1", False),
    2: ("longnose", "Pintura2", False),
    3: ("highroof", "Pintura3", False),
    4: ("sleeper", "Pintura4", False),
    5: ("cabover6x2", "Pintura5", True),
}


# Where each cab's front is (z) and where the driver's eyes are, so the
# mirrors stand ahead of the driver where a glance finds them: on short
# arms just ahead of the cab's front corners, 1.45 m ahead of the eyes and
# a little below them (the cab view, cidade_cabine.py, sits there).
CAB_FRONT = {"cabover": 3.8, "highroof": 3.8, "cabover6x2": 3.8, "longnose": 2.0, "sleeper": 2.3}
MIRROR_X, MIRROR_Y, MIRROR_AHEAD = 1.45, 2.4, 0.1
EYE_BEHIND_MIRROR, EYE_Y, EYE_X = 1.45, 2.6, -0.5


def mirror_z(kind):
    return CAB_FRONT[kind] + MIRROR_AHEAD


def mirrors(front, side_x):
    """The rear-view mirror housings, on arms from the cab's front corners.
    The city's truck puts the glass that shows the mirror cameras' pictures
    on their backs (cidade_jogo.mirrors, at mirror_z of the model); the
    chrome face behind it is what the garage shows."""
    out = []
    z = front + MIRROR_AHEAD
    for s in (-1, 1):
        k = s + 1
        out += [box("Retrovisor%d" % k, "Chassi", [MIRROR_X * s, MIRROR_Y, z + 0.045], [0.32, 0.56, 0.09]),
                box("RetrovisorFace%d" % k, "Cromado", [MIRROR_X * s, MIRROR_Y, z - 0.005], [0.28, 0.5, 0.01]),
                # Over the housing's top, back into the cab's corner: never
                # across the glass the driver looks at.
                box("BracoRetrovisor%d" % k, "Chassi", [(MIRROR_X + side_x) / 2 * s, MIRROR_Y + 0.3, (front - 0.15 + z + 0.09) / 2],
                    [MIRROR_X - side_x + 0.1, 0.05, z + 0.09 - (front - 0.15)])]
    return out


def side_windows(x, z0, z1, y0, y1, name="Janela"):
    """A window in each side of the cab, just proud of the panel."""
    return [box("%s%d" % (name, s + 1), "Vidro", [(x + 0.005) * s, (y0 + y1) / 2, (z0 + z1) / 2],
                [0.02, y1 - y0, z1 - z0]) for s in (-1, 1)]


def pairs(name, mat, x, y, z, size, gen="box"):
    """The same piece on the left and on the right (one mesh, two places)."""
    if gen == "cylinder":
        return [cyl("%s%d" % (name, s + 1), mat, [x * s, y, z], size[0], size[1], "z", 16) for s in (-1, 1)]
    return [box("%s%d" % (name, s + 1), mat, [x * s, y, z], size) for s in (-1, 1)]


def slats(name, mat, y0, y1, count, z, width, h=0.05):
    step = (y1 - y0) / (count - 1)
    return [box("%s%d" % (name, i + 1), mat, [0, y0 + step * i, z], [width, h, 0.03]) for i in range(count)]


def door_seams(x, z0, z1):
    """The door's shut lines down each side of the cab, and its handle."""
    out = []
    for s in (-1, 1):
        k = s + 1
        out += [box("Porta%d" % k, "Chassi", [(x + 0.008) * s, 2.1, z0], [0.02, 1.95, 0.025]),
                box("Macaneta%d" % k, "Cromado", [(x + 0.015) * s, 2.05, z0 + 0.15], [0.03, 0.05, 0.18])]
    return out


def steps(z, x=1.1):
    """Two steps up to each door: the top one against the cab's floor."""
    return pairs("Degrau", "Chassi", x, 0.95, z, [0.28, 0.06, 0.42]) + \
        pairs("DegrauBaixo", "Cromado", x, 0.6, z, [0.28, 0.06, 0.42]) + \
        pairs("SuporteDegrau", "Chassi", x - 0.12, 0.78, z, [0.04, 0.4, 0.36])


def cab(kind, paint):
    """The cab, its glass and lamps: three cab-overs (a day cab with a
    rounded face, a high-roof sleeper with a raked roof, a square flat-faced
    cab for the 6x2) and two bonneted ones (a long nose with a chrome
    grille, a short nose with a sleeper box behind)."""
    across = [[-1.2, 0, 0], [1.2, 0, 0]]
    if kind == "cabover":
        prof = [[1.5, 1.1], [3.75, 1.1], [3.8, 2.1], [3.65, 3.0], [3.4, 3.2], [1.5, 3.2]]
        return [part("Cabine", "extrusion", paint, profile=prof, path=across),
                box("Parabrisa", "Vidro", [0, 2.55, 3.74], [2.1, 0.85, 0.04], [-9, 0, 0]),
                box("VidroTraseiro", "Vidro", [0, 2.55, 1.49], [1.2, 0.45, 0.02]),
                box("Grade", "Chassi", [0, 1.62, 3.79], [1.7, 0.55, 0.04])] \
            + slats("Friso", "Cromado", 1.42, 1.82, 4, 3.815, 1.6) \
            + [box("Faixa", "Cromado", [0, 2.06, 3.81], [2.3, 0.07, 0.03])] \
            + pairs("Farol", "FarolCaminhao", 0.85, 1.3, 3.78, [0.45, 0.2, 0.05]) \
            + pairs("Pisca", "Ambar", 1.15, 1.3, 3.77, [0.12, 0.2, 0.05]) \
            + side_windows(1.2, 2.75, 3.6, 2.15, 2.95) \
            + door_seams(1.2, 2.65, 3.65) \
            + steps(1.75) + pairs("LameiroFrente", "Chassi", 1.1, 0.8, 2.0, [0.36, 0.55, 0.03]) \
            + mirrors(CAB_FRONT[kind], 1.2)
    if kind == "highroof":
        # A sleeper cab-over: the roof rises from the windscreen's top to a
        # tall box, with a window in the bunk's side.
        prof = [[1.3, 1.1], [3.75, 1.1], [3.8, 2.1], [3.65, 3.0], [3.45, 3.25], [3.1, 3.9], [1.3, 3.9]]
        return [part("Cabine", "extrusion", paint, profile=prof, path=across),
                box("Parabrisa", "Vidro", [0, 2.55, 3.74], [2.1, 0.85, 0.04], [-9, 0, 0]),
                box("Grade", "Chassi", [0, 1.6, 3.79], [1.9, 0.6, 0.04])] \
            + slats("Friso", "Cromado", 1.38, 1.82, 5, 3.815, 1.8, 0.04) \
            + [cyl("Farol%d" % (k + 1), "FarolCaminhao", [s * x, 1.3, 3.79], 0.11, 0.05, "z")
               for k, (s, x) in enumerate([(-1, 0.95), (1, 0.95), (-1, 0.68), (1, 0.68)])] \
            + pairs("Pisca", "Ambar", 1.15, 1.3, 3.77, [0.1, 0.18, 0.05]) \
            + side_windows(1.2, 2.75, 3.6, 2.15, 2.95) + side_windows(1.2, 1.6, 2.4, 3.1, 3.5, "JanelaLeito") \
            + door_seams(1.2, 2.65, 3.65) \
            + [box("Faixa%d" % (s + 1), "Cromado", [1.205 * s, 1.35, 2.5], [0.02, 0.08, 2.3]) for s in (-1, 1)] \
            + steps(1.75) + pairs("LameiroFrente", "Chassi", 1.1, 0.8, 2.0, [0.36, 0.55, 0.03]) \
            + mirrors(CAB_FRONT[kind], 1.2)
    if kind == "cabover6x2":
        # Square and flat-faced, a step taller than the day cab, with a
        # visor over the screen and a light bar in it.
        prof = [[1.5, 1.1], [3.8, 1.1], [3.8, 3.05], [3.72, 3.5], [1.5, 3.5]]
        return [part("Cabine", "extrusion", paint, profile=prof, path=across),
                box("Parabrisa", "Vidro", [0, 2.6, 3.81], [2.2, 0.8, 0.02]),
                box("Viseira", "Chassi", [0, 3.13, 3.9], [2.4, 0.08, 0.24], [-8, 0, 0]),
                box("Grade", "Chassi", [0, 1.68, 3.81], [2.0, 0.5, 0.02])] \
            + [box("Friso%d" % (i + 1), "Cromado", [-0.75 + 0.25 * i, 1.68, 3.825], [0.05, 0.46, 0.03])
               for i in range(7)] \
            + pairs("Farol", "FarolCaminhao", 0.98, 1.62, 3.82, [0.2, 0.42, 0.04]) \
            + pairs("Pisca", "Ambar", 1.14, 1.62, 3.82, [0.08, 0.42, 0.04]) \
            + side_windows(1.2, 2.8, 3.65, 2.2, 3.0) + door_seams(1.2, 2.7, 3.7) \
            + pairs("Faixa", "Branco", 1.205, 1.9, 2.65, [0.02, 0.12, 2.3]) \
            + steps(1.75) + pairs("LameiroFrente", "Chassi", 1.1, 0.8, 2.0, [0.36, 0.55, 0.03]) \
            + mirrors(CAB_FRONT[kind], 1.2)
    # A nose ahead of the cab: the bonnet narrows and drops to the grille,
    # the front wings over the wheels. The long nose's cab sits further
    # back behind a longer bonnet; the short nose carries a sleeper box.
    back, front = (0.3, 2.0) if kind == "longnose" else (0.7, 2.3)
    prof = [[back, 1.1], [front, 1.1], [front, 2.1], [front - 0.2, 3.1], [back, 3.1]]
    out = [part("Cabine", "extrusion", paint, profile=prof, path=[[-1.15, 0, 0], [1.15, 0, 0]]),
           part("Capo", "loft", paint, profile=[[-0.95, -0.5], [0.95, -0.5], [0.9, 0.5], [-0.9, 0.5]],
                profileEnd=[[-0.75, -0.5], [0.75, -0.5], [0.68, 0.32], [-0.68, 0.32]],
                path=[[0, 1.6, front], [0, 1.6, 3.75]]),
           box("Parabrisa", "Vidro", [0, 2.6, front - 0.09], [2.0, 0.8, 0.04], [-12, 0, 0]),
           box("Grade", "Cromado", [0, 1.55, 3.76], [1.3, 0.78, 0.04])] \
        + slats("Friso", "Chassi", 1.25, 1.85, 6, 3.785, 1.2, 0.05) \
        + [box("Emblema", "Ambar", [0, 2.0, 3.7], [0.3, 0.06, 0.1])] \
        + side_windows(1.15, front - 1.2, front - 0.25, 2.15, 2.95) + door_seams(1.15, front - 1.3, front - 0.1) \
        + [part("Paralama%d" % (s + 1), "extrusion", paint, profile=[[1.95, 1.03], [3.3, 1.03], [3.15, 1.28], [2.1, 1.28]],
                path=[[0.93 * s, 0, 0], [1.3 * s, 0, 0]] if s > 0 else [[1.3 * s, 0, 0], [0.93 * s, 0, 0]])
           for s in (-1, 1)] \
        + pairs("Farol", "FarolCaminhao", 1.1, 1.45, 3.3, [0.14, 0.1], "cylinder") \
        + pairs("Pisca", "Ambar", 1.1, 1.33, 3.05, [0.05, 0.06], "cylinder") \
        + [cyl("Filtro%d" % (s + 1), "Cromado", [1.05 * s, 1.75, front + 0.22], 0.17, 0.9, "y", 16) for s in (-1, 1)] \
        + steps(front - 0.75, 1.05) + mirrors(front, 1.15)
    if kind == "longnose":
        out.append(box("VidroTraseiro", "Vidro", [0, 2.6, back - 0.01], [1.1, 0.45, 0.02]))
    if kind == "sleeper":
        out.append(part("Leito", "extrusion", paint, profile=[[0.0, 1.1], [back, 1.1], [back, 3.6], [0.35, 3.9],
                                                                [0.0, 3.9]], path=[[-1.15, 0, 0], [1.15, 0, 0]]))
        out += side_windows(1.15, 0.1, 0.55, 3.0, 3.45, "JanelaLeito")
    return out


def body(n):
    kind, paint, six = MODELS[n]
    rear = -2.5 if six else -1.6
    chassis = [box("Longarina1", "Chassi", [-0.45, 0.85, -0.2], [0.2, 0.3, 8.0]),
               box("Longarina2", "Chassi", [0.45, 0.85, -0.2], [0.2, 0.3, 8.0]),
               box("Travessa", "Chassi", [0, 0.85, -4.1], [2.3, 0.25, 0.2]),
               cyl("Quinta", "Chassi", [0, 1.05, rear + 0.2], 0.65, 0.1, "y", 24)]
    axles = [cyl("Eixo1", "Chassi", [0, 0.5, 2.6], 0.07, 2.0, "x")]
    for k, z in enumerate([-1.2, -2.5] if six else [-1.6]):
        axles.append(cyl("Eixo%d" % (k + 2), "Chassi", [0, 0.5, z], 0.09, 2.0, "x"))
    guards = [box("ParalamaTras%d" % (s + 1), "Chassi", [1.05 * s, 1.1, rear + (0.65 if six else 0)],
                  [0.75, 0.05, 2.4 if six else 1.2]) for s in (-1, 1)]
    return {"name": "Corpo", "children": [group("Cabine", merged(dentable(cab(kind, paint)), "Detalhes")),
                                          group("Chassi", merged(chassis + axles + guards, "Pecas"))]}


def merged(parts, prefix):
    """The plain boxes of `parts` (not turned, not a panel that dents) as one
    mesh per material, "<prefix><material>": fewer things to draw, the same
    shapes. The rest stay as they are."""
    keep, by_material = [], {}
    for p in parts:
        fields = p["components"][1]["fields"]
        if fields["generator"] != "box" or "rotation" in p or p["name"] in DENTABLE:
            keep.append(p)
            continue
        mat = p["components"][0]["fields"]["materials"][0]
        by_material.setdefault(mat, []).extend([p["position"], fields["size"]])
    return keep + [part(prefix + mat, "boxes", mat, boxes=[[round(v, 4) for v in b] for b in boxes])
                   for mat, boxes in by_material.items()]


# The painted body panels that dent in a crash (Deformar): dense enough,
# split into many small triangles, to show a dent where the truck hits.
DENTABLE = ("Cabine", "Capo", "Leito")
DENT_SUBDIVISIONS = 5


def dentable(parts):
    for p in parts:
        if p["name"] in DENTABLE:
            p["components"][1]["fields"]["subdivisions"] = DENT_SUBDIVISIONS
    return parts


# ---- where the parts sit on each model --------------------------------------
#
# The cab's shape decides the mounts: the deflector and the roof accessories
# on its roof, the exhausts against its back wall, the sun visor over the
# windscreen. The rest sits on the chassis, which every model shares (rails
# at x = +-0.45, 0.7 to 1.0 high, from z = 3.8 back to the cross member at
# -4.1), or under the rear wheel guards (their ends at z = -2.2, on the 6x2
# at -3.05, their underside 1.075 high).

# kind: (roof height, roof centre z, cab's back wall z, deflector (y, z),
#        highest roof (y, front z), sun visor (y, z))
CABS = {
    "cabover": (3.2, 2.4, 1.5, (3.2, 2.1), (3.2, 3.15), (3.05, 3.45)),
    "cabover6x2": (3.5, 2.4, 1.5, (3.5, 2.1), (3.5, 3.3), (3.35, 3.78)),
    "highroof": (3.9, 2.2, 1.3, (3.9, 1.9), (3.9, 3.0), (3.05, 3.45)),
    "longnose": (3.1, 1.05, 0.3, (3.1, 1.15), (3.1, 1.6), (3.0, 1.75)),
    # The sleeper's bunk behind the cab is the highest roof, its back the wall.
    "sleeper": (3.1, 1.5, 0.0, (3.1, 1.3), (3.9, 0.35), (3.0, 2.0)),
}

FRONT_WHEELS = [(-1.1, 2.6), (1.1, 2.6)]
REAR_4X2 = [(-1.1, -1.6), (-0.8, -1.6), (0.8, -1.6), (1.1, -1.6)]
REAR_6X2 = [(-1.1, -1.2), (1.1, -1.2), (-1.1, -2.5), (1.1, -2.5)]
WHEEL_Y = 0.52


def rear_wheels(n):
    return REAR_6X2 if MODELS[n][2] else REAR_4X2


def mount(n, kind):
    """Where part `kind` (a part list or an accessory) sits on model n."""
    cab_kind, _, six = MODELS[n]
    roof, roof_z, back, deflector_at, top, visor = CABS[cab_kind]
    guard_end = -3.05 if six else -2.2
    return {
        "Defletor": [0, deflector_at[0], deflector_at[1]],
        "Escapes": [1.0, 2.6, back - 0.09],
        "Lameiro": [0, 1.075, guard_end],
        "Lanternas": [0, 1.0, -4.0],
        "Parachoque": [0, 0.6, 3.6],
        "Tanques": [0.55, 0.8, 0.2],
        "LuzesTeto": [0, top[0] + 0.06, top[1]],
        # Between the front wheels and the first rear axle.
        "SaiasLaterais": [0, 0.5, 0.7 if six else 0.5],
        "Cornetas": [0.5, top[0] + 0.1, top[1] - 0.4],
        "Quebrasol": [0, visor[0], visor[1]],
        "ProtetorFrontal": [0, 0.9, 3.8],
        "Giroflex": [-0.6, top[0] + 0.03, top[1] - 0.3],
    }[kind]


# ---- the trailer (the workshop's, whose hub caps are for sale) ---------------

TRAILER_AXLES = [-6.0, -7.4, -8.8]


def trailer_wheel_places():
    return [(x, z) for z in TRAILER_AXLES for x in (-1.1, -0.8, 0.8, 1.1)]


def trailer_body():
    """A flatbed on the fifth wheel: the deck from behind the cab to the
    back, two beams under it, three axles and the landing legs."""
    out = [box("Plataforma", "Pintura3", [0, 1.3, -6.6], [2.5, 0.3, 9.6]),
           box("Viga1", "Chassi", [-0.45, 1.0, -6.6], [0.2, 0.3, 9.6]),
           box("Viga2", "Chassi", [0.45, 1.0, -6.6], [0.2, 0.3, 9.6])]
    for k, z in enumerate(TRAILER_AXLES):
        out.append(cyl("Eixo%d" % (k + 1), "Chassi", [0, WHEEL_Y, z], 0.09, 2.0, "x"))
        out.append(box("Suspensao%d" % (k + 1), "Chassi", [0, 0.75, z], [1.2, 0.5, 0.2]))
    out += [box("Pe%d" % (s + 1), "Aro", [0.9 * s, 0.625, -3.2], [0.12, 1.05, 0.12]) for s in (-1, 1)]
    return {"name": "Corpo", "children": out}


def trailer_wheels():
    return group("Rodas", [wheel("Roda%d" % i, [x, WHEEL_Y, z], style=1)
                           for i, (x, z) in enumerate(trailer_wheel_places())])


# ---- a truck's parts: every alternative of every kind, and the accessories ---
#
# The workshop shows and sells them (tools/scenes/oficina.py puts a selector
# on each part and the accessory shop on "Acessorios"); the garage's and the
# city's trucks (the prefabs of caminhoes.py) carry the same objects and show
# what the player has fitted. Alternative i of a part is "Modelo<i+1>"; a
# part fitted at several places (wheels, hub caps, wheel nuts) has one
# "Lugar<k>" per place, each with its alternatives.

ALTERNATIVES = 3
PART_LISTS = ["Defletor", "Escapes", "Lameiro", "Lanternas", "Parachoque", "Tanques"]
ACCESSORIES = ["LuzesTeto", "SaiasLaterais", "Cornetas", "Quebrasol", "ProtetorFrontal", "Giroflex"]


def look(kind, i, n, x=0.0):
    """The meshes of alternative i of part `kind` on model n; each model
    shows its own standard part first. `x` is the side of the place."""
    paint = MODELS[n][1] if n in MODELS else "Pintura3"
    r = (i + n - 1) % 3
    outward = 1 if x >= 0 else -1
    if kind.startswith("Rodas"):
        style = (i + n + (1 if kind == "RodasTras" else 0)) % 3
        return [wheel("Roda", [-1e-4 if x < 0 else 0, 0, 0], style=style)]
    if kind.startswith("Capas"):
        return hubcap(i, outward)
    if kind == "Porcas":
        return nuts(i, outward)
    return {
        "Defletor": lambda: deflector(r, paint),
        "Escapes": lambda: exhaust(r),
        "Lameiro": lambda: mudflaps(r),
        "Lanternas": lambda: lamps(r),
        "Parachoque": lambda: bumper(r, paint),
        "Tanques": lambda: tank(r),
    }[kind]()


def alternatives(kind, n, x=0.0):
    out = []
    for i in range(ALTERNATIVES):
        o = {"name": "Modelo%d" % (i + 1)}
        if i:
            o["active"] = False  # until the part's reader shows the fitted one
        o["children"] = look(kind, i, n, x)
        out.append(o)
    return out


def wheel_parts(n):
    """(part, places) of the wheel selectors of model n."""
    if MODELS[n][2]:
        return [("Rodas", FRONT_WHEELS + REAR_6X2)]
    return [("RodasFrente", FRONT_WHEELS), ("RodasTras", REAR_4X2)]


def cap_parts(places_front, places_rear):
    """The hub caps: four to a wheel face (the selectors' groups)."""
    four = lambda places: [p for p in places for _ in range(4)]  # noqa: E731
    return [("CapasFrente", four(places_front)), ("CapasTras", four(places_rear))]


def group_parts(n):
    """(part, places) of every part fitted at several places of model n."""
    rear = rear_wheels(n)
    # Wheel nuts on the four wheels one sees: the front ones and the outer
    # ones of the first rear axle.
    outer = rear[:2] if MODELS[n][2] else [rear[0], rear[3]]
    return wheel_parts(n) + cap_parts(FRONT_WHEELS, rear) + [("Porcas", FRONT_WHEELS + outer)]


def part_list(kind, n):
    return {"name": kind, "position": mount(n, kind), "children": alternatives(kind, n)}


def part_groups(kind, places, n, y=WHEEL_Y):
    return {"name": kind, "children": [
        {"name": "Lugar%d" % (k + 1), "position": [x, y, z], "children": alternatives(kind, n, x)}
        for k, (x, z) in enumerate(places)]}


def accessory_objects(n):
    return {"name": "Acessorios", "children": [
        {"name": a, "active": False, "position": mount(n, a), "children": accessory(a)} for a in ACCESSORIES]}


# ---- the semi-trailer for deliveries -------------------------------------------
#
# A box van on three axles. Its origin is on the ground under the king pin;
# "Engate" is the king pin's point, which sits on a truck's fifth wheel
# ("Quinta", its top 1.1 high); the box runs back from 0.7 m ahead of it.

CARRETA_AXLES = [-8.0, -9.3, -10.6]
CARRETA_FRONT, CARRETA_BACK = 0.7, -11.5


def carreta_wheel_places():
    return [(x, z) for z in CARRETA_AXLES for x in (-1.1, -0.8, 0.8, 1.1)]


def carreta():
    length = CARRETA_FRONT - CARRETA_BACK
    mid = (CARRETA_FRONT + CARRETA_BACK) / 2
    back = CARRETA_BACK
    body = [box("Bau", "Bau", [0, 2.7, mid], [2.5, 2.7, length]),
            box("Piso", "Chassi", [0, 1.26, mid], [2.46, 0.12, length]),
            box("Frente", "Metal", [0, 2.7, CARRETA_FRONT + 0.02], [2.3, 2.5, 0.04])]
    # Ribs down the sides, the stripe along the bottom, the rear doors.
    body += [box("Nervura%d_%d" % (s + 1, i), "Metal", [1.255 * s, 2.7, CARRETA_FRONT - 0.6 - 1.15 * i], [0.02, 2.7, 0.06])
             for s in (-1, 1) for i in range(11)]
    body += pairs("Faixa", "Lanterna", 1.258, 1.45, mid, [0.015, 0.08, length - 0.4])
    body += [box("Porta%d" % (s + 1), "Metal", [0.61 * s, 2.7, back - 0.015], [1.18, 2.6, 0.03]) for s in (-1, 1)]
    body += [box("Trava%d" % (k + 1), "Cromado", [x, 2.7, back - 0.04], [0.04, 2.5, 0.04])
             for k, x in enumerate([-0.9, -0.3, 0.3, 0.9])]
    # Ahead of the truck's back end only the plate the king pin hangs from
    # reaches under the floor; the beams start behind it.
    beams = (-4.6, back + 0.3)
    frame = [box("Viga%d" % (s + 1), "Chassi", [0.45 * s, 1.05, sum(beams) / 2], [0.2, 0.3, beams[0] - beams[1]])
             for s in (-1, 1)]
    frame.append(cyl("Pino", "Cromado", [0, 1.14, 0], 0.05, 0.08, "y", 8))
    frame.append(box("PlacaPino", "Chassi", [0, 1.19, 0.3], [1.6, 0.02, 1.4]))
    for k, z in enumerate(CARRETA_AXLES):
        frame.append(cyl("Eixo%d" % (k + 1), "Chassi", [0, WHEEL_Y, z], 0.09, 2.0, "x"))
        frame.append(box("Suspensao%d" % (k + 1), "Chassi", [0, 0.78, z], [1.2, 0.45, 0.2]))
    # Landing legs with their feet, wound up clear of the ground.
    frame += pairs("Pe", "Metal", 0.9, 0.62, -1.6, [0.12, 0.95, 0.12])
    frame += pairs("Sapata", "Chassi", 0.9, 0.13, -1.6, [0.3, 0.04, 0.3])
    frame.append(box("TravessaPe", "Metal", [0, 1.15, -1.6], [1.8, 0.06, 0.06]))
    # Side guards between the legs and the axles, the rear under-run bar,
    # mud flaps behind the last axle, tail and reversing lights and the plate.
    frame += [box("ProtecaoLateral%d_%d" % (s + 1, i), "Cromado", [1.15 * s, 0.55 + 0.3 * i, -5.1], [0.04, 0.1, 4.2])
              for s in (-1, 1) for i in range(2)]
    frame += [box("SuporteLateral%d_%d" % (s + 1, i), "Chassi", [0.95 * s, 0.85, -3.2 - 1.9 * i], [0.4, 0.7, 0.06])
              for s in (-1, 1) for i in range(3)]
    frame.append(box("ParaChoque", "Chassi", [0, 0.55, back + 0.1], [2.3, 0.16, 0.12]))
    frame += pairs("SuporteParaChoque", "Chassi", 0.7, 0.85, back + 0.3, [0.08, 0.5, 0.4])
    frame += pairs("Lameiro", "Pneu", 0.95, 0.6, CARRETA_AXLES[-1] - 0.62, [0.6, 0.65, 0.03])
    frame += pairs("Lanterna", "LanternaCaminhao", 0.95, 1.1, back - 0.03, [0.35, 0.14, 0.05])
    frame += pairs("Re", "LuzDeRe", 0.35, 1.1, back - 0.03, [0.12, 0.1, 0.05])
    frame += pairs("Seta", "Ambar", 0.6, 1.1, back - 0.03, [0.15, 0.14, 0.05])
    frame.append(box("Placa", "Branco", [0, 0.9, back - 0.02], [0.4, 0.14, 0.02]))
    wheels = group("Rodas", [dict(wheel("Roda%d" % (i + 1), [x, WHEEL_Y, z], style=2),
                                  components=[{"type": "WheelVisual"}])
                             for i, (x, z) in enumerate(carreta_wheel_places())])
    return {"name": "Carreta", "children": [
        {"name": "Corpo", "children": body + frame}, wheels,
        {"name": "Engate", "position": [0, 1.1, 0]}]}
