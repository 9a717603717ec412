"""Shared wheel meshes: a tyre with a rim, revolved around the X axis.

Each style is modelled at REFERENCE_RADIUS with its outer (rim) face on -X, which is the
outside of a left wheel (the car's left is -X); right wheels are the same mesh turned 180
degrees about Y. A car uses a style at its own size by a uniform scale of
radius / REFERENCE_RADIUS, so a style's width-to-radius ratio is kept.
"""

import math

import meshkit as mk
from palette_layout import material_uv

REFERENCE_RADIUS = 0.35
SIDES = 16

# width: tyre width; rim: rim radius; recess: how deep the rim face sits inside the tyre;
# chamfer: shoulder bevel of the tyre; spokes: spoke count painted on the rim face
# (0 = plain disc); face: rim face material; hub: hub cap material; whitewall: painted
# ring on the outer sidewall; lugs: tread blocks around the tyre.
STYLES = {
    "Sport": dict(width=0.26, rim=0.255, recess=0.035, chamfer=0.03, spokes=8, face="rim",
                  hub="chrome", whitewall=False, lugs=0),
    "Classic": dict(width=0.21, rim=0.2, recess=0.02, chamfer=0.035, spokes=0, face="chrome",
                    hub="chrome", whitewall=False, lugs=0),
    "Whitewall": dict(width=0.21, rim=0.19, recess=0.02, chamfer=0.035, spokes=0,
                      face="chrome", hub="chrome", whitewall=True, lugs=0),
    "Offroad": dict(width=0.3, rim=0.21, recess=0.05, chamfer=0.04, spokes=6, face="steel",
                    hub="dark", whitewall=False, lugs=8),
    "Van": dict(width=0.23, rim=0.21, recess=0.04, chamfer=0.03, spokes=0, face="rim",
                hub="dark", whitewall=False, lugs=0),
    "Toon": dict(width=0.36, rim=0.2, recess=0.03, chamfer=0.09, spokes=4, face="chrome",
                 hub="rim", whitewall=False, lugs=0),
}


def aspect(style):
    """Tyre width per metre of radius."""
    return STYLES[style]["width"] / REFERENCE_RADIUS


def build(style):
    s = STYLES[style]
    R = REFERENCE_RADIUS
    half = s["width"] / 2.0
    c = s["chamfer"]
    rim = s["rim"]
    face_x = half - s["recess"]
    hub_r = rim * 0.32
    band_out = rim * 0.86
    band_in = rim * 0.45
    wall = [(half, R - c)]
    if s["whitewall"]:
        wall += [(half, R - c - 0.025), (half, rim + 0.05)]
    wall.append((half, rim + 0.012))
    profile = ([(-half + 0.01, 0.0), (-half + 0.01, rim * 0.9), (-half, R - c), (-half + c, R),
                (half - c, R)] + wall +
               [(face_x, rim), (face_x, band_out), (face_x, band_in), (face_x, hub_r),
                (face_x + 0.025, hub_r * 0.6), (face_x + 0.025, 0.0)])
    uv = {name: material_uv(name) for name in
          ("tyre", "tread", "dark", "rim", "chrome", "whitewall", "steel")}
    wall_start = 5
    wall_end = wall_start + len(wall) - 1
    segment_material = {0: "dark", 1: "tyre", 2: "tyre", 3: "tread", 4: "tyre"}
    for i in range(wall_start, wall_end):
        segment_material[i] = "tyre"
    if s["whitewall"]:
        segment_material[wall_start + 1] = "whitewall"
    lip = wall_end
    segment_material[lip] = "dark"
    segment_material[lip + 1] = s["face"]          # outer rim ring
    segment_material[lip + 2] = "spokes"           # spoke band
    segment_material[lip + 3] = s["face"]          # inner ring
    segment_material[lip + 4] = s["hub"]
    segment_material[lip + 5] = s["hub"]

    def uv_for(segment, sector):
        name = segment_material[segment]
        if name == "spokes":
            if s["spokes"] == 0:
                return uv[s["face"]]
            sector_per_spoke = SIDES / float(s["spokes"])
            # Spokes take one sector each, the rest of the band is the dark gap between them.
            return uv[s["face"]] if (sector % sector_per_spoke) < 1 else uv["dark"]
        return uv[name]

    # The profile is drawn with the rim face toward +X; the finished wheel is mirrored so
    # the rim ends up on -X, outside a left wheel.
    mesh = mk.Mesh()
    mk.lathe(mesh, profile, uv_for, sides=SIDES, phase=math.pi / SIDES)
    if s["lugs"]:
        _add_lugs(mesh, s, uv["tread"])
    return mesh.mirrored_x()


def _add_lugs(mesh, s, uv):
    """Chunky tread blocks standing on the tyre, for off-road wheels."""
    R = REFERENCE_RADIUS
    half = s["width"] / 2.0 - s["chamfer"] * 0.5
    height = 0.025
    count = s["lugs"]
    for i in range(count):
        a0 = 2.0 * math.pi * (i + 0.15) / count
        a1 = 2.0 * math.pi * (i + 0.6) / count
        for side, (x0, x1) in enumerate(((-half, 0.02), (-0.02, half))):
            shift = 0.5 / count * 2.0 * math.pi * side
            corners = []
            for k in range(8):
                x = x1 if k & 1 else x0
                r = R + (height if k & 2 else -0.01)
                a = (a1 if k & 4 else a0) + shift
                corners.append((x, r * math.cos(a), r * math.sin(a)))
            mk.hexahedron(mesh, corners, uv)
