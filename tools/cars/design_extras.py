"""Add-ons that give single models their character: sirens, fins, racks, scoops...

Each function returns a step car_assembly runs on the CarBuild after the standard parts.
Positions are in the game's frame: the car's left is -X, its right +X.
"""

import meshkit as mk
from car_builder import DECAL, PANEL_GAP, PANEL_THICKNESS


def _part(car, name):
    for p in car.parts:
        if p.name == name:
            return p
    return None


def _roof(car, z):
    y = car.cabin_top(z)
    if y is None:
        car.warn("no roof at z=%.2f" % z)
        return 0.0
    return y


def light_bar(z, width=1.1, depth=0.24, height=0.1, left="light_rear", right="siren_blue"):
    def step(car):
        y = _roof(car, z)
        mk.box(car.body, (0.0, y + 0.02, z), (width, 0.05, depth), car.uv("dark"))
        half = width / 2.0 - 0.03
        for sign, mat in ((-1, left), (1, right)):
            mk.box(car.body, (sign * (half / 2.0 + 0.02), y + 0.045 + height / 2.0, z),
                   (half, height, depth * 0.8), car.uv(mat), bevel=0.02)
        car.anchor("Siren", (0.0, y + 0.05 + height, z))
    return step


def domes(spots, radius=0.08, mats=("light_rear", "siren_blue")):
    """Small flashing domes on the roof: spots are (x, z) pairs."""
    def step(car):
        for i, (x, z) in enumerate(spots):
            y = _roof(car, z)
            mk.cylinder(car.body, (x, y - 0.01, z), (x, y + 0.03, z), radius * 0.9,
                        car.uv("dark"), sides=8)
            mk.sphere(car.body, (x, y + 0.03, z), radius, car.uv(mats[i % len(mats)]), rings=3,
                      segments=8, squash=0.9)
        if spots:
            car.anchor("Siren", (0.0, _roof(car, spots[0][1]) + radius, spots[0][1]))
    return step


def roof_rack(z0, z1, width, load=(), rail="dark"):
    """Roof rails with cross bars; load is a list of (x, z, (sx, sy, sz), material)."""
    def step(car):
        y = max(_roof(car, z0), _roof(car, z1), _roof(car, (z0 + z1) / 2.0)) + 0.06
        for sign in (1, -1):
            mk.box(car.body, (sign * width / 2.0, y, (z0 + z1) / 2.0), (0.04, 0.04, z1 - z0),
                   car.uv(rail))
            for z in (z0 + 0.05, z1 - 0.05):
                foot = _roof(car, z)
                mk.box(car.body, (sign * width / 2.0, (foot + y) / 2.0, z),
                       (0.05, y - foot + 0.02, 0.06), car.uv(rail))
        count = max(2, int((z1 - z0) / 0.45) + 1)
        for i in range(count):
            z = z0 + 0.05 + (z1 - z0 - 0.1) * i / (count - 1)
            mk.box(car.body, (0.0, y + 0.01, z), (width, 0.03, 0.04), car.uv(rail))
        for x, z, size, mat in load:
            shape = "box"
            if isinstance(mat, tuple):
                mat, shape = mat
            if shape == "tube":
                mk.cylinder(car.body, (x, y + 0.03 + size[1] / 2.0, z - size[2] / 2.0),
                            (x, y + 0.03 + size[1] / 2.0, z + size[2] / 2.0), size[1] / 2.0,
                            car.uv(mat), sides=8)
            else:
                mk.box(car.body, (x, y + 0.025 + size[1] / 2.0, z), size, car.uv(mat),
                       bevel=0.015)
    return step


