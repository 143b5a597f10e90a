"""The city's map as data: where the ten districts, the avenues, the ring
road, the expressway with its ramps, the roundabouts, the dead ends and the
river are, the road network that joins them (junctions and one-way lanes)
and the ground's height everywhere. cidade.py draws it and writes the road
graph beside the scene; nothing here makes scene objects.

Axes: x east, z north, y up; a truck with yaw 0 faces +z and its right is
+x (Brazil drives on the right). Heights are metres above the city's plain.

    ring road          x = +-1500, z = +-1000, on gentle hills
    avenues            x = -1200, -600, 0, 600, 1200 and z = -700, 0, 700
    districts          4 x 4 blocks of 60 m round a slot of the avenue grid
    roundabouts        at the avenue crossings without a district
    expressway         z = 350, on a viaduct 8 m up, ramps to the avenues
                       x = -600 and x = 600 (the other avenues pass under)
    river              along x = 900, crossed by bridges
"""

import math

BLOCK = 60.0  # from one street's centre line to the next
HALF = 120.0  # a district reaches 2 blocks each way from its centre
STREET = 12.0  # width of a street or avenue, curb to curb
LANE = 3.0  # a lane's centre from the road's centre line
RING_X, RING_Z = 1500.0, 1000.0
AVENUES_X = [-1200.0, -600.0, 0.0, 600.0, 1200.0]
AVENUES_Z = [-700.0, 0.0, 700.0]
EXPRESS_Z = 350.0
EXPRESS_Y = 8.0  # the viaduct's road surface
EXPRESS_HALF = 9.0  # each carriageway 9 m, the two side by side
EXPRESS_LANES = (-1.75, 1.75)  # a carriageway's lanes from its centre line
EXPRESS_END = 1380.0  # the viaduct's ends; down to the ring over 100 m (8%)
INTERCHANGES = [-600.0, 600.0]  # avenues with ramps to the expressway
RAMP_Z = 12.5  # a ramp's centre line from the expressway's
RAMP_WIDTH = 7.0
RIVER_X = 900.0
RIVER_HALF = 60.0  # the valley's half width at the top of its banks
RIVER_DEPTH = 7.0
RIVER_Z = 1150.0  # the river runs between z = -1150 and 1150
WATER_Y = -2.5
ROUNDABOUT_R = 22.0  # the lane round the island
ISLAND_R = 14.0
ROUNDABOUT_OUTER = 30.0
TURN_R = 13.0  # a dead end's turning circle
MAX_GRADE = 0.07  # the ring road's hills (the steepest stretch)
HILL_SIDE = 0.07  # and the land's slope off them to either side
BLEND = 150.0  # how far at most from a road its height draws the land's

# The map is drawn and streamed in square cells: cell (i, j) covers
# x from CELL_X0 + i * CELL to the next, z likewise from CELL_Z0.
CELL = 250.0
CELL_X0, CELL_Z0 = -1750.0, -1250.0
CELLS_X, CELLS_Z = 14, 10
GROUND_STEP = 10.0  # the ground's samples (hilly cells; flat ones have four)

# District k: its centre (the start crossing) and the start street's
# heading (0: north along +z, 90: east along +x). District 0 stays at the
# origin facing north, as the first city always was.
DISTRICTS = [(0.0, 0.0, 0.0), (600.0, 0.0, 90.0), (-600.0, 0.0, 0.0), (1200.0, 0.0, 90.0),
             (-1200.0, 0.0, 0.0), (0.0, -700.0, 90.0), (600.0, -700.0, 0.0), (-600.0, -700.0, 90.0),
             (600.0, 700.0, 0.0), (-600.0, 700.0, 90.0)]


def roundabout_slots():
    """The avenue crossings with no district: a roundabout each."""
    used = {(d[0], d[1]) for d in DISTRICTS}
    return [(x, z) for z in AVENUES_Z for x in AVENUES_X if (x, z) not in used]


