#!/usr/bin/env python3
"""The include-order check on fixture trees: each case writes a tree and expects exactly
the faults it lists (as "file:line" prefixes), or none."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "check_layers.py")

LAYERS = """# lowest first
Platform
Eng Eng/Peer
Game
Game/Sub
App
"""

CASES = [
    # (name, {path: text}, exceptions text, expected fault prefixes)
    ("downward and own-layer includes pass",
     {"Platform/p.h": "#include <SDL2/SDL.h>\n",
      "Eng/e.h": '#include "Platform/p.h"\n#include "Eng/Peer/q.h"\n',
      "Eng/Peer/q.h": '#include "Eng/e.h"\n',
      "App/a.cpp": '#include "Game/Sub/s.h"\n#include "Eng/e.h"\n#include <vector>\n'},
     "", []),
    ("an upward include names file and line",
     {"Eng/e.cpp": '// engine\n#include "Eng/e.h"\n  #  include "Game/g.h"\n',
      "Game/g.h": ""},
     "", ["Eng/e.cpp:3:"]),
    ("the longest folder decides the layer",
     {"Game/g.cpp": '#include "Game/Sub/s.h"\n', "Game/Sub/s.h": '#include "Game/g.h"\n'},
     "", ["Game/g.cpp:1:"]),
    ("a declared exception passes, a stale one fails",
     {"Eng/e.cpp": '#include "App/a.h"\n', "App/a.h": ""},
     "Eng/e.cpp App/a.h   why\nEng/e.cpp Game/g.h  gone\n",
     ["scripts/layer-exceptions.txt:2:"]),
    ("platform libraries outside Platform",
     {"Game/g.cpp": "#include <GL/gl.h>\n#include <ft2build.h>\n#include <cstdio>\n"},
     "", ["Game/g.cpp:1:", "Game/g.cpp:2:"]),
    ("an include of a file in no layer",
     {"Eng/x.cpp": '#include "tests/t.h"\n'},
     "", ["Eng/x.cpp:1:"]),
]


def run(files, exceptions):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "scripts"))
        with open(os.path.join(root, "scripts", "layers.txt"), "w") as f:
            f.write(LAYERS + "Other/Listed\n")
        with open(os.path.join(root, "scripts", "layer-exceptions.txt"), "w") as f:
            f.write(exceptions)
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, "--root", root],
                              capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, files, exceptions, expected in CASES:
            with self.subTest(name):
                code, lines = run(files, exceptions)
                self.assertEqual(code, 1 if expected else 0, lines)
                self.assertEqual(len(lines), len(expected), lines)
                for line, prefix in zip(sorted(lines), sorted(expected)):
                    self.assertTrue(line.startswith(prefix), line)

    def test_a_file_in_no_layer_is_reported(self):
        code, lines = run({"Other/o.cpp": ""}, "")
        self.assertEqual(code, 1)
        self.assertEqual(lines, ["Other/o.cpp:1: the file is in no layer "
                                 "(add its folder to scripts/layers.txt)"])


if __name__ == "__main__":
    unittest.main()