def fins(z_front, z_back, x, height, mat="body", thickness=0.06, bullets=0):
    """Tail fins rising toward the back, optionally with bullet tail lamps."""
    def step(car):
        for sign in (1, -1):
            xs = (sign * x - thickness / 2.0, sign * x + thickness / 2.0)
            yf, yb = car.y1(z_front), car.y1(z_back)
            corners = []
            for i in range(8):
                xx = xs[1] if i & 1 else xs[0]
                top, back = bool(i & 2), not (i & 4)
                if back:
                    z = z_back + (0.12 if top else 0.0)
                    y = yb + height if top else yb - 0.04
                else:
                    z = z_front
                    y = yf + 0.015 if top else yf - 0.03
                corners.append((xx, y, z))
            mk.hexahedron(car.body, corners, car.uv(mat))
            for k in range(bullets):
                by = yb + height * (0.7 - 0.28 * k)
                bz = z_back + 0.12 * (1.0 - 0.28 * k) + 0.02
                mk.cylinder(car.body, (sign * x, by, bz + 0.08), (sign * x, by, bz - 0.1), 0.04,
                            car.uv("chrome"), sides=8, cap_uv=car.uv("light_rear"),
                            end_radius=0.03)
    return step


def hood_scoop(z0, z1, width, height, mat="body", opening="dark"):
    """A raised air scoop standing on the hood panel (it leaves with the hood)."""
    def step(car):
        hood = _part(car, "Hood")
        if hood is None:
            car.warn("scoop without a hood")
            return
        base0 = car.y1(z0) - car.dip(z0) + PANEL_GAP + PANEL_THICKNESS - 0.005
        base1 = car.y1(z1) - car.dip(z1) + PANEL_GAP + PANEL_THICKNESS - 0.005
        corners = []
        for i in range(8):
            x = width / 2.0 if i & 1 else -width / 2.0
            front = bool(i & 4)
            z = z1 if front else z0
            base = base1 if front else base0
            top = base + (height if front else height * 0.25)
            corners.append((x * (0.85 if i & 2 else 1.0), top if i & 2 else base, z))
        mk.hexahedron(hood.mesh, corners, car.uv(mat), {"+z": car.uv(opening)})
    return step


def spare_wheel(y, radius, width, cover="accent", on_tailgate=True):
    def step(car):
        gate = _part(car, "Tailgate") if on_tailgate else None
        mesh = gate.mesh if gate is not None else car.body
        z0 = car.rear - (PANEL_GAP + PANEL_THICKNESS if gate is not None else 0.0) + 0.01
        z1 = z0 - width
        mk.cylinder(mesh, (0.0, y, z0), (0.0, y, z1), radius, car.uv("tyre"), sides=12,
                    cap_uv=car.uv("tyre"))
        mk.cylinder(mesh, (0.0, y, z1 + 0.01), (0.0, y, z1 - 0.02), radius * 0.82, car.uv(cover),
                    sides=12, cap_uv=car.uv(cover))
    return step


def ice_cream(z, height=0.7, radius=0.3):
    """The shop sign on the roof: a waffle cone with a scoop and a cherry."""
    def step(car):
        y = _roof(car, z)
        mk.cylinder(car.body, (0.0, y - 0.02, z), (0.0, y + height, z), 0.08,
                    car.uv("indicator:6"), sides=10, end_radius=radius, cap_uv=car.uv("accent"))
        mk.sphere(car.body, (0.0, y + height + radius * 0.55, z), radius * 0.95,
                  car.uv("accent"), rings=5, segments=10)
        mk.sphere(car.body, (0.0, y + height + radius * 1.55, z), 0.07, car.uv("light_rear"),
                  rings=3, segments=6)
    return step


