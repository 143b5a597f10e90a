"""The driver on foot in the city (used by cidade.py): the cab door that
lets the driver out of a stopped truck and back in, the driver with a
first-person camera and footsteps, and the on-foot controls (a stick on
the left, a look area on the right, jump, run and crouch buttons)."""

from cidade_hud import button
from cidade_jogo import comp, obj, ref

UI = "CanvasAPe"
BUTTONS = {"walk_Btn": UI + "/APe/Andar", "jump_Button": UI + "/APe/Pular",
           "crouch_Button": UI + "/APe/Agachar", "stand_button": UI + "/APe/Levantar"}


def door():
    return obj("PortaDaCabine", comps=[comp(
        "PortaDaCabine", vehicle="Caminhao", handbrake="Caminhao", character="Motorista", chaseCamera="Camera",
        drivingControls="Canvas/Painel", footControls=UI + "/APe", exitButton=UI + "/Sair",
        enterButton=UI + "/Entrar")])


def driver(start):
    """Out of sight until the driver gets out; the door puts it in place."""
    return obj("Motorista", [start[0], 0.1, start[1]], active=False, comps=[
        comp("CharacterMover", radius=0.35, height=1.8, stepOffset=0.35),
        comp("CharacterControl", playerCamera="Motorista/Olhos", **BUTTONS),
        comp("CharacterInput", joystick=UI + "/APe/Joystick", lookArea=UI + "/APe/Olhar"),
    ], children=[
        obj("Olhos", [0, 1.65, 0], [comp("Camera", farClipPlane=600, fieldOfView=65, nearClipPlane=0.1),
                                    comp("AudioListener")]),
        obj("Passos", [0, 0.05, 0], [comp("AudioSource", volume=0.4),
                                     comp("Footsteps", footstep_clip=["passo%d" % n for n in range(1, 5)],
                                                    grass_clip=["passo_grama%d" % n for n in range(1, 5)],
                                                    mud_clip=["passo_lama%d" % n for n in range(1, 5)])]),
    ])


def area(anchor_min, anchor_max):
    return {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": [0.5, 0.5], "size": [0, 0], "offset": [0, 0]}


def controls():
    """Its own canvas under the main one, so the look area never covers a
    button of the driving interface."""
    control = "Motorista"
    return obj(UI, comps=[comp("Canvas", sortingOrder=-1)], children=[
        # At the wheel the same drag swings the chase camera (CameraOrbit);
        # on foot the look area above it takes the drag.
        obj("OlharCaminhao", comps=[comp("Image", color=[1, 1, 1, 0], rect=area([0.3, 0.22], [0.7, 0.74])),
                                    comp("TouchLookArea", sensitivity=0.25)]),
        obj("APe", active=False, children=[
            # Dragged by a finger, or by the mouse with its button held.
            obj("Olhar", comps=[comp("Image", color=[1, 1, 1, 0], rect=area([0.42, 0.22], [1, 0.74])),
                                comp("TouchLookArea", sensitivity=0.12)]),
            obj("Joystick", comps=[comp("Image", color=[0.1, 0.1, 0.12, 0.45], rect={
                "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [230, 230], "offset": [60, -50]}),
                comp("VirtualJoystick")], children=[
                obj("Centro", comps=[comp("Image", color=[0.9, 0.9, 0.9, 0.6], rect={"size": [70, 70]})])]),
            button("Pular", "PULAR", [560, -290, 0], [ref(control, "CharacterControl", "Jump")]),
            button("Agachar", "AGACHAR", [400, -290, 0], [ref(control, "CharacterControl", "Crouch")]),
            button("Levantar", "LEVANTAR", [400, -290, 0], [ref(control, "CharacterControl", "Stand")],
                   active=False),
            button("Correr", "CORRER", [560, -200, 0], [ref(control, "CharacterControl", "Run")]),
            button("Andar", "ANDAR", [560, -200, 0], [ref(control, "CharacterControl", "Walk")], active=False),
        ]),
        button("Sair", "SAIR DO CAMINHÃO", [-230, -100, 0], [ref("PortaDaCabine", "PortaDaCabine", "Sair")]),
        button("Entrar", "ENTRAR", [0, -100, 0], [ref("PortaDaCabine", "PortaDaCabine", "Entrar")], active=False),
    ])
