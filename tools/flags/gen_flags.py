"""Draws the flag sprites of the bots' nickname labels and writes their index.

Writes, under assets/Resources (or the folder given with --out):
  Flags/<CODE>.png  one 64 x 40 RGBA picture per design in designs.py
  Flags/Flags.json  the index the game reads: {"flags": [{"code", "name", "sprite"}]}

Runs with the standard library only and writes the same bytes on every run.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import json_out, png  # noqa: E402
from designs import FLAGS  # noqa: E402
from shapes import HEIGHT, WIDTH  # noqa: E402

PIXELS_X, PIXELS_Y = 64, 40
SAMPLES = 4  # per pixel edge: 16 samples smooth the edges of discs, stars and diagonals
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def colour_at(layers, x, y):
    for colour, shape in reversed(layers):
        if shape(x, y):
            return colour
    return None  # uncovered: transparent


def render(layers):
    rows = []
    for py in range(PIXELS_Y):
        row = bytearray()
        for px in range(PIXELS_X):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                y = (py + (sy + 0.5) / SAMPLES) * HEIGHT / PIXELS_Y
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) * WIDTH / PIXELS_X
                    c = colour_at(layers, x, y)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = SAMPLES * SAMPLES
            if a:
                row.extend((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row.extend((0, 0, 0, 0))
        rows.append(bytes(row))
    return rows


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(REPO, "assets", "Resources"),
                        help="the Resources folder to write into")
    parser.add_argument("codes", nargs="*", help="only these flags (the index lists all)")
    args = parser.parse_args(argv)

    codes = [code for code, _, _ in FLAGS]
    if len(set(codes)) != len(codes):
        sys.exit("gen_flags: a country code appears twice in designs.py")
    unknown = set(args.codes) - set(codes)
    if unknown:
        sys.exit("gen_flags: no design for " + ", ".join(sorted(unknown)))

    folder = os.path.join(args.out, "Flags")
    os.makedirs(folder, exist_ok=True)
    index = []
    for code, name, layers in sorted(FLAGS, key=lambda f: f[0]):
        index.append({"code": code, "name": name, "sprite": "Flags/" + code})
        if args.codes and code not in args.codes:
            continue
        png.write(os.path.join(folder, code + ".png"), PIXELS_X, PIXELS_Y, render(layers))
    json_out.write(os.path.join(folder, "Flags.json"), {"flags": index}, indent=2)
    print("gen_flags: %d flags in %s" % (len(index), folder))


if __name__ == "__main__":
    main(sys.argv[1:])
