#!/usr/bin/env python3
"""The settings screen: the object that applies and remembers every setting (active from the scene's start, so
each setting is restored then) and the panel with its pages (graphics, controls, screen, sound, keys, the
gamepad's buttons), opened
from the menu and from the pause panel's CONFIGURAÇÕES.

The driving scene's copy is added by cidade.py (install); the menu and the garage use the prefabs this file
writes when run:

    python3 tools/scenes/configuracoes.py     (assets/prefabs/Configuracoes.json, PainelConfiguracoes.json)
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
from format_scenes import format_text  # noqa: E402
from cidade_hud import button, label  # noqa: E402
from cidade_jogo import comp, obj, ref  # noqa: E402

PANEL = "Canvas/Configuracoes"
CONTROLLER = "Configuracoes"
# The view distance in metres: the slider's range (the first run starts at its minimum) and the fog it gives.
VIEW = (300, 1200)
MAX_FOG_DENSITY = 0.0077  # squared exponential: the far edge fades out at the shortest distance
ZOOM = (7, 22, 13)  # chase camera distance behind the truck: min, max, the scene's value
SENSITIVITY = (0.1, 10)  # range of the three driving-control sliders
UI_SCALE = (0.75, 1.0)  # the interface's size, as EscalaInterface clamps it

# graficos: six buttons, the three marked are remembered; ConfigurarGrafico: five for this run only.
REMEMBERED = [("Graficos1", "MUITO BAIXA *"), ("Graficos2", "BAIXA"), ("Graficos3", "MÉDIA *"),
              ("Graficos4", "ALTA"), ("Graficos5", "MUITO ALTA *"), ("Graficos6", "ULTRA")]
THIS_RUN = [("Baixo", "BAIXO"), ("Medio", "MÉDIO"), ("Alto", "ALTO"), ("MuitoAlto", "MUITO ALTO"),
            ("Ultra", "ULTRA")]
CONTROLS = [("SetUIButtonSensitivity", "SENSIBILIDADE DOS BOTÕES", 3),
            ("SetUIButtonGravity", "RETORNO DOS BOTÕES AO CENTRO", 5),
            ("SetGyroSensitivity", "SENSIBILIDADE DA INCLINAÇÃO", 2)]
# The pages and their tabs, left to right; the first shows when the panel first opens.
PAGES = [("Graficos", "GRÁFICOS"), ("Controles", "CONTROLES"), ("Tela", "TELA"), ("Som", "SOM"),
         ("Teclas", "TECLAS"), ("APe", "A PÉ"), ("Gamepad", "GAMEPAD")]
FRAME_CAPS = [("Fps30", "30 FPS", 30), ("Fps60", "60 FPS", 60), ("SemLimite", "SEM LIMITE", 0)]
SIZES = ["1280×720", "1600×900", "1920×1080", "2560×1440"]  # ConfigurarJanela::kResolutions
VOLUMES = [("VolumeGeral", "sliderGeral", "VOLUME GERAL"), ("VolumeMotor", "sliderMotor", "MOTOR"),
           ("VolumeEfeitos", "sliderEfeitos", "EFEITOS (BUZINA, FREIOS)"),
           ("VolumeAmbiente", "sliderAmbiente", "AMBIENTE DA CIDADE"),
           ("VolumeInterface", "sliderInterface", "INTERFACE (CLIQUES)")]
# The keyboard's actions in KeyBindings' order (platform/core/KeyBindings.cpp), with their names there; the
# driving ones on TECLAS, the door and the walker's own on A PÉ with the money display's two beside them.
ACTIONS = ["ACELERAR", "FREAR", "ESQUERDA", "DIREITA", "FREIO DE MÃO", "LIGAR MOTOR", "MARCHA +", "MARCHA -",
           "CÂMBIO", "FREIO MOTOR", "BUZINA", "FARÓIS", "SAIR/ENTRAR", "CORRER", "PULAR", "AGACHAR", "DINHEIRO +",
           "DINHEIRO -"]
DRIVING_ACTIONS = 12
ON_FOOT_ACTIONS = 16  # the door and the walker's own, from DRIVING_ACTIONS
KEY_ROWS = 6  # per column
KEYS_HINT = "A PÉ, ACELERAR, FREAR, ESQUERDA E DIREITA ANDAM"
# The gamepad's page: what stays fixed, on its message line while nothing is asked.
PAD_HINT = "GATILHOS: ACELERAR E FREAR · ANALÓGICO: DIREÇÃO · Y: CÂMERA · START: PAUSA"
# The title, the tabs with VOLTAR at their end, and the pages' rows below them: a control is a fingertip high
# (76), a row of controls with its name at the left takes ROW.
TITLE_Y, TABS_Y, TOP_Y, ROW = 312, 222, 140, 82
MESSAGE_Y = -336
# Where the pages whose rows fill both columns (TECLAS, GAMEPAD) put RESTAURAR PADRÃO: at the right of the title.
RESTORE_AT = [520, TITLE_Y, 0]


def page_path(page):
    return PANEL + "/Pagina" + page


def dynamic(path, component, op):
    return {"target": path, "component": component, "op": op, "dynamic": True}


def slider(name, pos, lo, hi, value, on_change=None):
    fields = {"minValue": lo, "maxValue": hi, "value": value}
    if on_change:
        fields["onValueChanged"] = on_change
    return obj(name, pos, [comp("Slider", **fields)])


def fps_readout():
    """The frame-rate read-out of the interface, hidden until the player switches it on."""
    return obj("Fps", [-560, 262, 0], [comp("TextLabel", text=""),
                                        comp("ShowFps", refresh=0.5, m_Text="Canvas/Fps")], active=False)


def switches(steering):
    """Each switch shows and hides its objects and a status word, all under one key."""
    graphics, controls = page_path("Graficos"), page_path("Controles")
    pairs = []
    for key, button_path, targets in [("MostrarFps", graphics + "/Fps", ["Canvas/Fps", graphics + "/FpsLigado"]),
                                      ("BotoesDirecao", controls + "/Direcao", steering + [controls + "/DirecaoLigado"])]:
        pairs += [{"objectToToggle": t, "playerPrefsKey": key, "toggleButton": button_path} for t in targets]
    return pairs


def sensitivity_sliders():
    """The three sliders put at the stored values when the scene starts."""
    at = page_path("Controles")
    return {"controls": CONTROLLER, "UIButtonSensitivitySlider": at + "/UIButtonSensitivity",
            "UIButtonGravitySlider": at + "/UIButtonGravity", "gyroSensitivitySlider": at + "/GyroSensitivity"}


def system_settings():
    """The settings every scene with the panel has: the window, the interface's size, the volumes, the keys."""
    screen, sound, keys, on_foot = page_path("Tela"), page_path("Som"), page_path("Teclas"), page_path("APe")
    return [
        comp("ConfigurarJanela", textoVsync=screen + "/VsyncEstado", textoLimite=screen + "/LimiteEstado",
             textoModo=screen + "/ModoEstado", textoResolucao=screen + "/TamanhoEstado"),
        comp("EscalaInterface", slider=screen + "/Escala", texto=screen + "/EscalaEstado"),
        comp("ConfigurarVolumes", **{field: sound + "/" + op for op, field, _ in VOLUMES}),
        comp("ConfigurarTeclas", rotulos=[(keys if b < 2 * DRIVING_ACTIONS else on_foot) + "/Tecla%d/Texto" % b
                                          for b in range(2 * len(ACTIONS))],
             mensagens=[keys + "/Mensagem", on_foot + "/Mensagem"]),
        comp("ConfigurarBotoes", rotulos=[page_path("Gamepad") + "/Botao%d/Texto" % a for a in range(len(ACTIONS))],
             mensagens=[page_path("Gamepad") + "/Mensagem"], dica=PAD_HINT),
    ]


