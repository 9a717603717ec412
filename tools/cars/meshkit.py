"""Flat-shaded triangle meshes and the primitives the cars are built from.

Coordinates are the game's: metres, +Y up, +Z forward and +X to the car's right (a
left-handed world). Triangles wind so that normal = (b - a) x (c - a), the plain
component formula the engine's maths uses, points out of the surface; the renderer
takes that as the front face. Every face carries one texture coordinate, the centre of
its palette cell.
"""

import math

EPS = 1e-9


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return (a[0] / n, a[1] / n, a[2] / n) if n > EPS else (0.0, 0.0, 0.0)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def centroid(points):
    n = float(len(points))
    return (sum(p[0] for p in points) / n, sum(p[1] for p in points) / n,
            sum(p[2] for p in points) / n)


def newell(points):
    nx = ny = nz = 0.0
    for i, p in enumerate(points):
        q = points[(i + 1) % len(points)]
        nx += (p[1] - q[1]) * (p[2] + q[2])
        ny += (p[2] - q[2]) * (p[0] + q[0])
        nz += (p[0] - q[0]) * (p[1] + q[1])
    return (nx, ny, nz)


def _r4(value):
    value = round(value, 4)
    return 0.0 if value == 0 else value


class Mesh:
    """Indexed triangle list; vertices are (x, y, z, nx, ny, nz, u, v) rounded to 4 decimals."""

    def __init__(self):
        self.vertices = []
        self.indices = []
        self._lookup = {}

    def _vertex(self, p, n, uv):
        key = tuple(_r4(c) for c in (p[0], p[1], p[2], n[0], n[1], n[2], uv[0], uv[1]))
        index = self._lookup.get(key)
        if index is None:
            index = len(self.vertices)
            self.vertices.append(key)
            self._lookup[key] = index
        return index

    def _triangle(self, a, b, c, uv):
        n = cross(sub(b, a), sub(c, a))
        if length(n) < 1e-7:
            return
        n = normalize(n)
        self.indices += [self._vertex(a, n, uv), self._vertex(b, n, uv), self._vertex(c, n, uv)]

    def polygon(self, points, uv):
        """Adds a convex polygon as given (counter-clockwise seen from outside)."""
        pts = []
        for p in points:
            if not pts or length(sub(p, pts[-1])) > 1e-6:
                pts.append(p)
        while len(pts) > 1 and length(sub(pts[0], pts[-1])) <= 1e-6:
            pts.pop()
        if len(pts) < 3:
            return
        n = newell(pts)
        if length(n) < 1e-7:
            return
        n = normalize(n)
        origin = pts[0]
        planar = all(abs(dot(sub(p, origin), n)) < 2e-4 for p in pts)
        if not planar:
            for i in range(1, len(pts) - 1):
                self._triangle(pts[0], pts[i], pts[i + 1], uv)
            return
        ids = [self._vertex(p, n, uv) for p in pts]
        for i in range(1, len(pts) - 1):
            if length(cross(sub(pts[i], pts[0]), sub(pts[i + 1], pts[0]))) < 1e-7:
                continue
            self.indices += [ids[0], ids[i], ids[i + 1]]

    def polygon_outward(self, points, uv, inside):
        """Adds a convex polygon, turned so that it faces away from the point inside."""
        n = newell(points)
        if dot(n, sub(centroid(points), inside)) < 0:
            points = list(reversed(points))
        self.polygon(points, uv)

    def extend(self, other, offset=(0.0, 0.0, 0.0)):
        for i in other.indices:
            v = other.vertices[i]
            self.indices.append(self._vertex(add(v[:3], offset), v[3:6], v[6:8]))

    def translated(self, offset):
        out = Mesh()
        out.extend(self, offset)
        return out

    def mirrored_x(self):
        """The mirror image across x = 0; two corners swap so every face still points out."""
        out = Mesh()
        for t in range(0, len(self.indices), 3):
            for i in (self.indices[t], self.indices[t + 2], self.indices[t + 1]):
                v = self.vertices[i]
                out.indices.append(out._vertex((-v[0], v[1], v[2]), (-v[3], v[4], v[5]),
                                               v[6:8]))
        return out

    def bounds(self):
        if not self.vertices:
            return (0.0, 0.0, 0.0), (0.0, 0.0, 0.0)
        lo = [min(v[i] for v in self.vertices) for i in range(3)]
        hi = [max(v[i] for v in self.vertices) for i in range(3)]
        return tuple(lo), tuple(hi)

    def triangle_count(self):
        return len(self.indices) // 3


