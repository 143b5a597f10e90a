"""What the player drives and plays with in the city scene: the truck, the
chase camera, the places along each district's first street (fuel station,
mud, toll, tyre wash, freight depot, road signs). Used by cidade.py, which
writes the scene; the interface is in cidade_hud.py.

Each district's places sit along the street the truck starts on, in the
start marker's own frame: `fwd` metres ahead, `side` metres to its right
(Brazil drives on the right, so the right lane is side = +3).
"""

import math

import cidade_cabine as cabine
import cidade_piso as piso
import pecas
import predios
from pecas import box, group

TRUCK_Y = 1.0  # ride height of the truck's origin on flat ground
# Wheel colliders of the truck that drives, under the drawn wheels (front
# axle z = 2.6, rear between the 4x2 axle at -1.6 and the 6x2 pair).
WHEELS = [(-1.1, 2.6), (1.1, 2.6), (-0.95, -1.7), (0.95, -1.7)]
WHEEL_Y = -0.33
MODELS = len(pecas.MODELS)

# Along the start street (metres from the start crossing).
PUMP_AT = 30.0
MUD_AT = 46.0
TOLL_AT = 82.0
WASH_AT = 96.0
DEPOT_AT = 108.0
LANE = 3.0
# The fuel station is a bay beside the right-hand lane: an apron past the
# curb (side 6.3) with a pump island between two pump lanes, so a truck
# that keeps to the road never meets a pump; a sign ahead of it says to
# slow down.
BAY = (6.3, 16.5, 12.0, 48.0)  # side from, side to, fwd from, fwd to
ISLAND_SIDE = 11.55
PUMP_LANES = [8.55, 14.4]  # the pumps' markers, one in each pump lane
SLOW_SIGN_AT = (9.5, 7.4)  # fwd, side
SIGN_AT = (70.0, 7.2)
# The toll plaza: a booth on the centre island between the two lanes, an
# island with a barrier on each side, and a fence from each outer island
# across the grass and the block to the next street, so every way past the
# toll goes through a lane beside the booth.
PLAZA = (76.0, 88.0)  # fwd from, fwd to
FENCE_TO = 53.85  # side: the curb of the next street over
# The freight depot's yard past the right-hand curb: the shed, its loading
# bays and the containers (side across, fwd along).
YARD = (28.0, 36.0)
SHOP_DEPTH = predios.footprint("Loja")[1]  # the station's shop, behind its bay


