#!/usr/bin/env python3
"""Draws the plain shapes the screens are built from: white, so an Image's colour tints
them, with soft edges a few texels wide so they stay smooth when scaled.

Writes  assets/Resources/Sprites/UI/Circle.png    128 x 128 disc (stick, coin, hand)
        assets/Resources/Sprites/UI/Ring.png      128 x 128 ring (the stick's base)
        assets/Resources/Sprites/UI/Rounded.png    64 x 64 rounded square; sliced with a
                                                  border of 24 texels on every side it
                                                  makes buttons and panels of any size
        assets/Resources/Sprites/UI/Button Green.png, Button Grey.png
                                                  the rounded square in colour: a button
                                                  that can be pressed and one whose price
                                                  the coins do not cover (a sprite swap,
                                                  so the image's colour stays white)

Run from the repository root: python3 tools/ui/gen_ui_sprites.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import png  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Resources", "Sprites", "UI")


def coverage(distance_inside):
    """Alpha for a texel whose centre lies this far inside the shape's edge."""
    return max(0.0, min(1.0, distance_inside + 0.5))


def image(size, inside, rgb=(255, 255, 255)):
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            a = coverage(inside(x + 0.5, y + 0.5))
            row.extend((rgb[0], rgb[1], rgb[2], int(round(a * 255))))
        rows.append(bytes(row))
    return rows


def disc(size):
    c = size / 2.0
    r = c - 1.0
    return image(size, lambda x, y: r - math.hypot(x - c, y - c))


def ring(size, width):
    c = size / 2.0
    outer = c - 1.0
    inner = outer - width

    def inside(x, y):
        d = math.hypot(x - c, y - c)
        return min(outer - d, d - inner)

    return image(size, inside)


def rounded(size, radius, rgb=(255, 255, 255)):
    def inside(x, y):
        # Distance to the edge of a square whose corners are quarter circles.
        qx = max(abs(x - size / 2.0) - (size / 2.0 - radius), 0.0)
        qy = max(abs(y - size / 2.0) - (size / 2.0 - radius), 0.0)
        if qx > 0.0 and qy > 0.0:
            return radius - math.hypot(qx, qy)
        return min(size / 2.0 - abs(x - size / 2.0), size / 2.0 - abs(y - size / 2.0))

    return image(size, inside, rgb)


def main():
    os.makedirs(OUT, exist_ok=True)
    png.write(os.path.join(OUT, "Circle.png"), 128, 128, disc(128))
    png.write(os.path.join(OUT, "Ring.png"), 128, 128, ring(128, 10.0))
    png.write(os.path.join(OUT, "Rounded.png"), 64, 64, rounded(64, 22.0))
    png.write(os.path.join(OUT, "Button Green.png"), 64, 64, rounded(64, 22.0, (51, 189, 82)))
    png.write(os.path.join(OUT, "Button Grey.png"), 64, 64, rounded(64, 22.0, (120, 124, 132)))
    print("wrote 5 sprites to", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