# ----------------------------------------------------------------------------- primitives

def hexahedron(mesh, corners, uv, face_uvs=None):
    """Eight corners indexed ix + 2*iy + 4*iz (a deformed box); faces point outwards.

    face_uvs may override single faces: keys '-x', '+x', '-y', '+y', '-z', '+z'.
    """
    faces = {"-x": (0, 4, 6, 2), "+x": (1, 3, 7, 5), "-y": (0, 1, 5, 4),
             "+y": (2, 6, 7, 3), "-z": (0, 2, 3, 1), "+z": (4, 5, 7, 6)}
    inside = centroid(corners)
    for key, ids in faces.items():
        face_uv = (face_uvs or {}).get(key, uv)
        if face_uv is None:
            continue
        pts = [corners[i] for i in ids]
        mesh.polygon_outward(pts, face_uv, inside)


def box_corners(center, size):
    hx, hy, hz = size[0] / 2.0, size[1] / 2.0, size[2] / 2.0
    out = []
    for i in range(8):
        out.append((center[0] + (hx if i & 1 else -hx), center[1] + (hy if i & 2 else -hy),
                    center[2] + (hz if i & 4 else -hz)))
    return out


def box(mesh, center, size, uv, bevel=0.0, face_uvs=None):
    """Axis-aligned box; with bevel > 0 every edge is chamfered by that many metres."""
    if bevel <= 0:
        hexahedron(mesh, box_corners(center, size), uv, face_uvs)
        return
    h = [size[0] / 2.0, size[1] / 2.0, size[2] / 2.0]
    e = min(bevel, h[0] * 0.9, h[1] * 0.9, h[2] * 0.9)
    c = center
    names = ("x", "y", "z")

    def point(values):
        return (c[0] + values[0], c[1] + values[1], c[2] + values[2])

    for axis in range(3):
        for sign in (-1, 1):
            a, b = (axis + 1) % 3, (axis + 2) % 3
            pts = []
            for sa, sb in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                v = [0.0, 0.0, 0.0]
                v[axis] = sign * h[axis]
                v[a] = sa * (h[a] - e)
                v[b] = sb * (h[b] - e)
                pts.append(point(v))
            key = ("+" if sign > 0 else "-") + names[axis]
            face_uv = (face_uvs or {}).get(key, uv)
            mesh.polygon_outward(pts, face_uv, center)
    for a in range(3):
        for b in range(a + 1, 3):
            third = 3 - a - b
            for sa in (-1, 1):
                for sb in (-1, 1):
                    pts = []
                    for st in (-1, 1):
                        v = [0.0, 0.0, 0.0]
                        v[a], v[b], v[third] = sa * h[a], sb * (h[b] - e), st * (h[third] - e)
                        pts.append(point(v))
                    for st in (1, -1):
                        v = [0.0, 0.0, 0.0]
                        v[a], v[b], v[third] = sa * (h[a] - e), sb * h[b], st * (h[third] - e)
                        pts.append(point(v))
                    mesh.polygon_outward(pts, uv, center)
    for sx in (-1, 1):
        for sy in (-1, 1):
            for sz in (-1, 1):
                s = (sx, sy, sz)
                pts = []
                for axis in range(3):
                    v = [s[i] * (h[i] - e) for i in range(3)]
                    v[axis] = s[axis] * h[axis]
                    pts.append(point(v))
                mesh.polygon_outward(pts, uv, center)


def basis(axis):
    """Two unit vectors perpendicular to axis and to each other."""
    axis = normalize(axis)
    helper = (0.0, 1.0, 0.0) if abs(axis[1]) < 0.9 else (1.0, 0.0, 0.0)
    u = normalize(cross(helper, axis))
    v = cross(axis, u)
    return u, v


