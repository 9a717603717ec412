#!/usr/bin/env python3
"""Draws the sprites the wheel effects are made of: white, so the particle and trail
colours tint them, with alpha carrying the shape.

Writes  assets/Resources/Textures/Effects/Smoke Puff.png   64 x 64 soft, lumpy puff of
            tyre smoke: a few overlapping round blobs with a smooth falloff, so a
            cloud of them reads as smoke and not as a pile of discs
        assets/Resources/Textures/Effects/Skid Mark.png     8 x 32 cross-section of a
            tyre mark (texture v runs across the ribbon): soft edges and three lighter
            grooves where the tread blocks did not quite touch

Run from the repository root: python3 tools/effects/gen_effect_textures.py
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import png  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Resources", "Textures", "Effects")


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3.0 - 2.0 * t)


def puff(size):
    # A fixed seed: the same blobs on every run.
    rng = random.Random(7)
    blobs = [(0.5, 0.5, 0.30)]
    for k in range(6):
        angle = (k + rng.uniform(-0.3, 0.3)) * math.pi / 3.0
        reach = rng.uniform(0.06, 0.13)
        blobs.append((0.5 + math.cos(angle) * reach, 0.5 + math.sin(angle) * reach,
                      rng.uniform(0.14, 0.22)))
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            u = (x + 0.5) / size
            v = (y + 0.5) / size
            density = 0.0
            for bx, by, r in blobs:
                d = math.hypot(u - bx, v - by) / r
                density += max(0.0, 1.0 - d * d) ** 2
            # Nothing may reach the sprite's edge, or the quad's outline would show.
            edge = 1.0 - smoothstep(0.36, 0.5, math.hypot(u - 0.5, v - 0.5))
            a = (1.0 - math.exp(-1.1 * density)) * edge
            row.extend((255, 255, 255, int(round(a * 255))))
        rows.append(bytes(row))
    return rows


def skid_mark(width, height):
    rows = []
    for y in range(height):
        v = (y + 0.5) / height
        edge = smoothstep(0.0, 0.15, v) * smoothstep(0.0, 0.15, 1.0 - v)
        groove = 1.0
        for centre in (0.3, 0.5, 0.7):
            groove -= 0.15 * max(0.0, 1.0 - abs(v - centre) / 0.05)
        a = int(round(edge * groove * 255))
        rows.append(bytes((255, 255, 255, a)) * width)
    return rows


def main():
    os.makedirs(OUT, exist_ok=True)
    png.write(os.path.join(OUT, "Smoke Puff.png"), 64, 64, puff(64))
    png.write(os.path.join(OUT, "Skid Mark.png"), 8, 32, skid_mark(8, 32))
    print("wrote 2 effect textures to", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
