#!/usr/bin/env python3
"""Sanity checks on the generated car assets, as the game will read them.

Checks every model description and every mesh it names: indices in range, stored
normals agreeing with the triangle winding (counter-clockwise from outside), closed
pieces enclosing a positive volume, texture coordinates landing on a palette row that
has a colour, wheels placed symmetrically on the ground, and the palette image itself.
Exits non-zero and lists the problems when any check fails.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import palette_layout as layout  # noqa: E402
import png  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES = os.path.join(REPO, "assets", "Resources")


def load(path):
    with open(os.path.join(RES, path + ".json"), encoding="utf-8") as f:
        return json.load(f)


def used_rows():
    return {(row, half) for row, half, _, _ in layout.rows()}


def check_mesh(path, problems, rows):
    mesh = load(path)
    verts, idx = mesh["vertices"], mesh["indices"]
    if len(idx) % 3 or not idx:
        problems.append("%s: index count %d is not a positive multiple of 3" % (path, len(idx)))
        return
    if any(i < 0 or i >= len(verts) for i in idx):
        problems.append("%s: index out of range" % path)
        return
    volume, flipped = 0.0, 0
    for v in verts:
        if len(v) != 8:
            problems.append("%s: vertex with %d values" % (path, len(v)))
            return
        if abs(math.sqrt(v[3] ** 2 + v[4] ** 2 + v[5] ** 2) - 1.0) > 2e-3:
            problems.append("%s: normal not of unit length" % path)
            return
        u, w = v[6], v[7]
        x, y = int(u * layout.TEXTURE_SIZE), int(w * layout.TEXTURE_SIZE)
        key = (y // layout.CELL, 1 if x >= layout.HALF_WIDTH else 0)
        if key not in rows or not (0 <= u < 1 and 0 <= w < 1):
            problems.append("%s: uv %s outside every palette row" % (path, (u, w)))
            return
    for t in range(0, len(idx), 3):
        a, b, c = (verts[i] for i in idx[t:t + 3])
        ab = [b[k] - a[k] for k in range(3)]
        ac = [c[k] - a[k] for k in range(3)]
        n = (ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2],
             ab[0] * ac[1] - ab[1] * ac[0])
        if n[0] * a[3] + n[1] * a[4] + n[2] * a[5] < 0:
            flipped += 1
        volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0])
                   + a[2] * (b[0] * c[1] - b[1] * c[0])) / 6.0
    if flipped:
        problems.append("%s: %d triangles wound against their normal" % (path, flipped))
    if volume <= 0:
        problems.append("%s: encloses no positive volume (%.4f), faces point inwards" %
                        (path, volume))
    return len(idx) // 3


def check_model(name, problems, rows):
    desc = load("Cars/Models/" + name)
    meshes = [desc["bodyMesh"]] + [p["mesh"] for p in desc["parts"]]
    triangles = sum(check_mesh(m, problems, rows) or 0 for m in meshes)
    wheels = {w["name"]: w for w in desc["wheels"]}
    if sorted(wheels) != ["Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"]:
        problems.append(name + ": wheels are not FL, FR, RL, RR")
        return triangles
    for front_back in "FR":
        left, right = wheels["Wheel " + front_back + "L"], wheels["Wheel " + front_back + "R"]
        if abs(left["position"][0] + right["position"][0]) > 1e-6 or left["position"][0] <= 0:
            problems.append(name + ": wheels not mirrored across the centre line")
        for w in (left, right):
            if abs(w["position"][1] - w["radius"]) > 1e-6:
                problems.append(name + ": " + w["name"] + " does not stand on the ground")
    length = desc["bounds"]["size"][2]
    if not 3.5 <= length <= 5.9:
        problems.append("%s: body length %.2f m out of range" % (name, length))
    anchors = {a["name"] for a in desc["anchors"]}
    for needed in ("Smoke RL", "Smoke RR", "Camera Target", "Headlight L", "Headlight R",
                   "Taillight L", "Taillight R"):
        if needed not in anchors:
            problems.append("%s: anchor %s missing" % (name, needed))
    if desc["paint"]["body"] != list(layout.base_position(layout.model_row(name), 0)):
        problems.append(name + ": paint position does not match the palette layout")
    return triangles


def check_palette(problems):
    w, h, c, rows = png.read(os.path.join(RES, layout.RESOURCE + ".png"))
    if (w, h) != (layout.TEXTURE_SIZE, layout.TEXTURE_SIZE):
        problems.append("palette is %dx%d" % (w, h))
        return
    for row, half, colour, label in layout.rows():
        x, y = layout.base_position(row, half)
        line = rows[h - 1 - y]
        if tuple(line[x * c:x * c + 3]) != tuple(colour):
            problems.append("palette row %s: base cell does not hold its colour" % label)


def main():
    problems = []
    rows = used_rows()
    check_palette(problems)
    for style in sorted(os.listdir(os.path.join(RES, "Meshes", "Wheels"))):
        check_mesh("Meshes/Wheels/" + style[:-5], problems, rows)
    total = 0
    for name in layout.MODELS:
        total += check_model(name, problems, rows)
    for p in problems:
        print("problem:", p)
    print("%d models checked, %d body and part triangles, %d problems" %
          (len(layout.MODELS), total, len(problems)))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
