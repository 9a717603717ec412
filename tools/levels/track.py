"""Track geometry of a level: a road laid down world +Z, from a recipe of sections.

A recipe is a list of sections, each one of
    ("flat", length)                    level road
    ("slope", length, drop)             downhill by `drop` metres over `length`
    ("fork", length, island_length)     the road widens around a central island and
                                        narrows again; the waypoint graph forks there
    ("kicker", length, angle)           a ramp curving up to `angle` degrees at its lip;
                                        with the gap after it, a springboard jump
    ("gap", length, drop)               no road: the landing starts `drop` lower
    ("curve", length, offset)           level road bending sideways by `offset` metres
                                        (an S: out and straight again), banked into
                                        the turns
    ("curve_booster", length, offset)   a curve with a booster laid along it
    ("booster", length)                 level road with a straight booster in its middle
    ("trampoline", length)              level road with a trampoline pad near its end
                                        (put a gap after it)
    ("hammer", length)                  level road under a swinging hammer
    ("mill", length, side)              level road passing a windmill on side -1 or 1
    ("spikes", length)                  level road with spike strips, one per lane
    ("blocks", length, side)            level road with a concrete block wall on a lane
    ("finish", length)                  level road with the finish line in its middle
    ("runout", length)                  level road after the finish, for braking

Grades change over short vertical curves so the road has no kinks a car could catch
its body on. Everything is plain data (lists of numbers); gen_levels.py turns it into
meshes, colliders, waypoints and the scene.
"""

import math

SAMPLE = 2.0          # metres between road cross-sections
BLEND = 8.0           # metres over which the grade changes between sections
HALF_WIDTH = 7.0      # the road is 14 m wide
FORK_HALF_WIDTH = 12.5
ISLAND_HALF_WIDTH = 3.0
ISLAND_HEIGHT = 1.5
WIDEN = 12.0          # metres over which the road widens or narrows at a fork
THICKNESS = 1.0       # the road slab, for its side faces
BANK_PER_CURVATURE = 700.0  # degrees of bank per 1/m of sideways curvature
MAX_BANK = 12.0
KICKER_RUNUP = 12.0   # metres over which a slope levels out before a kicker

LEVEL_KINDS = ("flat", "finish", "runout", "booster", "trampoline", "hammer", "mill", "spikes", "blocks")


