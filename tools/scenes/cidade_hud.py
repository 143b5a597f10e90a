"""The city's interface: gauges, driving controls, the money, the hints
along the street, the depot's offers, the pump's panel and the loading
screen. Used by cidade.py, which writes the scene; the map, the truck and
the places are in cidade_jogo.py.
"""

from cidade_jogo import comp, obj, ref


def corner(ax, ay, dx, dy, w, h):
    """A rectangle of w x h held at anchor (ax, ay) of its parent, offset by (dx, dy)."""
    return {"anchorMin": [ax, ay], "anchorMax": [ax, ay], "pivot": [ax, ay], "size": [w, h], "offset": [dx, dy]}


def label(name, text, pos=None, rich=False, active=None, color=None, size=None, plated=False, font=None):
    """A text; `size` gives it a box of its own, `plated` a dark plate behind it, `font` its text size."""
    fields = {"text": text}
    if font:
        fields["fontSize"] = font
    if color:
        fields["color"] = color
    if size:
        fields["rect"] = {"size": size} if plated else at(pos, *size)
    comps = [comp("RichTextLabel" if rich else "TextLabel", **fields)]
    if plated:
        return obj(name, pos, [comp("Image", color=PLATE, radius=-1, border=True, raycastTarget=False,
                                             rect=at(pos, *size))],
                   [obj("Texto", [0, 0, 0], comps)], active=active)
    return obj(name, pos, comps, active=active)


# The theme's colours for text on the dark plates over the road view.
TEXT_ON_DARK = [0.96, 0.96, 0.94, 1]
TEXT_MUTED = [0.70, 0.75, 0.82, 1]
WARNING = [1.0, 0.66, 0.12, 1]
DANGER = [1.0, 0.47, 0.42, 1]
PLATE = [0.06, 0.08, 0.11, 0.9]
BY_HEIGHT = {"referenceResolution": [1280, 720], "matchWidthOrHeight": 1}


def at(pos, w, h, **more):
    """A w x h rectangle centred `pos` (x right, y up) from the centre of its
    parent's rectangle (the canvas's for objects without a widget above)."""
    return dict({"size": [w, h], "offset": [pos[0], -pos[1]]}, **more)


def plate(name, pos, w, h):
    """A rounded dark plate in the theme's radius and outline, under a read-out."""
    return obj(name, pos, [comp("Image", color=PLATE, radius=-1, border=True, raycastTarget=False,
                                rect=at(pos, w, h))])


def icon(name, shape, pos, size, color, active=None):
    """One of the interface's icons, `size` square, tinted."""
    return obj(name, pos, [comp("Image", icon=shape, color=color, raycastTarget=False, rect=at(pos, size, size))],
               active=active)


def lamp(name, shape, text, pos, color, active=None):
    """A warning lamp: a plate with its icon and its words, lit in `color`."""
    return obj(name, pos, [comp("Image", color=PLATE, radius=-1, border=True, raycastTarget=False,
                                 rect=at(pos, 300, 40))], [
        icon("Icone", shape, [-124, 0, 0], 30, color),
        label("Texto", text, [18, 0, 0], color=color, size=[250, 34], font=20),
    ], active=active)


def button(name, text, pos, on_click=None, comps=None, active=None):
    fields = {"onClick": on_click} if on_click else {}
    return obj(name, pos, [comp("Button", **fields)] + (comps or []), [label("Texto", text)], active=active)


BUTTON_INK = [0.10, 0.07, 0.03, 1]  # the buttons' caption colour


def icon_button(name, shape, pos, on_click=None, comps=None):
    """A button that shows an icon where a word is not needed (the horn, the
    headlights, the camera, the mirrors), a fingertip wide."""
    fields = {"onClick": on_click} if on_click else {}
    fields["rect"] = at(pos, 96, 76)
    return obj(name, pos, [comp("Button", **fields)] + (comps or []),
               [icon("Icone", shape, [0, 0, 0], 44, BUTTON_INK)])


def hold(name, text, pos, down, up):
    """A driving control: acts while the finger is on it."""
    return button(name, text, pos, comps=[comp("PointerEvents", onPointerDown=[ref("Caminhao", "VehicleController", down)],
                                               onPointerUp=[ref("Caminhao", "VehicleController", up)])])


