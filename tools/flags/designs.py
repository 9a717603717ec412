"""The flags: country code, English name and the layers drawn from the bottom up.

Each layer is (colour, shape) in the coordinates of shapes.py. The designs are simple
approximations at sprite size: stripes, crosses, discs and stars keep their layout and
colours, while coats of arms and fine emblems are left out or reduced to a disc.
"""

from shapes import (HEIGHT, WIDTH, band, circle, clip, cross, everywhere, minus, polygon,
                    rect, ring, star, union)

# Colours (RGB).
RED = (206, 17, 38)
DARK_RED = (166, 25, 46)
CARMINE = (158, 48, 57)
WHITE = (255, 255, 255)
BLUE = (0, 56, 147)
NAVY = (1, 33, 105)
SKY = (116, 172, 223)
LIGHT_BLUE = (0, 114, 198)
GREEN = (0, 146, 70)
DARK_GREEN = (0, 106, 78)
YELLOW = (252, 209, 22)
GOLD = (255, 206, 0)
ORANGE = (255, 130, 0)
SAFFRON = (255, 153, 51)
BLACK = (0, 0, 0)
BROWN = (140, 90, 40)


def hstripes(colours, weights=None):
    """Horizontal stripes from the top, sized by `weights` (equal by default)."""
    weights = weights or [1] * len(colours)
    total = float(sum(weights))
    layers, top = [], 0.0
    for colour, w in zip(colours, weights):
        bottom = top + HEIGHT * w / total
        layers.append((colour, rect(0, top, WIDTH, bottom)))
        top = bottom
    return layers


def vstripes(colours, weights=None):
    """Vertical stripes from the hoist, sized by `weights` (equal by default)."""
    weights = weights or [1] * len(colours)
    total = float(sum(weights))
    layers, left = [], 0.0
    for colour, w in zip(colours, weights):
        right = left + WIDTH * w / total
        layers.append((colour, rect(left, 0, right, HEIGHT)))
        left = right
    return layers


def nordic(background, cross_colour, border=None):
    """A cross shifted toward the hoist, optionally with a border of another colour."""
    cx, cy = 0.58, 0.5
    layers = [(background, everywhere())]
    if border:
        layers.append((border, cross(cx, cy, 0.30)))
        layers.append((cross_colour, cross(cx, cy, 0.14)))
    else:
        layers.append((cross_colour, cross(cx, cy, 0.20)))
    return layers


def union_jack(x0, y0, x1, y1):
    area = rect(x0, y0, x1, y1)
    h = y1 - y0
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    diagonals = lambda w: union(band(x0, y0, x1, y1, w), band(x0, y1, x1, y0, w))
    return [
        (NAVY, area),
        (WHITE, clip(diagonals(h * 0.2), area)),
        (RED, clip(diagonals(h * 0.07), area)),
        (WHITE, cross(cx, cy, h / 3.0, area)),
        (RED, cross(cx, cy, h / 5.0, area)),
    ]


def stars_row(colour, centres, size):
    return [(colour, star(x, y, size)) for x, y in centres]


def us():
    layers = []
    for i in range(13):
        layers.append((RED if i % 2 == 0 else WHITE, rect(0, i / 13.0, WIDTH, (i + 1) / 13.0 + 0.001)))
    canton_w, canton_h = 0.64, 7 / 13.0
    layers.append((NAVY, rect(0, 0, canton_w, canton_h)))
    for row in range(5):
        for col in range(6):
            x = canton_w * (col + 0.5 + (0.25 if row % 2 else -0.25)) / 6.0 + 0.0
            y = canton_h * (row + 0.5) / 5.0
            layers.append((WHITE, star(x + 0.02, y, 0.035)))
    return layers


def maple_leaf(cx, cy, s):
    # A stylised eleven-point leaf with a short stem, s = half its height.
    pts = [(0.0, -1.0), (0.18, -0.62), (0.42, -0.72), (0.34, -0.22), (0.72, -0.5),
           (0.62, -0.2), (0.95, -0.1), (0.6, 0.22), (0.68, 0.4), (0.08, 0.34),
           (0.06, 0.85), (-0.06, 0.85), (-0.08, 0.34), (-0.68, 0.4), (-0.6, 0.22),
           (-0.95, -0.1), (-0.62, -0.2), (-0.72, -0.5), (-0.34, -0.22), (-0.42, -0.72),
           (-0.18, -0.62)]
    return polygon([(cx + x * s, cy + y * s) for x, y in pts])


