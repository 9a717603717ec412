#!/usr/bin/env python3
"""Contact sheet of the generated cars, for eyeballing the models (not game content).

Reads the committed assets back (descriptions, meshes, palette PNG), so it checks what
the game will load, and draws every car with an orthographic flat-shaded software
rasterizer with back-face culling (a wrong winding shows up as a hole). The camera is
built as the game builds its own: +Y up, +Z forward and +X on the right of the screen
for a camera looking along +Z, so a car's left (-X) shows where the game shows it.

Views: front = three-quarter front-left, rear = three-quarter rear-right, side = left
side, top = from above the front-left, front2 = three-quarter front-right.

  python3 tools/cars/preview.py [--view front|rear|side|top|front2] [--out PATH] [names...]
"""

import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import palette_layout as layout  # noqa: E402
from common import png  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES = os.path.join(REPO, "assets", "Resources")
CELL_W, CELL_H = 340, 290
PIXELS_PER_METRE = 52.0
BACKGROUND = (236, 240, 244)

FONT = {
    "A": "01110100011000111111100011000110001", "B": "11110100011000111110100011000111110",
    "C": "01110100011000010000100001000101110", "D": "11110100011000110001100011000111110",
    "E": "11111100001000011110100001000011111", "F": "11111100001000011110100001000010000",
    "G": "01110100011000010111100011000101111", "H": "10001100011000111111100011000110001",
    "I": "01110001000010000100001000010001110", "J": "00111000100001000010000101001001100",
    "K": "10001100101010011000101001001010001", "L": "10000100001000010000100001000011111",
    "M": "10001110111010110101100011000110001", "N": "10001100011100110101100111000110001",
    "O": "01110100011000110001100011000101110", "P": "11110100011000111110100001000010000",
    "Q": "01110100011000110001101011001001101", "R": "11110100011000111110101001001010001",
    "S": "01111100001000001110000010000111110", "T": "11111001000010000100001000010000100",
    "U": "10001100011000110001100011000101110", "V": "10001100011000110001100010101000100",
    "W": "10001100011000110101101011010101010", "X": "10001100010101000100010101000110001",
    "Y": "10001100010101000100001000010000100", "Z": "11111000010001000100010001000011111",
    "0": "01110100011001110101110011000101110", "1": "00100011000010000100001000010001110",
    "2": "01110100010000100010001000100011111", "3": "11111000100010000010000011000101110",
    "4": "00010001100101010010111110001000010", "5": "11111100001111000001000011000101110",
    "6": "00110010001000011110100011000101110", "7": "11111000010001000100010000100001000",
    "8": "01110100011000101110100011000101110", "9": "01110100011000101111000010001001100",
    "_": "00000000000000000000000000000011111", "-": "00000000000000011111000000000000000",
    ".": "0" * 30 + "01100", " ": "0" * 35,
}


def load_json(path):
    with open(os.path.join(RES, path + ".json"), encoding="utf-8") as f:
        return json.load(f)


class Palette:
    def __init__(self):
        w, h, c, rows = png.read(os.path.join(RES, layout.RESOURCE + ".png"))
        self.w, self.h, self.c, self.rows = w, h, c, rows

    def colour(self, u, v):
        x = min(self.w - 1, max(0, int(u * self.w)))
        y = min(self.h - 1, max(0, int(v * self.h)))
        row = self.rows[self.h - 1 - y]
        return tuple(row[x * self.c:x * self.c + 3])


def triangles_of(mesh, transform):
    verts = mesh["vertices"]
    idx = mesh["indices"]
    out = []
    for i in range(0, len(idx), 3):
        a, b, c = verts[idx[i]], verts[idx[i + 1]], verts[idx[i + 2]]
        pts = [transform(v[:3]) for v in (a, b, c)]
        out.append((pts, (a[6], a[7])))
    return out


def yaw_transform(offset, yaw_degrees, scale=1.0):
    c, s = math.cos(math.radians(yaw_degrees)), math.sin(math.radians(yaw_degrees))

    def apply(p):
        x, y, z = p[0] * scale, p[1] * scale, p[2] * scale
        return (x * c + z * s + offset[0], y + offset[1], -x * s + z * c + offset[2])
    return apply


def car_triangles(name):
    desc = load_json("Cars/Models/" + name)
    tris = triangles_of(load_json(desc["bodyMesh"]), lambda p: tuple(p))
    for part in desc["parts"]:
        tris += triangles_of(load_json(part["mesh"]), yaw_transform(part["position"], 0))
    for wheel in desc["wheels"]:
        mesh = load_json(wheel["mesh"])
        tris += triangles_of(mesh, yaw_transform(wheel["position"], wheel["meshRotation"][1],
                                                 wheel["meshScale"]))
    return desc, tris


