#!/usr/bin/env python3
"""The generated-content check on a made-up repository with one tiny generator: it passes
when the committed files are what the generator writes, names each kind of drift, and
never touches the checkout it checks."""
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import check_generated  # noqa: E402

# Clears its own folder and writes two files and a picture into it, as gen_cars does with
# a model's parts.
GENERATOR = '''
import os, shutil, sys
sys.path.insert(0, %r)
from common import png
out = os.path.join("assets", "Resources", "Made")
shutil.rmtree(out, ignore_errors=True)
os.makedirs(out)
for name, text in (("a.json", "{}\\n"), ("b.json", "[1, 2]\\n")):
    with open(os.path.join(out, name), "w") as f:
        f.write(text)
png.write(os.path.join(out, "c.png"), 1, 2, [bytes((1, 2, 3, 4)), bytes((5, 6, 7, 8))])
''' % os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")


def png_bytes(rows, level):
    """A 1-pixel-wide RGBA PNG of `rows`, its pixel data packed at zlib `level`."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(r) for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, len(rows), 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, level)) + chunk(b"IEND", b""))


PICTURE = [(1, 2, 3, 4), (5, 6, 7, 8)]

COMMITTED = {
    "tools/gen.py": GENERATOR,
    "assets/Resources/Made/a.json": "{}\n",
    "assets/Resources/Made/b.json": "[1, 2]\n",
    "assets/Resources/Made/c.png": png_bytes(PICTURE, 9),
    "assets/Resources/Hand/notes.txt": "written by hand\n",
    "assets/Resources/Meshes/Tracks/Level 1/Road.json": "made by the build, not compared\n",
}


class CheckGeneratedTest(unittest.TestCase):
    def check(self, changes=None, removed=(), generators=(("tools/gen.py",),)):
        with tempfile.TemporaryDirectory() as root:
            files = dict(COMMITTED, **(changes or {}))
            for rel in removed:
                del files[rel]
            for rel, content in files.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(content if isinstance(content, bytes) else content.encode())
            problems = check_generated.check(root, [list(g) for g in generators])
            for rel, content in files.items():
                with open(os.path.join(root, rel), "rb") as f:
                    self.assertEqual(f.read(), content if isinstance(content, bytes) else content.encode(),
                                     "the checkout was changed: " + rel)
            return problems

    def test_up_to_date_content_passes(self):
        self.assertEqual(self.check(), [])

    def test_a_picture_with_the_same_pixels_packed_otherwise_is_up_to_date(self):
        self.assertEqual(self.check({"assets/Resources/Made/c.png": png_bytes(PICTURE, 1)}), [])
        self.assertEqual(self.check({"assets/Resources/Made/c.png": png_bytes([(1, 2, 3, 4), (5, 6, 7, 9)], 9)}),
                         ["out of date: assets/Resources/Made/c.png"])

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