def horn_controls():
    """The horn button (HornTutorial: press and hold; H on a keyboard) with
    its looping horn, and the mirrors' on/off switch."""
    return [
        icon_button("Buzina", "buzina", [580, -190, 0], comps=[
            comp("AudioSource", clip="buzina", loop=True),
            comp("HornTutorial", hornSound="Canvas/Painel/Buzina"),
        ]),
        icon_button("Espelhos", "espelho", [-470, 140, 0], [ref("Caminhao", "VehicleMirrors", "SwitchMirror")]),
        # The repair takes the dents out of the body for R$ 500.
        button("Consertar", "CONSERTAR: R$ 500", [-470, 230, 0], [ref("Caminhao", "ConsertarCaminhao", "Consertar")]),
    ]


def lights_button():
    """The headlights' switch (Farois on the truck; L on a keyboard, L3 on a
    gamepad), beside the horn; it stays pushed in while they are on."""
    return icon_button("Farois", "farol", [470, -190, 0], [ref("Caminhao", "Farois", "AlternarFarois")])


def camera_button():
    """The view from the driver's seat and back (CabinCamera; C on a
    keyboard, Y on a gamepad)."""
    return icon_button("Camera", "camera", [-260, 320, 0], [ref("Camera", "CabinCamera", "toggle")])


CITIES = ["PORTO ALEGRE", "CURITIBA", "SÃO PAULO", "RIO DE JANEIRO", "BELO HORIZONTE", "BRASÍLIA", "GOIÂNIA",
          "SALVADOR", "RECIFE", "FORTALEZA"]
TRIPS = [("VIAGEM1000", "FRETE CURTO\nR$ 1.000"), ("VIAGEM5000", "FRETE REGIONAL\nR$ 5.000"),
         ("VIAGEM9800", "FRETE LONGO\nR$ 9.800"), ("VIAGEM11000", "INTERESTADUAL\nR$ 11.000")]



# The one place passing messages show (MessageArea): two lines under the money
# and the buttons of the top row, above the road, clear of every control.
MESSAGES = "Canvas/Mensagens"
MESSAGE_LINES = [("Linha1", 262), ("Linha2", 222)]


def message_area():
    lines = [label(name, "", [0, y, 0], size=[780, 36]) for name, y in MESSAGE_LINES]
    for line in lines:
        line["components"][0]["enabled"] = False
    return lines


# The corner groups of the HUD keep to the screen's edges inside the safe
# area, so a screen wider than 16:9 (a phone held sideways) or taller (4:3)
# uses its room: a widget left of x -200 holds to the left edge, right of
# 200 to the right one, above y 200 to the top, below -120 to the bottom;
# the rest stays about the centre. Distances between the groups only grow.
FIRST_WIDGET = ("Button", "Slider", "InputField", "Dial", "Image", "TextLabel", "RichTextLabel")


def button_size(o):
    """The size the automatic layout gives a button (UiLayout::rectOf)."""
    text = ""
    for child in o.get("children", []):
        for c in child.get("components", []):
            if c["type"] in ("TextLabel", "RichTextLabel"):
                text = c.get("fields", {}).get("text", "")
    return min(max(len(text) * 13 + 40, 76 + 36), 190), 76


def pin(o):
    widgets = [c for c in o.get("components", []) if c["type"] in FIRST_WIDGET]
    if not widgets:
        return
    first = min(widgets, key=lambda c: FIRST_WIDGET.index(c["type"]))
    fields = first.setdefault("fields", {})
    if "rect" not in fields:
        if first["type"] != "Button":
            return
        fields["rect"] = at(o["position"], *button_size(o))
    r = fields["rect"]
    if "anchorMin" in r or "offset" not in r:
        return
    x, down = r["offset"]
    up = -down
    ax, ay = 0.5, 0.5
    if x < -200:
        ax, x = 0, x + 640
    elif x > 200:
        ax, x = 1, x - 640
    if up > 200:
        ay, down = 0, 360 - up
    elif up < -120:
        ay, down = 1, -360 - up
    r["anchorMin"] = r["anchorMax"] = [ax, ay]
    r["offset"] = [round(x, 3), round(down, 3)]


def pin_corners(canvas):
    for o in canvas["children"]:
        if o.get("name") in ("Painel", "Mensagens"):
            for child in o.get("children", []):
                pin(child)
        else:
            pin(o)
    return canvas