def serving_hatch(z0, z1, y0, y1, cabin=0):
    """Sales window with a striped awning above it, on the right (+X) flank.

    Traffic keeps to the right, so that is the kerb side: customers queue on the pavement.
    """
    def step(car):
        c = car.cabins[cabin]
        hw = c["hw"]
        slope = (c["hw_roof"] - c["hw_belt"]) / max(1e-6, c["y_top"] - c["y_base"])
        n = mk.normalize((1.0, -slope, 0.0))
        pts = [(hw(y), y, z) for y, z in ((y0, z0), (y1, z0), (y1, z1), (y0, z1))]
        frame = [mk.add(p, mk.scale(n, DECAL)) for p in pts]
        car.body.polygon_outward(frame, car.uv("dark"), (0.0, (y0 + y1) / 2.0, (z0 + z1) / 2.0))
        glass = [(hw(y), y, z) for y, z in ((y0 + 0.05, z0 + 0.05), (y1 - 0.05, z0 + 0.05),
                                             (y1 - 0.05, z1 - 0.05), (y0 + 0.05, z1 - 0.05))]
        glass = [mk.add(p, mk.scale(n, DECAL * 2)) for p in glass]
        car.body.polygon_outward(glass, car.uv("interior"), (0.0, y0, (z0 + z1) / 2.0))
        mk.box(car.body, (hw(y0) + 0.08, y0 - 0.02, (z0 + z1) / 2.0), (0.16, 0.04, z1 - z0),
               car.uv("chrome"))
        stripes = 6
        for i in range(stripes):
            za = z0 - 0.05 + (z1 - z0 + 0.1) * i / stripes
            zb = z0 - 0.05 + (z1 - z0 + 0.1) * (i + 1) / stripes
            x_in, x_out = hw(y1 + 0.08), hw(y1 + 0.08) + 0.35
            rows = [[(x_in, y1 + 0.1, z), (x_out, y1 - 0.05, z)] for z in (za, zb)]
            mk.slab(car.body, rows, (0.0, 1.0, 0.0), 0.02,
                    car.uv("accent" if i % 2 == 0 else "chrome:13"), gap=0.0)
    return step


def side_stripe(y, h, z0, z1, mat="accent"):
    """A painted band along both flanks; where it crosses a door it is painted on the door."""
    def step(car):
        zs = [z0] + [z for z in car.sections if z0 < z < z1] + [z1]
        for zone in car.door_zones:
            zs += [zone["z0"], zone["z1"]]
        zs = sorted(set(z for z in zs if z0 <= z <= z1))
        for za, zb in zip(zs, zs[1:]):
            zm = (za + zb) / 2.0
            for sign in (1, -1):
                door = None
                for zone in car.door_zones:
                    if zone["sign"] == sign and zone["z0"] <= zm <= zone["z1"]:
                        door = zone
                if door is not None:
                    mesh, xa, xb = door["part"].mesh, door["outer"] + 0.002, door["outer"] + 0.002
                else:
                    mesh, xa, xb = car.body, car.hw(za) + 0.003, car.hw(zb) + 0.003
                    lo = max(car.y0(za), car.y0(zb)) + car.bevel_bottom
                    if y - h / 2.0 < lo:
                        continue
                pts = [(sign * xa, y - h / 2.0, za), (sign * xa, y + h / 2.0, za),
                       (sign * xb, y + h / 2.0, zb), (sign * xb, y - h / 2.0, zb)]
                mesh.polygon_outward(pts, car.uv(mat), (0.0, y, zm))
    return step


def cabin_decal(cabin, rects, mat):
    """Flat decals on both sides of a cabin: rects are (z0, z1, y0, y1)."""
    def step(car):
        c = car.cabins[cabin]
        hw = c["hw"]
        slope = (c["hw_roof"] - c["hw_belt"]) / max(1e-6, c["y_top"] - c["y_base"])
        for sign in (1, -1):
            n = mk.normalize((sign * 1.0, -slope, 0.0))
            for z0, z1, y0, y1 in rects:
                pts = [mk.add((sign * hw(y), y, z), mk.scale(n, DECAL))
                       for y, z in ((y0, z0), (y1, z0), (y1, z1), (y0, z1))]
                car.body.polygon_outward(pts, car.uv(mat), mk.sub(pts[0], n))
    return step


