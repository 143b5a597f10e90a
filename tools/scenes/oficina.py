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


# The workshop's side panel: a dark card at the left under the GARAGEM
# button, the truck in view beside it. On the main view it holds the part
# buttons grouped under headings (CABINE, RODAS, then LUZES, ACESSÓRIOS and
# PINTURA side by side), three to a row, each button with a second line
# saying what a change costs; a part's own panel takes the same place with
# the part's choices, their prices and which one is fitted. The trucks stand
# in a row at the bottom right. Everything is placed by rectangles in
# reference units (1280 x 720, y down from the anchor), the panel's from the
# screen's top left corner, so it keeps to the left edge on any screen.
PANEL_X, PANEL_Y = 10, 88  # the card's top left corner
PANEL_PAD = 12
CELL_W, CELL_H, CELL_GAP = 166, 76, 8  # a part button, a fingertip high
PANEL_W = 3 * CELL_W + 2 * CELL_GAP + 2 * PANEL_PAD
INNER_W = PANEL_W - 2 * PANEL_PAD
HEADING_H = 22
TOP_LEFT = [0, 0]
MUTED = [0.70, 0.75, 0.82, 1]
ON_DARK = [0.96, 0.96, 0.94, 1]
ERROR_RED = [1.0, 0.47, 0.42, 1]
CARD = [0.06, 0.08, 0.11, 0.9]


def column_x(c):
    """The centre of column c (0 to 2) of the panel, from the screen's left."""
    return PANEL_X + PANEL_PAD + CELL_W // 2 + c * (CELL_W + CELL_GAP)


def anchored(o, anchor, x, y, w, h):
    """The widget's rectangle: its centre (x, y) from `anchor` of its parent
    (of the screen for a widget under none), y down."""
    o["components"][0].setdefault("fields", {})["rect"] = {
        "size": [w, h], "offset": [x, y], "anchorMin": anchor, "anchorMax": anchor}
    return o


def at_left(o, x, y, w, h):
    return anchored(o, TOP_LEFT, x, y, w, h)


def text(name, shown, size, colour=None):
    fields = {"text": shown, "fontSize": size}
    if colour:
        fields["color"] = colour
    return obj(name, components=[{"type": "TextLabel", "fields": fields}])


def card(top, height, name="Fundo"):
    """The side panel's dark card, from `top` down `height` (a look only: it
    takes no touch)."""
    o = obj(name, components=[{"type": "Image", "fields": {
        "color": CARD, "radius": -1, "border": True, "raycastTarget": False}}])
    return at_left(o, PANEL_X + PANEL_W / 2, top + height / 2, PANEL_W, height)


def two_lines(o, value_name="Valor"):
    """A button with its caption above and a quieter second line below (what
    a change costs, written by the part's list)."""
    caption = o["children"][0]
    caption["components"][0]["fields"]["fontSize"] = 19
    caption["components"][0]["fields"]["rect"] = {"anchorMin": [0, 0.06], "anchorMax": [1, 0.54], "size": [-12, 0]}
    value = obj(value_name, components=[{"type": "TextLabel", "fields": {
        "text": "", "fontSize": 16,
        "rect": {"anchorMin": [0, 0.54], "anchorMax": [1, 0.86], "size": [-12, 0]}}}])
    o["children"].append(value)
    return o


# Where each part's button sits on the main panel: (row, column); the rows
# are under the headings below. The trailer's hub caps (one button for
# every truck) take the last place of the wheels' second row.
MAIN_ROWS_TOP = PANEL_Y + 10
SECTIONS = [  # heading, its column (None: over the whole panel), first row
    ("CABINE", None, 0), ("RODAS", None, 2), ("LUZES", 0, 4), ("ACESSÓRIOS", 1, 4), ("PINTURA", 2, 4)]
CELLS = {
    "Defletor": (0, 0), "Parachoque": (0, 1), "Tanques": (0, 2), "Escapes": (1, 0), "Lameiro": (1, 1),
    "RodasFrente": (2, 0), "Rodas": (2, 0), "RodasTras": (2, 1), "Porcas": (2, 2),
    "CapasFrente": (3, 0), "CapasTras": (3, 1), "Capas": (3, 2),
    "Lanternas": (4, 0), "Acessorios": (4, 1), "Pintura": (4, 2),
}


