"""The city's interface: gauges, driving controls, the money, the hints
along the street, the depot's offers, the pump's panel and the loading
screen. Used by cidade.py, which writes the scene; the map, the truck and
the places are in cidade_jogo.py.
"""

from cidade_jogo import comp, obj, ref


def corner(ax, ay, dx, dy, w, h):
    """A rectangle of w x h held at anchor (ax, ay) of its parent, offset by (dx, dy)."""
    return {"anchorMin": [ax, ay], "anchorMax": [ax, ay], "pivot": [ax, ay], "size": [w, h], "offset": [dx, dy]}


def label(name, text, pos=None, rich=False, active=None, color=None):
    fields = {"text": text}
    if color:
        fields["color"] = color
    return obj(name, pos, [comp("RichTextLabel" if rich else "TextLabel", **fields)], active=active)


def button(name, text, pos, on_click=None, comps=None, active=None):
    fields = {"onClick": on_click} if on_click else {}
    return obj(name, pos, [comp("Button", **fields)] + (comps or []), [label("Texto", text)], active=active)


def hold(name, text, pos, down, up):
    """A driving control: acts while the finger is on it."""
    return button(name, text, pos, comps=[comp("PointerEvents", onPointerDown=[ref("Caminhao", "VehicleController", down)],
                                               onPointerUp=[ref("Caminhao", "VehicleController", up)])])


def horn_controls():
    """The horn button (HornTutorial: press and hold; H on a keyboard) with
    its looping horn, and the mirrors' on/off switch."""
    return [
        button("Buzina", "BUZINA", [560, -190, 0], comps=[
            comp("AudioSource", clip="buzina", loop=True),
            comp("HornTutorial", hornSound="Canvas/Painel/Buzina"),
        ]),
        button("Espelhos", "ESPELHOS", [-470, 140, 0], [ref("Caminhao", "VehicleMirrors", "SwitchMirror")]),
        # The repair takes the dents out of the body for R$ 500.
        button("Consertar", "CONSERTAR: R$ 500", [-470, 250, 0], [ref("Caminhao", "ConsertarCaminhao", "Consertar")]),
        label("ConsertoAviso", "", [-470, 205, 0]),
    ]


def camera_button():
    """The view from the driver's seat and back (CabinCamera; C on a
    keyboard, Y on a gamepad)."""
    return button("Camera", "CÂMERA", [-240, 320, 0], [ref("Camera", "CabinCamera", "toggle")])


CITIES = ["PORTO ALEGRE", "CURITIBA", "SÃO PAULO", "RIO DE JANEIRO", "BELO HORIZONTE", "BRASÍLIA", "GOIÂNIA",
          "SALVADOR", "RECIFE", "FORTALEZA"]
