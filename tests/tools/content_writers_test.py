#!/usr/bin/env python3
"""The writers every content generator shares: PNG rows in and out (every row filter a
foreign encoder may use), the JSON layouts and number forms the committed files are in,
and writes that leave unchanged files alone."""
import json
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from common import files, json_out, png  # noqa: E402


def handmade_png(width, height, filtered_rows, colour_type=2):
    """A PNG whose rows are given already filtered: (filter type, bytes)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(bytes([kind]) + bytes(row) for kind, row in filtered_rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class PngTest(unittest.TestCase):
    def test_every_row_filter_decodes_to_the_pixels_worked_out_by_hand(self):
        # 2 x 2 RGB images: the first row sets up the second, whose filter is under test.
        cases = [
            ("sub wraps past 255", [(1, [200, 20, 30, 100, 5, 5])], [[200, 20, 30, 44, 25, 35]]),
            ("up", [(1, [200, 20, 30, 100, 5, 5]), (2, [1, 1, 1, 2, 2, 2])],
             [[200, 20, 30, 44, 25, 35], [201, 21, 31, 46, 27, 37]]),
            ("average", [(1, [200, 20, 30, 100, 5, 5]), (3, [4, 4, 4, 0, 0, 0])],
             [[200, 20, 30, 44, 25, 35], [104, 14, 19, 74, 19, 27]]),
            ("paeth takes up, then left", [(0, [10] * 6), (4, [90, 0, 0, 5, 0, 0])],
             [[10] * 6, [100, 10, 10, 105, 10, 10]]),
        ]
        for name, filtered, expected in cases:
            with self.subTest(name):
                w, h, channels, rows = png.decode(handmade_png(2, len(filtered), filtered))
                self.assertEqual((w, h, channels), (2, len(filtered), 3))
                self.assertEqual([list(r) for r in rows], expected)

    def test_rgba_and_rgb_rows_survive_a_round_trip_and_encode_the_same_every_time(self):
        rgba = [bytes((0, 40, 80, 255, 10, 20, 30, 0, 250, 1, 2, 128)), bytes(range(12))]
        rgb = [bytes(range(9)), bytes(range(100, 109))]
        for channels, image in ((4, rgba), (3, rgb)):
            with self.subTest(channels=channels):
                data = png.encode(3, 2, image, channels)
                self.assertEqual(data, png.encode(3, 2, image, channels))
                self.assertEqual(png.decode(data), (3, 2, channels, image))

    def test_rows_that_do_not_fit_the_size_are_refused(self):
        for width, height, rows in ((2, 1, [bytes(12)]), (3, 2, [bytes(12)]), (3, 1, [bytes(11)])):
            with self.subTest(width=width, height=height):
                with self.assertRaises(ValueError):
                    png.encode(width, height, rows, 4)
        with self.assertRaises(ValueError):
            png.decode(handmade_png(2, 2, [(0, [0] * 6)]))  # half the pixel data is missing


class JsonOutTest(unittest.TestCase):
    def test_numbers_print_short_and_never_as_minus_zero(self):
        cases = [(2.0, "2"), (7, "7"), (1.5, "1.5"), (0.1 + 0.2, "0.3"), (-1.23456, "-1.2346"),
                 (-0.00004, "0"), (0.00004, "0"), (True, "true"), (False, "false"), (-3.0, "-3")]
        for value, text in cases:
            with self.subTest(value=value):
                self.assertEqual(json_out.number(value), text)
        self.assertEqual(json_out.number(1.23456, 3), "1.235")

    def test_the_short_layout_keeps_numbers_on_one_line_and_the_key_order(self):
        doc = {"z": [1.0, 0.25, -0.0], "name": "关卡", "items": [{"on": True, "at": None}], "empty": []}
        self.assertEqual(json_out.dumps(doc, indent=1),
                         '{\n "z": [1, 0.25, 0],\n "name": "\\u5173\\u5361",\n "items": [\n  {\n'
                         '   "on": true,\n   "at": null\n  }\n ],\n "empty": []\n}\n')
        self.assertIn('"name": "关卡"', json_out.dumps(doc, ascii_only=False))
        self.assertEqual(json.loads(json_out.dumps(doc, indent=2)), {**doc, "z": [1, 0.25, 0]})

    def test_the_verbatim_layout_is_the_standard_one_with_text_unescaped(self):
        doc = {"text": "继续", "color": [1.0, 0.5]}
        self.assertEqual(json_out.dumps_verbatim(doc), json.dumps(doc, ensure_ascii=False, indent=1) + "\n")

    def test_every_mesh_layout_reads_back_as_the_rounded_mesh(self):
        vertices = [[0.12344, -0.00001, 2.0, 0, 1, 0, 0.5, 0.25]] * 3
        indices = list(range(30))
        for layout in json_out.MESH_LAYOUTS:
            with self.subTest(layout):
                mesh = json.loads(json_out.mesh_text(vertices, indices, layout))
                self.assertEqual(mesh["indices"], indices)
                position = [0.123, 0, 2] if layout == "one_line" else [0.1234, 0, 2]
                self.assertEqual(mesh["vertices"], [position + [0, 1, 0, 0.5, 0.25]] * 3)


class FilesTest(unittest.TestCase):
    def test_a_file_is_written_only_when_its_bytes_change(self):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, "new", "folder", "a.json")
            self.assertTrue(files.write_text(path, "{}\n"))
            os.utime(path, ns=(1, 1))
            self.assertFalse(files.write_text(path, "{}\n"))
            self.assertEqual(os.stat(path).st_mtime_ns, 1)
            self.assertTrue(files.write_text(path, "[]\n"))
            with open(path, "rb") as f:
                self.assertEqual(f.read(), b"[]\n")


if __name__ == "__main__":
    unittest.main()