def ref(path, component=None, op=None, arg=None):
    b = {"target": path, "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def obj(name, pos=None, comps=None, children=None, tag=None, active=None, rot=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = [round(v, 3) for v in pos]
    if rot is not None:
        o["rotation"] = rot
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


# ---- the truck -------------------------------------------------------------------


def truck(start):
    wheels = [obj("Roda%d" % i, [x, WHEEL_Y, z], [comp("WheelCollider", center=[0, 0, 0])])
              for i, (x, z) in enumerate(WHEELS)]
    models = []
    for n in range(1, MODELS + 1):
        # Every drawn wheel, hub cap and wheel nut follows the collider of its
        # side and axle (both tyres of a dual rear wheel the one of their side).
        overrides = {}
        for kind, places in pecas.group_parts(n):
            for k, (x, z) in enumerate(places):
                collider = (0 if z > 0 else 2) + (0 if x < 0 else 1)
                overrides["%s/Lugar%d:WheelVisual.wheel" % (kind, k + 1)] = "Caminhao/Roda%d" % collider
        models.append({"prefab": "Caminhao%d" % n, "name": "Modelo%d" % n, "position": [0, -TRUCK_Y, 0],
                       "overrides": overrides})
    return obj("Caminhao", [start[0], TRUCK_Y, start[1]], tag="Player", rot=[0, start[2], 0], comps=[
        comp("RigidBody", mass=8200),
        comp("BoxCollider", size=[2.5, 1.2, 7.2], center=[0, 0.3, 0]),
        # The engine is off until the driver starts it (LIGAR MOTOR or I).
        comp("VehicleController", config="4x2", settings="Caminhao", engineRunning=False),
        comp("DrivingSettings"),
        comp("Handbrake", carController="Caminhao"),
        # The headlights' switch and the tail, brake and reversing lamps.
        comp("Farois", vehicle="Caminhao", botao="Canvas/Painel/Farois"),
        comp("CheckVehicleMovement", objectToDisable="Canvas/Painel/Parado"),
        # The dial's needle: 2 degrees a km/h, 120 km/h at 240 degrees from 0.
        comp("Velocimetro", ponteiroEixoZ="Canvas/Painel/Velocimetro/Ponteiro", angleFactor=-2.0),
        comp("SpeedReadout", label="Canvas/Painel/Velocimetro/Velocidade"),
        comp("GearDisplay", vehicle="Caminhao", gearLabel="Canvas/Painel/Marcha", rpmLabel="Canvas/Painel/Rotacao",
             retarderLabel="Canvas/Painel/LuzRetardador"),
        comp("CaminhaoEscolhido", modelos=["Caminhao/Modelos/Modelo%d" % n for n in range(1, MODELS + 1)]),
        # The body hears the mud zones and the blows; GroundSurface reads the
        # ground under it (asphalt, grass, mud) for the tyres and the rumble.
        comp("GroundSurface"),
        comp("RollingNoise", source="Caminhao/Sons/Rolamento"),
        comp("CollisionThud", source="Caminhao/Sons/Batida"),
        comp("GamepadRumble"),
        dents(),
        comp("ConsertarCaminhao", deformar="Caminhao", preco=500, area="Canvas/Mensagens"),
        comp("VehicleMirrors", mirrorEnabled=True, leftCam="Caminhao/Espelhos/CameraEsquerdo",
             rightCam="Caminhao/Espelhos/CameraDireito", leftTexture="EspelhoEsquerdo",
             rightTexture="EspelhoDireito", LeftMat="EspelhoEsquerdo", RightMat="EspelhoDireito",
             leftMirrorObj="Caminhao/Espelhos/Esquerdo", rightMirrorObj="Caminhao/Espelhos/Direito"),
    ], children=[
        mirrors(),
        cabine.inside(),  # the driver's seat, seen in the cab view
        obj("Center"),
        # The cab: its leaving a pump's zone re-arms the pump.
        obj("Cabine", [0, 1.6, 2.2], tag="Truck", comps=[comp("BoxCollider", size=[2.4, 2.0, 2.2])]),
        # The engine under the cab, heard from its place: EngineSound feeds
        # the synthesised voice the truck's rpm, throttle and ignition.
        obj("Motor", [0, 1.0, 2.4], comps=[comp("EngineVoiceSource", minDistance=8),
                                           comp("EngineSound", vehicle="Caminhao")]),
        truck_sounds(),
    ] + wheels + [obj("Modelos", children=models)])


def dents():
    """Crash dents on every model's painted body panels; the workshop's and
    the garage's repair switches the component off and on."""
    meshes = []
    for n in range(1, MODELS + 1):
        kind = pecas.MODELS[n][0]
        names = [p["name"] for p in pecas.cab(kind, "x") if p["name"] in pecas.DENTABLE]
        meshes += ["Caminhao/Modelos/Modelo%d/Corpo/Cabine/%s" % (n, name) for name in names]
    # A blow dents the panels within about 0.7 m of where it lands (squared
    # distance 0.5), never more than 0.3 m deep.
    return comp("Deformar", meshes=meshes, colisores=["Caminhao"], areaDeDeform=0.5, MaximaDistorcao=0.3)


def mirrors():
    """The rear-view mirrors, where a driver sees them (cidade_cabine.py)."""
    return cabine.mirrors()


def sound(name, pos, clip, behaviour=None, **fields):
    comps = [comp("AudioSource", clip=clip, spatialBlend=1, minDistance=6, maxDistance=200)]
    if behaviour:
        comps.append(comp(behaviour, vehicle="Caminhao", **fields))
    return obj(name, pos, comps)


def truck_sounds():
    """The truck's sounds besides the engine, each where it comes from."""
    return obj("Sons", children=[
        sound("FreioAr", [0, 0.6, -1.6], "freio_ar", "AirBrakeHiss"),
        sound("FreioMao", [0, 0.6, -1.6], "freio_mao", "ParkingBrakePop"),
        sound("Marcha", [0, 0.8, 1.0], "marcha", "GearChangeClunk"),
        sound("Re", [0, 1.2, -3.8], "re", "ReverseBeeper"),
        sound("Pneus", [0, 0.3, 0], "pneu", "TyreSqueal"),
        sound("Rolamento", [0, 0.3, 0], "rolamento"),
        sound("Batida", [0, 1.0, 2.0], "batida"),
        # The pump is heard at the truck while it fills it.
        obj("Bomba", [1.2, 0.8, 0], [comp("AudioSource", clip="bomba", spatialBlend=1, minDistance=6),
                                     comp("FuelPumpSound", station="Abastecimento")]),
    ])


def ambience():
    """The city's own sound, everywhere alike."""
    return obj("SomCidade", comps=[comp("AudioSource", clip="cidade", loop=True, playOnAwake=True, volume=0.15)])


def camera():
    return obj("Camera", [0, 5, -12], comps=[
        comp("Camera", farClipPlane=600, fieldOfView=60),
        comp("ChaseCamera", target="Caminhao", followDistance=13, height=4.5, lookHeight=1.8),
        # Swung round the truck by a drag of the view or the right stick.
        comp("CameraOrbit", camera="Camera", lookArea="CanvasAPe/OlharCaminhao"),
        cabine.camera_view(),
        comp("AudioListener"),
    ])


# ---- places along a street ---------------------------------------------------------


def frame(marker):
    """(x, z, yaw) of the marker -> a function placing (fwd, side, y)."""
    x0, z0, yaw = marker
    a = math.radians(yaw)
    f = (math.sin(a), math.cos(a))
    r = (math.cos(a), -math.sin(a))

    def at(fwd, side, y=0.0):
        return [round(x0 + f[0] * fwd + r[0] * side, 3), y, round(z0 + f[1] * fwd + r[1] * side, 3)]
    return at


def zone(name, pos, size, comps, children=None, rot=None):
    return obj(name, pos, [comp("BoxCollider", isTrigger=True, size=size)] + comps, children, rot=rot)


def solid(name, mat, pos, size, rot=None):
    """A box that stops the truck (and the chase camera)."""
    b = box(name, mat, pos, size, rot)
    b["components"].append(comp("BoxCollider", size=size))
    return b


def station(n, at, yaw):
    side0, side1, fwd0, fwd1 = BAY
    mid_side, mid_fwd = (side0 + side1) / 2, (fwd0 + fwd1) / 2
    pumps = []
    for k, side in enumerate(PUMP_LANES):
        pumps.append(zone("Bomba%d" % (k + 1), at(PUMP_AT, side, TRUCK_Y), [3.5, 3.0, 8.0],
                          [comp("GasPoint", preco=6.0, reffilSpeed=25.0)], rot=[0, yaw, 0]))
    # Laid out in the station's own frame: x to the right of the road, z along it.
    looks = group("Estrutura", [
        box("Patio", "Asfalto", [mid_side - ISLAND_SIDE, 0.012, mid_fwd - PUMP_AT], [side1 - side0, 0.02, fwd1 - fwd0]),
        piso.zone("PisoPatio", "asfalto", [mid_side - ISLAND_SIDE, 0.012, mid_fwd - PUMP_AT],
                  [side1 - side0, 0.02, fwd1 - fwd0]),
        box("FaixaEntrada", "Placa4", [side0 + 0.2 - ISLAND_SIDE, 0.025, mid_fwd - PUMP_AT],
            [0.15, 0.01, fwd1 - fwd0]),
        solid("Ilha", "Concreto", [0, 0.12, 0], [1.5, 0.25, 12]),
        solid("Cobertura", "Branco", [mid_side - ISLAND_SIDE, 6.2, 0], [side1 - side0, 0.5, 14]),
        box("Faixa", "Placa1", [mid_side - ISLAND_SIDE, 5.85, 0], [side1 - side0 + 0.2, 0.3, 14.2]),
        solid("Pilar0", "Concreto", [0, 3, -5], [0.5, 6, 0.5]),
        solid("Pilar1", "Concreto", [0, 3, 5], [0.5, 6, 0.5]),
        solid("Bomba0", "Branco", [0, 0.9 + 0.25, -2], [1.0, 1.8, 0.7]),
        solid("Bomba1", "Branco", [0, 0.9 + 0.25, 2], [1.0, 1.8, 0.7]),
        box("Visor0", "Vidro", [-0.51, 1.55, -2], [0.02, 0.4, 0.5]),
        box("Visor1", "Vidro", [0.51, 1.55, 2], [0.02, 0.4, 0.5]),
    ] + predios.pump_tops([(0, -2), (0, 2)]) + [
        # The brand on the canopy to the road, the prices at the bay's far
        # corner to the trucks coming up, the shop behind the bay.
        predios.instance("LetreiroPosto", "Marca", [side0 - ISLAND_SIDE + 0.6, 6.45, 0], -90.0),
        predios.price_board("Precos", [side1 - 0.3 - ISLAND_SIDE, 0, fwd0 + 0.5 - PUMP_AT], 210.0),
        predios.instance("PredioLoja", "Loja", [side1 + SHOP_DEPTH / 2 + 0.5 - ISLAND_SIDE, 0, 0], -90.0),
        predios.instance("LetreiroConveniencia", "LetreiroLoja",
                         [side1 + 0.5 - 0.08 - ISLAND_SIDE, 3.75, 0], -90.0),
    ], at(PUMP_AT, ISLAND_SIDE), [0, yaw, 0])
    slow = obj("PlacaPosto", at(SLOW_SIGN_AT[0], SLOW_SIGN_AT[1], 1.3), [
        comp("RigidBody", mass=60, isKinematic=True),
        comp("BoxCollider", size=[0.9, 2.6, 0.3]),
        comp("PlacaColisao", resetTime=4.0),
        comp("Mensagem", texto="Canvas/Mensagens/Posto%d" % n, distancia=35, area="Canvas/Mensagens"),
    ], [box("Haste", "Metal", [0, -0.2, 0], [0.1, 2.2, 0.1]),
        box("Chapa", "Ambar", [0, 0.9, 0], [0.9, 0.9, 0.06]),
        box("Seta", "Preto", [0.15, 0.9, -0.04], [0.45, 0.12, 0.02])], rot=[0, yaw, 0])
    return group("Posto", pumps + [
        zone("Zona", at(mid_fwd, mid_side, 2.0), [side1 - side0, 4, fwd1 - fwd0], [comp("FuelStationUI",
             fuelCanvas="Canvas/Posto", fillUpButton="Canvas/Posto/Encher", fuelText="Canvas/Posto/Diesel",
             costText="Canvas/Posto/Valor", filledUpText="Canvas/Posto/Aviso", fuelCostPerLiter=6.0)],
             rot=[0, yaw, 0]),
        looks, slow,
    ])


def toll(n, at, yaw):
    fwd0, fwd1 = PLAZA
    length = fwd1 - fwd0
    mid = (fwd0 + fwd1) / 2 - TOLL_AT
    parts = [
        # The centre island and its booth, windows on both lanes.
        solid("IlhaCentro", "Concreto", [0, 0.12, mid], [2.0, 0.25, length]),
        solid("Cabine", "Branco", [0, 1.65, 0], [1.6, 2.8, 2.4]),
        box("FaixaCabine", "Placa2", [0, 2.6, 0], [1.64, 0.25, 2.44]),
        box("Janela0", "Vidro", [-0.81, 1.9, 0], [0.02, 0.8, 1.2]),
        box("Janela1", "Vidro", [0.81, 1.9, 0], [0.02, 0.8, 1.2]),
        box("Faixa0", "Branco", [-3.0, 0.015, -3.5], [4.0, 0.01, 0.3]),
        box("Faixa1", "Branco", [3.0, 0.015, 3.5], [4.0, 0.01, 0.3]),
    ]
    for k, side in enumerate((-1, 1)):
        parts += [
            solid("Ilha%d" % k, "Concreto", [6.0 * side, 0.12, mid], [2.0, 0.25, length]),
            solid("Barreira%d" % k, "Concreto", [6.5 * side, 0.45, mid], [0.5, 0.9, length]),
            solid("Pilar%d" % k, "Concreto", [5.6 * side, 2.9, 0], [0.5, 5.6, 0.5]),
            # The fence out to the next street, through the block.
            solid("Cerca%d" % k, "Concreto", [(6.75 + FENCE_TO) / 2 * side, 0.45, 0], [FENCE_TO - 6.75, 0.9, 0.4]),
        ]
    parts += [solid("Teto", "Branco", [0, 5.9, 0], [14, 0.4, 6]),
              box("FaixaTeto", "Placa2", [0, 5.6, -3.0], [14, 0.3, 0.05])]
    parts += predios.toll_extras([-3.5, 3.5], mid)
    return obj("Praca", at(TOLL_AT, 0), rot=[0, yaw, 0], children=parts)


def places(n, marker):
    at = frame(marker)
    yaw = marker[2]
    r = [0, yaw, 0]
    mud = "Cidades/Lugares%d/Lama" % n
    sign = obj("Placa0", at(SIGN_AT[0], SIGN_AT[1], 1.3), [
        comp("RigidBody", mass=60, isKinematic=True),
        comp("BoxCollider", size=[0.8, 2.6, 0.3]),
        comp("PlacaColisao", resetTime=4.0),
    ], [box("Haste", "Metal", [0, -0.2, 0], [0.1, 2.2, 0.1]),
        box("Chapa", "Placa2", [0, 0.9, 0], [0.8, 0.8, 0.06])])
    return obj("Lugares%d" % n, children=[
        station(n, at, yaw),
        zone("Lama", at(MUD_AT, 0, 1.5), [12, 3, 10], [comp("LAMATESTE", Lama="Lama", pneulimpo="PneuLimpo",
             MaterialRoda="Pneu")], [box("Poca", "Terra", [0, -1.48, 0], [11.6, 0.03, 9.6]),
                                   piso.zone("PisoLama", "lama", [0, -1.48, 0], [11.6, 0.03, 9.6])], rot=r),
        # The toll charges a truck that enters its zone, across both lanes
        # of the plaza; the plaza's islands and fences leave no other way.
        zone("Pedagio", at(TOLL_AT, 0, 2.0), [10, 4, 2], [
            comp("Point", Tag="Player", delayEnter=0, triggerEnter=[
                ref("Canvas", "Dinheiro", "PEDAGIO100"),
                ref("Cidades/Lugares%d/Pedagio" % n, "AudioSource", "play")]),  # the barrier lifts
            comp("Mensagem", texto="Canvas/Mensagens/Pedagio%d" % n, distancia=40, area="Canvas/Mensagens"),
            comp("AudioSource", clip="cancela", spatialBlend=1, minDistance=5),
        ], rot=r),
        toll(n, at, yaw),
        zone("LavaRodas", at(WASH_AT, 0, 2.0), [12, 4, 4], [
            comp("Point", Tag="Player", delayEnter=0, triggerEnter=[ref(mud, "LAMATESTE", "limparpneu")]),
            comp("Mensagem", texto="Canvas/Mensagens/Lavagem%d" % n, distancia=30, area="Canvas/Mensagens"),
        ], [solid("Arco0", "Placa2", [-6.8, 1.0, 0], [0.6, 4.0, 3.6]),
            solid("Arco1", "Placa2", [6.8, 1.0, 0], [0.6, 4.0, 3.6]),
            solid("Arco2", "Placa2", [0, 3.2, 0], [14.2, 0.6, 3.6])], rot=r),
        zone("Deposito", at(DEPOT_AT, 0, 2.0), [12, 4, 8], [
            comp("Entregas", CanvasIniciarFretes="Canvas/Fretes", CanvasFinalizarFretes="Canvas/FreteContratado"),
            comp("Mensagem", texto="Canvas/Mensagens/Deposito%d" % n, distancia=30, area="Canvas/Mensagens"),
        ], rot=r),
        # The shed stands past the right-hand curb, its bays to the road.
        predios.depot("Galpao", at(DEPOT_AT, 8.0 + predios.footprint("Galpao")[1] / 2), yaw - 90.0),
        sign,
    ])


def reserved(marker):
    """The ground the places need clear of buildings and trees, as world
    rectangles (x from, x to, z from, z to): the fuel station's bay, the
    toll plaza's fences out to the next streets and the freight depot's
    yard."""
    at = frame(marker)
    side0, side1, fwd0, fwd1 = BAY
    areas = [(fwd0 - 4, fwd1 + 2, side0, side1 + SHOP_DEPTH + 3), (PLAZA[0], PLAZA[1], -FENCE_TO - 1, FENCE_TO + 1),
             (DEPOT_AT - YARD[1] / 2 - 2, DEPOT_AT + YARD[1] / 2 + 2, 6.3, 6.3 + YARD[0] + 2)]
    out = []
    for f0, f1, s0, s1 in areas:
        corners = [at(f, s) for f in (f0, f1) for s in (s0, s1)]
        xs = [c[0] for c in corners]
        zs = [c[2] for c in corners]
        out.append((min(xs), max(xs), min(zs), max(zs)))
    return out
