#!/usr/bin/env python3
"""Writes assets/scenes/Oficina.json, the workshop.

The workshop is regular: five trucks, each with the same kinds of parts and
accessories, every part kind with its selector, its alternatives on the truck
and its panel. Writing that by hand would be thousands of lines of copies, so
the scene is generated from the tables below. Run it from the repository root
after changing them:

    python3 tools/scenes/oficina.py

Every selector and every accessory has a key of its own (truck number and
part), so no two share a stored index.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from format_scenes import format_text  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pecas  # noqa: E402

TRUCKS = 5

# Single-list selectors: class, key field, list field, buy button field,
# panel field, price, title. Where each part sits on each truck, and the
# meshes of its alternatives, come from the part library (pecas.py), which
# the garage's and the city's trucks are made of too.
SINGLE = [
    ("TrocarDefletor", "chaveDefletor", "Defletor", "comprarDefletorButton", "CanvasDefletor", 359, "DEFLETOR"),
    ("TrocarEscapes", "chaveTanque", "Escapes", "comprarTanqueButton", "CanvasEscapes", 459, "ESCAPAMENTOS"),
    ("TrocarLameiro", "chaveLameiro", "Lameiro", "comprarLameiroButton", "CanvasLameiro", 389, "PARA-LAMAS"),
    ("TrocarLanternas", "chaveCapaAtual", "Lanternas", "comprarLanternaButton", "CanvasLanternas", 500,
     "LANTERNAS"),
    ("TrocarParachoque", "chaveParachoque", "Parachoque", "comprarParachoqueButton", "CanvasParachoque", 459,
     "PARA-CHOQUE"),
    ("TrocarTanques", "chaveTanque", "Tanques", "comprarTanqueButton", "CanvasTanques", 459, "TANQUES"),
]

ACCESSORIES = [
    # object name, name shown, price
    ("LuzesTeto", "Luzes de teto", 800),
    ("SaiasLaterais", "Saias laterais", 1200),
    ("Cornetas", "Cornetas", 600),
    ("Quebrasol", "Quebra-sol", 900),
    ("ProtetorFrontal", "Protetor frontal", 1500),
    ("Giroflex", "Giroflex", 400),
]
assert [a[0] for a in ACCESSORIES] == pecas.ACCESSORIES
ALTERNATIVES = pecas.ALTERNATIVES

# The paint panel of each truck: the palette (one button per colour), the
# painted materials (cab, chassis, wheel rims) with the colour each has in
# the scene, which a saved colour replaces.
PALETTE = [
    [0.80, 0.12, 0.10, 1], [0.10, 0.35, 0.75, 1], [0.95, 0.95, 0.92, 1], [0.15, 0.55, 0.22, 1],
    [0.95, 0.62, 0.08, 1], [0.12, 0.12, 0.13, 1], [0.55, 0.10, 0.45, 1], [0.70, 0.72, 0.75, 1],
]
SCENE_PAINT = {"Pintura1": [0.80, 0.12, 0.10, 1], "Pintura2": [0.10, 0.35, 0.75, 1],
               "Pintura3": [0.95, 0.95, 0.92, 1], "Pintura4": [0.15, 0.55, 0.22, 1],
               "Pintura5": [0.95, 0.62, 0.08, 1], "Chassi": [0.14, 0.14, 0.15, 1], "Aro": [0.58, 0.58, 0.60, 1]}


def obj(name, children=None, components=None, position=None, scale=None, active=True, oid=None):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = position
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


# The workshop's rows of buttons are laid out by the interface (a
# LayoutGroup), so that neighbours never overlap. The part buttons stand in a
# side panel at the left, two to a row, with the truck in view beside them;
# the accessories, the paint and the trailer's hub caps in a column at the
# right; the trucks in a row at the bottom. All in reference units (1280 x
# 720, y up), clear of the money and the buttons at the top.
PART_BUTTONS_AT = [-440, 24, 0]
PART_BUTTONS_WIDTH = 400
RIGHT_COLUMN_X = 520
TRUCKS_ROW_AT = [180, -300, 0]


def row_layout(spacing=10, wrap=0, plate=False):
    """A row (or rows, with `wrap`) of buttons; `plate`: on a side panel's plate."""
    fields = {"spacing": spacing}
    if plate:
        fields["plate"] = True
    if wrap:
        fields["wrapWidth"] = wrap
    return {"type": "LayoutGroup", "fields": fields}


