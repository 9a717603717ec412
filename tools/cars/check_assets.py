#!/usr/bin/env python3
"""Sanity checks on the generated car assets, as the game will read them.

Checks every model description and every mesh it names: indices in range, stored
normals agreeing with the triangle winding ((b - a) x (c - a) points outward), closed
pieces enclosing a positive volume, texture coordinates landing on a palette row that
has a colour, wheels placed symmetrically on the ground, and the palette image itself.

It also holds the assets to the game's frame (+Y up, +Z forward, +X to the car's right,
so the car's left is -X): every left-named wheel, anchor and part sits at -X and its
right-named twin at the mirrored place, every wheel shows its rim on the outside, and
every one-way hinge swings its panel away from the body under the engine's angle-axis
rotation. Exits non-zero and lists the problems when any check fails.
"""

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


def load(path):
    with open(os.path.join(RES, path + ".json"), encoding="utf-8") as f:
        return json.load(f)


# One-way hinged panels: which way the panel has to move when it swings open, and where
# its free edge lies from the hinge (doors: behind a side hinge, below a gull-wing one).
# The free edge is tested rather than the whole part, as a spare wheel or scoop riding on
# a panel may stick out past its hinge.
SWING_OUT = {"Hood": (0, 1, 0), "Trunk": (0, 1, 0), "Tailgate": (0, 0, -1),
             "Door Left": (-1, 0, 0), "Door Right": (1, 0, 0),
             "Door Rear Left": (-1, 0, 0), "Door Rear Right": (1, 0, 0)}
FREE_EDGE = {"Hood": (2, 1), "Trunk": (2, -1), "Tailgate": (1, -1)}  # (axis index, sign)
TYRE_MATERIALS = ("tyre", "tread", "dark", "whitewall")


def side_of(name):
    """'L' or 'R' for a one-sided name, None for the rest.

    One-sided names: "Headlight L", "Exhaust R2", "Smoke RL", "Wheel FR", "Door Rear Left".
    """
    words = name.split()
    last = words[-1] if words else ""
    if last in ("Left", "Right"):
        return last[0]
    if last.rstrip("0123456789") in ("L", "R"):
        return last[0]
    if words[0] in ("Wheel", "Smoke") and last in ("FL", "FR", "RL", "RR"):
        return last[1]
    return None


def twin_name(name):
    """The same thing on the other side: "Exhaust L2" <-> "Exhaust R2"."""
    words = name.split()
    last = words[-1]
    swap = {"Left": "Right", "Right": "Left", "L": "R", "R": "L"}
    if last in swap:
        words[-1] = swap[last]
    elif last.rstrip("0123456789") in swap:
        words[-1] = swap[last[0]] + last[1:]
    else:
        words[-1] = last[0] + swap[last[1]]
    return " ".join(words)


def rotate(v, axis, degrees):
    """The engine's angle-axis rotation (glm::angleAxis), by the plain component formulas."""
    n = math.sqrt(sum(a * a for a in axis))
    a = [c / n for c in axis]
    t = math.radians(degrees)
    c, s = math.cos(t), math.sin(t)
    cross = (a[1] * v[2] - a[2] * v[1], a[2] * v[0] - a[0] * v[2], a[0] * v[1] - a[1] * v[0])
    d = sum(a[i] * v[i] for i in range(3))
    return [v[i] * c + cross[i] * s + a[i] * d * (1.0 - c) for i in range(3)]


def rim_side(path):
    """-1 or +1: the side of a wheel mesh its rim and hub face.

    Found from where the faces that are not tyre rubber lie (area-weighted mean x).
    """
    mesh = load(path)
    verts, idx = mesh["vertices"], mesh["indices"]
    rubber = {tuple(round(c, 4) for c in layout.material_uv(m)) for m in TYRE_MATERIALS}
    total = weighted = 0.0
    for t in range(0, len(idx), 3):
        a, b, c = (verts[i] for i in idx[t:t + 3])
        if (round(a[6], 4), round(a[7], 4)) in rubber:
            continue
        ab = [b[k] - a[k] for k in range(3)]
        ac = [c[k] - a[k] for k in range(3)]
        area = math.sqrt((ab[1] * ac[2] - ab[2] * ac[1]) ** 2 +
                         (ab[2] * ac[0] - ab[0] * ac[2]) ** 2 +
                         (ab[0] * ac[1] - ab[1] * ac[0]) ** 2) / 2.0
        total += area
        weighted += area * (a[0] + b[0] + c[0]) / 3.0
    return 0 if total == 0 else (1 if weighted > 0 else -1)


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


