#!/usr/bin/env python3
"""Runs clang-tidy over the sources under src/ of a compile database, in
parallel and in batches, and skips files whose result is known.

Usage: run_tidy.py BUILD_DIR [--jobs N] [--batch N] [--cache DIR] [--clang-tidy PATH]

Most of clang-tidy's time per file goes into parsing and walking the
headers every file includes, so files with the same compile command are
checked --batch at a time (default 8) as one translation unit that includes
them one after the other: the shared headers are read and walked once per
batch. A batch that does not come out clean (a finding, or two files that
cannot share a unit, like equal names in anonymous namespaces) is split in
halves and each half checked again, down to single files, so findings are
reported, and remembered, per file exactly as a run file by file would.
--batch 1 checks file by file.

A file that came out clean is remembered under a key made of the clang-tidy
version, the .clang-tidy file, the file's compile command, and the text of
the file and of every header of ours it includes (system headers are taken
as fixed between runs of one machine's packages). A fresh clone of an
unchanged tree therefore runs clang-tidy on nothing. The cache lives in
$XDG_CACHE_HOME/boleia/clang-tidy (default ~/.cache/...); --cache '' turns it
off. Exits 1 if any file has findings, and prints them.
"""

import argparse
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

INCLUDE = re.compile(rb'^\s*#\s*include\s*"([^"]+)"', re.M)


def default_cache():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "boleia", "clang-tidy")


class Sources:
    """Our own headers a file reaches, read once per run."""

    def __init__(self, root):
        self.root = root
        self.texts = {}

    def text(self, path):
        if path not in self.texts:
            try:
                self.texts[path] = path.read_bytes()
            except OSError:
                self.texts[path] = None
        return self.texts[path]

    def closure(self, path):
        seen, stack = [], [path]
        while stack:
            current = stack.pop()
            if current in seen:
                continue
            text = self.text(current)
            if text is None:
                continue
            seen.append(current)
            for name in INCLUDE.findall(text):
                name = name.decode(errors="replace")
                for candidate in (self.root / name, current.parent / name):
                    if self.text(candidate) is not None:
                        stack.append(candidate)
                        break
        return sorted(seen)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", type=Path)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--batch", type=int, default=8)
    parser.add_argument("--cache", default=default_cache())
    parser.add_argument("--clang-tidy", default="clang-tidy")
    args = parser.parse_args()

    project = Path(__file__).resolve().parent.parent
    src = project / "src"
    entries = json.loads((args.build_dir / "compile_commands.json").read_text())
    entries = [e for e in entries if Path(e["file"]).resolve().is_relative_to(src)]
    version = subprocess.run([args.clang_tidy, "--version"], capture_output=True, check=True).stdout
    config = (project / ".clang-tidy").read_bytes()
    sources = Sources(src)
    cache = Path(args.cache) if args.cache else None

    def key(entry):
        h = hashlib.sha256(version + config)
        # The command without its output path, so build dirs of other clones match.
        command = entry.get("command") or shlex.join(entry["arguments"])
        command = command.replace(str(project), "<project>")
        h.update(re.sub(r"\s-o\s+\S+", "", command).encode())
        for path in sources.closure(Path(entry["file"]).resolve()):
            h.update(str(path.relative_to(project) if path.is_relative_to(project) else path).encode())
            h.update(sources.text(path))
        return h.hexdigest()

    keys = {e["file"]: key(e) for e in entries}
    todo = [e for e in entries if not (cache and (cache / keys[e["file"]]).exists())]
    print(f"clang-tidy: {len(todo)} of {len(entries)} files to check ({len(entries) - len(todo)} known clean)")

    def arguments(entry):
        return entry.get("arguments") or shlex.split(entry["command"])

    def signature(entry):
        """The compile command with the file's own names taken out."""
        out = []
        skip = False
        for a in arguments(entry):
            if skip:
                skip = False
                continue
            if a == "-o":
                skip = True
                continue
            if a == entry["file"] or Path(entry["directory"], a).resolve() == Path(entry["file"]).resolve():
                out.append("<file>")
                continue
            out.append(a)
        return tuple(out), entry["directory"]

    groups = {}
    for entry in sorted(todo, key=lambda e: e["file"]):
        groups.setdefault(signature(entry), []).append(entry)
    size = max(1, args.batch)
    batches = [group[i : i + size] for group in groups.values() for i in range(0, len(group), size)]
    # The big batches first, so the pool ends on short ones.
    batches.sort(key=len, reverse=True)

    scratch = Path(tempfile.mkdtemp(prefix="tidy-", dir=args.build_dir)).resolve()
    counter = iter(range(1 << 30))

    def tidy(batch):
        """clang-tidy on one unit made of the batch's files."""
        if len(batch) == 1:
            return subprocess.run(
                [args.clang_tidy, "-p", str(args.build_dir), "--quiet", batch[0]["file"]],
                capture_output=True,
                text=True,
            )
        name = f"batch{next(counter)}"
        unit = scratch / f"{name}.cpp"
        lines = [f'#include "{e["file"]}"  // NOLINT(bugprone-suspicious-include)' for e in batch]
        unit.write_text("\n".join(lines) + "\n")
        command = [str(unit) if a == "<file>" else a for a in signature(batch[0])[0]]
        folder = scratch / name
        folder.mkdir()
        database = [{"directory": batch[0]["directory"], "file": str(unit), "arguments": command}]
        (folder / "compile_commands.json").write_text(json.dumps(database))
        return subprocess.run(
            [args.clang_tidy, "-p", str(folder), f"--config-file={project / '.clang-tidy'}", "--quiet", str(unit)],
            capture_output=True,
            text=True,
        )

    def run(batch):
        """The files of a batch with findings, and their reports; halves a batch that is not clean."""
        proc = tidy(batch)
        if proc.returncode == 0:
            if cache:
                cache.mkdir(parents=True, exist_ok=True)
                for entry in batch:
                    (cache / keys[entry["file"]]).touch()
            return []
        if len(batch) == 1:
            return [(batch[0]["file"], proc)]
        half = (len(batch) + 1) // 2
        return run(batch[:half]) + run(batch[half:])

    failed = 0
    try:
        with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            for found in pool.map(run, batches):
                for path, proc in found:
                    failed += 1
                    lines = [l for l in (proc.stdout + proc.stderr).splitlines() if "warnings generated" not in l]
                    print("\n".join(lines))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if failed:
        print(f"clang-tidy: findings in {failed} file(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
