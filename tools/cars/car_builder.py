"""Builds one car model (body, breakable parts, wheel placement, anchors) from a design.

A design is a plain dict (see designs_*.py). The body is a loft of bevelled cross-sections
along Z whose underside rises into wheel arches; cabins are tapered extrusions of a side
profile with glass panes laid on them; doors, hood, trunk or tailgate, bumpers and spoiler
are separate thin panels so the game can knock them off.

Everything is built in the game's frame: +Y up, +Z forward, +X to the car's right, so
the car's left side is -X. Hinge limits are angles of the engine's angle-axis rotation
(about +Y a positive angle turns +Z toward +X, about +X it turns +Y toward +Z, about +Z
it turns +X toward +Y).
"""

import math

import meshkit as mk
import wheels
from palette_layout import material_uv

DECAL = 0.006        # how far glass, lights and trims stand off the surface they sit on
PANEL_GAP = 0.004    # breakable panels float this far above the body surface
PANEL_THICKNESS = 0.03
ARCH_STEPS = 7       # facets round each wheel arch


def interp(keys, z):
    """Piecewise-linear lookup in sorted (z, value) keys, clamped at both ends."""
    if z <= keys[0][0]:
        return keys[0][1]
    for (z0, v0), (z1, v1) in zip(keys, keys[1:]):
        if z <= z1:
            if z1 - z0 < 1e-9:
                return v1
            return v0 + (v1 - v0) * (z - z0) / (z1 - z0)
    return keys[-1][1]


class Part:
    def __init__(self, name, file_name, origin, axis, limits):
        self.name = name
        self.file_name = file_name
        self.origin = origin
        self.axis = axis
        self.limits = limits
        self.mesh = mk.Mesh()