def controller(camera, chase, sun, driving, steering):
    """The driving scene's settings object at the scene's root: restores every setting before the first frame."""
    return obj(CONTROLLER, comps=[
        comp("graficos"),
        comp("ConfigurarGrafico"),
        comp("Rendercamera", cameras=camera, slider=page_path("Graficos") + "/Distancia", fogColor=[0.66, 0.74, 0.82, 1],
             maxFogDensity=MAX_FOG_DENSITY),
        comp("ShaderToggle", postProcessingMaterial="PosProcessamento"),
        comp("DisableShadowsButton", mainLight=sun),
        comp("zoomcamera", camera=chase, zoom=page_path("Graficos") + "/Zoom"),
        comp("MobileControlSettings", settings=driving),
        comp("MobileControlSliders", **sensitivity_sliders()),
        comp("DisableEnableObjects", objectToggleInfos=switches(steering)),
    ] + system_settings())


def menu_controller():
    """The menu's and the garage's settings object (no truck, no chase camera)."""
    return obj(CONTROLLER, comps=[
        comp("graficos"),
        comp("ConfigurarGrafico"),
        comp("ShaderToggle", postProcessingMaterial="PosProcessamento"),
        comp("DisableShadowsButton", mainLight="Sol"),
        comp("DisableEnableObjects", objectToggleInfos=switches([])),
    ] + system_settings())