def louvres(count=5, cabin=0, mat="dark"):
    """Slats laid over the rear window (edge 0 of the cabin profile)."""
    def step(car):
        c = car.cabins[cabin]
        (za, ya), (zb, yb) = c["profile"][0], c["profile"][1]
        for i in range(count):
            t = (i + 0.7) / (count + 0.4)
            z, y = za + (zb - za) * t, ya + (yb - ya) * t
            x = c["hw"](y) - 0.06
            mk.box(car.body, (0.0, y + 0.02, z), (2 * x, 0.025, 0.05), car.uv(mat))
    return step


def jet(y, radius, mat="dark"):
    def step(car):
        z0, z1 = car.rear + 0.35, car.rear - 0.18
        mk.cylinder(car.body, (0.0, y, z0), (0.0, y, z1), radius, car.uv(mat), sides=12,
                    cap_uv=car.uv("indicator"), end_radius=radius * 0.85)
        mk.cylinder(car.body, (0.0, y, z1 + 0.02), (0.0, y, z1 - 0.02), radius * 0.9,
                    car.uv("chrome"), sides=12, cap_uv=car.uv("indicator:10"))
        car.anchor("Exhaust", (0.0, y, z1 - 0.02), (0, 0, -1))
    return step


def side_vents(z, y, length=0.3, height=0.1, mat="dark"):
    def step(car):
        for sign in (1, -1):
            x = car.hw(z) + 0.004
            mk.box(car.body, (sign * x, y, z), (0.012, height, length), car.uv(mat))
    return step


def running_boards(z0, z1, y, x_in, x_out, mat="dark"):
    def step(car):
        for sign in (1, -1):
            mk.box(car.body, (sign * (x_in + x_out) / 2.0, y, (z0 + z1) / 2.0),
                   (x_out - x_in, 0.04, z1 - z0), car.uv(mat), bevel=0.01)
    return step


def fenders(specs):
    """specs: (axle z, x inner, x outer, start angle, end angle, material) per side pair."""
    def step(car):
        for wz, x_in, x_out, a0, a1, mat in specs:
            for sign in (1, -1):
                xa, xb = sorted((sign * x_in, sign * x_out))
                car.fender(wz, xa, xb, {"from": a0, "to": a1, "mat": mat})
    return step


def stalk_headlights(z, x, y, radius):
    """Separate drum headlamps on stalks, as pre-war cars carried them."""
    def step(car):
        for sign, side in ((-1, "L"), (1, "R")):
            cx = sign * x
            mk.cylinder(car.body, (cx, y, z - 0.14), (cx, y, z), radius, car.uv("chrome"),
                        sides=10, cap_uv=car.uv("light_front"))
            mk.box(car.body, (cx, (y + car.y1(z - 0.1)) / 2.0 - 0.06, z - 0.07),
                   (0.04, y - car.y1(z - 0.1) + 0.08, 0.04), car.uv("chrome"))
            car.anchor("Headlight " + side, (cx, y, z), (0, 0, 1))
    return step


def emblem(y, radius, mat="chrome"):
    def step(car):
        z = car.front
        mk.cylinder(car.body, (0.0, y, z - 0.02), (0.0, y, z + 0.025), radius, car.uv(mat),
                    sides=12)
    return step


def windscreen_bar(cabin=0, mat="body"):
    """The centre post of a split windscreen."""
    def step(car):
        c = car.cabins[cabin]
        prof = c["profile"]
        (za, ya), (zb, yb) = prof[-2], prof[-1]
        n = mk.normalize((0.0, zb - za, -(yb - ya)))
        if n[2] < 0:
            n = mk.scale(n, -1.0)
        pts = [(-0.03, ya, za), (0.03, ya, za), (0.03, yb, zb), (-0.03, yb, zb)]
        pts = [mk.add(p, mk.scale(n, DECAL * 2)) for p in pts]
        car.body.polygon_outward(pts, car.uv(mat), mk.sub(mk.centroid(pts), n))
    return step


