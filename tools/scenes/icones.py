"""The interface's icons and shapes as SVG files (assets/icons/<name>.svg),
each on a 64 x 64 square, y down. The game rasterises each once into its
glyph atlas at the pixel size the screen needs and tints it there, so only
the coverage counts: every file draws in black on nothing.

An icon is a list of shapes drawn in turn, each adding to what the ones
before drew or (cut) taking its area away from them; a cut is a mask over
everything drawn before it.
"""

import math
import os
import sys

N = 64  # the files' square, in user units


def f(v):
    s = "%.2f" % (v * N)
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


def circle(cx, cy, r, cut=False):
    return cut, '<circle cx="%s" cy="%s" r="%s"/>' % (f(cx), f(cy), f(r))


def rect(x0, y0, x1, y1, cut=False):
    return cut, '<rect x="%s" y="%s" width="%s" height="%s"/>' % (f(x0), f(y0), f(x1 - x0), f(y1 - y0))


def round_rect(x0, y0, x1, y1, r, cut=False):
    return cut, '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/>' % (
        f(x0), f(y0), f(x1 - x0), f(y1 - y0), f(r))


def polygon(points, cut=False):
    pts = " ".join("%s,%s" % (f(points[i]), f(points[i + 1])) for i in range(0, len(points), 2))
    return cut, '<polygon points="%s"/>' % pts


def stroke(x0, y0, x1, y1, w, cut=False):
    return cut, '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#000" stroke-width="%s" stroke-linecap="round"/>' % (
        f(x0), f(y0), f(x1), f(y1), f(w))


def ring(cx, cy, r0, r1, start=0, end=0, cut=False):
    """A ring between radii r0 and r1; between angles start and end (degrees
    clockwise from straight up) when they differ."""
    if start == end:
        return cut, ('<path fill-rule="evenodd" d="M%s %sa%s %s 0 1 0 0.01 0ZM%s %sa%s %s 0 1 0 0.01 0Z"/>' % (
            f(cx), f(cy - r1), f(r1), f(r1), f(cx), f(cy - r0), f(r0), f(r0)))
    sweep = (end - start) % 360

    def point(r, deg):
        a = math.radians(deg)
        return f(cx + r * math.sin(a)), f(cy - r * math.cos(a))

    large = 1 if sweep > 180 else 0
    x0, y0 = point(r1, start)
    x1, y1 = point(r1, end)
    x2, y2 = point(r0, end)
    x3, y3 = point(r0, start)
    return cut, '<path d="M%s %sA%s %s 0 %d 1 %s %sL%s %sA%s %s 0 %d 0 %s %sZ"/>' % (
        x0, y0, f(r1), f(r1), large, x1, y1, x2, y2, f(r0), f(r0), large, x3, y3)


def gear():
    g = [circle(0.5, 0.5, 0.32)]
    for k in range(8):
        a = k * math.pi / 4
        g.append(stroke(0.5 + 0.26 * math.sin(a), 0.5 - 0.26 * math.cos(a),
                        0.5 + 0.42 * math.sin(a), 0.5 - 0.42 * math.cos(a), 0.16))
    g.append(circle(0.5, 0.5, 0.13, True))
    return g


