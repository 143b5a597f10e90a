"""What the city's ground is made of, for the footsteps and the tyres: a
`Surface` on the ground tiles (grass) and thin zones that carry one over
the roads and the station's apron (asphalt) and the mud pools. A zone
pushes nothing, so the wheels and the driver's feet stand where they did;
a ray down finds the zone's top, level with the drawn surface."""

# kind -> roughness (0 smooth .. 1), what the gamepad's rumble follows
ROUGH = {"asfalto": 0.0, "grama": 0.35, "lama": 0.6}


def surface(kind):
    """The tag for a collider's object."""
    return {"type": "Surface", "fields": {"kind": kind, "roughness": ROUGH[kind]}}


def zone(name, kind, pos, size, rot=None):
    """A thin zone of `kind` filling the box `size` round `pos`."""
    o = {"name": name, "position": [round(v, 3) for v in pos]}
    if rot is not None:
        o["rotation"] = rot
    o["components"] = [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [round(v, 3) for v in size]}},
                       surface(kind)]
    return o


def strip(name, kind, size, along, pieces):
    """A long zone (a road) in `pieces` along axis `along` (0 x, 2 z): the
    physics' ray test stays precise on boxes of tens of metres."""
    out = []
    length = size[along] / pieces
    for k in range(pieces):
        pos = [0.0, 0.0, 0.0]
        pos[along] = -size[along] / 2 + length * (k + 0.5)
        part = list(size)
        part[along] = length
        out.append(zone("%s%d" % (name, k), kind, pos, part))
    return out