def korea():
    cx, cy, r = 0.8, 0.5, 0.25
    upper = lambda x, y: y < cy + 0.06 * ((x - cx) / r) * 4 * (1 - abs(x - cx) / r)
    taeguk_red = clip(upper, circle(cx, cy, r))
    layers = [(WHITE, everywhere()), (NAVY, circle(cx, cy, r)), (RED, taeguk_red),
              (RED, circle(cx - r / 2, cy, r / 2)), (NAVY, circle(cx + r / 2, cy, r / 2))]
    # The four trigrams, as solid bars at the corners.
    for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        bx, by = cx + sx * 0.52, cy + sy * 0.3
        for k in range(3):
            off = (k - 1) * 0.06
            layers.append((BLACK, polygon([
                (bx - 0.08 + off * sx * sy * 0.6, by - 0.02 + off),
                (bx + 0.08 + off * sx * sy * 0.6, by - 0.02 + off - 0.1 * sx * sy),
                (bx + 0.08 + off * sx * sy * 0.6, by + 0.02 + off - 0.1 * sx * sy),
                (bx - 0.08 + off * sx * sy * 0.6, by + 0.02 + off)])))
    return layers


def south_africa():
    # The green Y with its white and gold borders, and the black triangle at the hoist.
    arms = lambda w: clip(union(band(0, -0.1, 0.55, 0.5, w), band(0, 1.1, 0.55, 0.5, w)),
                          rect(0, 0, 0.6, HEIGHT))
    return [
        (RED, rect(0, 0, WIDTH, 0.5)),
        (BLUE, rect(0, 0.5, WIDTH, HEIGHT)),
        (WHITE, union(arms(0.34), rect(0.5, 0.33, WIDTH, 0.67))),
        (GREEN, union(arms(0.2), rect(0.5, 0.4, WIDTH, 0.6))),
        (GOLD, polygon([(0, 0.14), (0.42, 0.5), (0, 0.86)])),
        (BLACK, polygon([(0, 0.24), (0.3, 0.5), (0, 0.76)])),
    ]


def philippines():
    tri = [(0, 0), (0.8, 0.5), (0, 1.0)]
    layers = [(BLUE, rect(0, 0, WIDTH, 0.5)), (RED, rect(0, 0.5, WIDTH, HEIGHT)),
              (WHITE, polygon(tri)), (GOLD, star(0.27, 0.5, 0.14, points=8, inner_ratio=0.45)),
              (GOLD, circle(0.27, 0.5, 0.07))]
    layers += stars_row(GOLD, [(0.09, 0.13), (0.09, 0.87), (0.62, 0.5)], 0.05)
    return layers


def brazil():
    return [
        (GREEN, everywhere()),
        (YELLOW, polygon([(0.8, 0.08), (1.5, 0.5), (0.8, 0.92), (0.1, 0.5)])),
        (NAVY, circle(0.8, 0.5, 0.24)),
        (WHITE, clip(band(0.5, 0.42, 1.1, 0.55, 0.05), circle(0.8, 0.5, 0.24))),
    ]


def turkey():
    return [(RED, everywhere()),
            (WHITE, minus(circle(0.56, 0.5, 0.25), circle(0.62, 0.5, 0.2))),
            (WHITE, star(0.88, 0.5, 0.12, angle_deg=180.0))]


def china():
    layers = [(RED, everywhere()), (GOLD, star(0.27, 0.27, 0.15))]
    layers += stars_row(GOLD, [(0.53, 0.1), (0.63, 0.2), (0.63, 0.35), (0.53, 0.45)], 0.05)
    return layers


def australia_like(star_colour, outline=None):
    layers = [(NAVY, everywhere())] + union_jack(0, 0, 0.8, 0.5)
    layers.append((WHITE, star(0.4, 0.76, 0.13, points=7, inner_ratio=0.45)))
    small = [(1.2, 0.22), (1.0, 0.45), (1.4, 0.4), (1.2, 0.82)]
    for x, y in small:
        if outline:
            layers.append((outline, star(x, y, 0.085)))
        layers.append((star_colour, star(x, y, 0.06)))
    return layers


