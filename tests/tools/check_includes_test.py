#!/usr/bin/env python3
"""The folder check on small made-up trees: each kind of fault is caught, a clean tree passes."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "layers"))
import check_includes  # noqa: E402

TABLE = """
low:
mid: low ~high
high: low mid
game: high
third-party: glm
"""

CLEAN = {
    "low/a.h": '#include <vector>\n#include "engine/core/scene.h"\n',
    "mid/b.cpp": '#include "game/low/a.h"\n#include "game/high/c.h"\n#include <glm/vec3.hpp>\n',
    "high/c.h": '#include "game/mid/b.h"\n#include "sdk/ads/ad_network.h"\n',
    "top.cpp": '#include "game/high/c.h"\n',
}


class CheckIncludesTest(unittest.TestCase):
    def run_check(self, files, table=TABLE):
        with tempfile.TemporaryDirectory() as root:
            game = os.path.join(root, "src", "game")
            os.makedirs(game)
            with open(os.path.join(game, "modules.txt"), "w") as f:
                f.write(table)
            for rel, text in files.items():
                path = os.path.join(game, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(text)
            return check_includes.check(root)

    def test_clean_tree_passes(self):
        self.assertEqual(self.run_check(CLEAN), [])

    def test_each_fault_is_caught(self):
        cases = [
            ("undeclared folder", {"low/d.cpp": '#include "game/mid/b.h"\n'},
             "low/ includes game/mid/b.h"),
            ("library header", {"high/e.cpp": "#include <SDL2/SDL.h>\n"}, "SDL2/SDL.h"),
            ("quoted library header", {"high/e.cpp": '#include "nlohmann/json.hpp"\n'},
             "nlohmann/json.hpp"),
            ("layer above", {"high/e.cpp": '#include "app/autopilot.h"\n'}, "app/autopilot.h"),
            ("folder not in table", {"new/f.h": "#pragma once\n"}, "new/: folder has no line"),
        ]
        for name, extra, expected in cases:
            with self.subTest(name):
                errors = self.run_check({**CLEAN, **extra})
                self.assertEqual(len(errors), 1, errors)
                self.assertIn(expected, errors[0])

    def test_backward_edge_must_be_used(self):
        files = dict(CLEAN)
        files["mid/b.cpp"] = '#include "game/low/a.h"\n'
        errors = self.run_check(files)
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("remove ~high", errors[0])

    def test_forward_cycle_fails(self):
        table = TABLE.replace("~high", "high")
        errors = self.run_check(CLEAN, table)
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("cycle high -> mid -> high", errors[0])


if __name__ == "__main__":
    unittest.main()