TRIPS = [("VIAGEM1000", "FRETE CURTO\nR$ 1.000"), ("VIAGEM5000", "FRETE REGIONAL\nR$ 5.000"),
         ("VIAGEM9800", "FRETE LONGO\nR$ 9.800"), ("VIAGEM11000", "INTERESTADUAL\nR$ 11.000")]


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
        trips.append(button(op, text, [-360 + i * 240, -40, 0], [
            ref("Canvas", "Dinheiro", op),
            ref("Canvas/Fretes", "SetActive", "Hide"),
            ref("Canvas/FreteContratado", "SetActive", "Show"),
        ]))
    messages = []
    for n in range(districts):
        messages += [label("Posto%d" % n, "POSTO À DIREITA: REDUZA A VELOCIDADE", [0, 210, 0]),
                     label("Pedagio%d" % n, "PEDÁGIO À FRENTE: R$ 100", [0, 170, 0]),
                     label("Lavagem%d" % n, "LAVA-RODAS: PASSE PARA LIMPAR OS PNEUS", [0, 130, 0]),
                     label("Deposito%d" % n, "DEPÓSITO DE CARGAS: PARE PARA PEGAR UM FRETE", [0, 90, 0])]
    return obj("Canvas", comps=[comp("Canvas"), comp("Dinheiro", MoneyUI="Canvas/Dinheiro"),
                                comp("FuelEmergencyUI", fuelEmergencyCanvas="Canvas/SemCombustivel",
                                     emergencyFillUpButton="Canvas/SemCombustivel/MeioTanque",
                                     targetVehicle="Caminhao", fuelCostPerLiter=6.0)], children=[
        label("Dinheiro", "", [0, 320, 0], rich=True),
        button("Garagem", "GARAGEM", [-560, 320, 0], [ref("#menu", "Menu", "LoadScenes", "Garagem")]),
        button("Cidades", "CIDADES", [-400, 320, 0], [ref("Canvas/EscolhaCidade", "SetActive", "Show")]),
        button("BotaoPausa", "II", [590, 320, 0], [ref("#pause", "PauseMenu", "Pause")]),
        button("Anuncio", "ANÚNCIO: +R$ 50", [520, 250, 0], [ref("#ads", "AdmobAds", "ShowInterestitial"),
                                                           ref("Canvas", "Dinheiro", "ANUNCIO50")]),
        obj("Mensagens", children=messages),
        obj("Painel", comps=[comp("DashboardLamps", handbrake="Caminhao", vehicle="Caminhao",
                                  handbrakeLamp="Canvas/Painel/LuzFreioDeMao",
                                  handbrakeButton="Canvas/Painel/FreioDeMao",
                                  engineOffLamp="Canvas/Painel/LuzMotor")], children=[
            obj("Combustivel", [-470, -200, 0], [comp("Slider", minValue=0, maxValue=1, value=1, interactable=False),
                                                  comp("FuelDisplay", fuelSlider="Canvas/Painel/Combustivel",
                                                       targetVehicle="Caminhao")]),
            label("CombustivelTexto", "COMBUSTÍVEL", [-470, -165, 0]),
            obj("Velocimetro", [0, -250, 0], [comp("Image", color=[0.1, 0.1, 0.12, 0.8], rect=corner(0.5, 1, 0, -20, 160, 160))], [
                obj("Ponteiro", [0, 0, 0], rot=[0, 0, 60], comps=[comp("Image", color=[0.95, 0.2, 0.1, 1], rect={"size": [6, 70], "pivot": [0.5, 1]})]),
            ]),
            label("Parado", "PARADO", [0, -160, 0]),
            # The gear with the box's mode and the engine's speed beside the
            # speedometer; the retarder's lamp (GearDisplay on the truck).
            label("Marcha", "N", [-150, -235, 0]),
            label("Rotacao", "0 RPM", [-150, -270, 0]),
            label("LuzRetardador", "RETARDADOR 1", [-470, -15, 0], color=[0.2, 0.6, 1.0, 1], active=False),
            button("Cambio", "AUTO / MANUAL", [175, -160, 0], [ref("Caminhao", "VehicleController", "toggleGearboxMode")]),
            button("MarchaAcima", "MARCHA +", [175, -225, 0], [ref("Caminhao", "VehicleController", "shiftUp")]),
            button("MarchaAbaixo", "MARCHA -", [175, -290, 0], [ref("Caminhao", "VehicleController", "shiftDown")]),
            # Warning lamps beside the gauges (DashboardLamps on the panel).
            label("LuzFreioDeMao", "(P) FREIO DE MÃO", [-470, -45, 0], color=[0.95, 0.15, 0.1, 1], active=False),
            label("LuzMotor", "MOTOR DESLIGADO", [470, -45, 0], color=[1.0, 0.6, 0.0, 1]),
            button("FreioDeMao", "FREIO DE MÃO", [-470, -100, 0], [ref("Caminhao", "Handbrake",
                                                                    "OnHandbrakeButtonClicked")]),
            button("Ligar", "LIGAR MOTOR", [470, -100, 0], [ref("Caminhao", "VehicleController", "startEngine")]),
            hold("Esquerda", "◀", [-560, -290, 0], "leftDown", "leftUp"),
            hold("Direita", "▶", [-400, -290, 0], "rightDown", "rightUp"),
            hold("Freio", "FREIO", [390, -290, 0], "brakeDown", "brakeUp"),
            hold("Acelerador", "ACELERAR", [560, -290, 0], "acceleratorDown", "acceleratorUp"),
        ] + horn_controls() + [camera_button()]),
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
        obj("Fretes", [0, 0, 0], [comp("SetActive")], [label("Titulo", "ESCOLHA UM FRETE", [0, 60, 0])] + trips +
            [button("Fechar", "FECHAR", [0, -130, 0], [ref("Canvas/Fretes", "SetActive", "Hide")])], active=False),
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
        obj("Carregando", active=False, comps=[comp("Canvas", sortingOrder=10),
                                              comp("LoadIcon", disc="Canvas/Carregando/Disco",
                                                   icon="Canvas/Carregando/Icone")], children=[
            obj("Disco", comps=[comp("Image", fillAmount=0)]),
            obj("Icone", comps=[comp("Image")]),
            label("Texto", "CARREGANDO..."),
        ]),
    ])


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
