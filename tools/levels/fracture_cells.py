"""Pre-cut fracture cells: a convex solid split by random planes into convex pieces,
each returned as its own mesh centred on its middle, with that middle's offset."""

import math
import random

import meshes


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _clip(poly, n, d):
    """The part of a polygon with n.p <= d, and the points where it crosses the plane."""
    out, cut = [], []
    for k in range(len(poly)):
        a, b = poly[k], poly[(k + 1) % len(poly)]
        da, db = _dot(n, a) - d, _dot(n, b) - d
        if da <= 0:
            out.append(a)
        if (da < 0 < db) or (db < 0 < da):
            t = da / (da - db)
            p = tuple(a[i] + (b[i] - a[i]) * t for i in range(3))
            out.append(p)
            cut.append(p)
        elif da == 0:
            cut.append(a)
    return out, cut


def _cap(points, n):
    """The convex polygon through points on a plane with normal n, wound about n."""
    uniq = []
    for p in points:
        if all(sum((p[i] - q[i]) ** 2 for i in range(3)) > 1e-10 for q in uniq):
            uniq.append(p)
    if len(uniq) < 3:
        return None
    c = tuple(sum(p[i] for p in uniq) / len(uniq) for i in range(3))
    ref = tuple(uniq[0][i] - c[i] for i in range(3))
    other = (n[1] * ref[2] - n[2] * ref[1], n[2] * ref[0] - n[0] * ref[2], n[0] * ref[1] - n[1] * ref[0])
    uniq.sort(key=lambda p: math.atan2(_dot(tuple(p[i] - c[i] for i in range(3)), other),
                                       _dot(tuple(p[i] - c[i] for i in range(3)), ref)))
    return uniq


def _split(faces, n, d):
    halves = []
    for sign in (1, -1):
        nn = tuple(sign * x for x in n)
        dd = sign * d
        kept, cuts = [], []
        for f in faces:
            part, cut = _clip(f, nn, dd)
            if len(part) >= 3:
                kept.append(part)
            cuts += cut
        cap = _cap(cuts, nn)
        if cap:
            kept.append(cap)
        halves.append(kept)
    return halves


def _volume_hint(faces):
    pts = [p for f in faces for p in f]
    lo = [min(p[i] for p in pts) for i in range(3)]
    hi = [max(p[i] for p in pts) for i in range(3)]
    return (hi[0] - lo[0]) * (hi[1] - lo[1]) * (hi[2] - lo[2])


def box_cells(size, count, seed):
    """Splits a box of `size` centred on the origin into `count` convex cells."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    c = [(x, y, z) for x in (-hx, hx) for y in (-hy, hy) for z in (-hz, hz)]
    quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    cells = [[[c[k] for k in q] for q in quads]]
    rnd = random.Random(seed)
    while len(cells) < count:
        cells.sort(key=_volume_hint)
        cell = cells.pop()
        pts = [p for f in cell for p in f]
        mid = tuple(sum(p[i] for p in pts) / len(pts) for i in range(3))
        n = (rnd.uniform(-1, 1), rnd.uniform(-0.6, 0.6), rnd.uniform(-1, 1))
        length = math.sqrt(_dot(n, n)) or 1.0
        n = tuple(x / length for x in n)
        jitter = tuple(mid[i] + rnd.uniform(-0.1, 0.1) * size[i] for i in range(3))
        a, b = _split(cell, n, _dot(n, jitter))
        if len(a) < 4 or len(b) < 4:
            cells.append(cell)
            continue
        cells += [a, b]
    out = []
    for cell in cells:
        pts = [p for f in cell for p in f]
        mid = tuple(sum(p[i] for p in pts) / len(pts) for i in range(3))
        m = meshes.Mesh()
        for f in cell:
            fc = tuple(sum(p[i] for p in f) / len(f) for i in range(3))
            m.poly([tuple(p[i] - mid[i] for i in range(3)) for p in f], tuple(fc[i] - mid[i] for i in range(3)))
        out.append((m, [round(x, 3) for x in mid]))
    return out