def below_row(o, y):
    """A label under a laid-out row, placed by a rectangle of its own (the
    row leaves it there): full width, centred at reference height y."""
    o["components"][0].setdefault("fields", {})["rect"] = {"size": [1100, 36], "offset": [0, -y]}
    return o


def painel():
    return {"type": "SetActive"}


def bind(target, component, op, arg=None):
    b = {"target": target, "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def open_(path):
    return bind(path, "SetActive", "Show")


def close(path):
    return bind(path, "SetActive", "Hide")


def label(name, text="", position=None):
    return obj(name, position=position, components=[{"type": "TextLabel", "fields": {"text": text}}])


def button(name, text, on_click, position=None):
    comp = {"type": "Button"}
    if on_click:
        comp["fields"] = {"onClick": on_click}
    return obj(name, position=position, components=[comp], children=[label("Texto", text)])


def sized(o, w, h):
    """A widget object with its own size (the first component is the widget)."""
    o["components"][0].setdefault("fields", {})["rect"] = {"size": [w, h]}
    return o


def placed(o, x, y, w, h):
    """A widget of its own size at (x, y) from its parent widget's centre
    (the screen's for a widget under none), y up as positions are: its
    rectangle places it, not its position."""
    k = 1.5  # the canvas's reference resolution (1920 x 1080) over the positions' (1280 x 720)
    o["components"][0].setdefault("fields", {})["rect"] = {"size": [w * k, h * k], "offset": [x * k, -y * k]}
    return o


def group_refs(base, places, count):
    """One list per place: element i is alternative i at that place."""
    return [["%s/%s/Modelo%d" % (base, p, i + 1) for i in range(count)] for p in places]


MAIN = "Canvas/Botoes"


class Truck:
    def __init__(self, n):
        self.n = n
        self.six = n in pecas.MODELS and pecas.MODELS[n][2]
        self.root = "Caminhoes/Caminhao%d" % n
        self.ui = "Canvas/Caminhao%d" % n
        self.key = "Caminhao%d" % n
        self.parts = []  # truck objects
        self.panels = []  # UI panels
        self.buttons = []  # buttons of the main panel

    def panel(self, kind, title, price, labels=True):
        """The part's panel: arrows, buy, back and (for the full selectors)
        the number and error labels."""
        at = "%s/%s" % (self.ui, kind)
        children = [label("Titulo", title, [0, 262, 0])]
        if price:
            children.append(label("Preco", "R$ %d" % price, [0, 200, 0]))
        children += [
            button("Esquerda", "<", None, [-400, 0, 0]),
            button("Direita", ">", None, [400, 0, 0]),
            button("Comprar", "COMPRAR" if price else "APLICAR",
                   None if labels else [close(at), open_(MAIN)], [0, -200, 0]),
            button("Voltar", "VOLTAR", [close(at), open_(MAIN)], [-300, -200, 0]),
        ]
        if labels:
            children += [label("Numero", "", [0, 150, 0]), label("Erro", "", [0, -120, 0])]
        self.panels.append(obj(kind, active=False, components=[painel()], children=children))
        self.buttons.append(button(kind, title, [close(MAIN), open_(at)]))
        return at

    def single(self, cls, key_field, list_field, buy_field, panel_field, price, title):
        at = self.panel(list_field, title, price)
        base = "%s/%s" % (self.root, list_field)
        fields = {
            key_field: self.key + list_field,
            list_field: ["%s/Modelo%d" % (base, i + 1) for i in range(ALTERNATIVES)],
            "_buttonEsquerda": at + "/Esquerda",
            "_buttonDireita": at + "/Direita",
            "voltarButton": at + "/Voltar",
            buy_field: at + "/Comprar",
            "mensagemErro": at + "/Erro",
            "lanternaAtualText": at + "/Numero",
            panel_field: at,
            "CanvasBotões": MAIN,
        }
        self.parts.append(dict(pecas.part_list(list_field, self.n), components=[{"type": cls, "fields": fields}]))

    def groups(self, kind, cls, key_field, prefix, places, price, title, full=True, y=0.52):
        """A multi-group selector: one child per place, each holding the
        alternatives of that place."""
        if not full:
            buy, number, panel_field = "comprarRodaButton", None, None
        elif prefix == "Capa":
            buy, number, panel_field = "comprarCapaButton", "capaAtualText", "CanvasCapas"
        else:
            buy, number, panel_field = "comprarRodaButton", "rodaAtualText", "CanvasRodas"
        at = self.panel(kind, title, price, labels=full)
        base = "%s/%s" % (self.root, kind)
        place_names = ["Lugar%d" % (i + 1) for i in range(len(places))]
        fields = {key_field: self.key + kind}
        for i, refs in enumerate(group_refs(base, place_names, ALTERNATIVES)):
            fields["%s%d" % (prefix, i + 1)] = refs
        fields["_buttonEsquerda"] = at + "/Esquerda"
        fields["_buttonDireita"] = at + "/Direita"
        fields[buy] = at + "/Comprar"
        fields["voltarButton"] = at + "/Voltar"
        if full:
            fields["mensagemErro"] = at + "/Erro"
            fields[number] = at + "/Numero"
            fields[panel_field] = at
            fields["CanvasBotões"] = MAIN
        self.parts.append(dict(pecas.part_groups(kind, places, self.n, y), components=[{"type": cls, "fields": fields}]))

    def accessories(self):
        at = self.ui + "/Acessorios"
        rows, entries = [], []
        for i, (name, shown, price) in enumerate(ACCESSORIES):
            row = "%s/%s" % (at, name)
            y = 250 - 86 * i
            rows.append(obj(name, position=[0, y, 0], components=[row_layout(spacing=14)], children=[
                label("Nome", shown.upper(), [-450, 0, 0]),
                label("Preco", "", [-250, 0, 0]),
                button("Ver", "VER", None, [-50, 0, 0]),
                button("Comprar", "COMPRAR", None, [100, 0, 0]),
                button("Voltar", "VOLTAR", None, [250, 0, 0]),
                button("Ativar", "LIGAR/DESLIGAR", None, [400, 0, 0]),
            ]))
            entries.append({
                "nomeAcessório": shown,
                "Acessorio": "%s/Acessorios/%s" % (self.root, name),
                "VisualizarBotão": row + "/Ver",
                "ComprarBotão": row + "/Comprar",
                "VoltarBotão": row + "/Voltar",
                "AtivarBotão": row + "/Ativar",
                "playerPrefKey": self.key + name,
                "cobrancaPorObjetoAtivo": price,
                "textDinheiroInsuficiente": at + "/Erro",
                "valorAcessorio": row + "/Preco",
            })
        # One line under the rows for the refusals of all of them.
        rows.append(below_row(label("Erro", "", [0, -250, 0]), -250))
        rows.append(button("Fechar", "FECHAR", [close(at), open_(MAIN)], [0, -310, 0]))
        self.panels.append(obj("Acessorios", active=False, components=[painel()], children=rows))
        self.buttons.append(placed(button("Acessorios", "ACESSÓRIOS", [close(MAIN), open_(at)]), RIGHT_COLUMN_X, 150,
                                   190, 76))
        self.parts.append(dict(pecas.accessory_objects(self.n), components=[{
            "type": "AcessoriosOficina", "fields": {"Oficinas": entries, "dataGame": None}}]))

    def paint(self):
        """The paint panel: a palette for the cab (with its opacity), the
        chassis and the wheel rims, each kept by its own saver; a picture from
        the gallery on the cab; sliders for the fuel tanks' length and the mud
        flaps' height, kept between runs. The colours sit at the top left, the
        opacity at the top right, the picture at the bottom left and the
        sliders at the bottom right; every control a fingertip high (76)."""
        at = self.ui + "/Pintura"
        rows = [placed(label("Titulo", "PINTURA"), 350, 320, 300, 60)]
        cab = "Pintura%d" % self.n
        for r, (name, shown, material, y) in enumerate([("Cabine", "CABINE", cab, 240),
                                                         ("Chassi", "CHASSI", "Chassi", 155),
                                                         ("Rodas", "RODAS", "Aro", 70)]):
            row = "%s/%s" % (at, name)
            swatches = []
            for i, colour in enumerate(PALETTE):
                x = -480 + 80 * i
                # The colour is the button's caption, a square in that colour
                # (a caption takes no touch away from its button).
                swatch = obj("Texto", components=[{"type": "TextLabel", "fields": {"text": "■", "color": colour}}])
                swatches.append(placed(obj("Cor%d" % (i + 1), components=[{"type": "Button"}], children=[swatch]),
                                       x, y, 76, 76))
            save = placed(button("Salvar", "SALVAR", [bind(row, "SalvarCorMaterial", "SalvarCorAtual")]),
                          200, y, 130, 76)
            children = [placed(label("Nome", shown), -580, y, 110, 40)] + swatches + [save]
            comps = [{"type": "MudarCorMaterial", "fields": {
                "materialAlvo": material, "coresDisponiveis": PALETTE,
                "botoesCores": ["%s/Cor%d" % (row, i + 1) for i in range(len(PALETTE))],
                "sliderOpacidade": row + "/Opacidade" if r == 0 else None}}]
            if r == 0:
                children += [placed(label("Transparencia", "OPACIDADE DA CABINE"), 470, y + 28, 300, 30),
                             placed(obj("Opacidade", components=[{"type": "Slider", "fields": {
                                 "minValue": 0.2, "maxValue": 1, "value": 1}}]), 470, y - 35, 260, 76)]
            # The saver comes after the palette: at start the saved colour of
            # this material wins over the palette's last colour (one for all).
            comps.append({"type": "SalvarCorMaterial", "fields": {
                "material": material, "chavePrefs": self.key + name, "corPadrao": SCENE_PAINT[material]}})
            rows.append(obj(name, position=[0, y, 0], components=comps, children=children))
        skin = at + "/Adesivo"
        rows.append(obj("Adesivo", position=[0, -200, 0], components=[{"type": "TextureLoader", "fields": {
            "targetRenderers": ["%s/Corpo/Cabine/Cabine" % self.root], "originalMaterial": cab,
            "statusText": skin + "/Mensagem"}}], children=[
            placed(button("Escolher", "PINTURA PERSONALIZADA", [bind(skin, "TextureLoader", "SelectTexture")]),
                   -400, -200, 300, 76),
            placed(button("Remover", "REMOVER", [bind(skin, "TextureLoader", "RemoveTexture")]), -150, -200, 160, 76),
            placed(label("Mensagem", ""), -300, -260, 500, 30),
        ]))
        adjust = at + "/Ajustes"
        tanks = "%s/Tanques" % self.root
        flaps = "%s/Lameiro" % self.root
        rows.append(obj("Ajustes", position=[0, -265, 0], components=[
            {"type": "SliderController", "fields": {
                "sliders": [adjust + "/Comprimento", adjust + "/Altura"],
                "sliderValueKeys": [self.key + "TanquesComprimento", self.key + "LameiroAltura"]}},
            {"type": "DimensionadorObjeto3D", "fields": {
                "objetos3D": ["%s/Modelo%d" % (tanks, i + 1) for i in range(ALTERNATIVES)],
                "controleDeslizante": adjust + "/Comprimento", "valorModificador": 1, "valorMinimo": 0.6}},
            # Heights are absolute and downward from the slider: a factor of
            # -1 makes the slider the flaps' height above the workshop floor.
            {"type": "DeslizantePosicaoY", "fields": {
                "objetos": ["%s/Modelo%d" % (flaps, i + 1) for i in range(ALTERNATIVES)],
                "controleDeslizante": adjust + "/Altura", "valorModificador": -1}},
        ], children=[
            placed(label("NomeComprimento", "COMPRIMENTO DOS TANQUES"), 300, -120, 340, 30),
            placed(obj("Comprimento", components=[{"type": "Slider", "fields": {
                "minValue": 0.6, "maxValue": 1.4, "value": 1}}]), 300, -175, 260, 76),
            placed(label("NomeAltura", "ALTURA DOS PARA-LAMAS"), 300, -235, 340, 30),
            placed(obj("Altura", components=[{"type": "Slider", "fields": {
                "minValue": 0.7, "maxValue": 1.3, "value": 1.075}}]), 300, -290, 260, 76),
        ]))
        rows.append(placed(button("Fechar", "FECHAR", [close(at), open_(MAIN)]), 560, -290, 140, 76))
        self.panels.append(obj("Pintura", active=False, components=[painel()], children=rows))
        self.buttons.append(placed(button("Pintura", "PINTURA", [close(MAIN), open_(at)]), RIGHT_COLUMN_X, 60, 190, 76))

    def build(self):
        for s in SINGLE:
            self.single(*s)
        places = dict(pecas.group_parts(self.n))
        if self.six:
            self.groups("Rodas", "TrocarRodas6x2", "chaveRodaAtual", "Roda", places["Rodas"], 2000, "RODAS")
        else:
            self.groups("RodasFrente", "TrocarRodasFrente", "chaveRodaAtual", "Roda", places["RodasFrente"], 1000,
                        "RODAS FRONTAIS")
            self.groups("RodasTras", "TrocarRodasTras", "chaveRodaAtual", "Roda", places["RodasTras"], 1000,
                        "RODAS TRASEIRAS")
        self.groups("CapasFrente", "TrocarCapasFrente", "chaveCapa", "Capa", places["CapasFrente"], 100,
                    "CAPAS FRONTAIS")
        self.groups("CapasTras", "TrocarCapasTras", "chaveCapa", "Capa", places["CapasTras"], 1000, "CAPAS TRASEIRAS")
        self.groups("Porcas", "TrocarCapasPorcas", "chaveCapaAtual", "Roda", places["Porcas"], 0, "PORCAS",
                    full=False)
        self.accessories()
        self.paint()
        body = {"prefab": "CorpoCaminhao%d" % self.n, "name": "Corpo"}
        # A truck not owned can be looked at; nothing on it is sold, and the
        # line under the panels says why.
        lock = {"type": "BloqueioCaminhao", "fields": {"caminhao": self.n, "aviso": self.ui + "/Bloqueio"}}
        truck = obj("Caminhao%d" % self.n, active=self.n == 1, components=[painel(), lock],
                    children=[body] + self.parts)
        notice = obj("Bloqueio", position=[180, -215, 0], active=False, components=[
            {"type": "TextLabel", "fields": {"text": "COMPRE ESTE CAMINHÃO NA GARAGEM PRIMEIRO"}}])
        ui = obj("Caminhao%d" % self.n, active=self.n == 1, components=[painel()], children=self.panels + [notice])
        row = obj("Caminhao%d" % self.n, active=self.n == 1, position=PART_BUTTONS_AT,
                  components=[painel(), row_layout(wrap=PART_BUTTONS_WIDTH, plate=True)], children=self.buttons)
        return truck, ui, row


def trailer():
    """The trailer's hub caps: one selector for every truck."""
    t = Truck(0)
    t.root, t.ui, t.key = "Reboque", "Canvas/Reboque", "Reboque"
    places = [p for p in pecas.trailer_wheel_places() for _ in (0, 1)]
    t.groups("Capas", "TrocarCapasReboques", "chaveCapa", "Capa", places, 1000, "CAPAS DO REBOQUE")
    trailer_obj = obj("Reboque", position=[0, 0, 0], children=[pecas.trailer_body(), pecas.trailer_wheels()] + t.parts)
    ui = obj("Reboque", components=[painel()], children=t.panels)
    return trailer_obj, ui, t.buttons[0]


def screenshot():
    """The camera: its button sits with the main buttons, so the main view
    is on whenever it is pressed and every widget hidden for the picture is
    one that shows again after it (the truck alone is in the picture). A
    short white flash follows, and the saved path shows at the bottom.
    Returns the camera object and its button."""
    at = "Canvas/Foto"
    hidden = ["Canvas/PlacaDinheiro", "Canvas/Dinheiro", "Canvas/Garagem", MAIN, at + "/Mensagem"]
    # Its widgets are placed by their rectangles; the positions keep them
    # out of the columns that widgets sharing a position are stacked in.
    camera = obj("Foto", position=[0, -340, 0], components=[{"type": "ScreenshotButton", "fields": {
        "screenshotButton": MAIN + "/Foto", "statusText": at + "/Mensagem", "flashImage": at + "/Flash",
        "flashDuration": 0.25, "flashCurve": [[0, 0.9], [1, 0]], "objectsToDeactivate": hidden}}], children=[
        obj("Flash", active=False, components=[{"type": "Image", "fields": {
            "color": [1, 1, 1, 0], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}}}]),
        placed(label("Mensagem", ""), 180, 265, 800, 30),
    ])
    return camera, placed(button("Foto", "FOTO", None, [575, 320, 0]), 575, 320, 112, 76)