def smooth(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


# ---- the road network -------------------------------------------------------------


class Net:
    """Junctions and roads. A road is a run of junctions (with shape points
    between them); each stretch between two junctions gives one lane per
    entry of `offsets` each way (or one way only), the lane's points offset
    to the right of the direction of travel."""

    def __init__(self):
        self.nodes = []  # dicts: position, kind, group
        self.roads = []
        self.at = {}

    def node(self, x, y, z, kind="cruzamento", group=None):
        x, y, z = round(x, 3) + 0.0, round(y, 3) + 0.0, round(z, 3) + 0.0
        key = (x, z, y)
        if key in self.at:
            return self.at[key]
        self.nodes.append({"position": (x, y, z), "kind": kind, "group": group})
        self.at[key] = len(self.nodes) - 1
        return self.at[key]

    def road(self, kind, path, offsets=(LANE,), speed=50, width=3.5, oneway=False, drawn=True):
        """`path`: junction ids and (x, y, z) shape points, starting and
        ending with a junction."""
        self.roads.append({"kind": kind, "path": list(path), "offsets": list(offsets), "speed": speed,
                           "width": width, "oneway": oneway, "drawn": drawn})

    def pos(self, n):
        return self.nodes[n]["position"]


def right_of(a, b):
    """The unit vector to the right of travel from a to b (x, z)."""
    dx, dz = b[0] - a[0], b[2] - a[2]
    length = math.hypot(dx, dz) or 1.0
    return (dz / length, -dx / length)


def offset_line(points, o):
    """A polyline moved `o` metres to the right of its direction."""
    out = []
    for k, p in enumerate(points):
        a = points[max(k - 1, 0)]
        b = points[min(k + 1, len(points) - 1)]
        r = right_of(a, b)
        out.append((p[0] + r[0] * o, p[1], p[2] + r[1] * o))
    return out


def ring_profile(a, b):
    """The ring's heights from junction a to junction b (world points), as
    shape points (distance from a, height): a hill of straight climbs at
    MAX_GRADE and a level top, its corners on the ground's 10 m samples;
    level where the stretch is short or crosses the river."""
    length = math.hypot(b[0] - a[0], b[2] - a[2])
    crosses_river = min(a[0], b[0]) < RIVER_X < max(a[0], b[0])
    if crosses_river or length < 200:
        return []
    start = math.ceil(40.0 / GROUND_STEP) * GROUND_STEP
    climb = min(160.0, math.floor((length / 2 - start - 20) / GROUND_STEP) * GROUND_STEP)
    height = round(climb * MAX_GRADE, 2)
    # From a's end the corners fall on the samples when a is on one;
    # junctions off the 10 m grid (the expressway's) start level anyway.
    corners = [start, start + climb, length - start - climb, length - start]
    return [(d, h) for d, h in zip(corners, (0.0, height, height, 0.0))]


def build():
    net = Net()
    member = {}  # junction id -> the district or roundabout it belongs to

    # Districts: a 5 x 5 grid of junctions round each centre.
    for k, (cx, cz, _yaw) in enumerate(DISTRICTS):
        ids = {}
        for a in range(-2, 3):
            for b in range(-2, 3):
                n = net.node(cx + BLOCK * a, 0.0, cz + BLOCK * b, group="bairro%d" % k)
                ids[a, b] = n
                member[n] = ("bairro", k)
        for a in range(-2, 3):
            net.road("Rua", [ids[a, b] for b in range(-2, 3)], speed=40)
            net.road("Rua", [ids[b, a] for b in range(-2, 3)], speed=40)
        # A dead end off the south edge, ending in a turning circle.
        end = net.node(cx - BLOCK, 0.0, cz - HALF - BLOCK, kind="retorno", group="bairro%d" % k)
        member[end] = ("bairro", k)
        net.road("Rua", [ids[-1, -2], end], speed=30)

    # Roundabouts: four junctions on the lane round the island, joined one
    # way (anticlockwise seen from above: the island on the driver's left).
    for r, (cx, cz) in enumerate(roundabout_slots()):
        ring = []
        for q in range(4):
            t = math.pi / 2 * q
            n = net.node(cx + ROUNDABOUT_R * math.cos(t), 0.0, cz + ROUNDABOUT_R * math.sin(t),
                         kind="rotatoria", group="rotatoria%d" % r)
            member[n] = ("rotatoria", r)
            ring.append(n)
        for q in range(4):
            t0 = math.pi / 2 * q
            shape = [(round(cx + ROUNDABOUT_R * math.cos(t0 + math.pi / 12 * s), 3), 0.0,
                      round(cz + ROUNDABOUT_R * math.sin(t0 + math.pi / 12 * s), 3)) for s in range(1, 6)]
            net.road("Rotatoria", [ring[q]] + shape + [ring[(q + 1) % 4]], offsets=(0.0,), speed=30, width=5.0,
                     oneway=True, drawn=False)

    # The expressway's carriageways: eastbound south of the centre line,
    # westbound north of it; two lanes each, one way.
    def carriageway(sign):
        """sign -1: eastbound (z below the centre line), +1 westbound."""
        z = EXPRESS_Z + sign * EXPRESS_HALF / 2
        # Shape points where a ramp beside it starts and ends (the side wall
        # stops there).
        xs = [-RING_X, -EXPRESS_END - 100, -EXPRESS_END] + sorted(
            a + d for a in INTERCHANGES for d in (-190.0, -160.0, 160.0, 190.0)) + [EXPRESS_END, EXPRESS_END + 100,
                                                                                  RING_X]
        points = []
        for x in xs:
            y = 0.0 if abs(x) >= EXPRESS_END + 100 else EXPRESS_Y
            if abs(x) == RING_X:
                points.append(net.node(x, 0.0, z, group="anel"))
            elif any(abs(x - (a + d)) < 1 for a in INTERCHANGES for d in (-190.0, 190.0)):
                points.append(net.node(x, y, z, kind="rampa", group="expressa"))
            else:
                points.append((x, y, z))
        if sign > 0:
            points.reverse()
        net.road("Expressa", points, offsets=EXPRESS_LANES, speed=100, width=3.5, oneway=True, drawn=False)
        return z

    z_east = carriageway(-1)
    z_west = carriageway(1)
    for a in INTERCHANGES:
        south = net.node(a, 0.0, EXPRESS_Z - RAMP_Z)
        north = net.node(a, 0.0, EXPRESS_Z + RAMP_Z)
        zs, zn = EXPRESS_Z - RAMP_Z, EXPRESS_Z + RAMP_Z
        exits = [
            # eastbound off and on
            [net.node(a - 190, EXPRESS_Y, z_east, kind="rampa"), (a - 160, EXPRESS_Y, zs), (a - 60, 0.0, zs), south],
            [south, (a + 60, 0.0, zs), (a + 160, EXPRESS_Y, zs), net.node(a + 190, EXPRESS_Y, z_east, kind="rampa")],
            # westbound off and on
            [net.node(a + 190, EXPRESS_Y, z_west, kind="rampa"), (a + 160, EXPRESS_Y, zn), (a + 60, 0.0, zn), north],
            [north, (a - 60, 0.0, zn), (a - 160, EXPRESS_Y, zn), net.node(a - 190, EXPRESS_Y, z_west, kind="rampa")],
        ]
        for path in exits:
            net.road("Rampa", path, offsets=(0.0,), speed=50, width=RAMP_WIDTH, oneway=True, drawn=False)

    # The ring's corners and its junctions with the avenues.
    for sx in (-1, 1):
        for sz in (-1, 1):
            net.node(sx * RING_X, 0.0, sz * RING_Z, group="anel")
    for z in AVENUES_Z:
        for sx in (-1, 1):
            net.node(sx * RING_X, 0.0, z, group="anel")
    for x in AVENUES_X:
        for sz in (-1, 1):
            net.node(x, 0.0, sz * RING_Z, group="anel")

    # Avenues and the ring: the junctions on each line, joined in order,
    # but never two of one district (its streets join those) nor two of
    # one roundabout (the island is between them).
    def line(kind, on, along, speed, ring=False):
        ids = sorted((n for n in range(len(net.nodes)) if on(net.pos(n)) and net.pos(n)[1] == 0.0),
                     key=lambda n: along(net.pos(n)))
        for a, b in zip(ids, ids[1:]):
            if a in member and member.get(a) == member.get(b):
                continue
            pa, pb = net.pos(a), net.pos(b)
            path = [a]
            if ring:
                length = math.hypot(pb[0] - pa[0], pb[2] - pa[2])
                for d, h in ring_profile(pa, pb):
                    t = d / length
                    path.append((round(pa[0] + (pb[0] - pa[0]) * t, 3), h, round(pa[2] + (pb[2] - pa[2]) * t, 3)))
            net.road(kind, path + [b], speed=speed)

    for x in AVENUES_X:
        line("Avenida", lambda p, x=x: abs(p[0] - x) < 0.01 and abs(p[2]) <= RING_Z, lambda p: p[2], 60)
    for z in AVENUES_Z:
        line("Avenida", lambda p, z=z: abs(p[2] - z) < 0.01 and abs(p[0]) <= RING_X, lambda p: p[0], 60)
    for sx in (-1, 1):
        line("Anel", lambda p, sx=sx: abs(p[0] - sx * RING_X) < 0.01, lambda p: p[2], 80, ring=True)
    for sz in (-1, 1):
        line("Anel", lambda p, sz=sz: abs(p[2] - sz * RING_Z) < 0.01, lambda p: p[0], 80, ring=True)
    return net


def lanes(net):
    """Every lane: dicts of road kind, from, to, points, width, speed, and the
    stretch it belongs to (to tell a lane's reverse)."""
    out = []
    for r, road in enumerate(net.roads):
        path = road["path"]
        stops = [k for k, p in enumerate(path) if isinstance(p, int)]
        for s0, s1 in zip(stops, stops[1:]):
            a, b = path[s0], path[s1]
            points = [net.pos(a)] + [tuple(p) for p in path[s0 + 1:s1]] + [net.pos(b)]
            for o in road["offsets"]:
                dirs = [(a, b, points)] if road["oneway"] else [(a, b, points), (b, a, points[::-1])]
                for f, t, pts in dirs:
                    line = offset_line(pts, o)
                    if road["kind"] != "Rotatoria":
                        line = trimmed(line, stop_line(net, f), stop_line(net, t))
                    out.append({"road": road["kind"], "from": f, "to": t, "stretch": (r, s0),
                                "points": [tuple(round(v, 3) for v in p) for p in line],
                                "width": road["width"], "speedKmh": road["speed"]})
    return out


def stop_line(net, n):
    """How far short of junction n's centre its lanes end (and start): at
    the edge of the crossing street, so a turn is a turn and not a jump
    through the centre; none where lanes merge or end (ramps, dead ends)."""
    return STREET / 2 if net.nodes[n]["kind"] in ("cruzamento", "rotatoria") else 0.0


def trimmed(points, start, end):
    """The polyline without its first `start` and last `end` metres (less
    on a short one, which keeps at least a metre)."""
    length = sum(math.dist(p, q) for p, q in zip(points, points[1:]))
    if start + end > length - 1.0:
        scale = max(0.0, length - 1.0) / (start + end) if start + end > 0 else 0.0
        start, end = start * scale, end * scale

    def cut(pts, d):
        while d > 0 and len(pts) > 1:
            seg = math.dist(pts[0], pts[1])
            if seg > d:
                t = d / seg
                return [tuple(pts[0][k] + (pts[1][k] - pts[0][k]) * t for k in range(3))] + pts[1:]
            d -= seg
            pts = pts[1:]
        return pts

    out = cut(list(points), start)
    return cut(out[::-1], end)[::-1]


def connections(net, lane_list):
    """Per junction: each lane in, the lanes out it may go on to: any but
    its own stretch back, unless that is the only way (a dead end)."""
    ins = {n: [] for n in range(len(net.nodes))}
    outs = {n: [] for n in range(len(net.nodes))}
    for i, lane in enumerate(lane_list):
        ins[lane["to"]].append(i)
        outs[lane["from"]].append(i)
    result = {}
    for n in range(len(net.nodes)):
        conns = []
        for i in ins[n]:
            onward = [o for o in outs[n] if lane_list[o]["stretch"] != lane_list[i]["stretch"]]
            if not onward:
                onward = list(outs[n])
            conns.append({"from": i, "to": sorted(onward)})
        result[n] = conns
    return result


# ---- the ground ---------------------------------------------------------------------


def ground_roads(net):
    """The stretches that lie on the ground: (points, half width of the
    flattened strip, whether it is the ring); the expressway and its ramps stand on their own."""
    out = []
    for road in net.roads:
        if road["kind"] in ("Expressa", "Rampa"):
            continue
        pts = [net.pos(p) if isinstance(p, int) else p for p in road["path"]]
        half = STREET / 2 + 4 if road["kind"] != "Rotatoria" else 10
        for a, b in zip(pts, pts[1:]):
            out.append((a, b, half, road["kind"] == "Anel"))
    for cx, cz in roundabout_slots():
        out.append(((cx, 0.0, cz), (cx, 0.0, cz), ROUNDABOUT_OUTER + 4, False))
    return out


def base_height(x, z):
    """The land without the roads: the plain, a few low hills, the bowl of
    steep hills round the city that closes the map."""
    h = 0.0
    for hx, hz, height, spread in HILLS:
        h += height * math.exp(-((x - hx) ** 2 + (z - hz) ** 2) / (2 * spread ** 2))
    out = max(abs(x) - (RING_X + 40), abs(z) - (RING_Z + 40), 0.0)
    h += min(70.0, out * 0.9)
    return h


# Low hills in the open ground between the districts: height, spread (m);
# their steepest slope is about height / spread * 0.6, kept under 8%.
HILLS = [(-900.0, -350.0, 10.0, 90.0), (300.0, -350.0, 9.0, 85.0), (-300.0, 500.0, 8.0, 80.0),
         (1000.0, 550.0, 10.0, 90.0), (-1350.0, 450.0, 9.0, 85.0), (1350.0, -400.0, 9.0, 85.0),
         (-300.0, -1000.0 + 140, 6.0, 60.0)]


def river_depth(x, z):
    """How far the river's valley cuts below the land (0 outside)."""
    across = abs(x - RIVER_X)
    if across >= RIVER_HALF or abs(z) >= RIVER_Z:
        return 0.0
    ends = smooth((RIVER_Z - abs(z)) / 120.0)
    return RIVER_DEPTH * smooth((RIVER_HALF - across) / 40.0) * ends


class Ground:
    """The height of the ground at any point: the land blended into each
    road on the ground (flat across the road, its own height along it),
    then the river's valley cut in."""

    def __init__(self, net):
        self.roads = ground_roads(net)
        self.bucket = 100.0
        self.index = {}
        reach = 200.0
        for k, (a, b, half, _ring) in enumerate(self.roads):
            x0, x1 = min(a[0], b[0]) - reach - half, max(a[0], b[0]) + reach + half
            z0, z1 = min(a[2], b[2]) - reach - half, max(a[2], b[2]) + reach + half
            for i in range(int(math.floor(x0 / self.bucket)), int(math.floor(x1 / self.bucket)) + 1):
                for j in range(int(math.floor(z0 / self.bucket)), int(math.floor(z1 / self.bucket)) + 1):
                    self.index.setdefault((i, j), []).append(k)
        self.cache = {}

    def near(self, x, z):
        """The roads on the ground within reach of (x, z), in a fixed order:
        (distance past the flat strip, road height there, is it the ring,
        the signed distance past the strip's edge)."""
        out = []
        for k in self.index.get((int(math.floor(x / self.bucket)), int(math.floor(z / self.bucket))), ()):
            a, b, half, ring = self.roads[k]
            dx, dz = b[0] - a[0], b[2] - a[2]
            ll = dx * dx + dz * dz
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - a[0]) * dx + (z - a[2]) * dz) / ll))
            past = math.hypot(x - a[0] - dx * t, z - a[2] - dz * t) - half
            out.append((max(0.0, past), a[1] + (b[1] - a[1]) * t, ring, past))
        return out

    def height(self, x, z):
        key = (round(x, 2), round(z, 2))
        if key in self.cache:
            return self.cache[key]
        land = base_height(x, z)
        roads = self.near(x, z)
        # The ring's hills are hills of the land too, falling away from the
        # road at HILL_SIDE.
        for d, y, ring, _past in roads:
            if ring:
                land = max(land, y - HILL_SIDE * d)
        # Then the nearest road draws the land to its own height: flat
        # across it, blending out wider where the land stands far above or
        # below it.
        if roads:
            d, y, _ring, _past = min(roads, key=lambda r: r[3])
            blend = min(BLEND, 40.0 + 12.0 * abs(land - y))
            land = y + (land - y) * smooth(d / blend)
        h = round(land - river_depth(x, z), 2)
        self.cache[key] = h
        return h
