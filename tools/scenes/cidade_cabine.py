"""The driver's seat of the city's truck (used by cidade_jogo.py and
cidade.py): the cab's inside seen from it (a dashboard with the
speedometer, the rev counter and the fuel gauge, the steering wheel, the
pillars, the door panels and the roof), placed in each model's cab by
`LugarPorModelo`; the rear-view mirrors' glass and cameras, on the backs
of the mirror housings the models carry (pecas.mirrors); and the cab view
on the main camera (`CabinCamera`).

Coordinates are the truck's own (its origin rides TRUCK_Y over the road;
the models sit TRUCK_Y lower), z along it, x to its right; the inside is
laid out from the driver's eyes, which are EYE_BEHIND_MIRROR behind the
mirrors of every model, so one inside fits them all.
"""

import math

import pecas
from pecas import box, cyl, group, part, ngon

TRUCK_Y = 1.0
MODELS = len(pecas.MODELS)
INSIDE = "Caminhao/Cabine3D"
CHOSEN = "Caminhao"  # the CaminhaoEscolhido that says which model shows


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def kind(n):
    return pecas.MODELS[n][0]


def eye_z(n):
    return pecas.mirror_z(kind(n)) - pecas.EYE_BEHIND_MIRROR


def place(points):
    return comp("LugarPorModelo", modelos=CHOSEN, posicoes=points)


def gauge(name, x, y, r, rest):
    """A dial facing the driver with its needle, turned about its depth
    axis from `rest` degrees (0 points up)."""
    return group(name, [
        cyl("Mostrador", "Branco", [0, 0, 0], r, 0.01, "z", 20),
        cyl("Aro", "Metal", [0, 0, 0.006], r + 0.012, 0.008, "z", 20),
        group("Ponteiro", [box("Agulha", "Lanterna", [0, r * 0.4, 0], [0.008, r * 0.8, 0.004]),
                           cyl("Eixo", "Preto", [0, 0, 0], 0.01, 0.01, "z", 8)], [0, 0, -0.008], [0, 0, rest]),
    ], [x, y, 0])


def steering_wheel(x, y, z):
    """Tilted back like a truck's, turned about its column (the "Giro"
    child, PainelCabine): a ring, a hub and three spokes."""
    ring = [[round(0.23 * math.cos(2 * math.pi * i / 20), 4), round(0.23 * math.sin(2 * math.pi * i / 20), 4), 0]
            for i in range(21)]
    return group("Volante", [
        group("Giro", [
            part("Aro", "extrusion", "Preto", profile=ngon(0.018, 8), path=ring),
            cyl("Cubo", "Chassi", [0, 0, 0.01], 0.06, 0.05, "z", 12),
            box("Raio0", "Chassi", [0, 0, 0.01], [0.44, 0.035, 0.015]),
            box("Raio1", "Chassi", [0, -0.115, 0.01], [0.035, 0.21, 0.015]),
        ]),
        cyl("Coluna", "Preto", [0, 0, 0.25], 0.035, 0.45, "z", 8),
    ], [x, y, z], [35, 0, 0])