def scene():
    trucks, uis, rows = [], [], []
    for n in range(1, TRUCKS + 1):
        truck, ui, row = Truck(n).build()
        trucks.append(truck)
        uis.append(ui)
        rows.append(row)
    trailer_obj, trailer_ui, trailer_button = trailer()
    camera, camera_button = screenshot()

    choose = []
    for n in range(1, TRUCKS + 1):
        binds = []
        for m in range(1, TRUCKS + 1):
            act = open_ if m == n else close
            binds += [act("Caminhoes/Caminhao%d" % m), act("Canvas/Caminhao%d" % m), act(MAIN + "/Caminhao%d" % m)]
        choose.append(button("Caminhao%d" % n, "CAMINHÃO %d" % n, binds))

    main = obj("Botoes", components=[painel()], children=[
        obj("Trocar", position=TRUCKS_ROW_AT, components=[row_layout()], children=choose),
        dict(trailer_button, position=[RIGHT_COLUMN_X, -30, 0]),
        camera_button,
    ] + rows)

    canvas = obj("Canvas", components=[
        {"type": "Canvas"},
        {"type": "Dinheiro", "fields": {"MoneyUI": "Canvas/Dinheiro"}},
    ], children=[
        # The balance on a dark plate, as in the city, not on the sky.
        placed(obj("PlacaDinheiro", position=[0, 320, 0], components=[{"type": "Image", "fields": {
            "color": [0.06, 0.08, 0.11, 0.9], "radius": -1, "border": True, "raycastTarget": False}}]),
            0, 320, 240, 52),
        placed(obj("Dinheiro", position=[0, 320, 0], components=[{"type": "RichTextLabel", "fields": {
            "text": "", "color": [0.96, 0.96, 0.94, 1]}}]), 0, 320, 240, 52),
        button("Garagem", "GARAGEM", [bind("#menu", "Menu", "LoadScenes", "Garagem")], [-560, 320, 0]),
        main,
    ] + uis + [trailer_ui, camera])

    return {
        "// note": ("The workshop, written by tools/scenes/oficina.py: five trucks with their part "
                    "alternatives, selectors and accessories, the trailer's hub caps, the main buttons "
                    "and one panel per part."),
        "objects": [
            obj("Menu", oid="menu", components=[{"type": "Menu"}]),
            obj("Ambiente", components=[{"type": "RenderEnvironment", "fields": {
                "fogEnabled": True, "fogMode": 0, "fogColor": [0.62, 0.68, 0.74, 1], "fogStart": 15, "fogEnd": 90}}]),
            dict(obj("Sol", components=[{"type": "Light", "fields": {"intensity": 1.0, "shadows": 2}}]),
                 rotation=[50, -30, 0]),
            obj("Chao", components=[{"type": "MeshRenderer", "fields": {
                "mesh": "Chao", "materials": ["Chao"], "castShadows": False}}]),
            dict(obj("Camera", position=[7.5, 3.6, 8.5], components=[
                {"type": "Camera", "fields": {"backgroundColor": [0.62, 0.68, 0.74, 1]}}]), rotation=[14, -140, 0]),
            obj("Caminhoes", children=trucks),
            trailer_obj,
            canvas,
        ],
    }


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    out = os.path.join(root, "assets", "scenes", "Oficina.json")
    with open(out, "w", encoding="utf-8") as f:
        # In the canonical layout of the assets (tools/format_scenes.py).
        f.write(format_text(json.dumps(scene(), ensure_ascii=False)))
    print("wrote", os.path.relpath(out, root), file=sys.stderr)


if __name__ == "__main__":
    main()