class Track:
    """The road as pieces of sampled cross-sections, plus the marks the level needs."""

    def __init__(self, recipe, start_height=40.0, start_z=-20.0):
        self.pieces = []        # lists of (z, y, half_width, x, bank_degrees)
        self.islands = []       # (z0, z1, y0, y1): a box across x in +-ISLAND_HALF_WIDTH
        self.forks = []         # (z_split, z_island0, z_island1, z_join)
        self.kickers = []       # (z_start, z_lip)
        self.gaps = []          # (z_lip, z_landing)
        self.curves = []        # (z0, z1, offset)
        self.placements = []    # (kind, z0, z1, extra)
        self.finish_z = None
        self.end_z = None
        self.first_flat_end = start_z + float(recipe[0][1]) if recipe[0][0] == "flat" else start_z
        self._build(recipe, start_height, start_z)

    # ---- lateral line ----
    def x_at(self, z):
        x = 0.0
        for (za, zb, off) in self.curves:
            if z >= zb:
                x += off
            elif z > za:
                s = (z - za) / (zb - za)
                x += off * (1 - math.cos(math.pi * s)) / 2
        return x

    def slope_x(self, z, h=0.5):
        return (self.x_at(z + h) - self.x_at(z - h)) / (2 * h)

    def bank_at(self, z, h=2.0):
        curvature = (self.x_at(z + h) - 2 * self.x_at(z) + self.x_at(z - h)) / (h * h)
        return max(-MAX_BANK, min(MAX_BANK, curvature * BANK_PER_CURVATURE))

    def yaw_at(self, z):
        return math.degrees(math.atan(self.slope_x(z)))

    # ---- profile ----
    def _build(self, recipe, y, z):
        piece = []
        grade_prev = 0.0
        for index, section in enumerate(recipe):
            kind, length = section[0], float(section[1])
            follows = recipe[index + 1][0] if index + 1 < len(recipe) else None
            za, zb = z, z + length
            z = zb
            if kind == "gap":
                if piece:
                    self.pieces.append(piece)
                piece = []
                self.gaps.append((za, zb))
                y -= float(section[2])
                grade_prev = 0.0
                continue
            if not piece:
                piece.append((za, y))
            if kind in ("curve", "curve_booster"):
                self.curves.append((za, zb, float(section[2])))
                if kind == "curve_booster":
                    self.placements.append(("curve_booster", za, zb, None))
            elif kind in LEVEL_KINDS[3:]:
                self.placements.append((kind, za, zb, section[2] if len(section) > 2 else None))
            if kind == "kicker":
                self.kickers.append((za, zb))
                grade = math.tan(math.radians(float(section[2])))
                profile = lambda s, g0=grade_prev, g1=grade, n=length: g0 + (g1 - g0) * s / n
                step = 0.5
            else:
                grade = -float(section[2]) / length if kind == "slope" else 0.0
                if kind == "finish":
                    self.finish_z = 0.5 * (za + zb)
                if kind == "fork":
                    island = float(section[2])
                    mid = 0.5 * (za + zb)
                    self.forks.append((za, mid - 0.5 * island, mid + 0.5 * island, zb))
                profile = lambda s, g0=grade_prev, g1=grade: g1 if s >= BLEND else g0 + (g1 - g0) * s / BLEND
                if kind == "slope" and follows == "kicker":
                    # Level out before the ramp: straight from the slope into the kicker's
                    # upturn the valley is so tight that a car's body bottoms out in it.
                    profile = lambda s, p=profile, n=length: p(s) * min(1.0, (n - s) / KICKER_RUNUP)
                step = SAMPLE
            n = max(2, int(round(length / step)))
            dz = length / n
            for k in range(1, n + 1):
                y += 0.5 * (profile((k - 1) * dz) + profile(k * dz)) * dz
                piece.append((za + k * dz, y))
            grade_prev = 0.0 if kind == "slope" and follows == "kicker" else grade
        if piece:
            self.pieces.append(piece)
        self.end_z = z
        self.pieces = [[(zz, yy, self._half_width(zz), self.x_at(zz), self.bank_at(zz)) for (zz, yy) in p]
                       for p in self.pieces]
        for (_, zi0, zi1, _) in self.forks:
            self.islands.append((zi0, zi1, self.height_at(zi0), self.height_at(zi1)))

    def _half_width(self, z):
        w = HALF_WIDTH
        for (za, zi0, zi1, zb) in self.forks:
            if za <= z <= zb:
                rise = min(1.0, max(0.0, (z - za) / WIDEN))
                fall = min(1.0, max(0.0, (zb - z) / WIDEN))
                t = min(rise, fall)
                t = t * t * (3 - 2 * t)
                w = max(w, HALF_WIDTH + (FORK_HALF_WIDTH - HALF_WIDTH) * t)
        return w

    # ---- queries ----
    def height_at(self, z):
        """Road height at z on the centre line (the nearest piece's end over a gap)."""
        best = None
        for piece in self.pieces:
            if piece[0][0] <= z <= piece[-1][0]:
                for a, b in zip(piece, piece[1:]):
                    if a[0] <= z <= b[0]:
                        t = 0.0 if b[0] == a[0] else (z - a[0]) / (b[0] - a[0])
                        return a[1] + (b[1] - a[1]) * t
            d0, d1 = abs(z - piece[0][0]), abs(z - piece[-1][0])
            h = piece[0][1] if d0 < d1 else piece[-1][1]
            if best is None or min(d0, d1) < best[0]:
                best = (min(d0, d1), h)
        return best[1]

    def on_road(self, z):
        return any(piece[0][0] <= z <= piece[-1][0] for piece in self.pieces)

    def lowest(self):
        return min(s[1] for piece in self.pieces for s in piece)

    def half_width_at(self, z):
        return self._half_width(z)

    def frame_at(self, z):
        """Centre point, unit right vector (banked) and up of the road at z."""
        x, y = self.x_at(z), self.height_at(z)
        tx = self.slope_x(z)
        length = math.hypot(tx, 1.0)
        right = (1.0 / length, 0.0, -tx / length)
        b = math.radians(self.bank_at(z))
        rb = (right[0] * math.cos(b), -math.sin(b), right[2] * math.cos(b))
        return (x, y, z), rb