def hud(districts):
    cities = []
    for i, name in enumerate(CITIES):
        x = -500 + (i % 5) * 250
        y = 60 - (i // 5) * 90
        cities.append(button("Cidade%d" % i, name, [x, y, 0], [
            ref("Cidades", "CIDADEINICIAR", "ircidade%d" % i),
            ref("Caminhao", "VehicleController", "stopEngine"),  # parked there with the engine off
            ref("Canvas/EscolhaCidade", "SetActive", "Hide"),
            ref("#load", "FakeLoad", "IniciarLoad"),
        ]))
    trips = []
    for i, (op, text) in enumerate(TRIPS):
        trips.append(button(op, text, [-360 + i * 240, 0, 0], [
            ref("Canvas", "Dinheiro", op),
            ref("Canvas/Fretes", "SetActive", "Hide"),
            ref("Canvas/FreteContratado", "SetActive", "Show"),
        ]))
    # The hints of the places the truck comes near: texts the zones' Mensagem
    # hold on the message area's lines (the labels themselves never draw).
    hints = []
    for n in range(districts):
        hints += [label("Posto%d" % n, "POSTO À DIREITA: REDUZA A VELOCIDADE"),
                  label("Pedagio%d" % n, "PEDÁGIO À FRENTE: R$ 100"),
                  label("Lavagem%d" % n, "LAVA-RODAS: PASSE PARA LIMPAR OS PNEUS"),
                  label("Deposito%d" % n, "DEPÓSITO DE CARGAS: PARE PARA PEGAR UM FRETE")]
    for h in hints:
        h["components"][0]["enabled"] = False
    messages = message_area() + hints
    # Rectangles in the layout's own units (1280 x 720), scaled as the automatic layout is.
    return pin_corners(obj("Canvas", comps=[comp("Canvas", **BY_HEIGHT), comp("Dinheiro", MoneyUI="Canvas/Dinheiro"),
                                comp("FuelEmergencyUI", fuelEmergencyCanvas="Canvas/SemCombustivel",
                                     emergencyFillUpButton="Canvas/SemCombustivel/MeioTanque",
                                     targetVehicle="Caminhao", fuelCostPerLiter=6.0)], children=[
        plate("PlacaDinheiro", [0, 320, 0], 240, 52),
        label("Dinheiro", "", [0, 320, 0], rich=True, color=TEXT_ON_DARK, size=[240, 52]),
        button("Garagem", "GARAGEM", [-560, 320, 0], [ref("#menu", "Menu", "LoadScenes", "Garagem")]),
        button("Cidades", "CIDADES", [-400, 320, 0], [ref("Canvas/EscolhaCidade", "SetActive", "Show")]),
        obj("BotaoPausa", [580, 320, 0], [comp("Button", onClick=[ref("#pause", "PauseMenu", "Pause")],
                                               rect=at([580, 320], 76, 76))],
            [icon("Icone", "pausa", [0, 0, 0], 30, BUTTON_INK)]),
        button("Anuncio", "ANÚNCIO: +R$ 50", [520, 230, 0], [ref("#ads", "AdmobAds", "ShowInterestitial"),
                                                           ref("Canvas", "Dinheiro", "ANUNCIO50")]),
        obj("Mensagens", comps=[comp("MessageArea", linhas=[MESSAGES + "/" + n for n, _ in MESSAGE_LINES],
                                     duracao=3)], children=messages),
        obj("Painel", comps=[comp("DashboardLamps", handbrake="Caminhao", vehicle="Caminhao",
                                  handbrakeLamp="Canvas/Painel/LuzFreioDeMao",
                                  handbrakeButton="Canvas/Painel/FreioDeMao",
                                  engineOffLamp="Canvas/Painel/LuzMotor"),
                             comp("FuelWarning", targetVehicle="Caminhao", fuelSlider="Canvas/Painel/Combustivel",
                                  lamp="Canvas/Painel/LuzReserva", lowColor=DANGER)], children=[
            # The fuel gauge on its plate: the pump's icon, the level in
            # segments, and the low-fuel lamp (the icon in red, blinking;
            # FuelWarning on the panel) over the white one.
            plate("PlacaCombustivel", [-470, -195, 0], 330, 86),
            icon("IconeCombustivel", "combustivel", [-605, -195, 0], 44, TEXT_ON_DARK),
            icon("LuzReserva", "combustivel", [-605, -195, 0], 44, DANGER, active=False),
            obj("Combustivel", [-450, -208, 0], [comp("Slider", minValue=0, maxValue=1, value=1, interactable=False,
                                                      rect=at([-450, -208], 250, 30)),
                                                 comp("FuelDisplay", fuelSlider="Canvas/Painel/Combustivel",
                                                      targetVehicle="Caminhao")]),
            label("CombustivelTexto", "COMBUSTÍVEL", [-450, -172, 0], color=TEXT_MUTED, size=[250, 28], font=20),
            # The speedometer: a round dial to 120 km/h (the needle turns 2
            # degrees per km/h from 0 at the lower left), the speed in digits
            # under the hub.
            obj("Velocimetro", [0, -262, 0], [comp("Dial", maxValue=120, majorStep=20, minorStep=10, startAngle=120,
                                                   sweep=-240, dangerFrom=100, rect=at([0, -262], 190, 190))], [
                obj("Ponteiro", [0, 0, 0], rot=[0, 0, 120],
                    comps=[comp("Image", color=[0.95, 0.2, 0.1, 1], raycastTarget=False,
                                rect={"size": [6, 70], "pivot": [0.5, 1]})]),
                icon("Eixo", "disco", [0, 0, 0], 18, [0.55, 0.6, 0.68, 1]),
                label("Velocidade", "0", [0, -40, 0], color=TEXT_ON_DARK, size=[90, 40], font=34),
                label("Unidade", "km/h", [0, -72, 0], color=TEXT_MUTED, size=[80, 22], font=16),
            ]),
            label("Parado", "PARADO", [0, -140, 0], color=TEXT_ON_DARK, plated=True, size=[140, 36]),
            # The gear with the box's mode and the engine's speed beside the
            # speedometer; the retarder's lamp (GearDisplay on the truck).
            plate("PlacaMarcha", [-170, -280, 0], 140, 100),
            label("Marcha", "N", [-170, -262, 0], color=TEXT_ON_DARK, size=[124, 46], font=36),
            label("Rotacao", "0 RPM", [-170, -305, 0], color=TEXT_MUTED, size=[124, 26], font=18),
            label("LuzRetardador", "RETARDADOR 1", [-470, -15, 0], color=[0.45, 0.75, 1.0, 1], active=False,
                  size=[260, 36]),
            button("Cambio", "AUTO / MANUAL", [175, -150, 0], [ref("Caminhao", "VehicleController", "toggleGearboxMode")]),
            button("MarchaAcima", "MARCHA +", [175, -234, 0], [ref("Caminhao", "VehicleController", "shiftUp")]),
            button("MarchaAbaixo", "MARCHA -", [175, -318, 0], [ref("Caminhao", "VehicleController", "shiftDown")]),
            # Warning lamps beside the gauges (DashboardLamps on the panel).
            lamp("LuzFreioDeMao", "freio", "FREIO DE MÃO", [-470, -45, 0], DANGER, active=False),
            lamp("LuzMotor", "motor", "MOTOR DESLIGADO", [470, -45, 0], WARNING),
            button("FreioDeMao", "FREIO DE MÃO", [-470, -100, 0], [ref("Caminhao", "Handbrake",
                                                                    "OnHandbrakeButtonClicked")]),
            button("Ligar", "LIGAR MOTOR", [470, -100, 0], [ref("Caminhao", "VehicleController", "startEngine")]),
            hold("Esquerda", "◀", [-560, -290, 0], "leftDown", "leftUp"),
            hold("Direita", "▶", [-400, -290, 0], "rightDown", "rightUp"),
            hold("Freio", "FREIO", [390, -290, 0], "brakeDown", "brakeUp"),
            hold("Acelerador", "ACELERAR", [560, -290, 0], "acceleratorDown", "acceleratorUp"),
        ] + horn_controls() + [lights_button(), camera_button()]),
        # Shown while the truck is in the station, beside the road view: not
        # a panel, so it neither dims the view nor takes the controls.
        obj("Posto", [0, 0, 0], None, [
            label("Titulo", "POSTO DE COMBUSTÍVEL", [0, 250, 0]),
            label("Diesel", "", [0, 215, 0]),
            label("Valor", "", [0, 185, 0]),
            button("Encher", "ENCHER O TANQUE", [420, 170, 0]),
            label("Aviso", "", [0, 140, 0], active=False),
        ], active=False),
        # The depot's offer and its receipt sit over the road view without
        # a backdrop, so the driving controls stay in reach.
        obj("Fretes", [0, 0, 0], [comp("SetActive")], [label("Titulo", "ESCOLHA UM FRETE", [0, 80, 0])] + trips +
            [button("Fechar", "FECHAR", [0, -80, 0], [ref("Canvas/Fretes", "SetActive", "Hide")])], active=False),
        obj("FreteContratado", [0, 0, 0], [comp("SetActive")], [
            label("Titulo", "FRETE ENTREGUE! O PAGAMENTO FOI CREDITADO.", [0, 30, 0]),
            button("Ok", "OK", [0, -40, 0], [ref("Canvas/FreteContratado", "SetActive", "Hide")]),
        ], active=False),
        obj("SemCombustivel", [0, 0, 0], [comp("CanvasGroup")], [
            label("Titulo", "SEM COMBUSTÍVEL!", [0, 60, 0]),
            button("MeioTanque", "MEIO TANQUE: R$ 6 POR LITRO", [-160, -20, 0]),
            button("Opcoes", "OUTRAS OPÇÕES", [160, -20, 0], [ref("Abastecimento", "Abastecer", "NoFuel")]),
        ], active=False),
        obj("EscolhaCidade", [0, 0, 0], [comp("CanvasGroup"), comp("SetActive")],
            [label("Titulo", "ESCOLHA A CIDADE", [0, 150, 0])] + cities),
        {"prefab": "PainelPausa"},
        # The loading screen: the road view dimmed, a card with a spinning
        # wheel inside a ring that grows and shrinks (LoadIcon), the words.
        obj("Carregando", active=False, comps=[comp("Canvas", sortingOrder=10, **BY_HEIGHT),
                                              comp("LoadIcon", disc="Canvas/Carregando/Disco",
                                                   icon="Canvas/Carregando/Icone")], children=[
            obj("Fundo", comps=[comp("Image", color=[0.02, 0.03, 0.05, 0.8], raycastTarget=False,
                                     rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]})]),
            plate("Cartao", [0, 0, 0], 360, 300),
            icon("Trilho", "anel", [0, 30, 0], 150, [1, 1, 1, 0.12]),
            obj("Disco", [0, 30, 0], [comp("Image", icon="anel", color=WARNING, type=3, fillMethod=4, fillAmount=0,
                                           raycastTarget=False,
                                           rect=at([0, 30], 150, 150))]),
            icon("Icone", "roda", [0, 30, 0], 84, TEXT_ON_DARK),
            label("Texto", "CARREGANDO...", [0, -95, 0], color=TEXT_ON_DARK, size=[320, 40]),
        ]),
    ]))