def check_sides(name, things, problems):
    """Left-named things at -X, right-named at +X, each pair mirrored across x = 0."""
    by_name = {t["name"]: t for t in things}
    for thing_name, thing in sorted(by_name.items()):
        side = side_of(thing_name)
        if side is None:
            continue
        x = thing["position"][0]
        if (side == "L" and x >= 0) or (side == "R" and x <= 0):
            problems.append("%s: %s at x=%.3f, but the car's %s is %sX" %
                            (name, thing_name, x, "left" if side == "L" else "right",
                             "-" if side == "L" else "+"))
        twin = by_name.get(twin_name(thing_name))
        if twin is None:
            problems.append("%s: %s has no twin on the other side" % (name, thing_name))
        elif side == "L":
            p, q = thing["position"], twin["position"]
            if abs(p[0] + q[0]) > 1e-3 or abs(p[1] - q[1]) > 1e-3 or abs(p[2] - q[2]) > 1e-3:
                problems.append("%s: %s and %s are not mirror images" %
                                (name, thing_name, twin["name"]))


def check_wheels(name, wheels, problems, rim_sides):
    for w in wheels.values():
        if abs(w["position"][1] - w["radius"]) > 1e-6:
            problems.append(name + ": " + w["name"] + " does not stand on the ground")
        rotation = w["meshRotation"]
        if rotation[0] != 0 or rotation[2] != 0 or rotation[1] not in (0, 180):
            problems.append("%s: %s mesh rotation %s is not 0 or 180 about Y" %
                            (name, w["name"], rotation))
            continue
        if w["mesh"] not in rim_sides:
            rim_sides[w["mesh"]] = rim_side(w["mesh"])
        facing = rim_sides[w["mesh"]] * (1 if rotation[1] == 0 else -1)
        outside = 1 if w["position"][0] > 0 else -1
        if facing != outside:
            problems.append("%s: %s shows its rim to the inside of the car" % (name, w["name"]))


def check_hinges(name, parts, problems):
    for p in parts:
        lo, hi = p["hingeLimits"]
        if lo >= hi:
            problems.append("%s: %s hinge limits %s are empty" % (name, p["name"], [lo, hi]))
            continue
        out = SWING_OUT.get(p["name"])
        if out is None:
            continue  # bumpers and spoilers swing either way
        if lo != 0 and hi != 0:
            problems.append("%s: %s swings both ways %s" % (name, p["name"], [lo, hi]))
            continue
        if p["name"] in FREE_EDGE:
            k, sign = FREE_EDGE[p["name"]]
        else:
            k, sign = (1, -1) if list(p["hingeAxis"]) == [0, 0, 1] else (2, -1)
        edge = list(p["bounds"]["center"])
        edge[k] += sign * p["bounds"]["size"][k] / 2.0
        moved = rotate(edge, p["hingeAxis"], lo if hi == 0 else hi)
        if sum((moved[i] - edge[i]) * out[i] for i in range(3)) <= 0:
            problems.append("%s: %s swings into the body (axis %s, limits %s)" %
                            (name, p["name"], p["hingeAxis"], [lo, hi]))


def check_model(name, problems, rows, rim_sides):
    desc = load("Cars/Models/" + name)
    meshes = [desc["bodyMesh"]] + [p["mesh"] for p in desc["parts"]]
    triangles = sum(check_mesh(m, problems, rows) or 0 for m in meshes)
    wheels = {w["name"]: w for w in desc["wheels"]}
    if sorted(wheels) != ["Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"]:
        problems.append(name + ": wheels are not FL, FR, RL, RR")
        return triangles
    check_wheels(name, wheels, problems, rim_sides)
    check_sides(name, desc["wheels"], problems)
    check_sides(name, desc["anchors"], problems)
    check_sides(name, desc["parts"], problems)
    check_hinges(name, desc["parts"], problems)
    if abs(desc["centerOfMass"][0]) > 1e-6:
        problems.append(name + ": centre of mass off the centre line")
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
    total, rim_sides = 0, {}
    for name in layout.MODELS:
        total += check_model(name, problems, rows, rim_sides)
    for p in problems:
        print("problem:", p)
    print("%d models checked, %d body and part triangles, %d problems" %
          (len(layout.MODELS), total, len(problems)))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