def graphics_page(driving):
    rows = [label("QualidadeGravada", "QUALIDADE GRÁFICA (* LEMBRADA AO VOLTAR AO JOGO)", [0, 154, 0])]
    rows += [button(op, text, [-525 + i * 210, 98, 0], [ref(CONTROLLER, "graficos", op)])
             for i, (op, text) in enumerate(REMEMBERED)]
    rows.append(label("QualidadePartida", "QUALIDADE SÓ NESTA PARTIDA", [0, 42, 0]))
    rows += [button(op, text, [-420 + i * 210, -18, 0], [ref(CONTROLLER, "ConfigurarGrafico", op)])
             for i, (op, text) in enumerate(THIS_RUN)]
    rows += [label("DistanciaTexto", "DISTÂNCIA DE VISÃO", [-320, -80, 0]),
             slider("Distancia", [-320, -136, 0], VIEW[0], VIEW[1], VIEW[0])]
    if driving:
        rows += [label("ZoomTexto", "DISTÂNCIA DA CÂMERA", [320, -80, 0]),
                 slider("Zoom", [320, -136, 0], ZOOM[0], ZOOM[1], ZOOM[2]),
                 # The truck's own mirror switch, the same as the dashboard's ESPELHOS.
                 button("Espelhos", "ESPELHOS", [480, -214, 0], [ref("Caminhao", "VehicleMirrors", "SwitchMirror")])]
    rows += [
        button("PosProcessamento", "PÓS-PROCESSO", [-480, -214, 0],
               [ref(CONTROLLER, "ShaderToggle", "TogglePostProcessing")]),
        button("Sombras", "SOMBRAS", [-160, -214, 0], [ref(CONTROLLER, "DisableShadowsButton", "ToggleShadows")]),
        button("Fps", "MOSTRAR FPS", [160, -214, 0]),
        label("FpsLigado", "LIGADO", [160, -274, 0], active=False),
    ]
    return rows


def named_row(name, text, y, x=-330):
    """A row's name at its left."""
    return label(name, text, [x, y, 0])


def controls_page(driving):
    rows = []
    for i, (op, text, value) in enumerate(CONTROLS if driving else []):
        y = TOP_Y - i * ROW
        rows += [named_row(op[3:] + "Texto", text, y),
                 slider(op[3:], [200, y, 0], SENSITIVITY[0], SENSITIVITY[1], value,
                        [dynamic(CONTROLLER, "MobileControlSettings", op)])]
    if not driving:
        rows.append(label("Controles", "A SENSIBILIDADE DOS CONTROLES\nSE AJUSTA NA PAUSA DA VIAGEM", [0, 110, 0]))
    y = TOP_Y - 3 * ROW
    rows += [
        button("Direcao", "BOTÕES DE DIREÇÃO", [-120, y, 0]),
        label("DirecaoLigado", "NA TELA", [120, y, 0]),
        label("Dica", "SEM OS BOTÕES DE DIREÇÃO, O CAMINHÃO VIRA INCLINANDO O APARELHO", [0, y - 70, 0]),
    ]
    return rows


