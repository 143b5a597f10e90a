"""The settings screen of the driving scene: the object that applies and remembers every setting (active from
the scene's start, so each setting is restored then) and the panel with its buttons and sliders, opened from
the pause panel. Used by cidade.py."""

from cidade_hud import button, label
from cidade_jogo import comp, obj, ref

PANEL = "Canvas/Configuracoes"
CONTROLLER = "Configuracoes"
# The view distance in metres: the slider's range (the first run starts at its minimum) and the fog it gives.
VIEW = (300, 1200)
MAX_FOG_DENSITY = 0.0077  # squared exponential: the far edge fades out at the shortest distance
ZOOM = (7, 22, 13)  # chase camera distance behind the truck: min, max, the scene's value
SENSITIVITY = (0.1, 10)  # range of the three driving-control sliders

# graficos: six buttons, the three marked are remembered; ConfigurarGrafico: five for this run only.
REMEMBERED = [("Graficos1", "MUITO BAIXA *"), ("Graficos2", "BAIXA"), ("Graficos3", "MÉDIA *"),
              ("Graficos4", "ALTA"), ("Graficos5", "MUITO ALTA *"), ("Graficos6", "ULTRA")]
THIS_RUN = [("Baixo", "BAIXO"), ("Medio", "MÉDIO"), ("Alto", "ALTO"), ("MuitoAlto", "MUITO ALTO"),
            ("Ultra", "ULTRA")]
CONTROLS = [("SetUIButtonSensitivity", "SENSIBILIDADE DOS BOTÕES", 3),
            ("SetUIButtonGravity", "RETORNO DOS BOTÕES AO CENTRO", 5),
            ("SetGyroSensitivity", "SENSIBILIDADE DA INCLINAÇÃO", 2)]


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


def open_button():
    """CONFIGURAÇÕES under the pause panel's column, shown only while the pause panel is; the settings take
    the pause panel's place until VOLTAR."""
    return button("AbrirConfiguracoes", "CONFIGURAÇÕES", [0, -312, 0],
                  [ref(PANEL, "SetActive", "Show"), ref(CONTROLLER, "AtivarTeste", "AtivarObjeto")], active=False)


def switches(steering):
    """Each switch shows and hides its objects and a status word, all under one key."""
    pairs = []
    for key, button_path, targets in [("MostrarFps", PANEL + "/Fps", ["Canvas/Fps", PANEL + "/FpsLigado"]),
                                      ("BotoesDirecao", PANEL + "/Direcao", steering + [PANEL + "/DirecaoLigado"])]:
        pairs += [{"objectToToggle": t, "playerPrefsKey": key, "toggleButton": button_path} for t in targets]
    return pairs


def sensitivity_sliders():
    """The three sliders put at the stored values when the scene starts."""
    return {"controls": CONTROLLER, "UIButtonSensitivitySlider": PANEL + "/UIButtonSensitivity",
            "UIButtonGravitySlider": PANEL + "/UIButtonGravity", "gyroSensitivitySlider": PANEL + "/GyroSensitivity"}


def controller(camera, chase, sun, driving, steering):
    """The settings object at the scene's root: restores every setting before the first frame."""
    return obj(CONTROLLER, comps=[
        comp("graficos"),
        comp("ConfigurarGrafico"),
        comp("Rendercamera", cameras=camera, slider=PANEL + "/Distancia", fogColor=[0.66, 0.74, 0.82, 1],
             maxFogDensity=MAX_FOG_DENSITY),
        comp("ShaderToggle", postProcessingMaterial="PosProcessamento"),
        comp("DisableShadowsButton", mainLight=sun),
        comp("zoomcamera", camera=chase, zoom=PANEL + "/Zoom"),
        comp("MobileControlSettings", settings=driving),
        comp("MobileControlSliders", **sensitivity_sliders()),
        comp("DisableEnableObjects", objectToggleInfos=switches(steering)),
        comp("AtivarBotoes", objetoAtivador="Canvas/Pausa", objetosAtivados=["Canvas/AbrirConfiguracoes"]),
        comp("AtivarTeste", objetoAtivar="Canvas/Pausa"),
    ])