def cylinder(mesh, start, end, radius, uv, sides=12, cap_uv=None, end_radius=None,
             caps=(True, True), phase=0.0):
    """Cylinder (or cone/frustum with end_radius) from start to end."""
    axis = sub(end, start)
    u, v = basis(axis)
    r0, r1 = radius, radius if end_radius is None else end_radius
    cap_uv = uv if cap_uv is None else cap_uv
    ring0, ring1 = [], []
    for i in range(sides):
        angle = phase + 2.0 * math.pi * i / sides
        d = add(scale(u, math.cos(angle)), scale(v, math.sin(angle)))
        ring0.append(add(start, scale(d, r0)))
        ring1.append(add(end, scale(d, r1)))
    mid = lerp(start, end, 0.5)
    for i in range(sides):
        j = (i + 1) % sides
        quad = [ring0[i], ring0[j], ring1[j], ring1[i]]
        mesh.polygon_outward(quad, uv, mid)
    if caps[0] and r0 > 0:
        mesh.polygon_outward(ring0, cap_uv, end)
    if caps[1] and r1 > 0:
        mesh.polygon_outward(ring1, cap_uv, start)


def sphere(mesh, center, radius, uv, rings=5, segments=10, squash=1.0):
    """Low-poly UV sphere; squash < 1 flattens it vertically (domes, scoops)."""
    def point(ring, seg):
        theta = math.pi * ring / rings
        phi = 2.0 * math.pi * seg / segments
        return (center[0] + radius * math.sin(theta) * math.cos(phi),
                center[1] + radius * squash * math.cos(theta),
                center[2] + radius * math.sin(theta) * math.sin(phi))
    for ring in range(rings):
        for seg in range(segments):
            pts = [point(ring, seg), point(ring + 1, seg), point(ring + 1, seg + 1),
                   point(ring, seg + 1)]
            mesh.polygon_outward(pts, uv, center)


def loft(mesh, rings, edge_uv, start_cap_uv=None, end_cap_uv=None):
    """Skins a list of cross-section rings ordered by increasing z.

    Each ring lists the same number of points counter-clockwise in the (x, y) plane
    drawn with x to the right and y up, so that the side faces point outward.
    edge_uv(segment, edge) gives the palette coordinate of the face between ring
    segment and segment + 1 along ring edge edge; it may return None to leave the
    face out. Faces follow the winding rule directly, so step faces between two rings
    at the same z come out right too.
    """
    count = len(rings[0])
    for s in range(len(rings) - 1):
        a, b = rings[s], rings[s + 1]
        for j in range(count):
            k = (j + 1) % count
            uv = edge_uv(s, j)
            if uv is None:
                continue
            mesh.polygon([a[j], a[k], b[k], b[j]], uv)
    if start_cap_uv is not None:
        mesh.polygon(list(reversed(rings[0])), start_cap_uv)
    if end_cap_uv is not None:
        mesh.polygon(list(rings[-1]), end_cap_uv)


