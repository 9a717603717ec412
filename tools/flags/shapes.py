"""Shapes for drawing flags, as predicates over flag coordinates.

A flag is 1.6 units wide and 1 unit tall (the 64 x 40 sprite's proportions), x to the
right from the hoist, y downward from the top edge. Every shape is a function
(x, y) -> bool; combinators build the rest.
"""

import math

WIDTH = 1.6
HEIGHT = 1.0


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def everywhere():
    return lambda x, y: True


def circle(cx, cy, r):
    r2 = r * r
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 < r2


def ring(cx, cy, inner, outer):
    i2, o2 = inner * inner, outer * outer
    return lambda x, y: i2 <= (x - cx) ** 2 + (y - cy) ** 2 < o2


def polygon(points):
    """Even-odd fill of a closed polygon."""
    pts = list(points)

    def inside(x, y):
        hit = False
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit

    return inside


def star_points(cx, cy, outer, points=5, inner_ratio=0.382, angle_deg=-90.0):
    """Corners of a star with its first point at `angle_deg` (-90: pointing up)."""
    out = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else outer * inner_ratio
        a = math.radians(angle_deg + 180.0 * k / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def star(cx, cy, outer, points=5, inner_ratio=0.382, angle_deg=-90.0):
    return polygon(star_points(cx, cy, outer, points, inner_ratio, angle_deg))


def band(x0, y0, x1, y1, width):
    """A stripe of `width` along the infinite line through two points."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    half = width / 2.0
    return lambda x, y: abs((x - x0) * dy - (y - y0) * dx) / length < half


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def clip(shape, area):
    return lambda x, y: area(x, y) and shape(x, y)


def cross(cx, cy, thickness, area=None):
    """A horizontal and a vertical bar crossing at (cx, cy), over the whole flag or `area`."""
    h = thickness / 2.0
    bars = union(lambda x, y: abs(y - cy) < h, lambda x, y: abs(x - cx) < h)
    return clip(bars, area) if area else bars
