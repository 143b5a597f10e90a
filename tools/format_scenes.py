#!/usr/bin/env python3
"""The canonical layout of the game's JSON files (scenes, prefabs, the build
list, the build settings): two-space indents; vectors, short lists and small
records (a binding, a component with a few fields) on one line when they fit
in 100 columns; scene objects always spread out. Keys keep their order and
numbers keep their exact text.

  tools/format_scenes.py [--check] [file ...]   (default: every assets/**/*.json)

--check changes nothing and exits with 1 listing the files that are not in
the canonical layout (scripts/test runs it)."""

import json
import pathlib
import sys

WIDTH = 100
INLINE_DEPTH = 3  # containers nested at most this deep may share one line
SPREAD_LISTS = ("objects", "children")


class Number(str):
    """A number kept as written."""


class Obj(list):
    """An object: a list of (key, value) pairs, in file order."""


class Arr(list):
    """A list."""


def parse(text):
    def pairs(p):
        return Obj(p)
    return json.loads(text, object_pairs_hook=pairs, parse_int=Number, parse_float=Number,
                      parse_constant=Number)


def fix_arrays(v):
    if isinstance(v, Obj):
        return Obj((k, fix_arrays(x)) for k, x in v)
    if isinstance(v, list):
        return Arr(fix_arrays(x) for x in v)
    return v


def scalar(v):
    if v is None:
        return "null"
    if v is True:
        return "true"
    if v is False:
        return "false"
    if isinstance(v, Number):
        return str(v)
    return json.dumps(v, ensure_ascii=False)


def depth(v):
    if isinstance(v, Obj):
        return 1 + max((depth(x) for _, x in v), default=0)
    if isinstance(v, Arr):
        return 1 + max((depth(x) for x in v), default=0)
    return 0


def compact(v):
    if isinstance(v, Obj):
        return "{" + ", ".join(scalar(k) + ": " + compact(x) for k, x in v) + "}"
    if isinstance(v, Arr):
        return "[" + ", ".join(compact(x) for x in v) + "]"
    return scalar(v)


def is_scene_object(v):
    return isinstance(v, Obj) and any(k in ("name", "prefab") for k, _ in v) and \
        any(k in ("components", "children", "prefab") for k, _ in v)


def render(v, indent, room, key=None):
    """`room`: columns left on the current line for this value."""
    if not isinstance(v, (Obj, Arr)):
        return scalar(v)
    if not v:
        return "{}" if isinstance(v, Obj) else "[]"
    if key not in SPREAD_LISTS and not is_scene_object(v) and depth(v) <= INLINE_DEPTH:
        text = compact(v)
        if len(text) <= room:
            return text
    pad = "  " * (indent + 1)
    lines = []
    items = list(v)
    for i, item in enumerate(items):
        comma = "," if i + 1 < len(items) else ""
        if isinstance(v, Obj):
            k, x = item
            head = pad + scalar(k) + ": "
            lines.append(head + render(x, indent + 1, WIDTH - len(head) - len(comma), k) + comma)
        else:
            lines.append(pad + render(item, indent + 1, WIDTH - len(pad) - len(comma)) + comma)
    open_, close = ("{", "}") if isinstance(v, Obj) else ("[", "]")
    return open_ + "\n" + "\n".join(lines) + "\n" + "  " * indent + close


def format_text(text):
    return render(fix_arrays(parse(text)), 0, WIDTH) + "\n"


def main(argv):
    check = "--check" in argv
    files = [pathlib.Path(a) for a in argv if a != "--check"]
    if not files:
        root = pathlib.Path(__file__).resolve().parent.parent
        files = sorted((root / "assets").rglob("*.json"))
    bad = []
    for f in files:
        text = f.read_text(encoding="utf-8")
        try:
            out = format_text(text)
        except (ValueError, RecursionError) as e:
            print(f"{f}: not valid JSON: {e}", file=sys.stderr)
            bad.append(f)
            continue
        if out != text:
            if check:
                bad.append(f)
            else:
                f.write_text(out, encoding="utf-8")
                print(f"formatted {f}")
    if check and bad:
        for f in bad:
            print(f"{f}: not in the canonical layout (run tools/format_scenes.py)", file=sys.stderr)
        return 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