class CarBuild:
    def __init__(self, design):
        self.d = design
        self.name = design["name"]
        self.length = design["length"]
        self.front = self.length / 2.0
        self.rear = -self.length / 2.0
        self.body = mk.Mesh()
        self.parts = []
        self.anchors = []
        self.warnings = []
        self.cabins = []
        self.door_zones = []
        self._setup_body_functions()
        self._setup_wheels()

    # ------------------------------------------------------------------ helpers

    def uv(self, material):
        return material_uv(material, self.name)

    def part(self, name, file_name, origin, axis, limits=(-60, 60)):
        p = Part(name, file_name, origin, axis, limits)
        self.parts.append(p)
        return p

    def anchor(self, name, position, forward=None):
        entry = {"name": name, "position": [round(c, 4) for c in position]}
        if forward is not None:
            entry["forward"] = list(forward)
        self.anchors.append(entry)

    def warn(self, text):
        self.warnings.append(self.name + ": " + text)

    # ------------------------------------------------------------------ body shape

    def _setup_body_functions(self):
        b = self.d["body"]
        self.top_keys = b["top"]
        half = self.d["width"] / 2.0
        taper = b.get("end_taper", 0.05)
        self.hw_keys = b.get("hw") or [(self.rear, half - taper), (self.rear + 0.25, half),
                                       (self.front - 0.25, half), (self.front, half - taper)]
        self.bottom_keys = b.get("bottom") or [(self.rear, b["sill"]), (self.front, b["sill"])]
        self.dip_keys = b.get("dip") or [(self.rear, 0.0), (self.front, 0.0)]
        self.bevel_top = b.get("bevel_top", 0.07)
        self.bevel_bottom = b.get("bevel_bottom", 0.05)
        self.split = b.get("split")
        stripe = b.get("stripe")
        self.stripe_half = stripe[0] if stripe else None
        self.stripe_zones = stripe[1] if stripe else []
        self.band_half = self.stripe_half or b.get("dip_half") or 0.0
        self.arches = b.get("arches", True)
        self.arch_gap = b.get("arch_gap", 0.045)
        self.lower_mat = b.get("lower_mat", "accent" if self.split else "body")
        self.side_mat = b.get("side_mat", "body")

    def y1(self, z):
        return interp(self.top_keys, z)

    def hw(self, z):
        return interp(self.hw_keys, z)

    def dip(self, z):
        return interp(self.dip_keys, z)

    def _arch_height(self, z):
        best = None
        if not self.arches:
            return best
        for wz in (self.wheel_front_z, self.wheel_rear_z):
            ra = self.wheel_radius + self.arch_gap
            dz = z - wz
            if abs(dz) < ra - 1e-9:
                y = self.wheel_radius + math.sqrt(ra * ra - dz * dz)
                best = y if best is None else max(best, y)
        return best

    def y0(self, z):
        base = interp(self.bottom_keys, z)
        arch = self._arch_height(z)
        y = base if arch is None else max(base, arch)
        return min(y, self.y1(z) - 0.1)

    def in_stripe(self, z):
        return any(a <= z <= b for a, b in self.stripe_zones)

    # ------------------------------------------------------------------ wheels

    def _setup_wheels(self):
        w = self.d["wheel"]
        self.wheel_style = w["style"]
        self.wheel_radius = w["radius"]
        self.wheel_width = self.wheel_radius * wheels.aspect(self.wheel_style)
        self.wheel_front_z = w["front"]
        self.wheel_rear_z = w["rear"]
        self.wheel_out = w.get("out", 0.02)

    def wheel_x(self, z):
        x = self.d["wheel"].get("x")
        if x is not None:
            return x
        return self.hw(z) - self.wheel_width / 2.0 + self.wheel_out

    def wheel_list(self):
        out = []
        scale = self.wheel_radius / wheels.REFERENCE_RADIUS
        for label, z, steer in (("F", self.wheel_front_z, True), ("R", self.wheel_rear_z, False)):
            x = self.wheel_x(z)
            # The car's left is -X. The wheel mesh has its rim on -X, so right wheels
            # turn round to show theirs.
            for side, sx, yaw in (("L", -x, 0), ("R", x, 180)):
                out.append({
                    "name": "Wheel " + label + side,
                    "meshObject": "Wheel " + label + side + " Mesh",
                    "position": [round(sx, 4), round(self.wheel_radius, 4), round(z, 4)],
                    "radius": round(self.wheel_radius, 4),
                    "width": round(self.wheel_width, 4),
                    "steer": steer,
                    "drive": self.d.get("drive", "rear") in ("all", {"F": "front",
                                                                     "R": "rear"}[label]),
                    "mesh": "Meshes/Wheels/" + self.wheel_style,
                    "meshScale": round(scale, 4),
                    "meshRotation": [0, yaw, 0],
                })
        return out

    # ------------------------------------------------------------------ body loft

    def section_zs(self):
        zs = {self.rear, self.front}
        for keys in (self.top_keys, self.hw_keys, self.bottom_keys, self.dip_keys):
            zs.update(z for z, _ in keys if self.rear <= z <= self.front)
        for a, b in self.stripe_zones:
            zs.update((max(self.rear, a), min(self.front, b)))
        zs.update(self.d["body"].get("extra_sections", []))
        if self.arches:
            ra = self.wheel_radius + self.arch_gap
            for wz in (self.wheel_front_z, self.wheel_rear_z):
                for step in range(0, ARCH_STEPS + 1):
                    zs.add(wz - ra * math.cos(math.pi * step / ARCH_STEPS))
        out = []
        for z in sorted(zs):
            if self.rear - 1e-9 <= z <= self.front + 1e-9 and (not out or z - out[-1] > 1e-4):
                out.append(z)
        return out

    def ring(self, z):
        y0, y1, hw = self.y0(z), self.y1(z), self.hw(z)
        height = y1 - y0
        bb = min(self.bevel_bottom, height * 0.3, hw * 0.3)
        bt = min(self.bevel_top, height * 0.4, hw * 0.3)
        lo, hi = y0 + bb, y1 - bt
        ys = (lo + hi) / 2.0 if self.split is None else min(max(self.split, lo), hi)
        s = min(self.band_half, hw - bt - 0.02)
        dip = self.dip(z)
        return [(-hw + bb, y0, z), (hw - bb, y0, z), (hw, lo, z), (hw, ys, z), (hw, hi, z),
                (hw - bt, y1, z), (s, y1 - dip, z), (-s, y1 - dip, z), (-hw + bt, y1, z),
                (-hw, hi, z), (-hw, ys, z), (-hw, lo, z)]

    def _ring_points_kept(self):
        """Ring points that shape this car; straight-through points are left out."""
        keep = list(range(12))
        if self.split is None and self.side_mat == self.lower_mat:
            keep.remove(3)
            keep.remove(10)
        if not self.band_half and all(d == 0 for _, d in self.dip_keys):
            keep.remove(6)
            keep.remove(7)
        return keep

    def build_body(self):
        zs = self.section_zs()
        keep = self._ring_points_kept()
        rings = [[r[i] for i in keep] for r in (self.ring(z) for z in zs)]
        dark, body, lower = self.uv("dark"), self.uv("body"), self.uv(self.lower_mat)
        side = self.uv(self.side_mat)
        accent = self.uv("accent")
        edge_mats = {0: dark, 1: lower, 2: lower, 3: side, 4: body, 5: body, 6: body, 7: body,
                     8: body, 9: side, 10: lower, 11: lower}

        def edge_uv(segment, kept_edge):
            edge = keep[kept_edge]  # a merged edge takes the material of its first piece
            if edge == 6 and self.stripe_half:
                if self.in_stripe((zs[segment] + zs[segment + 1]) / 2.0):
                    return accent
            return edge_mats[edge]
        mk.loft(self.body, rings, edge_uv, start_cap_uv=body, end_cap_uv=body)
        self.sections = zs
        trim = self.d["body"].get("arch_trim")
        if trim and self.arches:
            self._arch_trims(trim)

    def _arch_trims(self, material, width=0.08, steps=8):
        """Flared wheel-arch mouldings painted round each arch on both flanks."""
        ra = self.wheel_radius + self.arch_gap
        uv = self.uv(material)
        for wz in (self.wheel_front_z, self.wheel_rear_z):
            for i in range(steps):
                a0, a1 = math.pi * i / steps, math.pi * (i + 1) / steps
                pts2 = [(ra, a0), (ra + width, a0), (ra + width, a1), (ra, a1)]
                for sign in (1, -1):
                    pts = []
                    for r, a in pts2:
                        z = wz + r * math.cos(a)
                        y = self.wheel_radius + r * math.sin(a)
                        pts.append((sign * (self.hw(z) + 0.003), y, z))
                    self.body.polygon_outward(pts, uv, (0.0, self.wheel_radius, wz))

    # ------------------------------------------------------------------ cabins

    def build_cabin(self, spec):
        profile = spec["profile"]
        y_base = min(y for _, y in profile)
        y_top = max(y for _, y in profile)
        z_mid = (min(z for z, _ in profile) + max(z for z, _ in profile)) / 2.0
        ref_z = spec.get("ref_z", z_mid)
        hw_belt = spec.get("hw_belt", self.hw(ref_z) - self.bevel_top - spec.get("inset", 0.0))
        hw_roof = hw_belt - spec.get("roof_inset", 0.12)

        def hw(y):
            if y_top - y_base < 1e-9:
                return hw_belt
            return hw_belt + (y - y_base) / (y_top - y_base) * (hw_roof - hw_belt)

        mesh = self.body
        inside = (0.0, (y_base + y_top) / 2.0, z_mid)
        n = len(profile)
        glass_edges = spec.get("glass", [0, n - 2])
        roof_mat = spec.get("roof", "body")
        side_uv = self.uv(spec.get("side", "body"))
        pillar_uv = self.uv(spec.get("frame", spec.get("side", "body")))
        stripe = spec.get("stripe", False) and self.stripe_half
        for k in range(n - 1):
            (za, ya), (zb, yb) = profile[k], profile[k + 1]
            if stripe:
                s = self.stripe_half
                xs_a = [-hw(ya), -min(s, hw(ya) - 0.02), min(s, hw(ya) - 0.02), hw(ya)]
                xs_b = [-hw(yb), -min(s, hw(yb) - 0.02), min(s, hw(yb) - 0.02), hw(yb)]
            else:
                xs_a, xs_b = [-hw(ya), hw(ya)], [-hw(yb), hw(yb)]
            for band in range(len(xs_a) - 1):
                pts = [(xs_a[band], ya, za), (xs_a[band + 1], ya, za), (xs_b[band + 1], yb, zb),
                       (xs_b[band], yb, zb)]
                if k in glass_edges:
                    mat = pillar_uv
                elif band == 1 and stripe:
                    mat = self.uv("accent")
                else:
                    mat = self.uv(roof_mat)
                mesh.polygon_outward(pts, mat, inside)
            if k in glass_edges:
                self._glass_on_edge(mesh, (za, ya), (zb, yb), hw, inside, spec)
        for sign in (1, -1):
            pts = [(sign * hw(y), y, z) for z, y in profile]
            mesh.polygon_outward(pts, side_uv, inside)
        if spec.get("side_glass", True):
            self._side_windows(mesh, profile, hw, hw_belt, hw_roof, y_base, y_top, glass_edges,
                               spec)
        self.cabins.append(dict(profile=profile, hw=hw, y_top=y_top, y_base=y_base,
                                hw_belt=hw_belt, hw_roof=hw_roof))

    def _glass_on_edge(self, mesh, a, b, hw, inside, spec):
        (za, ya), (zb, yb) = a, b
        edge = math.hypot(zb - za, yb - ya)
        if edge < 0.12:
            return
        margin = spec.get("glass_margin", 0.05)
        t0, t1 = margin / edge, 1.0 - margin / edge
        pillar = spec.get("pillar", 0.07)
        pts = []
        for t, flip in ((t0, False), (t1, True)):
            z, y = za + (zb - za) * t, ya + (yb - ya) * t
            x = hw(y) - pillar
            row = [(-x, y, z), (x, y, z)]
            pts += list(reversed(row)) if flip else row
        n = mk.normalize(mk.newell(pts))
        if mk.dot(n, mk.sub(mk.centroid(pts), inside)) < 0:
            n = mk.scale(n, -1.0)
        pts = [mk.add(p, mk.scale(n, DECAL)) for p in pts]
        mesh.polygon_outward(pts, self.uv(spec.get("glass_mat", "glass")), inside)

    def _side_windows(self, mesh, profile, hw, hw_belt, hw_roof, y_base, y_top, glass_edges,
                      spec):
        n = len(profile)
        belt = spec.get("belt", 0.04)
        pillar = spec.get("pillar", 0.07)
        roof_edge = spec.get("roof_edge", 0.045)
        dist = [pillar if k in glass_edges else roof_edge for k in range(n - 1)]
        # The profile runs rear -> roof -> front, which is clockwise in (z, y); reverse it.
        poly = [(z, y) for z, y in reversed(profile)]
        distances = [dist[n - 2 - i] for i in range(n - 1)] + [belt]
        inner = mk.inset_polygon(poly, distances)
        if spec.get("windows_z") and len(inner) >= 3:
            lo, hi = spec["windows_z"]
            inner = mk.clip_polygon(inner, lambda p: p[0] - lo)
            if len(inner) >= 3:
                inner = mk.clip_polygon(inner, lambda p: hi - p[0])
        if len(inner) < 3:
            return
        cuts = sorted(spec.get("pillars", []))
        width = spec.get("pillar_width", 0.1)
        bounds = [-1e9] + [c for z in cuts for c in (z - width / 2.0, z + width / 2.0)] + [1e9]
        glass_uv = self.uv(spec.get("glass_mat", "glass"))
        slope = 0.0 if y_top - y_base < 1e-9 else (hw_roof - hw_belt) / (y_top - y_base)
        for i in range(0, len(bounds), 2):
            lo, hi = bounds[i], bounds[i + 1]
            piece = mk.clip_polygon(inner, lambda p, lo=lo: p[0] - lo)
            if len(piece) >= 3:
                piece = mk.clip_polygon(piece, lambda p, hi=hi: hi - p[0])
            if len(piece) < 3 or abs(mk.polygon_area_2d(piece)) < 0.01:
                continue
            for sign in (1, -1):
                normal = mk.normalize((sign * 1.0, -slope, 0.0))
                pts = [mk.add((sign * hw(y), y, z), mk.scale(normal, DECAL)) for z, y in piece]
                mesh.polygon_outward(pts, glass_uv, mk.sub(pts[0], normal))

    def cabin_top(self, z):
        """Highest roof point of any cabin at z (None outside every cabin)."""
        best = None
        for c in self.cabins:
            prof = c["profile"]
            for (za, ya), (zb, yb) in zip(prof, prof[1:]):
                lo, hi = min(za, zb), max(za, zb)
                if lo <= z <= hi and hi - lo > 1e-9:
                    y = ya + (yb - ya) * (z - za) / (zb - za)
                    best = y if best is None else max(best, y)
        return best

    # ------------------------------------------------------------------ panels

    def top_rows(self, z0, z1, margin=0.03, band_only=False):
        """Cross-lines over the body top between z0 and z1 (for hood and trunk lids).

        band_only keeps the lid between the raised wings of a dipped bonnet.
        """
        # Only the shape keys bend the top surface; arch sections would add flat rows.
        shape = set(z for keys in (self.top_keys, self.hw_keys, self.dip_keys) for z, _ in keys)
        shape.update(z for zone in self.stripe_zones for z in zone)
        zs = [z0] + sorted(z for z in shape if z0 < z < z1) + [z1]
        rows = []
        for z in zs:
            r = self.ring(z)
            edge = r[5][0] - margin
            s = min(r[6][0], edge - 0.02)
            if band_only:
                rows.append([(s - margin, r[6][1], z), (-s + margin, r[7][1], z)])
            else:
                rows.append([(edge, r[5][1], z), (s, r[6][1], z), (-s, r[7][1], z),
                             (-edge, r[8][1], z)])
        return rows

    def lid(self, name, file_name, z0, z1, hinge_at_front, band_only=False):
        rows = self.top_rows(z0, z1, band_only=band_only)
        hinge_row = rows[-1] if hinge_at_front else rows[0]
        origin = (0.0, hinge_row[0][1] + PANEL_GAP, hinge_row[0][2])
        # About +X positive angles turn +Y toward +Z: a hood hinged at its rear edge lifts
        # its front edge with negative angles, a boot lid hinged at its front edge with
        # positive ones.
        part = self.part(name, file_name, origin, (1, 0, 0),
                         (0, 70) if hinge_at_front else (-70, 0))
        stripe = self.stripe_half is not None

        def top_uv(i, j):
            zmid = (rows[i][0][2] + rows[i + 1][0][2]) / 2.0
            if j == 1 and len(rows[0]) == 4 and stripe and self.in_stripe(zmid):
                return self.uv("accent")
            return self.uv("body")
        mk.slab(part.mesh, rows, (0.0, 1.0, 0.0), PANEL_THICKNESS, top_uv,
                bottom_uv=self.uv("dark"), edge_uv=self.uv("body:6"), gap=PANEL_GAP)
        return part

    def doors(self, z0, z1, material=None, gull=False, rear=False):
        if self.arches:
            # Doors stop short of the wheel arches rather than riding over them.
            ra = self.wheel_radius + self.arch_gap + 0.03
            mid = (z0 + z1) / 2.0
            for wz in (self.wheel_front_z, self.wheel_rear_z):
                if wz > mid:
                    z1 = min(z1, wz - ra)
                else:
                    z0 = max(z0, wz + ra)
        if z1 - z0 < 0.3:
            self.warn("doors too narrow")
            return
        zs = [z0] + [z for z in self.sections if z0 < z < z1] + [z1]
        hw = min(self.hw(z) for z in zs)
        bottom = max(self.y0(z) for z in zs) + self.bevel_bottom + 0.03
        top = min(self.y1(z) for z in zs) - self.bevel_top - 0.015
        if top - bottom < 0.15:
            self.warn("doors too short")
            return
        split = self.split
        ys = [bottom] + ([split] if split and bottom + 0.03 < split < top - 0.03 else []) + [top]
        lower = self.uv(material or self.lower_mat)
        upper = self.uv(material or "body")
        for sign, label in ((-1, "Left"), (1, "Right")):
            x = sign * hw
            cavity = [(x + sign * 0.002, bottom + 0.01, z0 + 0.01),
                      (x + sign * 0.002, top - 0.01, z0 + 0.01),
                      (x + sign * 0.002, top - 0.01, z1 - 0.01),
                      (x + sign * 0.002, bottom + 0.01, z1 - 0.01)]
            self.body.polygon_outward(cavity, self.uv("dark"), (0.0, (top + bottom) / 2, 0.0))
            rows = [[(x, y, z) for y in ys] for z in (z0, z1)]
            # Limits let each door swing outwards only: about +Z a positive angle lifts a
            # gull wing hanging on the +X side; about +Y a door hinged at its front edge
            # swings its rear edge out toward +X with negative angles.
            if gull:
                origin, axis = (x + sign * PANEL_GAP, top, (z0 + z1) / 2.0), (0, 0, 1)
                limits = (0, 80) if sign > 0 else (-80, 0)
            else:
                origin, axis = (x + sign * PANEL_GAP, (top + bottom) / 2.0, z1), (0, 1, 0)
                limits = (-75, 0) if sign > 0 else (0, 75)
            prefix = "Door Rear " if rear else "Door "
            part = self.part(prefix + label, prefix.replace(" ", "") + label, origin, axis, limits)
            self.door_zones.append(dict(z0=z0, z1=z1, sign=sign, part=part,
                                        outer=hw + PANEL_GAP + PANEL_THICKNESS * 0.8))

            def top_uv(i, j, lower=lower, upper=upper, n=len(ys)):
                return lower if (n == 3 and j == 0) else upper
            mk.slab(part.mesh, rows, (sign * 1.0, 0.0, 0.0), PANEL_THICKNESS * 0.8, top_uv,
                    bottom_uv=self.uv("dark"), edge_uv=self.uv("body:6"), gap=PANEL_GAP)
            handle_y = top - 0.06
            handle_z = z0 + 0.1
            mk.box(part.mesh, (x + sign * (PANEL_GAP + PANEL_THICKNESS * 0.8 + 0.008), handle_y,
                               handle_z), (0.016, 0.03, 0.12), self.uv("chrome"))

    def tailgate(self, spec):
        z = self.rear
        half = self.hw(z) - spec.get("side", 0.3)
        bottom = spec.get("bottom", self.y0(z) + 0.25)
        top = spec.get("top", self.y1(z) - self.bevel_top - 0.02)
        if top - bottom < 0.12:
            self.warn("tailgate too short")
            return None
        rows = [[(-half, y, z), (half, y, z)] for y in (bottom, top)]
        origin = (0.0, top, z - PANEL_GAP)
        part = self.part("Tailgate", "Tailgate", origin, (1, 0, 0), (0, 80))
        mk.slab(part.mesh, rows, (0.0, 0.0, -1.0), PANEL_THICKNESS, self.uv(spec.get("mat",
                "body")), bottom_uv=self.uv("dark"), edge_uv=self.uv("body:6"), gap=PANEL_GAP)
        return part

    def bumper(self, where, spec):
        front = where == "front"
        z_end = self.front if front else self.rear
        depth_in, depth_out = spec.get("inside", 0.08), spec.get("depth", 0.09)
        half = spec.get("half", self.hw(z_end - (0.05 if front else -0.05)) + 0.02)
        y, h = spec["y"], spec["h"]
        if front:
            z0, z1 = z_end - depth_in, z_end + depth_out
        else:
            z0, z1 = z_end - depth_out, z_end + depth_in
        name = "Bumper Front" if front else "Bumper Rear"
        # Hinged at its left end: a loosened bumper hangs off that corner.
        origin = (-half, y + h / 2.0, (z0 + z1) / 2.0)
        part = self.part(name, name.replace(" ", ""), origin, (0, 1, 0), (-45, 45))
        mk.box(part.mesh, (0.0, y + h / 2.0, (z0 + z1) / 2.0), (2 * half, h, z1 - z0),
               self.uv(spec.get("mat", "dark")), bevel=spec.get("bevel", 0.03))
        if spec.get("guard"):
            gz = z1 + 0.03 if front else z0 - 0.03
            for sx in (-1, 1):
                mk.box(part.mesh, (sx * half * 0.45, y + h / 2.0 + 0.04, gz),
                       (0.08, h + 0.12, 0.08), self.uv(spec.get("guard_mat", "chrome")),
                       bevel=0.02)
        return part

    def spoiler(self, spec):
        z, span, chord = spec["z"], spec.get("span", self.d["width"] * 0.8), spec.get("chord",
                                                                                      0.22)
        base = self.y1(z)
        top = base + spec.get("height", 0.12)
        uv = self.uv(spec.get("mat", "body"))
        part = self.part("Spoiler", "Spoiler", (0.0, base + PANEL_GAP, z), (1, 0, 0), (-30, 30))
        tilt = spec.get("tilt", 0.03)
        corners = []
        for i in range(8):
            x = span / 2.0 if i & 1 else -span / 2.0
            zz = z + (chord / 2.0 if i & 4 else -chord / 2.0)
            yy = top + (0.035 if i & 2 else 0.0) + (tilt if i & 4 else 0.0)
            corners.append((x, yy, zz))
        mk.hexahedron(part.mesh, corners, uv)
        if spec.get("height", 0.12) > 0.03:
            for sx in (-1, 1):
                mk.box(part.mesh, (sx * span * 0.32, (base + top) / 2.0 + 0.01, z),
                       (0.05, top - base + 0.02, chord * 0.6), self.uv(spec.get("strut",
                                                                                 "dark")))
        if spec.get("plates", True) and spec.get("height", 0.12) > 0.03:
            for sx in (-1, 1):
                mk.box(part.mesh, (sx * (span / 2.0 + 0.01), top + 0.03, z + tilt / 2.0),
                       (0.02, 0.12, chord + 0.04), uv)
        return part

    # ------------------------------------------------------------------ trim

    def lamp(self, mesh, where, x, spec, material):
        front = where == "front"
        z = self.front if front else self.rear
        y = spec["y"]
        dz = 1.0 if front else -1.0
        cap_z = z + dz * 0.012
        kind = spec.get("kind", "rect")
        hw_end = self.hw(z)
        top_end, bottom_end = self.y1(z), self.y0(z)
        reach = spec.get("w", 2 * spec.get("r", 0.08)) / 2.0
        if abs(x) + reach > hw_end + 0.005 or y + spec.get("h", 2 * spec.get("r", 0.08)) / 2 > \
                top_end + 0.005 or y - spec.get("h", 2 * spec.get("r", 0.08)) / 2 < bottom_end:
            self.warn("%s lamp at x=%.2f y=%.2f sticks out of the %s face" % (where, x, y, where))
        uv = self.uv(material)
        if kind == "round":
            r = spec["r"]
            mk.cylinder(mesh, (x, y, z - dz * 0.03), (x, y, cap_z), r, self.uv("chrome"),
                        sides=10, cap_uv=uv)
        else:
            w, h = spec["w"], spec["h"]
            mk.box(mesh, (x, y, cap_z - dz * 0.02), (w, h, 0.04), uv)
        return (x, y, cap_z)

    def lights(self, spec_front, spec_rear):
        for where, spec, material, label in (("front", spec_front, "light_front", "Headlight"),
                                             ("rear", spec_rear, "light_rear", "Taillight")):
            if not spec:
                continue
            for sign, side in ((-1, "L"), (1, "R")):
                p = self.lamp(self.body, where, sign * spec["x"], spec, material)
                self.anchor(label + " " + side, p, (0, 0, 1) if where == "front" else (0, 0, -1))
                if spec.get("indicator"):
                    ind = dict(spec)
                    ind.update(kind="rect", w=0.08, h=min(0.06, spec.get("h", 0.08)))
                    ix = sign * (spec["x"] + spec.get("w", 2 * spec.get("r", 0.08)) / 2 + 0.06)
                    self.lamp(self.body, where, ix, ind, "indicator")
                if spec.get("pair"):
                    self.lamp(self.body, where, sign * (spec["x"] - spec["pair"]), spec, material)

    def front_box(self, spec, material=None):
        """A flat box on the front face (grille, intake, emblem)."""
        z = self.front + spec.get("out", 0.008)
        mk.box(self.body, (spec.get("x", 0.0), spec["y"], z - 0.02),
               (spec["w"], spec["h"], 0.04), self.uv(material or spec.get("mat", "dark")),
               bevel=spec.get("bevel", 0.0))

    def plate(self, mesh, y, z=None):
        z = self.rear - 0.012 if z is None else z
        mk.box(mesh, (0.0, y, z + 0.015), (0.5, 0.12, 0.03), self.uv("plate"))

    def exhausts(self, spec):
        xs, y, r = spec["xs"], spec.get("y", 0.25), spec.get("r", 0.04)
        names = []
        for x in xs:
            if len(xs) == 1:
                names.append("Exhaust")
                continue
            side = "L" if x < 0 else "R"
            # Outer pipes first on each side: Exhaust L, Exhaust L2, ...
            rank = sorted((v for v in xs if (v < 0) == (x < 0)), key=abs, reverse=True)
            k = rank.index(x)
            names.append("Exhaust " + side + ("" if k == 0 else str(k + 1)))
        for x, name in zip(xs, names):
            tip = self.rear - spec.get("out", 0.09)
            mk.cylinder(self.body, (x, y, self.rear + 0.15), (x, y, tip), r, self.uv("chrome"),
                        sides=8, cap_uv=self.uv("dark"))
            self.anchor(name, (x, y, tip), (0, 0, -1))

    def mirrors(self, spec):
        """Wing mirrors on the door tops, just behind the foot of the windscreen."""
        cabin = self.cabins[spec.get("cabin", 0)]
        prof = cabin["profile"]
        (zb, yb), (zt, yt) = prof[-1], prof[-2]
        y = cabin["y_base"] + spec.get("up", 0.1)
        t = 0.0 if abs(yt - yb) < 1e-9 else min(1.0, max(0.0, (y - yb) / (yt - yb)))
        z = zb + (zt - zb) * t - spec.get("back", 0.1)
        inner = cabin["hw"](y) - 0.02
        outer = self.hw(z) + spec.get("reach", 0.1)
        for sign in (1, -1):
            mk.box(self.body, (sign * (inner + outer) / 2.0, y, z), (outer - inner, 0.03, 0.05),
                   self.uv("dark"))
            mk.box(self.body, (sign * outer, y + 0.04, z), (0.06, 0.1, 0.13),
                   self.uv(spec.get("mat", "body")))

    def fender(self, wz, x_in, x_out, spec):
        """A separate mudguard arching over a wheel (pre-war and classic cars)."""
        r = self.wheel_radius + spec.get("gap", 0.06)
        a0, a1 = spec.get("from", 200.0), spec.get("to", -20.0)
        steps = spec.get("steps", 8)
        rows, dirs = [], []
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            c, s = math.cos(a), math.sin(a)
            rows.append([(x, self.wheel_radius + r * s, wz + r * c) for x in (x_in, x_out)])
            dirs.append((0.0, s, c))
        mk.slab(self.body, rows, dirs, 0.04, self.uv(spec.get("mat", "body")),
                bottom_uv=self.uv("dark"), edge_uv=self.uv(spec.get("mat", "body")), gap=0.0)
