#!/usr/bin/env python3
"""The include-rule checker against the project's rules, on small source trees.

Usage: check_layers_test.py CHECKER RULES
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER, RULES = sys.argv[1], sys.argv[2]

# (name, files of a src/ tree, texts the output must contain, texts it must not).
# A case with no expected text must pass the check.
CASES = [
    (
        "game component includes a system library",
        {"garage/Menu.cpp": '#include "platform/core/Component.hpp"\n#include <sqlite3.h>\n'},
        ["src/garage/Menu.cpp:2: error: includes <sqlite3.h>"],
        [],
    ),
    (
        "new game folder is covered without a rule edit",
        {"vehicle/Truck.cpp": "#include <btBulletDynamicsCommon.h>\n#include <SDL2/SDL.h>\n#include <GL/gl.h>\n"
         "#include <unicode/unistr.h>\n#include <nlohmann/json.hpp>\n"},
        ["Truck.cpp:1: error: includes <btBulletDynamicsCommon.h>", "Truck.cpp:2: error: includes <SDL2/SDL.h>",
         "Truck.cpp:3: error: includes <GL/gl.h>", "Truck.cpp:4: error: includes <unicode/unistr.h>",
         "Truck.cpp:5: error: includes <nlohmann/json.hpp>"],
        [],
    ),
    (
        "game component reaches JSON through a platform header",
        {
            "state/Save.hpp": '#pragma once\n#include "platform/scene/Doc.hpp"\n',
            "state/Save.cpp": '#include "state/Save.hpp"\n',
            "platform/scene/Doc.hpp": "#pragma once\n#include <vector>\n#include <nlohmann/json.hpp>\n",
        },
        ['src/state/Save.cpp:1: error: reaches <nlohmann/json.hpp> through "state/Save.hpp" -> '
         '"platform/scene/Doc.hpp":3',
         'src/state/Save.hpp:2: error: reaches <nlohmann/json.hpp> through "platform/scene/Doc.hpp":3'],
        [],
    ),
    (
        "package includes SQLite or a game header",
        {"packages/ads/Ads.cpp": '#include <sqlite3.h>\n#include "garage/Menu.hpp"\n', "garage/Menu.hpp": ""},
        ["Ads.cpp:1: error: includes <sqlite3.h>", 'Ads.cpp:2: error: includes "garage/Menu.hpp"'],
        [],
    ),
    (
        "platform includes the game, a package, the runner or the app",
        {"platform/ui/Widget.cpp": '#include "state/DataGame.hpp"\n#include "packages/ads/Ads.hpp"\n'
         '#include "qa/Runner.hpp"\n#include "app/WindowApp.hpp"\n'},
        ['Widget.cpp:1: error: includes "state/DataGame.hpp"', 'Widget.cpp:2: error: includes "packages/ads/Ads.hpp"',
         'Widget.cpp:3: error: includes "qa/Runner.hpp"', 'Widget.cpp:4: error: includes "app/WindowApp.hpp"'],
        [],
    ),
    (
        "the runner sits between the game and the app",
        {
            "garage/Menu.cpp": '#include "qa/Runner.hpp"\n',
            "qa/Runner.cpp": '#include "app/WindowApp.hpp"\n#include <SDL2/SDL.h>\n#include <CLI/CLI.hpp>\n'
            '#include "garage/Menu.hpp"\n#include <nlohmann/json.hpp>\n#include <xxhash.h>\n',
            "garage/Menu.hpp": '#pragma once\n',
            "app/Main.cpp": '#include "qa/Runner.hpp"\n#include <xxhash.h>\n',
        },
        ['Menu.cpp:1: error: includes "qa/Runner.hpp"', 'qa/Runner.cpp:1: error: includes "app/WindowApp.hpp"',
         "qa/Runner.cpp:2: error: includes <SDL2/SDL.h>", "qa/Runner.cpp:3: error: includes <CLI/CLI.hpp>",
         "app/Main.cpp:2: error: includes <xxhash.h>"],
        ["qa/Runner.cpp:4", "qa/Runner.cpp:5", "qa/Runner.cpp:6", "app/Main.cpp:1"],
    ),
    (
        "core includes another platform folder",
        {
            "platform/core/Time.cpp": '#include "platform/core/Time.hpp"\n#include "platform/render/Mesh.hpp"\n',
            "platform/core/Engine.cpp": '#include "platform/prefs/Preferences.hpp"\n',
        },
        ['src/platform/core/Time.cpp:2: error: includes "platform/render/Mesh.hpp"',
         'src/platform/core/Engine.cpp:1: error: includes "platform/prefs/Preferences.hpp"'],
        [],
    ),
    (
        "libraries stay in the folder that wraps them",
        {
            "platform/render/Draw.cpp": "#include <btBulletDynamicsCommon.h>\n#include <sqlite3.h>\n#include <CLI/CLI.hpp>\n",
            "platform/physics/World.cpp": "#include <btBulletDynamicsCommon.h>\n",
            "platform/prefs/Store.cpp": "#include <sqlite3.h>\n",
        },
        ["Draw.cpp:1: error: includes <btBulletDynamicsCommon.h>", "Draw.cpp:2: error: includes <sqlite3.h>",
         "Draw.cpp:3: error: includes <CLI/CLI.hpp>"],
        ["World.cpp", "Store.cpp"],
    ),
    (
        "render and audio meet only in resources",
        {
            "platform/audio/Source.cpp": '#include "platform/render/Mesh.hpp"\n'
            '#include "platform/render/ResourceLibrary.hpp"\n#include "platform/resources/ResourceLibrary.hpp"\n',
            "platform/resources/ResourceLibrary.cpp": '#include "platform/render/Primitives.hpp"\n',
        },
        ['Source.cpp:1: error: includes "platform/render/Mesh.hpp"',
         'Source.cpp:2: error: includes "platform/render/ResourceLibrary.hpp"',
         'ResourceLibrary.cpp:1: error: includes "platform/render/Primitives.hpp"'],
        ["Source.cpp:3"],
    ),
    (
        "the app may use everything",
        {
            "app/Options.cpp": "#include <CLI/CLI.hpp>\n#include <nlohmann/json.hpp>\n"
            '#include "garage/Menu.hpp"\n#include "platform/scene/Doc.hpp"\n',
            "garage/Menu.hpp": '#pragma once\n#include "platform/core/Component.hpp"\n',
            "platform/scene/Doc.hpp": "#pragma once\n#include <nlohmann/json.hpp>\n",
        },
        [],
        [],
    ),
]


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for name, files, expected, absent in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                root = Path(tmp) / "src"
                for rel, text in files.items():
                    (root / rel).parent.mkdir(parents=True, exist_ok=True)
                    (root / rel).write_text(text)
                run = subprocess.run(
                    [sys.executable, CHECKER, "--root", str(root), "--rules", RULES],
                    capture_output=True,
                    text=True,
                )
                out = run.stdout + run.stderr
                self.assertEqual(run.returncode, 1 if expected else 0, out)
                for text in expected:
                    self.assertIn(text, out)
                for text in absent:
                    self.assertNotIn(text, out)
                errors = [line for line in out.splitlines() if ": error: " in line]
                self.assertEqual(len(errors), len(expected), out)

    def test_exceptions_allow_one_file_and_stale_ones_are_reported(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp) / "src"
            (root / "platform/core").mkdir(parents=True)
            (root / "platform/core/Engine.cpp").write_text('#include "platform/prefs/Store.hpp"\n')
            (root / "platform/core/Time.cpp").write_text('#include "platform/prefs/Store.hpp"\n')
            rules = Path(tmp) / "rules.txt"
            rules.write_text('forbid platform/core : "platform/*" !"platform/core/*"  # core only\n'
                             'except platform/core/Engine.cpp : "platform/prefs/Store.hpp"  # for now\n'
                             'except platform/core/Gone.cpp : "platform/prefs/*"  # stale\n')
            run = subprocess.run([sys.executable, CHECKER, "--root", str(root), "--rules", str(rules)],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 1, run.stdout)
            self.assertIn('src/platform/core/Time.cpp:1: error: includes "platform/prefs/Store.hpp": core only',
                          run.stdout)
            self.assertNotIn("Engine.cpp", run.stdout)
            self.assertIn("rules.txt:3: warning: the exception for platform/core/Gone.cpp matches nothing", run.stdout)

    def test_bad_rules_file_is_reported(self):
        with tempfile.TemporaryDirectory() as tmp:
            rules = Path(tmp) / "rules.txt"
            rules.write_text("forbid garage : sqlite3.h\n")
            run = subprocess.run([sys.executable, CHECKER, "--root", tmp, "--rules", str(rules)],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 2)
            self.assertIn("rules.txt:1", run.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
