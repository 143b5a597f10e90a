#!/usr/bin/env python3
"""Writes the truck prefabs: assets/prefabs/CorpoCaminhao<n>.json (cab and
chassis, what the workshop fits its parts to) and Caminhao<n>.json (the
body with every part the workshop sells for it, what the garage and the city
show, dressed with what the player fitted). Run from
the repository root after changing tools/scenes/pecas.py:

    python3 tools/scenes/caminhoes.py
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
from format_scenes import format_text  # noqa: E402
import pecas  # noqa: E402

def follows_wheels(part):
    """Each place of a wheel, hub cap or wheel nut part follows its wheel
    collider in a driving scene (which points it at one); elsewhere it rests."""
    for place in part["children"]:
        place["components"] = [{"type": "WheelVisual"}]
    return part


def truck(n):
    """The truck as the garage and the city show it: body, every
    alternative of every part and the accessories, and the reader that
    shows what the player fitted in the workshop (the same keys)."""
    parts = [pecas.part_list(kind, n) for kind in pecas.PART_LISTS]
    parts += [follows_wheels(pecas.part_groups(kind, places, n)) for kind, places in pecas.group_parts(n)]
    parts.append(pecas.accessory_objects(n))
    reader = {"type": "PecasInstaladas", "fields": {
        "chave": "Caminhao%d" % n, "pecas": [p["name"] for p in parts[:-1]], "acessorios": pecas.ACCESSORIES}}
    return {"name": "Caminhao%d" % n, "components": [reader],
            "children": [{"prefab": "CorpoCaminhao%d" % n, "name": "Corpo"}] + parts}


def write(root, name, obj, note):
    path = os.path.join(root, "assets", "prefabs", name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(format_text(json.dumps({"// note": note, "objects": [obj]}, ensure_ascii=False)))


def main():
    root = os.path.join(HERE, "..", "..")
    note = "Written by tools/scenes/caminhoes.py from tools/scenes/pecas.py; do not edit by hand."
    for n in range(1, 6):
        write(root, "CorpoCaminhao%d" % n, pecas.body(n), "Truck %d's cab and chassis. " % n + note)
        write(root, "Caminhao%d" % n, truck(n), "Truck %d with every part, wheel and accessory the workshop sells for it, "
              "showing the ones fitted. " % n + note)
    write(root, "Carreta", pecas.carreta(), "The box semi-trailer for deliveries; its king pin is \"Engate\". " + note)
    print("wrote the truck prefabs", file=sys.stderr)


if __name__ == "__main__":
    main()
