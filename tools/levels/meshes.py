"""Flat-shaded mesh building for the level content, and the compact mesh file form the
engine reads: one line, coordinates rounded to 3 decimals (millimetres), no spaces.

A mesh carries no colour of its own: the scene gives each mesh renderer a tint, so one
level's ground, road and scenery are a handful of meshes, each in one colour."""

import math

from common import json_out


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _norm(a):
    length = math.sqrt(_dot(a, a))
    return (a[0] / length, a[1] / length, a[2] / length) if length > 1e-12 else (0.0, 1.0, 0.0)


class Mesh:
    def __init__(self, uv=(0.5, 0.5)):
        self.v = []  # [x, y, z, nx, ny, nz, u, v]
        self.i = []
        self.uv = uv

    def empty(self):
        return not self.i

    def poly(self, points, outward=None):
        """A flat convex polygon (3+ points in order); flipped to face `outward` if given."""
        pts = list(points)
        n = _cross(_sub(pts[1], pts[0]), _sub(pts[2], pts[0]))
        if outward is not None and _dot(n, outward) < 0:
            pts.reverse()
            n = (-n[0], -n[1], -n[2])
        n = _norm(n)
        base = len(self.v)
        for p in pts:
            self.v.append([p[0], p[1], p[2], n[0], n[1], n[2], self.uv[0], self.uv[1]])
        for k in range(1, len(pts) - 1):
            self.i += [base, base + k, base + k + 1]

    def quad(self, a, b, c, d, outward=None):
        self.poly([a, b, c, d], outward)

    def box(self, center, size, yaw=0.0):
        """An axis box turned by `yaw` degrees about +Y."""
        cx, cy, cz = center
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))

        def p(x, y, z):
            return (cx + x * c + z * s, cy + y, cz - x * s + z * c)
        corners = [p(x, y, z) for x in (-hx, hx) for y in (-hy, hy) for z in (-hz, hz)]
        self.closed(corners, [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)])

    def closed(self, corners, faces):
        """A closed convex solid: faces wound any way, turned outward from its middle."""
        m = tuple(sum(p[k] for p in corners) / len(corners) for k in range(3))
        for f in faces:
            pts = [corners[k] for k in f]
            fc = tuple(sum(p[k] for p in pts) / len(pts) for k in range(3))
            self.poly(pts, _sub(fc, m))

    def prism(self, base, top, sides=6, yaw=0.0):
        """A frustum between two horizontal rings: base (x, y, z, radius), top likewise;
        a top radius of 0 makes a cone."""
        bx, by, bz, br = base
        tx, ty, tz, tr = top
        ring = []
        for k in range(sides):
            a = math.radians(yaw + 360.0 * k / sides)
            ring.append((math.cos(a), math.sin(a)))
        low = [(bx + br * c, by, bz + br * s) for c, s in ring]
        if tr <= 1e-6:
            apex = (tx, ty, tz)
            for k in range(sides):
                self.poly([low[k], low[(k + 1) % sides], apex], _sub(_mid([low[k], low[(k + 1) % sides]]), (bx, by, bz)))
            self.poly(low, (0, -1, 0))
            return
        high = [(tx + tr * c, ty, tz + tr * s) for c, s in ring]
        for k in range(sides):
            q = [low[k], low[(k + 1) % sides], high[(k + 1) % sides], high[k]]
            self.poly(q, _sub(_mid(q), ((bx + tx) / 2, (by + ty) / 2, (bz + tz) / 2)))
        self.poly(low, (0, -1, 0))
        self.poly(high, (0, 1, 0))

    def add(self, other):
        base = len(self.v)
        self.v += [list(v) for v in other.v]
        self.i += [base + k for k in other.i]

    def bounds(self):
        lo = [min(v[k] for v in self.v) for k in range(3)]
        hi = [max(v[k] for v in self.v) for k in range(3)]
        return lo, hi

    def translated(self, d):
        out = Mesh(self.uv)
        out.v = [[v[0] + d[0], v[1] + d[1], v[2] + d[2]] + v[3:] for v in self.v]
        out.i = list(self.i)
        return out


def _mid(pts):
    return tuple(sum(p[k] for p in pts) / len(pts) for k in range(3))


def write(path, mesh):
    """Writes a mesh file in the compact one-line form, only when its text changed; True
    when written."""
    return json_out.write_mesh(path, mesh.v, mesh.i, "one_line")
