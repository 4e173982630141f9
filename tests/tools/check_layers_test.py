#!/usr/bin/env python3
# The layer check on small trees made from the real layer table: a clean tree passes, and each
# fault it exists to find fails it with the file and line named. Run by ctest (layering_checker).
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(ROOT, "tools", "check-layers")

# A clean tree: one file in a few layers, each including what the table allows.
CLEAN = {
    "game/rules.h": "// Rules.\n#pragma once\nint Step(int x);\n",
    "game/rules.cpp": '// Rules.\n#include "game/rules.h"\n#include "core/records.h"\n'
                      "int Step(int x) { return x + 1; }\n",
    "core/records.h": '// Records.\n#pragma once\n#include "platform/base/faults.h"\n',
    "platform/base/faults.h": "// Faults.\n#pragma once\nbool FaultHit(const char* name);\n",
    "platform/base/faults.cpp": '// Faults.\n#include "platform/base/faults.h"\n'
                                "bool FaultHit(const char* name) {\n    return name;\n}\n",
    "platform/frame/display.h": '// Display.\n#pragma once\n#include "platform/base/faults.h"\n'
                                "void Show();\n",
    "platform/frame/display.cpp": '// Display.\n#include "platform/frame/display.h"\n'
                                  "void Show() {}\n",
    "platform/files/datadir.h": "// Data.\n#pragma once\nconst char* Folder();\n",
    "platform/files/datadir.cpp": '// Data.\n#include "platform/files/datadir.h"\n'
                                  'const char* Folder() { return "x"; }\n',
    "platform/files/datadir_win.cpp": '// Data on Windows.\n#include "platform/files/datadir.h"\n'
                                      'const char* Folder() { return "y"; }\n',
    "platform/backend/backend.h": "// Seam.\n#pragma once\nbool BackendIsReal();\n",
    "platform/headless/backend_headless.cpp": '// Headless.\n#include "platform/backend/backend.h"\n'
                                              "bool BackendIsReal() { return false; }\n",
}

# Each row: what it shows, the files changed from the clean tree, a text the report must hold.
FAULTS = [
    ("an include of a layer above", {
        "core/records.h": '// Records.\n#pragma once\n#include "menu/settings_screen.h"\n',
    }, 'core/records.h:3: core/ may not include "menu/settings_screen.h"'),
    ("an include of a service above, inside the platform", {
        "platform/base/faults.cpp": '// Faults.\n#include "platform/base/faults.h"\n'
                                    '#include "platform/input/bindings.h"\n'
                                    "bool FaultHit(const char* name) { return name; }\n",
    }, 'platform/base/faults.cpp:3: platform/base/ may not include "platform/input/bindings.h"'),
    ("two files of a service including each other", {
        "platform/files/riff.h": '// Chunks.\n#pragma once\n#include "platform/files/datadir.h"\n',
        "platform/files/datadir.h": '// Data.\n#pragma once\n#include "platform/files/riff.h"\n'
                                    "const char* Folder();\n",
    }, "platform files include each other in a circle: platform/files/datadir -> "
       "platform/files/riff -> platform/files/datadir"),
    ("game code including a backend", {
        "game/rules.cpp": '// Rules.\n#include "game/rules.h"\n#include "platform/sdl/input_sdl.h"\n'
                          "int Step(int x) { return x + 1; }\n",
    }, 'game/rules.cpp:3: game/ may not include "platform/sdl/input_sdl.h"'),
    ("game code including SDL itself", {
        "game/rules.cpp": '// Rules.\n#include "game/rules.h"\n#include <SDL.h>\n'
                          "int Step(int x) { return x + 1; }\n",
    }, "game/rules.cpp:3: game/ may not include <SDL.h>"),
    ("a function defined outside its header's namesake", {
        "platform/frame/display.cpp": '// Display.\n#include "platform/frame/display.h"\n'
                                      "void Show() {}\nbool FaultHit(const char* name) {\n"
                                      "    return !name;\n}\n",
    }, "platform/base/faults.h:3: FaultHit is declared here but defined in "
       "platform/frame/display.cpp"),
    ("a folder the table does not know", {
        "gadgets/spring.cpp": "// Spring.\nint Spring() { return 1; }\n",
    }, "gadgets/spring.cpp:1: folder 'gadgets' has no row in layers.txt"),
]


def run_check(files):
    with tempfile.TemporaryDirectory(prefix="wl_layers_") as root:
        shutil.copy(os.path.join(ROOT, "layers.txt"), root)
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayers(unittest.TestCase):
    def test_clean_tree_passes(self):
        code, out = run_check(CLEAN)
        self.assertEqual(code, 0, out)

    def test_each_fault_fails_with_its_place(self):
        for what, changed, expected in FAULTS:
            with self.subTest(what):
                code, out = run_check({**CLEAN, **changed})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.assertIn("check-layers: 1 problem(s)", out)

    def test_the_project_itself_passes(self):
        done = subprocess.run([sys.executable, CHECK, ROOT], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout)


if __name__ == "__main__":
    unittest.main()