def view_basis(view):
    # Yaw of the eye round the car, from straight ahead (+Z) toward the car's right (+X).
    yaw, pitch = {"front": (-38, 24), "rear": (142, 24), "side": (-90, 4), "top": (-30, 70),
                  "front2": (38, 24)}[view]
    yr, pr = math.radians(yaw), math.radians(pitch)
    eye = (math.sin(yr) * math.cos(pr), math.sin(pr), math.cos(yr) * math.cos(pr))
    forward = (-eye[0], -eye[1], -eye[2])
    # The game's camera basis: right = up x forward, so a camera looking along +Z has +X
    # on the right of the screen.
    right = norm(cross((0.0, 1.0, 0.0), forward))
    up = cross(forward, right)
    return eye, right, up


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    n = math.sqrt(a[0] ** 2 + a[1] ** 2 + a[2] ** 2)
    return (a[0] / n, a[1] / n, a[2] / n)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def render_cell(image, depth, ox, oy, tris, palette, view, stats):
    eye, right, up = view_basis(view)
    light = norm((-0.45, 0.85, 0.35))  # from above the front-left
    cx, cy = ox + CELL_W / 2.0, oy + CELL_H * 0.67
    for pts, uv in tris:
        n = cross(tuple(b - a for a, b in zip(pts[0], pts[1])),
                  tuple(c - a for a, c in zip(pts[0], pts[2])))
        length = math.sqrt(dot(n, n))
        if length < 1e-12:
            continue
        n = (n[0] / length, n[1] / length, n[2] / length)
        if dot(n, eye) <= 0:
            stats["culled"] += 1
            continue
        base = palette.colour(*uv)
        k = 0.42 + 0.58 * max(0.0, dot(n, light))
        colour = tuple(min(255, int(c * k)) for c in base)
        scr = []
        for p in pts:
            scr.append((cx + dot(p, right) * PIXELS_PER_METRE, cy - dot(p, up) * PIXELS_PER_METRE,
                        dot(p, eye)))
        fill(image, depth, scr, colour, ox, oy)


def fill(image, depth, scr, colour, ox, oy):
    (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = scr
    area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
    if abs(area) < 1e-9:
        return
    minx = max(ox, int(math.floor(min(x0, x1, x2))))
    maxx = min(ox + CELL_W - 1, int(math.ceil(max(x0, x1, x2))))
    miny = max(oy, int(math.floor(min(y0, y1, y2))))
    maxy = min(oy + CELL_H - 1, int(math.ceil(max(y0, y1, y2))))
    inv = 1.0 / area
    for py in range(miny, maxy + 1):
        fy = py + 0.5
        row, drow = image[py], depth[py]
        for px in range(minx, maxx + 1):
            fx = px + 0.5
            w0 = ((x1 - fx) * (y2 - fy) - (x2 - fx) * (y1 - fy)) * inv
            w1 = ((x2 - fx) * (y0 - fy) - (x0 - fx) * (y2 - fy)) * inv
            w2 = 1.0 - w0 - w1
            if w0 < -1e-6 or w1 < -1e-6 or w2 < -1e-6:
                continue
            z = w0 * z0 + w1 * z1 + w2 * z2
            if z > drow[px]:
                drow[px] = z
                row[px] = colour


def draw_ground(image, depth, ox, oy, view):
    """A grey patch of road under the car, drawn behind everything, to judge ground contact."""
    eye, right, up = view_basis(view)
    half_x, half_z = 1.6, 3.0
    quad = [(-half_x, 0.0, -half_z), (half_x, 0.0, -half_z), (half_x, 0.0, half_z),
            (-half_x, 0.0, half_z)]
    colour = (200, 204, 208)
    cx, cy = ox + CELL_W / 2.0, oy + CELL_H * 0.67
    scr = [(cx + dot(p, right) * PIXELS_PER_METRE, cy - dot(p, up) * PIXELS_PER_METRE, -1e6)
           for p in quad]
    if eye[1] > 0.05:
        fill(image, depth, [scr[0], scr[1], scr[2]], colour, ox, oy)
        fill(image, depth, [scr[0], scr[2], scr[3]], colour, ox, oy)


def text(image, x, y, label, colour=(20, 20, 20)):
    for ch in label.upper():
        glyph = FONT.get(ch, FONT[" "])
        for i, bit in enumerate(glyph):
            if bit == "1":
                gx, gy = x + (i % 5), y + (i // 5)
                if 0 <= gy < len(image) and 0 <= gx < len(image[0]):
                    image[gy][gx] = colour
        x += 6


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--view", default="front", choices=["front", "rear", "side", "top",
                                                            "front2"])
    parser.add_argument("--out", default=None)
    parser.add_argument("--columns", type=int, default=5)
    parser.add_argument("--zoom", type=float, default=1.0)
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()
    global CELL_W, CELL_H, PIXELS_PER_METRE
    CELL_W, CELL_H = int(CELL_W * args.zoom), int(CELL_H * args.zoom)
    PIXELS_PER_METRE *= args.zoom
    names = args.names or layout.MODELS
    palette = Palette()
    cols = min(args.columns, len(names))
    rows = (len(names) + cols - 1) // cols
    width, height = cols * CELL_W, rows * CELL_H
    image = [[BACKGROUND] * width for _ in range(height)]
    depth = [[-1e9] * width for _ in range(height)]
    stats = {"culled": 0}
    for i, name in enumerate(names):
        ox, oy = (i % cols) * CELL_W, (i // cols) * CELL_H
        desc, tris = car_triangles(name)
        draw_ground(image, depth, ox, oy, args.view)
        render_cell(image, depth, ox, oy, tris, palette, args.view, stats)
        size = desc["bounds"]["size"]
        text(image, ox + 6, oy + 6, name)
        text(image, ox + 6, oy + 16, "%.2f X %.2f X %.2f M  %d TRIS" % (
            size[2], size[0], size[1], len(tris)), (90, 90, 90))
    out = args.out or "/tmp/cars_%s.png" % args.view
    png.write(out, width, height, [bytes(c for px in line for c in px) for line in image], 3)
    print("wrote", out)


if __name__ == "__main__":
    main()