def panel(driving=True):
    """The settings panel (over the pause panel), in the canvas. The menu's copy (driving False) has no camera
    distance, which is not remembered, nor the driving controls' sliders, which are stored by the application's
    events and belong with the truck; VOLTAR goes back to the menu itself."""
    rows = [label("Titulo", "CONFIGURAÇÕES", [0, 318, 0]),
            label("QualidadeGravada", "QUALIDADE GRÁFICA (* LEMBRADA AO VOLTAR AO JOGO)", [0, 270, 0])]
    rows += [button(op, text, [-525 + i * 210, 228, 0], [ref(CONTROLLER, "graficos", op)])
             for i, (op, text) in enumerate(REMEMBERED)]
    rows.append(label("QualidadePartida", "QUALIDADE SÓ NESTA PARTIDA", [0, 176, 0]))
    rows += [button(op, text, [-420 + i * 210, 134, 0], [ref(CONTROLLER, "ConfigurarGrafico", op)])
             for i, (op, text) in enumerate(THIS_RUN)]
    rows += [
        label("DistanciaTexto", "DISTÂNCIA DE VISÃO", [-320, 80, 0]),
        slider("Distancia", [-320, 48, 0], VIEW[0], VIEW[1], VIEW[0]),
    ]
    if driving:
        rows += [label("ZoomTexto", "DISTÂNCIA DA CÂMERA", [-320, 2, 0]),
                 slider("Zoom", [-320, -30, 0], ZOOM[0], ZOOM[1], ZOOM[2]),
                 # The truck's own mirror switch, the same as the dashboard's ESPELHOS.
                 button("Espelhos", "ESPELHOS", [-320, -98, 0],
                        [ref("Caminhao", "VehicleMirrors", "SwitchMirror")])]
    for i, (op, text, value) in enumerate(CONTROLS if driving else []):
        y = 80 - i * 78
        rows += [label(op[3:] + "Texto", text, [320, y, 0]),
                 slider(op[3:], [320, y - 32, 0], SENSITIVITY[0], SENSITIVITY[1], value,
                        [dynamic(CONTROLLER, "MobileControlSettings", op)])]
    rows += [
        button("PosProcessamento", "PÓS-PROCESSAMENTO", [-480, -180, 0],
               [ref(CONTROLLER, "ShaderToggle", "TogglePostProcessing")]),
        button("Sombras", "SOMBRAS", [-160, -180, 0], [ref(CONTROLLER, "DisableShadowsButton", "ToggleShadows")]),
        button("Fps", "MOSTRAR FPS", [160, -180, 0]),
        label("FpsLigado", "LIGADO", [160, -222, 0], active=False),
        button("Direcao", "BOTÕES DE DIREÇÃO", [480, -180, 0]),
        label("DirecaoLigado", "NA TELA", [480, -222, 0]),
        label("Dica", "SEM OS BOTÕES DE DIREÇÃO, O CAMINHÃO VIRA INCLINANDO O APARELHO", [0, -256, 0]),
        button("Voltar", "VOLTAR", [0, -300, 0],
               [ref(PANEL, "SetActive", "Hide")] + ([ref("#pause", "PauseMenu", "Pause")] if driving else [])),
    ]
    if not driving:
        rows.append(label("Controles", "A SENSIBILIDADE DOS CONTROLES\nSE AJUSTA NA PAUSA DA VIAGEM", [320, 48, 0]))
    # Its own depth keeps it out of the column that the canvas's other holders at the centre form.
    return obj("Configuracoes", [0, 0, 1], [comp("CanvasGroup"), comp("SetActive")], rows, active=False)


def install(objects, sun):
    """Adds the settings to the driving scene's root objects: the settings object, the panel, its pause-panel
    button and the frame-rate read-out in the canvas, and a fog that the view distance drives."""
    by_name = {o["name"]: o for o in objects}
    env = by_name["Ambiente"]["components"][0]["fields"]
    env.update({"fogMode": 2, "fogDensity": MAX_FOG_DENSITY / 2, "postProcessingMaterial": "PosProcessamento"})
    canvas = by_name["Canvas"]["children"]
    canvas += [fps_readout(), open_button(), panel()]
    objects.append(controller("Camera", "Camera", sun, "Caminhao",
                              ["Canvas/Painel/Esquerda", "Canvas/Painel/Direita"]))
    return objects