def fuel_interface():
    """The pump's own interface, opened by a pump when the truck pulls up."""
    shut = comp("Canvas", sortingOrder=5)
    shut["enabled"] = False  # the pump's Abastecer shows it
    return obj("Abastecimento", comps=[
        shut,
        comp("Abastecer", panelA="Abastecimento/Compra", panelB="Abastecimento/SemCombustivel",
             btn="Abastecimento/Compra/Encher", btn2="Abastecimento/Compra/Pronto", sair="Abastecimento/Sair",
             text="Abastecimento/Compra/Mensagem", a="SALDO INSUFICIENTE PARA ENCHER O TANQUE",
             b="ABASTECENDO...", c="TANQUE CHEIO! BOA VIAGEM."),
    ], children=[
        obj("Compra", [0, 0, 0], [comp("CanvasGroup")], [
            label("Titulo", "BOMBA DE DIESEL", [0, 120, 0]),
            label("Mensagem", "", [0, 60, 0]),
            button("Encher", "ENCHER", [-150, -20, 0]),
            button("Pronto", "PRONTO", [150, -20, 0]),
        ]),
        button("Sair", "SAIR", [0, -120, 0]),
        obj("SemCombustivel", [0, 0, 0], [comp("CanvasGroup")], [
            label("Titulo", "SEM COMBUSTÍVEL", [0, 80, 0]),
            button("Anuncio", "VER ANÚNCIO: 100 L POR R$ 500", [0, 0, 0],
                   [ref("Abastecimento", "Abastecer", "Anuncio")]),
        ], active=False),
    ])