def screen_page():
    def window(op, arg=None):
        return [ref(CONTROLLER, "ConfigurarJanela", op, arg)]
    x = -460  # the rows' names
    y = TOP_Y
    rows = [named_row("VsyncTexto", "SINCRONIA VERTICAL", y, x),
            button("Vsync", "VSYNC", [-180, y, 0], window("AlternarVsync")),
            label("VsyncEstado", "", [10, y, 0])]
    y -= ROW
    rows.append(named_row("LimiteTexto", "LIMITE DE FPS", y, x))
    rows += [button(name, text, [-180 + i * 185, y, 0], window("LimitarFps", fps))
             for i, (name, text, fps) in enumerate(FRAME_CAPS)]
    rows.append(label("LimiteEstado", "", [420, y, 0]))
    y -= ROW
    rows += [named_row("ModoTexto", "MODO (COMPUTADOR)", y, x),
             button("Janela", "JANELA", [-180, y, 0], window("Janela")),
             button("TelaCheia", "TELA CHEIA", [10, y, 0], window("TelaCheia")),
             label("ModoEstado", "", [420, y, 0])]
    y -= ROW
    rows.append(named_row("TamanhoTexto", "TAMANHO DA JANELA", y, x))
    rows += [button("Tamanho%d" % i, text, [-190 + i * 163, y, 0], window("Resolucao", i))
             for i, text in enumerate(SIZES)]
    rows.append(label("TamanhoEstado", "", [510, y, 0]))
    y -= ROW
    rows += [named_row("EscalaTexto", "TAMANHO DA INTERFACE", y, x),
             slider("Escala", [-100, y, 0], UI_SCALE[0], UI_SCALE[1], 1,
                    [dynamic(CONTROLLER, "EscalaInterface", "DefinirEscala")]),
             label("EscalaEstado", "", [140, y, 0])]
    return rows


def sound_page():
    rows = []
    for i, (op, _, text) in enumerate(VOLUMES):
        y = TOP_Y - i * ROW
        rows += [named_row(op + "Texto", text, y),
                 slider(op, [200, y, 0], 0, 1, 1, [dynamic(CONTROLLER, "ConfigurarVolumes", op)])]
    return rows


def key_row(a, x, y):
    """An action's name and its two key buttons."""
    rows = [label("Acao%d" % a, ACTIONS[a], [x, y, 0])]
    for slot in range(2):
        b = 2 * a + slot
        rows.append(button("Tecla%d" % b, "", [x + 180 + slot * 140, y, 0],
                           [ref(CONTROLLER, "ConfigurarTeclas", "EscolherTecla", b)]))
    return rows


def restore_keys(pos):
    """Every default back, the keys' and the gamepad's buttons'."""
    return button("Restaurar", "RESTAURAR PADRÃO", pos, [ref(CONTROLLER, "ConfigurarTeclas", "RestaurarPadrao"),
                                                        ref(CONTROLLER, "ConfigurarBotoes", "RestaurarPadrao")])


def keys_page():
    """The driving actions in two columns, each with its two key buttons; RESTAURAR PADRÃO at the title's
    right."""
    rows = []
    for a in range(DRIVING_ACTIONS):
        column, row = divmod(a, KEY_ROWS)
        rows += key_row(a, -470 + column * 640, TOP_Y - row * ROW)
    rows += [restore_keys(RESTORE_AT), label("Mensagem", "", [0, MESSAGE_Y, 0])]
    return rows


def on_foot_page():
    """The door's key and the walker's own at the left (the four directions are the driving ones), the money
    display's two at the right."""
    rows = []
    for i, a in enumerate(range(DRIVING_ACTIONS, ON_FOOT_ACTIONS)):
        rows += key_row(a, -470, TOP_Y - i * ROW)
    for i, a in enumerate(range(ON_FOOT_ACTIONS, len(ACTIONS))):
        rows += key_row(a, 170, TOP_Y - i * ROW)
    y = TOP_Y - (ON_FOOT_ACTIONS - DRIVING_ACTIONS) * ROW
    rows += [label("Dica", KEYS_HINT, [0, y, 0]), restore_keys([0, y - ROW, 0]),
             label("Mensagem", "", [0, MESSAGE_Y, 0])]
    return rows


def gamepad_page():
    """Every action's gamepad button, in three columns of KEY_ROWS; RESTAURAR PADRÃO at the title's right."""
    rows = []
    for a, name in enumerate(ACTIONS):
        column, row = divmod(a, KEY_ROWS)
        x, y = -525 + column * 410, TOP_Y - row * ROW
        rows += [label("Acao%d" % a, name, [x, y, 0]),
                 button("Botao%d" % a, "", [x + 185, y, 0], [ref(CONTROLLER, "ConfigurarBotoes", "EscolherBotao", a)])]
    rows += [restore_keys(RESTORE_AT), label("Mensagem", PAD_HINT, [0, MESSAGE_Y, 0])]
    return rows


