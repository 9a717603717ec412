"""Track geometry of a level: a road laid down world +Z, from a recipe of sections.

A recipe is a list of sections, each one of
    ("flat", length)                    level road
    ("slope", length, drop)             downhill by `drop` metres over `length`
    ("fork", length, island_length)     the road widens around a central island and
                                        narrows again; the waypoint graph forks there
    ("kicker", length, angle)           a ramp curving up to `angle` degrees at its lip
    ("gap", length, drop)               no road: the landing starts `drop` lower
    ("finish", length)                  level road with the finish line in its middle
    ("runout", length)                  level road after the finish, for braking

Grades change over short vertical curves so the road has no kinks a car could catch
its body on. Everything is plain data (lists of numbers); gen_levels.py turns it into
meshes, colliders, waypoints and the scene.
"""

import math

SAMPLE = 1.0          # metres between road cross-sections
BLEND = 8.0           # metres over which the grade changes between sections
HALF_WIDTH = 7.0      # the road is 14 m wide
FORK_HALF_WIDTH = 12.5
ISLAND_HALF_WIDTH = 3.0
ISLAND_HEIGHT = 1.5
WIDEN = 12.0          # metres over which the road widens or narrows at a fork
THICKNESS = 1.0       # the road slab, for its side faces


class Track:
    """The road as pieces of sampled cross-sections, plus the marks the level needs."""

    def __init__(self, recipe, start_height=40.0, start_z=-20.0):
        self.pieces = []        # lists of (z, y, half_width)
        self.islands = []       # (z0, z1, y0, y1): a box across x in +-ISLAND_HALF_WIDTH
        self.forks = []         # (z_split, z_island0, z_island1, z_join)
        self.kickers = []       # (z_start, z_lip)
        self.gaps = []          # (z_lip, z_landing)
        self.finish_z = None
        self.end_z = None
        self._build(recipe, start_height, start_z)

    # ---- profile ----
    def _build(self, recipe, y, z):
        piece = []
        grade_prev = 0.0
        for section in recipe:
            kind, length = section[0], float(section[1])
            za, zb = z, z + length
            z = zb
            if kind == "gap":
                # The road stops here; the landing starts `drop` lower after the gap.
                if piece:
                    self.pieces.append(piece)
                piece = []
                self.gaps.append((za, zb))
                y -= float(section[2])
                grade_prev = 0.0
                continue
            if not piece:
                piece.append((za, y))
            if kind == "kicker":
                # One steady curve from the incoming grade up to the lip's.
                self.kickers.append((za, zb))
                grade = math.tan(math.radians(float(section[2])))
                profile = lambda s, g0=grade_prev, g1=grade, n=length: g0 + (g1 - g0) * s / n
                step = SAMPLE * 0.5
            else:
                if kind == "slope":
                    grade = -float(section[2]) / length
                else:
                    grade = 0.0
                if kind == "finish":
                    self.finish_z = 0.5 * (za + zb)
                if kind == "fork":
                    island = float(section[2])
                    mid = 0.5 * (za + zb)
                    self.forks.append((za, mid - 0.5 * island, mid + 0.5 * island, zb))
                # The grade blends from the previous section's over the first BLEND metres.
                profile = lambda s, g0=grade_prev, g1=grade: g1 if s >= BLEND else g0 + (g1 - g0) * s / BLEND
                step = SAMPLE
            n = max(2, int(round(length / step)))
            dz = length / n
            for k in range(1, n + 1):
                y += 0.5 * (profile((k - 1) * dz) + profile(k * dz)) * dz
                piece.append((za + k * dz, y))
            grade_prev = grade
        if piece:
            self.pieces.append(piece)
        self.end_z = z
        self.pieces = [[(zz, yy, self._half_width(zz)) for (zz, yy) in piece] for piece in self.pieces]
        for (_, zi0, zi1, _) in self.forks:
            self.islands.append((zi0, zi1, self.height_at(zi0), self.height_at(zi1)))

    def _half_width(self, z):
        w = HALF_WIDTH
        for (za, zi0, zi1, zb) in self.forks:
            if za <= z <= zb:
                # Full width from a little before the island to a little after it.
                rise = min(1.0, max(0.0, (z - za) / WIDEN))
                fall = min(1.0, max(0.0, (zb - z) / WIDEN))
                t = min(rise, fall)
                t = t * t * (3 - 2 * t)
                w = max(w, HALF_WIDTH + (FORK_HALF_WIDTH - HALF_WIDTH) * t)
        return w

    # ---- queries ----
    def height_at(self, z):
        """Road height at z (the nearest piece's end over a gap)."""
        best = None
        for piece in self.pieces:
            if piece[0][0] <= z <= piece[-1][0]:
                for (za, ya, _), (zb, yb, _) in zip(piece, piece[1:]):
                    if za <= z <= zb:
                        t = 0.0 if zb == za else (z - za) / (zb - za)
                        return ya + (yb - ya) * t
            d = min(abs(z - piece[0][0]), abs(z - piece[-1][0]))
            h = piece[0][1] if abs(z - piece[0][0]) < abs(z - piece[-1][0]) else piece[-1][1]
            if best is None or d < best[0]:
                best = (d, h)
        return best[1]

    def on_road(self, z):
        return any(piece[0][0] <= z <= piece[-1][0] for piece in self.pieces)

    def lowest(self):
        return min(y for piece in self.pieces for (_, y, _) in piece)

    def half_width_at(self, z):
        return self._half_width(z)