def row_y(r):
    """The centre of button row r of the main panel, from the screen's top:
    each pair of rows under its heading, 10 between the groups."""
    group, within = r // 2, r % 2
    return MAIN_ROWS_TOP + group * (HEADING_H + 4 + 2 * CELL_H + CELL_GAP + 10) + HEADING_H + 4 + CELL_H // 2 + \
        within * (CELL_H + CELL_GAP)


MAIN_PANEL_H = row_y(4) + CELL_H // 2 + 10 - PANEL_Y


def main_cell(o, kind, six=False):
    # The 6x2 has one wheels button: its nuts close the gap beside it.
    r, c = (2, 1) if six and kind == "Porcas" else CELLS[kind]
    return at_left(o, column_x(c), row_y(r), CELL_W, CELL_H)


def headings():
    out = []
    for name, col, r in SECTIONS:
        y = row_y(r) - CELL_H // 2 - 4 - HEADING_H // 2
        x, w = (PANEL_X + PANEL_W / 2, INNER_W) if col is None else (column_x(col), CELL_W)
        out.append(at_left(text("Grupo" + name.replace("Ó", "O").capitalize(), name, 18, MUTED), x, y, w,
                           HEADING_H))
    return out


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
    k = 1  # the canvas's reference resolution is the positions' (1280 x 720)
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
        self.lists = []  # the parts' lists (ListaPecas), beside the panels
        self.main = MAIN + "/Caminhao%d" % n

    def panel(self, kind, title, price, labels=True, selector=None):
        """The part's panel on the side card: its title and price, the list
        of its choices (each one's price, the fitted one marked), the arrows
        round the number on view, back and buy, and (for the full selectors)
        the error line. `selector` is the object of the part's selector,
        which the list reads."""
        at = "%s/%s" % (self.ui, kind)
        mid, left = PANEL_X + PANEL_W / 2, PANEL_X + PANEL_PAD
        y = PANEL_Y + 10
        children = [at_left(text("Titulo", title, 34, ON_DARK), mid, y + 24, INNER_W, 48)]
        y += 52
        children.append(at_left(text("Preco", "", 22, MUTED), mid, y + 14, INNER_W, 28))
        y += 34
        rows, names, values = [], [], []
        for i in range(ALTERNATIVES):
            row = "%s/Modelos/Linha%d" % (at, i + 1)
            rows.append(obj("Linha%d" % (i + 1), children=[
                at_left(text("Nome", "MODELO %d" % (i + 1), 20, ON_DARK), left + 120, y + 16, 240, 30),
                at_left(text("Valor", "", 20, ON_DARK), left + INNER_W - 120, y + 16, 240, 30),
            ]))
            names.append(row + "/Nome")
            values.append(row + "/Valor")
            y += 32
        children.append(obj("Modelos", children=rows))
        y += 8
        arrow_w = 100
        children += [
            at_left(button("Esquerda", "<", None), left + arrow_w / 2, y + CELL_H / 2, arrow_w, CELL_H),
            at_left(button("Direita", ">", None), left + INNER_W - arrow_w / 2, y + CELL_H / 2, arrow_w, CELL_H),
        ]
        if labels:
            children.append(at_left(text("Numero", "", 22, ON_DARK), mid, y + CELL_H / 2, INNER_W - 2 * arrow_w - 24, 34))
        y += CELL_H + CELL_GAP
        half = (INNER_W - CELL_GAP) / 2
        children += [
            at_left(button("Voltar", "VOLTAR", [close(at), open_(MAIN)]), left + half / 2, y + CELL_H / 2, half,
                    CELL_H),
            at_left(button("Comprar", "COMPRAR" if price else "APLICAR",
                           None if labels else [close(at), open_(MAIN)]), left + INNER_W - half / 2, y + CELL_H / 2,
                    half, CELL_H),
        ]
        y += CELL_H
        if labels:
            children.append(at_left(text("Erro", "", 18, ERROR_RED), mid, y + 8 + 14, INNER_W, 28))
            y += 36
        children.insert(0, card(PANEL_Y, y + 10 - PANEL_Y))
        self.panels.append(obj(kind, active=False, components=[painel()], children=children))
        self.buttons.append(main_cell(two_lines(button(kind, title, [close(MAIN), open_(at)])), kind, self.six))
        # The list lives beside the panel, so the main button's second line
        # is written while the panel is closed.
        self.lists.append(obj("Lista" + kind, components=[{"type": "ListaPecas", "fields": {
            "seletor": selector, "nomes": names, "valores": values, "preco": at + "/Preco",
            "resumo": "%s/%s/Valor" % (self.main, kind)}}]))
        return at

    def single(self, cls, key_field, list_field, buy_field, panel_field, price, title):
        base = "%s/%s" % (self.root, list_field)
        at = self.panel(list_field, title, price, selector=base)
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
        base = "%s/%s" % (self.root, kind)
        at = self.panel(kind, title, price, labels=full, selector=base)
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
        """The accessory shop on a wider side card: one row an accessory, its
        name, price and "COMPRADO" once bought at the left, its four buttons
        beside them; FECHAR and the line for the refusals under the rows."""
        at = self.ui + "/Acessorios"
        rows, entries, marks = [], [], []
        left = PANEL_X + PANEL_PAD
        widths = [("Ver", "VER", 84), ("Comprar", "COMPRAR", 124), ("Voltar", "VOLTAR", 110),
                  ("Ativar", "LIGAR/DESLIGAR", 180)]
        name_w = 190
        shop_w = name_w + sum(w for _, _, w in widths) + len(widths) * CELL_GAP + 2 * PANEL_PAD
        for i, (name, shown, price) in enumerate(ACCESSORIES):
            row = "%s/%s" % (at, name)
            y = PANEL_Y + 10 + CELL_H / 2 + (CELL_H + CELL_GAP) * i
            cells = [at_left(text("Nome", shown.upper(), 17, ON_DARK), left + name_w / 2, y - 22, name_w, 22),
                     at_left(text("Preco", "", 16, MUTED), left + name_w / 2, y, name_w, 22),
                     at_left(text("Marca", "", 16, [0.55, 0.86, 0.55, 1]), left + name_w / 2, y + 22, name_w, 22)]
            x = left + name_w + CELL_GAP
            for obj_name, caption, w in widths:
                cells.append(at_left(button(obj_name, caption, None), x + w / 2, y, w, CELL_H))
                x += w + CELL_GAP
            rows.append(obj(name, children=cells))
            marks.append(row + "/Marca")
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
        # FECHAR and one line beside it for the refusals of all of them.
        y = PANEL_Y + 10 + (CELL_H + CELL_GAP) * len(ACCESSORIES) + CELL_H / 2
        rows.append(at_left(button("Fechar", "FECHAR", [close(at), open_(MAIN)]), left + 70, y, 140, CELL_H))
        rows.append(at_left(text("Erro", "", 18, ERROR_RED), left + 150 + (shop_w - 2 * PANEL_PAD - 150) / 2, y,
                            shop_w - 2 * PANEL_PAD - 150, 28))
        height = y + CELL_H / 2 + 10 - PANEL_Y
        back = at_left(obj("Fundo", components=[{"type": "Image", "fields": {
            "color": CARD, "radius": -1, "border": True, "raycastTarget": False}}]),
            PANEL_X + shop_w / 2, PANEL_Y + height / 2, shop_w, height)
        self.panels.append(obj("Acessorios", active=False, components=[painel()], children=[back] + rows))
        self.buttons.append(main_cell(two_lines(button("Acessorios", "ACESSÓRIOS", [close(MAIN), open_(at)])),
                                      "Acessorios"))
        self.parts.append(dict(pecas.accessory_objects(self.n), components=[{
            "type": "AcessoriosOficina", "fields": {"Oficinas": entries, "dataGame": None}}]))
        self.lists.append(obj("ContagemAcessorios", components=[{"type": "ContagemAcessorios", "fields": {
            "loja": "%s/Acessorios" % self.root, "resumo": self.main + "/Acessorios/Valor", "marcas": marks}}]))

    def paint(self):
        """The paint panel on a side card of two columns: at the left a
        palette for the cab (with its opacity), the chassis and the wheel
        rims, four colours to a row and each material kept by its own saver;
        at the right the title, the cab's opacity, a picture from the gallery
        on the cab and sliders for the fuel tanks' length and the mud flaps'
        height, kept between runs. Every control a fingertip high (76)."""
        at = self.ui + "/Pintura"
        left = PANEL_X + PANEL_PAD
        swatch, gap = CELL_H, 6
        colours_w = 4 * swatch + 3 * gap + gap + 104
        right, right_w = left + colours_w + PANEL_PAD, 260
        paint_w = right + right_w + PANEL_PAD - PANEL_X
        rmid = right + right_w / 2
        slider_w = right_w - 80  # the knob reaches past the track's ends
        rows = [at_left(text("Titulo", "PINTURA", 34, ON_DARK), rmid, PANEL_Y + 10 + 20, right_w, 40)]
        cab = "Pintura%d" % self.n
        block = HEADING_H + 4 + 2 * swatch + gap
        for r, (name, shown, material) in enumerate([("Cabine", "CABINE", cab), ("Chassi", "CHASSI", "Chassi"),
                                                     ("Rodas", "RODAS", "Aro")]):
            row = "%s/%s" % (at, name)
            top = PANEL_Y + 10 + r * (block + 8)
            swatches = []
            for i, colour in enumerate(PALETTE):
                x = left + swatch / 2 + (i % 4) * (swatch + gap)
                y = top + HEADING_H + 4 + swatch / 2 + (i // 4) * (swatch + gap)
                # The colour is the button's caption, a square in that colour
                # (a caption takes no touch away from its button).
                mark = obj("Texto", components=[{"type": "TextLabel", "fields": {"text": "■", "color": colour}}])
                swatches.append(at_left(obj("Cor%d" % (i + 1), components=[{"type": "Button"}], children=[mark]),
                                        x, y, swatch, swatch))
            save = at_left(button("Salvar", "SALVAR", [bind(row, "SalvarCorMaterial", "SalvarCorAtual")]),
                           left + colours_w - 52, top + HEADING_H + 4 + swatch / 2, 104, swatch)
            children = [at_left(text("Nome", shown, 18, MUTED), left + colours_w / 2, top + HEADING_H / 2, colours_w,
                                HEADING_H)] + swatches + [save]
            comps = [{"type": "MudarCorMaterial", "fields": {
                "materialAlvo": material, "coresDisponiveis": PALETTE,
                "botoesCores": ["%s/Cor%d" % (row, i + 1) for i in range(len(PALETTE))],
                "sliderOpacidade": row + "/Opacidade" if r == 0 else None}}]
            if r == 0:
                children += [at_left(text("Transparencia", "OPACIDADE DA CABINE", 16, MUTED), rmid,
                                     PANEL_Y + 10 + 40 + 4 + 11, right_w, 22),
                             at_left(obj("Opacidade", components=[{"type": "Slider", "fields": {
                                 "minValue": 0.2, "maxValue": 1, "value": 1}}]), rmid, PANEL_Y + 10 + 66 + 38,
                                 slider_w, swatch)]
            # The saver comes after the palette: at start the saved colour of
            # this material wins over the palette's last colour (one for all).
            comps.append({"type": "SalvarCorMaterial", "fields": {
                "material": material, "chavePrefs": self.key + name, "corPadrao": SCENE_PAINT[material]}})
            rows.append(obj(name, components=comps, children=children))
        skin = at + "/Adesivo"
        y = PANEL_Y + 10 + 66 + swatch + 8  # under the opacity
        rows.append(obj("Adesivo", components=[{"type": "TextureLoader", "fields": {
            "targetRenderers": ["%s/Corpo/Cabine/Cabine" % self.root], "originalMaterial": cab,
            "statusText": skin + "/Mensagem"}}], children=[
            at_left(button("Escolher", "PINTURA PERSONALIZADA", [bind(skin, "TextureLoader", "SelectTexture")]),
                    rmid, y + swatch / 2, right_w, swatch),
            at_left(text("Mensagem", "", 15, ON_DARK), rmid, y + swatch + 4 + 22, right_w, 44),
        ]))
        y += swatch + 4 + 44 + 4
        adjust = at + "/Ajustes"
        tanks = "%s/Tanques" % self.root
        flaps = "%s/Lameiro" % self.root
        rows.append(obj("Ajustes", components=[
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
            at_left(text("NomeComprimento", "COMPRIMENTO DOS TANQUES", 16, MUTED), rmid, y + 11, right_w, 22),
            at_left(obj("Comprimento", components=[{"type": "Slider", "fields": {
                "minValue": 0.6, "maxValue": 1.4, "value": 1}}]), rmid, y + 24 + swatch / 2, slider_w, swatch),
            at_left(text("NomeAltura", "ALTURA DOS PARA-LAMAS", 16, MUTED), rmid, y + 24 + swatch + 4 + 11, right_w,
                    22),
            at_left(obj("Altura", components=[{"type": "Slider", "fields": {
                "minValue": 0.7, "maxValue": 1.3, "value": 1.075}}]), rmid, y + 2 * (24 + swatch / 2) + swatch / 2 + 4,
                slider_w, swatch),
        ]))
        y += 2 * (24 + swatch) + 4 + 8
        half = (right_w - CELL_GAP) / 2
        rows[-2]["children"].insert(1, at_left(button("Remover", "REMOVER", [bind(skin, "TextureLoader", "RemoveTexture")]),
                                               right + half / 2, y + swatch / 2, half, swatch))
        rows.append(at_left(button("Fechar", "FECHAR", [close(at), open_(MAIN)]), right + right_w - half / 2,
                            y + swatch / 2, half, swatch))
        height = max(y + swatch, PANEL_Y + 10 + 3 * block + 16) + 10 - PANEL_Y
        back = at_left(obj("Fundo", components=[{"type": "Image", "fields": {
            "color": CARD, "radius": -1, "border": True, "raycastTarget": False}}]),
            PANEL_X + paint_w / 2, PANEL_Y + height / 2, paint_w, height)
        rows.insert(0, back)
        self.panels.append(obj("Pintura", active=False, components=[painel()], children=rows))
        paint = two_lines(button("Pintura", "PINTURA", [close(MAIN), open_(at)]))
        paint["children"][1]["components"][0]["fields"]["text"] = "GRÁTIS"
        self.buttons.append(main_cell(paint, "Pintura"))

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
        # Over the trucks' row, right of the side panel and of the shop's.
        notice = anchored(obj("Bloqueio", active=False, components=[
            {"type": "TextLabel", "fields": {"text": "COMPRE ESTE CAMINHÃO NA GARAGEM PRIMEIRO", "fontSize": 22}}]),
            [1, 1], -265, -118, 500, 32)
        ui = obj("Caminhao%d" % self.n, active=self.n == 1, components=[painel()],
                 children=self.panels + self.lists + [notice])
        row = obj("Caminhao%d" % self.n, active=self.n == 1, components=[painel()], children=self.buttons)
        return truck, ui, row


def trailer():
    """The trailer's hub caps: one selector for every truck."""
    t = Truck(0)
    t.root, t.ui, t.key, t.main = "Reboque", "Canvas/Reboque", "Reboque", MAIN
    places = [p for p in pecas.trailer_wheel_places() for _ in (0, 1)]
    t.groups("Capas", "TrocarCapasReboques", "chaveCapa", "Capa", places, 1000, "CAPAS DO REBOQUE")
    trailer_obj = obj("Reboque", position=[0, 0, 0], children=[pecas.trailer_body(), pecas.trailer_wheels()] + t.parts)
    ui = obj("Reboque", components=[painel()], children=t.panels + t.lists)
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
        anchored(label("Mensagem", ""), [1, 0], -365, 106, 700, 30),
    ])
    return camera, anchored(button("Foto", "FOTO", None), [1, 0], -66, 40, 112, 76)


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
        # At the bottom right, clear of the side panel on any screen.
        choose.append(anchored(button("Caminhao%d" % n, "CAMINHÃO %d" % n, binds), [1, 1],
                               -76 - 144 * (TRUCKS - n), -48, 136, 76))

    main = obj("Botoes", components=[painel()], children=[card(PANEL_Y, MAIN_PANEL_H, "Painel")] + headings() + [
        obj("Trocar", children=choose),
        trailer_button,
        camera_button,
    ] + rows)

    canvas = obj("Canvas", components=[
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}},
        {"type": "Dinheiro", "fields": {"MoneyUI": "Canvas/Dinheiro"}},
    ], children=[
        # The balance on a dark plate, as in the city, not on the sky.
        anchored(obj("PlacaDinheiro", position=[0, 320, 0], components=[{"type": "Image", "fields": {
            "color": [0.06, 0.08, 0.11, 0.9], "radius": -1, "border": True, "raycastTarget": False}}]),
            [0.5, 0], 0, 40, 240, 52),
        anchored(obj("Dinheiro", position=[0, 320, 0], components=[{"type": "RichTextLabel", "fields": {
            "text": "", "color": [0.96, 0.96, 0.94, 1]}}]), [0.5, 0], 0, 40, 240, 52),
        at_left(button("Garagem", "GARAGEM", [bind("#menu", "Menu", "LoadScenes", "Garagem")]), 80, 40, 130, 76),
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
                {"type": "Camera", "fields": {"backgroundColor": [0.62, 0.68, 0.74, 1]}}]), rotation=[14, -152, 0]),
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