def inside():
    """The cab's inside, laid out from the eyes at (EYE_X, EYE_Y, 0); shown
    by the cab view only (CabinCamera), so it costs nothing from outside."""
    ey = pecas.EYE_Y - TRUCK_Y  # 1.6
    x = pecas.EYE_X
    dash_top = ey - 0.45
    # The dials in a binnacle on the dashboard, above the wheel's rim,
    # tilted back to face the driver.
    panel = group("Instrumentos", [
        box("Fundo", "Preto", [0, 0, 0.02], [0.62, 0.25, 0.03]),
        box("Viseira", "Chassi", [0, 0.14, -0.03], [0.64, 0.025, 0.09]),
        gauge("Velocimetro", -0.16, 0.0, 0.09, 120),
        gauge("Conta", 0.16, 0.0, 0.09, 120),
    ], [x, dash_top + 0.085, 0.8], [25, 0, 0])
    fuel = group("Combustivel", [
        box("Fundo", "Preto", [0, 0, 0.02], [0.15, 0.15, 0.03]),
        gauge("Marcador", 0, 0, 0.055, 45),
    ], [x + 0.45, dash_top + 0.05, 0.85], [25, 0, 0])
    parts = [
        {"name": "Olhos", "position": [x, ey, 0]},
        box("Painel", "Chassi", [0, dash_top - 0.2, 0.95], [2.3, 0.4, 0.8]),
        box("PainelTopo", "Preto", [0, dash_top + 0.005, 1.0], [2.3, 0.01, 0.7]),
        panel, fuel, steering_wheel(x, dash_top - 0.1, 0.45),
        # The pillars either side of the windscreen, its top and the roof.
        box("Coluna1", "Chassi", [-1.12, ey + 0.1, 1.3], [0.12, 1.0, 0.12], [-9, 0, 0]),
        box("Coluna2", "Chassi", [1.12, ey + 0.1, 1.3], [0.12, 1.0, 0.12], [-9, 0, 0]),
        box("TopoParabrisa", "Chassi", [0, ey + 0.55, 1.22], [2.36, 0.14, 0.2]),
        box("Teto", "Branco", [0, ey + 0.6, 0.45], [2.36, 0.03, 1.7]),
        box("Fundo", "Metal", [0, ey - 0.3, -0.4], [2.36, 1.8, 0.04]),
    ]
    for s in (-1, 1):
        k = s + 1
        parts += [
            # The door below its window, the window's frame above it.
            box("Porta%d" % k, "Metal", [1.17 * s, dash_top - 0.35, 0.4], [0.04, 0.7, 1.7]),
            box("Peitoril%d" % k, "Chassi", [1.15 * s, dash_top, 0.4], [0.08, 0.04, 1.7]),
            box("Moldura%d" % k, "Chassi", [1.17 * s, ey + 0.5, 0.4], [0.04, 0.16, 1.7]),
            box("ColunaTras%d" % k, "Chassi", [1.17 * s, ey, -0.3], [0.05, 1.1, 0.12]),
        ]
    speedo = INSIDE + "/Instrumentos/Velocimetro/Ponteiro"
    return {"name": "Cabine3D", "active": False, "components": [
        place([[0, 0, round(eye_z(n), 3)] for n in range(1, MODELS + 1)]),
        comp("Velocimetro", ponteiroEixoZ=speedo, angleFactor=-2.0, _rigidbody="Caminhao"),
        comp("PainelCabine", vehicle="Caminhao", rpmNeedle=INSIDE + "/Instrumentos/Conta/Ponteiro",
             fuelNeedle=INSIDE + "/Combustivel/Marcador/Ponteiro", steeringWheel=INSIDE + "/Volante/Giro",
             rpmFactor=-0.09, fuelFactor=-90),
    ], "children": parts}


def mirrors():
    """The rear-view mirrors: on each side, the glass on the back of the
    model's mirror housing, showing what its camera sees looking back
    along the truck."""
    y = pecas.MIRROR_Y - TRUCK_Y

    def side(name, s, yaw):
        x = pecas.MIRROR_X * s
        return [{"name": "Camera" + name, "position": [x, y + 0.1, -0.05], "rotation": [0, yaw, 0],
                 "components": [comp("Camera", fieldOfView=40, nearClipPlane=0.3, farClipPlane=300)]},
                {"name": name, "position": [x, y, -0.016], "components": [
                    comp("MeshRenderer", materials=["Espelho" + name]),
                    comp("ProceduralMesh", generator="box", size=[0.26, 0.48, 0.01])]}]
    return {"name": "Espelhos", "components": [
        place([[0, 0, round(pecas.mirror_z(kind(n)), 3)] for n in range(1, MODELS + 1)])],
        "children": side("Esquerdo", -1, 188) + side("Direito", 1, 172)}


def glass(n):
    """The names of model n's cab glass as its prefab has them (the plain
    panes are one mesh with the cab's other plain boxes of that material)."""
    kind_, paint, _ = pecas.MODELS[n]
    return [p["name"] for p in pecas.merged(pecas.cab(kind_, paint), "Detalhes")
            if p["components"][0]["fields"]["materials"][0] == "Vidro"]


def camera_view():
    """The cab view on the main camera: C, the CÂMERA button or a gamepad's
    Y; from inside the cab the windscreen and the other glass (the side and
    rear windows, one mesh) are not in the way."""
    hidden = ["Caminhao/Modelos/Modelo%d/Corpo/Cabine/%s" % (n, name) for n in range(1, MODELS + 1)
              for name in glass(n)]
    return comp("CabinCamera", chase="Camera", orbit="Camera", camera="Camera", listener="Camera",
                models=CHOSEN, interiors=[INSIDE], hideInCabin=hidden)
