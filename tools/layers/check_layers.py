#!/usr/bin/env python3
"""Checks the includes of src/ against the layer rules (tools/layers/rules.txt).

Usage: check_layers.py [--root SRC] [--rules FILE] [--stamp FILE]

Prints one line per include that breaks a rule, as file:line: error: ...,
and exits 1 if there is any. Exceptions that no longer match anything are
reported as warnings so the list can shrink. With --stamp, touches FILE on
success (the build uses it to rerun only when a source changes).
"""

import argparse
import re
import sys
from dataclasses import dataclass, field
from fnmatch import fnmatchcase
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".cpp", ".hpp", ".inl", ".h", ".cc"}


@dataclass
class Pattern:
    angle: bool
    glob: str
    negated: bool

    def matches(self, angle, name):
        return self.angle == angle and fnmatchcase(name, self.glob)


@dataclass
class Rule:
    line: int
    deep: bool
    folders: list  # (path, negated)
    patterns: list
    why: str

    def covers(self, rel):
        inside = False
        for folder, negated in self.folders:
            if folder == "*" or rel == folder or rel.startswith(folder + "/"):
                inside = not negated
        return inside

    def forbids(self, angle, name):
        hit = False
        for pattern in self.patterns:
            if pattern.matches(angle, name):
                hit = not pattern.negated
        return hit


@dataclass
class Exception_:
    line: int
    path: str
    patterns: list
    why: str
    used: bool = field(default=False)

    def allows(self, rel, angle, name):
        if rel != self.path and not rel.startswith(self.path + "/"):
            return False
        return any(p.matches(angle, name) for p in self.patterns)


class RulesError(Exception):
    pass


def parse_pattern(word, where):
    negated = word.startswith("!")
    if negated:
        word = word[1:]
    if len(word) >= 3 and word[0] == "<" and word[-1] == ">":
        return Pattern(True, word[1:-1], negated)
    if len(word) >= 3 and word[0] == '"' and word[-1] == '"':
        return Pattern(False, word[1:-1], negated)
    raise RulesError(f"{where}: pattern {word!r} must be written <name> or \"name\"")


def read_rules(path):
    sets, rules, exceptions = {}, [], []
    for number, raw in enumerate(path.read_text().splitlines(), start=1):
        where = f"{path}:{number}"
        text, _, why = raw.partition("#")
        words = text.split()
        if not words:
            continue
        expanded = []
        for word in words[1:]:
            if word.startswith("$"):
                if word[1:] not in sets:
                    raise RulesError(f"{where}: unknown list {word}")
                expanded.extend(sets[word[1:]])
            else:
                expanded.append(word)
        kind = words[0]
        if kind == "set":
            if len(expanded) < 2 or expanded[1] != "=":
                raise RulesError(f"{where}: write set <name> = <words...>")
            sets[expanded[0]] = expanded[2:]
            continue
        if ":" not in expanded:
            raise RulesError(f"{where}: missing ':' between the folders and the patterns")
        colon = expanded.index(":")
        left, right = expanded[:colon], [parse_pattern(w, where) for w in expanded[colon + 1 :]]
        if not right:
            raise RulesError(f"{where}: no patterns")
        if kind == "forbid":
            deep = bool(left) and left[0] == "deep"
            if deep:
                left = left[1:]
            folders = [(w.lstrip("!").strip("/"), w.startswith("!")) for w in left]
            if not folders or folders[0][1]:
                raise RulesError(f"{where}: a rule starts with the folders it covers")
            rules.append(Rule(number, deep, folders, right, why.strip()))
        elif kind == "except":
            if len(left) != 1:
                raise RulesError(f"{where}: an exception names one file or folder")
            exceptions.append(Exception_(number, left[0].strip("/"), right, why.strip()))
        else:
            raise RulesError(f"{where}: unknown rule kind {kind!r}")
    return rules, exceptions


class Tree:
    """The sources under the root and their includes, read once."""

    def __init__(self, root):
        self.root = root
        self.files = sorted(
            p.relative_to(root).as_posix()
            for p in root.rglob("*")
            if p.is_file() and p.suffix in SOURCE_SUFFIXES
        )
        self.known = set(self.files)
        self._includes = {}

    def includes(self, rel):
        """(line, angle, name) for each include of the file."""
        if rel not in self._includes:
            found = []
            text = (self.root / rel).read_text(errors="replace")
            for number, line in enumerate(text.splitlines(), start=1):
                m = INCLUDE.match(line)
                if m:
                    found.append((number, m.group(1) == "<", m.group(2)))
            self._includes[rel] = found
        return self._includes[rel]

    def resolve(self, rel, name):
        """The file in the tree a quoted include names, or None."""
        for candidate in (name, (Path(rel).parent / name).as_posix()):
            if candidate in self.known:
                return candidate
        return None


def check(root, rules, exceptions):
    tree = Tree(root)
    errors = []

    def excepted(rel, angle, name):
        for exc in exceptions:
            if exc.allows(rel, angle, name):
                exc.used = True
                return True
        return False

    def shown(angle, name):
        return f"<{name}>" if angle else f'"{name}"'

    for rel in tree.files:
        for rule in rules:
            if not rule.covers(rel):
                continue
            # Walk the file's includes; a deep rule also follows our own
            # headers. Each entry: a file, the headers that led to it, and
            # the line of the origin's include that starts the chain.
            seen = {rel}
            stack = [(rel, [], None)]
            while stack:
                current, chain, origin_line = stack.pop()
                for number, angle, name in tree.includes(current):
                    if rule.forbids(angle, name) and not excepted(current, angle, name):
                        if chain:
                            via = " -> ".join(f'"{h}"' for h in chain[1:] + [current])
                            errors.append(
                                f"src/{rel}:{origin_line}: error: reaches {shown(angle, name)} through {via}:{number}: "
                                f"{rule.why} [rules.txt:{rule.line}]"
                            )
                        else:
                            errors.append(
                                f"src/{rel}:{number}: error: includes {shown(angle, name)}: {rule.why} "
                                f"[rules.txt:{rule.line}]"
                            )
                    if rule.deep and not angle:
                        target = tree.resolve(current, name)
                        if target and target not in seen:
                            seen.add(target)
                            stack.append((target, chain + [current], origin_line or number))
    return errors, [e for e in exceptions if not e.used]


def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=here.parent.parent / "src")
    parser.add_argument("--rules", type=Path, default=here / "rules.txt")
    parser.add_argument("--stamp", type=Path)
    args = parser.parse_args()
    try:
        rules, exceptions = read_rules(args.rules)
    except RulesError as e:
        print(f"error: {e}", file=sys.stderr)
        return 2
    errors, stale = check(args.root, rules, exceptions)
    for exc in stale:
        print(f"{args.rules}:{exc.line}: warning: the exception for {exc.path} matches nothing any more; remove it")
    for line in errors:
        print(line)
    if errors:
        print(f"layer check failed: {len(errors)} include(s) break the rules in {args.rules}")
        return 1
    if args.stamp:
        args.stamp.parent.mkdir(parents=True, exist_ok=True)
        args.stamp.touch()
    return 0


if __name__ == "__main__":
    sys.exit(main())