def button_width(text):
    """A button's width for its text, as the interface's layout gives it (platform/ui/UiLayout.cpp)."""
    return min(max(len(text) * 13 + 40, 76 + 36), 190)


def tabs(driving):
    """One button per page: it shows its page and hides the others; VOLTAR at the end of the row. The row fills
    the panel's width with equal gaps."""
    texts = [text for _, text in PAGES] + ["VOLTAR"]
    left, right = -625, 625
    gap = (right - left - sum(button_width(t) for t in texts)) / (len(texts) - 1)
    xs = []
    for t in texts:
        xs.append(round(left + button_width(t) / 2))
        left += button_width(t) + gap
    row = [button("Aba" + page, text, [xs[i], TABS_Y, 0],
                  [ref(page_path(p), "SetActive", "Show" if p == page else "Hide") for p, _ in PAGES])
           for i, (page, text) in enumerate(PAGES)]
    return row + [button("Voltar", "VOLTAR", [xs[-1], TABS_Y, 0], back(driving))]


def panel(driving=True):
    """The settings panel (over the pause panel), in the canvas. The menu's and garage's copy (driving False)
    has no camera distance, which is not remembered, nor the driving controls' sliders, which are stored by
    the application's events and belong with the truck; its VOLTAR goes back to the menu itself, and the
    garage gives it the pause panel's way back."""
    contents = {"Graficos": graphics_page(driving), "Controles": controls_page(driving), "Tela": screen_page(),
                "Som": sound_page(), "Teclas": keys_page(), "APe": on_foot_page(), "Gamepad": gamepad_page()}
    # Each page at a depth of its own: pages never share a place, so none joins another's column.
    pages = [obj("Pagina" + page, [0, 0, 0.1 * (i + 1)], [comp("SetActive")], contents[page], active=i == 0)
             for i, (page, _) in enumerate(PAGES)]
    rows = [label("Titulo", "CONFIGURAÇÕES", [0, TITLE_Y, 0])] + tabs(driving) + pages
    # Its own depth keeps it out of the column that the canvas's other holders at the centre form.
    comps = [comp("CanvasGroup"), comp("SetActive")]
    if not driving:
        # The view distance runs only while the panel is open (it writes its key every frame).
        comps.append(comp("Rendercamera", slider=page_path("Graficos") + "/Distancia",
                          fogColor=[0.66, 0.74, 0.82, 1], maxFogDensity=MAX_FOG_DENSITY))
    return obj("Configuracoes", [0, 0, 1], comps, rows, active=False)


def back(to_pause):
    """VOLTAR: the panel closes; from a pause, the pause panel shows again."""
    return [ref(PANEL, "SetActive", "Hide")] + ([ref("#pause", "PauseMenu", "Pause")] if to_pause else [])


def install(objects, sun):
    """Adds the settings to the driving scene's root objects: the settings object, the panel and the
    frame-rate read-out in the canvas, a fog that the view distance drives, and the city's murmur as the
    ambience's volume."""
    by_name = {o["name"]: o for o in objects}
    env = by_name["Ambiente"]["components"][0]["fields"]
    env.update({"fogMode": 2, "fogDensity": MAX_FOG_DENSITY / 2, "postProcessingMaterial": "PosProcessamento"})
    for c in by_name["SomCidade"]["components"]:
        if c["type"] == "AudioSource":
            c.setdefault("fields", {})["kind"] = 2  # SoundKind::Ambience
    canvas = by_name["Canvas"]["children"]
    canvas += [fps_readout(), panel()]
    objects.append(controller("Camera", "Camera", sun, "Caminhao",
                              ["Canvas/Painel/Esquerda", "Canvas/Painel/Direita"]))
    return objects


def main():
    root = os.path.join(HERE, "..", "..")
    for name, o in [("Configuracoes", menu_controller()), ("PainelConfiguracoes", panel(driving=False))]:
        path = os.path.join(root, "assets", "prefabs", name + ".json")
        doc = {"// note": "Written by tools/scenes/configuracoes.py: do not edit.", "objects": [o]}
        with open(path, "w", encoding="utf-8") as f:
            f.write(format_text(json.dumps(doc, ensure_ascii=False)))
        print("wrote", os.path.relpath(path, root), file=sys.stderr)


if __name__ == "__main__":
    main()