def mascot(z, height=0.1, mat="chrome"):
    """A small figure standing on the front of the hood (it leaves with the hood)."""
    def step(car):
        hood = _part(car, "Hood")
        mesh = hood.mesh if hood is not None else car.body
        base = car.y1(z) + PANEL_GAP + PANEL_THICKNESS
        mk.cylinder(mesh, (0.0, base - 0.01, z), (0.0, base + 0.02, z), 0.03, car.uv(mat),
                    sides=8)
        corners = [(-0.015 if i & 1 == 0 else 0.015, base + (height if i & 2 else 0.02),
                    z + (0.04 if i & 4 else -0.02) + (0.03 if i & 2 else 0.0)) for i in range(8)]
        mk.hexahedron(mesh, corners, car.uv(mat))
    return step


def roof_wing(z, width, chord=0.25, height=0.06, mat="body"):
    def step(car):
        y = _roof(car, z + chord)
        mk.box(car.body, (0.0, y + height, z), (width, 0.04, chord), car.uv(mat), bevel=0.01)
        for sign in (1, -1):
            mk.box(car.body, (sign * width * 0.4, y + height / 2.0, z), (0.04, height, 0.12),
                   car.uv("dark"))
    return step


def tow_bar(y):
    def step(car):
        z = car.rear - 0.1
        mk.box(car.body, (0.0, y, z), (0.08, 0.06, 0.22), car.uv("dark"))
        mk.sphere(car.body, (0.0, y + 0.06, car.rear - 0.2), 0.04, car.uv("chrome"), rings=3,
                  segments=6)
    return step


def bull_bar(y, h, mat="dark"):
    """Tubular guard in front of the grille, part of the front bumper."""
    def step(car):
        bumper = _part(car, "Bumper Front")
        if bumper is None:
            car.warn("bull bar without a front bumper")
            return
        z = car.front + 0.16
        for sign in (1, -1):
            mk.box(bumper.mesh, (sign * 0.35, y + h / 2.0, z), (0.06, h, 0.06), car.uv(mat))
        mk.box(bumper.mesh, (0.0, y + h, z), (0.76, 0.06, 0.06), car.uv(mat))
        mk.box(bumper.mesh, (0.0, y + h * 0.45, z), (0.76, 0.05, 0.05), car.uv(mat))
    return step


def ball(z, radius=0.22):
    """A football strapped to the roof of the fan bus."""
    def step(car):
        y = _roof(car, z)
        mk.sphere(car.body, (0.0, y + radius + 0.06, z), radius, car.uv("chrome:12"), rings=5,
                  segments=10)
        mk.box(car.body, (0.0, y + 0.05, z), (0.5, 0.03, 0.05), car.uv("dark"))
    return step


def slope_lamps(z, x, radius, material="light_front", label="Headlight"):
    """Round lamps set into a sloping wing top, facing up the slope (classic coupe noses)."""
    def step(car):
        dz = 0.02
        slope = (car.y1(z + dz) - car.y1(z - dz)) / (2 * dz)
        n = mk.normalize((0.0, 1.0, -slope))
        for sign, side in ((-1, "L"), (1, "R")):
            p = (sign * x, car.y1(z), z)
            mk.cylinder(car.body, mk.sub(p, mk.scale(n, 0.05)), mk.add(p, mk.scale(n, 0.018)),
                        radius, car.uv("chrome"), sides=10, cap_uv=car.uv(material))
            car.anchor(label + " " + side, mk.add(p, mk.scale(n, 0.018)), (0, 0, 1))
    return step


def end_decal(where, rects, material, z=None):
    """Flat decals on a vertical end face (rear doors' windows, seams): rects are x0, x1, y0, y1."""
    def step(car):
        front = where == "front"
        face = (car.front if front else car.rear) if z is None else z
        face += DECAL if front else -DECAL
        inside = (0.0, 1.0, face - (1.0 if front else -1.0))
        for x0, x1, y0, y1 in rects:
            pts = [(x0, y0, face), (x1, y0, face), (x1, y1, face), (x0, y1, face)]
            car.body.polygon_outward(pts, car.uv(material), inside)
    return step