FLAGS = [
    ("AR", "Argentina", hstripes([SKY, WHITE, SKY]) + [(GOLD, circle(0.8, 0.5, 0.09))]),
    ("AT", "Austria", hstripes([RED, WHITE, RED])),
    ("AU", "Australia", australia_like(WHITE)),
    ("BD", "Bangladesh", [(DARK_GREEN, everywhere()), (RED, circle(0.72, 0.5, 0.3))]),
    ("BE", "Belgium", vstripes([BLACK, GOLD, RED])),
    ("BG", "Bulgaria", hstripes([WHITE, GREEN, RED])),
    ("BR", "Brazil", brazil()),
    ("CA", "Canada", vstripes([RED, WHITE, RED], [1, 2, 1]) + [(RED, maple_leaf(0.8, 0.5, 0.34))]),
    ("CH", "Switzerland", [(RED, everywhere()),
                            (WHITE, union(rect(0.7, 0.2, 0.9, 0.8), rect(0.5, 0.4, 1.1, 0.6)))]),
    ("CL", "Chile", [(WHITE, rect(0, 0, WIDTH, 0.5)), (RED, rect(0, 0.5, WIDTH, HEIGHT)),
                     (BLUE, rect(0, 0, 0.5, 0.5)), (WHITE, star(0.25, 0.25, 0.13))]),
    ("CN", "China", china()),
    ("CO", "Colombia", hstripes([YELLOW, BLUE, RED], [2, 1, 1])),
    ("CZ", "Czechia", [(WHITE, rect(0, 0, WIDTH, 0.5)), (RED, rect(0, 0.5, WIDTH, HEIGHT)),
                       (BLUE, polygon([(0, 0), (0.75, 0.5), (0, 1.0)]))]),
    ("DE", "Germany", hstripes([BLACK, RED, GOLD])),
    ("DK", "Denmark", nordic(RED, WHITE)),
    ("EE", "Estonia", hstripes([LIGHT_BLUE, BLACK, WHITE])),
    ("ES", "Spain", hstripes([RED, GOLD, RED], [1, 2, 1])),
    ("FI", "Finland", nordic(WHITE, NAVY)),
    ("FR", "France", vstripes([BLUE, WHITE, RED])),
    ("GB", "United Kingdom", union_jack(0, 0, WIDTH, HEIGHT)),
    ("GR", "Greece", [(LIGHT_BLUE if i % 2 == 0 else WHITE, rect(0, i / 9.0, WIDTH, (i + 1) / 9.0 + 0.001))
                      for i in range(9)]
     + [(LIGHT_BLUE, rect(0, 0, 5 / 9.0, 5 / 9.0)),
        (WHITE, cross(2.5 / 9.0, 2.5 / 9.0, 1 / 9.0, rect(0, 0, 5 / 9.0, 5 / 9.0)))]),
    ("HU", "Hungary", hstripes([RED, WHITE, GREEN])),
    ("ID", "Indonesia", hstripes([RED, WHITE])),
    ("IE", "Ireland", vstripes([GREEN, WHITE, ORANGE])),
    ("IN", "India", hstripes([SAFFRON, WHITE, GREEN]) + [(NAVY, ring(0.8, 0.5, 0.1, 0.14)),
                                                         (NAVY, circle(0.8, 0.5, 0.03))]),
    ("IS", "Iceland", nordic(BLUE, RED, border=WHITE)),
    ("IT", "Italy", vstripes([GREEN, WHITE, RED])),
    ("JP", "Japan", [(WHITE, everywhere()), (RED, circle(0.8, 0.5, 0.3))]),
    ("KR", "South Korea", korea()),
    ("LT", "Lithuania", hstripes([GOLD, GREEN, RED])),
    ("LV", "Latvia", hstripes([CARMINE, WHITE, CARMINE], [2, 1, 2])),
    ("MX", "Mexico", vstripes([DARK_GREEN, WHITE, RED]) + [(BROWN, circle(0.8, 0.5, 0.12)),
                                                           (GREEN, ring(0.8, 0.5, 0.12, 0.16))]),
    ("NG", "Nigeria", vstripes([GREEN, WHITE, GREEN])),
    ("NL", "Netherlands", hstripes([RED, WHITE, BLUE])),
    ("NO", "Norway", nordic(RED, NAVY, border=WHITE)),
    ("NZ", "New Zealand", australia_like(RED, outline=WHITE)),
    ("PE", "Peru", vstripes([RED, WHITE, RED])),
    ("PH", "Philippines", philippines()),
    ("PL", "Poland", hstripes([WHITE, RED])),
    ("PT", "Portugal", vstripes([DARK_GREEN, RED], [2, 3]) + [(GOLD, ring(0.64, 0.5, 0.12, 0.18)),
                                                             (RED, circle(0.64, 0.5, 0.12)),
                                                             (WHITE, circle(0.64, 0.5, 0.06))]),
    ("RO", "Romania", vstripes([BLUE, YELLOW, RED])),
    ("RU", "Russia", hstripes([WHITE, BLUE, RED])),
    ("SE", "Sweden", nordic(LIGHT_BLUE, YELLOW)),
    ("TH", "Thailand", hstripes([RED, WHITE, NAVY, WHITE, RED], [1, 1, 2, 1, 1])),
    ("TR", "Turkey", turkey()),
    ("UA", "Ukraine", hstripes([LIGHT_BLUE, YELLOW])),
    ("US", "United States", us()),
    ("VN", "Vietnam", [(RED, everywhere()), (YELLOW, star(0.8, 0.5, 0.3))]),
    ("ZA", "South Africa", south_africa()),
]