def slab(mesh, rows, direction, thickness, top_uv, bottom_uv=None, edge_uv=None, gap=0.0):
    """A thin panel laid over a surface.

    rows: cross-lines of surface points (all with the same count), in order along the
    panel. direction: the surface's outward direction (one vector, or one per row).
    The panel starts gap metres off the surface and is thickness metres thick.
    top_uv may be a function (row, column) -> uv for banded paint (stripes).
    """
    if not isinstance(direction[0], (tuple, list)):
        direction = [direction] * len(rows)
    bottom_uv = top_uv if bottom_uv is None else bottom_uv
    edge_uv = bottom_uv if edge_uv is None else edge_uv
    low = [[add(p, scale(direction[i], gap)) for p in row] for i, row in enumerate(rows)]
    high = [[add(p, scale(direction[i], gap + thickness)) for p in row]
            for i, row in enumerate(rows)]
    count = len(rows[0])

    def top(i, j):
        return top_uv(i, j) if callable(top_uv) else top_uv

    def cell_inside(i, j):
        pts = [low[i][j], low[i][j + 1], low[i + 1][j + 1], low[i + 1][j],
               high[i][j], high[i][j + 1], high[i + 1][j + 1], high[i + 1][j]]
        return centroid(pts)

    for i in range(len(rows) - 1):
        for j in range(count - 1):
            inside = cell_inside(i, j)
            mesh.polygon_outward([high[i][j], high[i][j + 1], high[i + 1][j + 1],
                                  high[i + 1][j]], top(i, j), inside)
            mesh.polygon_outward([low[i][j], low[i][j + 1], low[i + 1][j + 1], low[i + 1][j]],
                                 bottom_uv, inside)
    last = len(rows) - 1
    for j in range(count - 1):
        mesh.polygon_outward([low[0][j], low[0][j + 1], high[0][j + 1], high[0][j]], edge_uv,
                             cell_inside(0, j))
        mesh.polygon_outward([low[last][j], low[last][j + 1], high[last][j + 1], high[last][j]],
                             edge_uv, cell_inside(last - 1, j))
    for i in range(len(rows) - 1):
        mesh.polygon_outward([low[i][0], low[i + 1][0], high[i + 1][0], high[i][0]], edge_uv,
                             cell_inside(i, 0))
        e = count - 1
        mesh.polygon_outward([low[i][e], low[i + 1][e], high[i + 1][e], high[i][e]], edge_uv,
                             cell_inside(i, e - 1))


def lathe(mesh, profile, uv_for, sides=16, phase=0.0):
    """Revolves a profile of (x, radius) points around the X axis.

    The solid lies to the right of the profile's direction in the (x, radius) plane, so
    the outward normal of a segment is (-dr, dx). uv_for(segment, sector) gives the
    palette coordinate of each face (None leaves it out).
    """
    def point(x, r, sector):
        angle = phase + 2.0 * math.pi * sector / sides
        return (x, r * math.cos(angle), r * math.sin(angle))

    for s in range(len(profile) - 1):
        (x0, r0), (x1, r1) = profile[s], profile[s + 1]
        nx, nr = -(r1 - r0), (x1 - x0)
        for sector in range(sides):
            uv = uv_for(s, sector)
            if uv is None:
                continue
            pts = [point(x0, r0, sector), point(x0, r0, sector + 1), point(x1, r1, sector + 1),
                   point(x1, r1, sector)]
            mid_angle = phase + 2.0 * math.pi * (sector + 0.5) / sides
            outward = (nx, nr * math.cos(mid_angle), nr * math.sin(mid_angle))
            c = centroid(pts)
            mesh.polygon_outward(pts, uv, sub(c, outward))


def clip_polygon(points, keep):
    """Sutherland-Hodgman clip of a 2D polygon by the half-plane keep(p) >= 0 (linear keep)."""
    out = []
    for i, p in enumerate(points):
        q = points[(i + 1) % len(points)]
        dp, dq = keep(p), keep(q)
        if dp >= 0:
            out.append(p)
        if (dp >= 0) != (dq >= 0):
            t = dp / (dp - dq)
            out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
    return out


def inset_polygon(points, distances):
    """Shrinks a convex 2D polygon (counter-clockwise) by a distance per edge."""
    result = list(points)
    for i, p in enumerate(points):
        q = points[(i + 1) % len(points)]
        dx, dy = q[0] - p[0], q[1] - p[1]
        edge = math.hypot(dx, dy)
        if edge < 1e-9:
            continue
        nx, ny = -dy / edge, dx / edge  # inward normal for a counter-clockwise polygon
        d = distances[i] if isinstance(distances, (list, tuple)) else distances

        def keep(v, p=p, nx=nx, ny=ny, d=d):
            return (v[0] - p[0]) * nx + (v[1] - p[1]) * ny - d
        result = clip_polygon(result, keep)
        if len(result) < 3:
            return []
    return result


def polygon_area_2d(points):
    area = 0.0
    for i, p in enumerate(points):
        q = points[(i + 1) % len(points)]
        area += p[0] * q[1] - q[0] * p[1]
    return area / 2.0
