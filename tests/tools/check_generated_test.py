#!/usr/bin/env python3
"""The generated-content check on a made-up repository with one tiny generator: it passes
when the committed files are what the generator writes, names each kind of drift, and
never touches the checkout it checks."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import check_generated  # noqa: E402

# Clears its own folder and writes two files into it, as gen_cars does with a model's parts.
GENERATOR = '''
import os, shutil
out = os.path.join("assets", "Resources", "Made")
shutil.rmtree(out, ignore_errors=True)
os.makedirs(out)
for name, text in (("a.json", "{}\\n"), ("b.json", "[1, 2]\\n")):
    with open(os.path.join(out, name), "w") as f:
        f.write(text)
'''

COMMITTED = {
    "tools/gen.py": GENERATOR,
    "assets/Resources/Made/a.json": "{}\n",
    "assets/Resources/Made/b.json": "[1, 2]\n",
    "assets/Resources/Hand/notes.txt": "written by hand\n",
    "assets/Resources/Meshes/Tracks/Level 1/Road.json": "made by the build, not compared\n",
}


class CheckGeneratedTest(unittest.TestCase):
    def check(self, changes=None, removed=(), generators=(("tools/gen.py",),)):
        with tempfile.TemporaryDirectory() as root:
            files = dict(COMMITTED, **(changes or {}))
            for rel in removed:
                del files[rel]
            for rel, text in files.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(text)
            problems = check_generated.check(root, [list(g) for g in generators])
            for rel, text in files.items():
                with open(os.path.join(root, rel)) as f:
                    self.assertEqual(f.read(), text, "the checkout was changed: " + rel)
            return problems

    def test_up_to_date_content_passes(self):
        self.assertEqual(self.check(), [])

    def test_each_kind_of_drift_is_named(self):
        cases = [
            ({"assets/Resources/Made/b.json": "[1, 3]\n"}, (), ["out of date: assets/Resources/Made/b.json"]),
            ({}, ("assets/Resources/Made/a.json",), ["written anew: assets/Resources/Made/a.json"]),
            ({"assets/Resources/Made/old.json": "{}\n"}, (), ["no longer written: assets/Resources/Made/old.json"]),
        ]
        for changes, removed, expected in cases:
            with self.subTest(changes=changes, removed=removed):
                self.assertEqual(self.check(changes, removed), expected)

    def test_a_failing_generator_fails_the_check(self):
        problems = self.check({"tools/broken.py": "raise SystemExit('no design for XX')\n"},
                              generators=(("tools/gen.py",), ("tools/broken.py",)))
        self.assertEqual(len(problems), 1)
        self.assertIn("tools/broken.py failed", problems[0])
        self.assertIn("no design for XX", problems[0])


if __name__ == "__main__":
    unittest.main()