ICONS = [
    ("disco", [circle(0.5, 0.5, 0.5)]),
    ("sombra", None),  # a soft disc: see shadow()
    ("anel", [ring(0.5, 0.5, 0.36, 0.5)]),
    ("pausa", [round_rect(0.24, 0.18, 0.42, 0.82, 0.04), round_rect(0.58, 0.18, 0.76, 0.82, 0.04)]),
    ("camera", [round_rect(0.08, 0.30, 0.92, 0.84, 0.08), round_rect(0.34, 0.18, 0.64, 0.36, 0.04),
                circle(0.5, 0.57, 0.19, True), circle(0.5, 0.57, 0.12), circle(0.8, 0.4, 0.04, True)]),
    ("buzina", [rect(0.08, 0.38, 0.22, 0.62),
                polygon([0.2, 0.40, 0.46, 0.40, 0.90, 0.14, 0.90, 0.86, 0.46, 0.60, 0.2, 0.60]),
                rect(0.52, 0.40, 0.86, 0.60, True), rect(0.54, 0.42, 0.84, 0.58)]),
    ("farol", [circle(0.58, 0.5, 0.30), rect(0.28, 0, 0.58, 1, True), rect(0.44, 0.2, 0.58, 0.8),
               stroke(0.08, 0.28, 0.32, 0.28, 0.08), stroke(0.08, 0.5, 0.32, 0.5, 0.08),
               stroke(0.08, 0.72, 0.32, 0.72, 0.08)]),
    ("combustivel", [round_rect(0.16, 0.14, 0.58, 0.86, 0.06), rect(0.25, 0.24, 0.49, 0.44, True),
                     rect(0.10, 0.82, 0.64, 0.92), stroke(0.58, 0.36, 0.76, 0.46, 0.07),
                     stroke(0.76, 0.46, 0.76, 0.72, 0.07), stroke(0.76, 0.72, 0.86, 0.62, 0.07),
                     stroke(0.86, 0.62, 0.86, 0.30, 0.07)]),
    ("freio", [ring(0.5, 0.5, 0.34, 0.42), ring(0.5, 0.5, 0.44, 0.50, 210, 330),
               ring(0.5, 0.5, 0.44, 0.50, 30, 150), rect(0.39, 0.30, 0.48, 0.70),
               round_rect(0.39, 0.30, 0.64, 0.54, 0.11), round_rect(0.48, 0.37, 0.56, 0.47, 0.04, True)]),
    ("motor", [rect(0.24, 0.34, 0.76, 0.74), rect(0.36, 0.24, 0.62, 0.34), rect(0.44, 0.16, 0.54, 0.26),
               rect(0.10, 0.44, 0.24, 0.64), rect(0.76, 0.40, 0.90, 0.68), rect(0.04, 0.38, 0.10, 0.70)]),
    ("roda", [ring(0.5, 0.5, 0.32, 0.48), circle(0.5, 0.5, 0.12)] +
     [stroke(0.5, 0.5, 0.5 + 0.3 * math.sin(math.radians(72 * k)), 0.5 - 0.3 * math.cos(math.radians(72 * k)),
             0.08) for k in range(5)]),
    ("engrenagem", gear()),
    ("caminhao", [round_rect(0.04, 0.22, 0.60, 0.72, 0.03),
                  polygon([0.63, 0.34, 0.84, 0.34, 0.96, 0.52, 0.96, 0.72, 0.63, 0.72]),
                  polygon([0.69, 0.40, 0.82, 0.40, 0.90, 0.52, 0.69, 0.52], True),
                  circle(0.20, 0.76, 0.11, True), circle(0.42, 0.76, 0.11, True), circle(0.80, 0.76, 0.11, True),
                  circle(0.20, 0.76, 0.08), circle(0.42, 0.76, 0.08), circle(0.80, 0.76, 0.08)]),
    ("espelho", [round_rect(0.22, 0.10, 0.74, 0.62, 0.10), round_rect(0.30, 0.18, 0.66, 0.54, 0.05, True),
                 stroke(0.36, 0.44, 0.58, 0.26, 0.05), stroke(0.48, 0.62, 0.48, 0.88, 0.10),
                 stroke(0.30, 0.88, 0.66, 0.88, 0.10)]),
    ("chave", [stroke(0.30, 0.70, 0.62, 0.38, 0.16), circle(0.70, 0.30, 0.22),
               polygon([0.70, 0.30, 0.80, 0.02, 1.0, 0.22], True), circle(0.70, 0.30, 0.07, True),
               circle(0.24, 0.76, 0.12)]),
]


def shadow():
    """A soft disc: full out to a quarter of the radius, then a smooth fall
    to nothing at the edge."""
    stops = []
    for k in range(0, 11):
        d = 0.25 + 0.075 * k
        t = min(max((1 - d) / 0.75, 0), 1)
        stops.append('<stop offset="%.3f" stop-opacity="%.3f"/>' % (d, t * t * (3 - 2 * t)))
    return ('<defs><radialGradient id="s" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-opacity="1"/>%s'
            '</radialGradient></defs><circle cx="32" cy="32" r="32" fill="url(#s)"/>' % "".join(stops))


def body(shapes):
    """Shapes in turn; a cut masks everything drawn before it."""
    drawn, defs, cuts = "", "", 0
    for cut, element in shapes:
        if not cut:
            drawn += element
            continue
        mid = "c%d" % cuts
        cuts += 1
        defs += ('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                 '<rect width="%d" height="%d" fill="#fff"/><g fill="#000">%s</g></mask>' % (
                     mid, N, N, N, N, element))
        drawn = '<g mask="url(#%s)">%s</g>' % (mid, drawn)
    return ("<defs>%s</defs>" % defs if defs else "") + drawn


def document(name, shapes):
    inner = shadow() if shapes is None else body(shapes)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<!-- Boleia: the interface icon "%s" (tools/scenes/icones.py) -->\n%s\n</svg>\n' % (N, N, N, N, name, inner))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    folder = os.path.join(root, "assets", "icons")
    os.makedirs(folder, exist_ok=True)
    for name, shapes in ICONS:
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(document(name, shapes))
    print("wrote %d icons in assets/icons" % len(ICONS), file=sys.stderr)


if __name__ == "__main__":
    main()
