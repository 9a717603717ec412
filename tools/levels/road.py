"""The road's meshes: asphalt slabs, kicker ramps, barriers, markings, fork islands, and
the booster strips laid on the road surface (banked like it)."""

import math

import meshes
import track as track_mod

BARRIER_HEIGHT = 0.9
BARRIER_WIDTH = 0.5
BARRIER_STRIPE = 4.0  # metres of one colour


def _add(a, b, s=1.0):
    return (a[0] + b[0] * s, a[1] + b[1] * s, a[2] + b[2] * s)


def section(tr, sample):
    z, y, w, x, bank = sample
    (cx, _, cz), right = tr.frame_at(z)
    c = (x, y, z)
    return c, right, w


def road_meshes(tr, piece):
    """Asphalt, ramp (the kicker part, painted), two barrier colours; all solid."""
    road, ramp = meshes.Mesh(), meshes.Mesh()
    red, white = meshes.Mesh(), meshes.Mesh()
    t = track_mod.THICKNESS
    kick = lambda z: any(a - 1e-6 <= z <= b + 1e-6 for (a, b) in tr.kickers)
    secs = [section(tr, s) for s in piece]
    for k in range(len(piece) - 1):
        (ca, ra, wa), (cb, rb, wb) = secs[k], secs[k + 1]
        la, lb = _add(ca, ra, -wa), _add(cb, rb, -wb)
        pa, pb = _add(ca, ra, wa), _add(cb, rb, wb)
        za, zb = piece[k][0], piece[k + 1][0]
        top = ramp if kick(0.5 * (za + zb)) else road
        top.quad(la, pa, pb, lb, (0, 1, 0))
        down = (0, -t, 0)
        road.quad(pa, _add(pa, down), _add(pb, down), pb, (ra[0], 0, ra[2]))
        road.quad(la, lb, _add(lb, down), _add(la, down), (-ra[0], 0, -ra[2]))
        road.quad(_add(la, down), _add(pa, down), _add(pb, down), _add(lb, down), (0, -1, 0))
        # Barriers on both edges, striped along the road.
        bar = red if int(math.floor(za / BARRIER_STRIPE)) % 2 == 0 else white
        for edge_a, edge_b, r_a, r_b, sign in ((pa, pb, ra, rb, 1), (la, lb, ra, rb, -1)):
            out_a = (r_a[0] * sign * BARRIER_WIDTH, 0, r_a[2] * sign * BARRIER_WIDTH)
            out_b = (r_b[0] * sign * BARRIER_WIDTH, 0, r_b[2] * sign * BARRIER_WIDTH)
            up = (0, BARRIER_HEIGHT, 0)
            ia, ib = edge_a, edge_b
            oa, ob = _add(edge_a, out_a), _add(edge_b, out_b)
            # The faces a car or the camera can meet: inside, top, outside.
            inward = (-r_a[0] * sign, 0, -r_a[2] * sign)
            bar.quad(ia, ib, _add(ib, up), _add(ia, up), inward)
            bar.quad(_add(ia, up), _add(ib, up), _add(ob, up), _add(oa, up), (0, 1, 0))
            bar.quad(oa, _add(oa, up), _add(ob, up), ob, (-inward[0], 0, -inward[2]))
    for (c, r, w), outward in ((secs[0], (0, 0, -1)), (secs[-1], (0, 0, 1))):
        l, p = _add(c, r, -w), _add(c, r, w)
        road.quad(l, p, _add(p, (0, -t, 0)), _add(l, (0, -t, 0)), outward)
    return {"Road": road, "Ramp": ramp, "Barrier Red": red, "Barrier White": white}


def markings(tr):
    """Dashed centre line and edge lines, a little above the road."""
    m = meshes.Mesh()
    lift = (0, 0.025, 0)
    in_fork = lambda z: any(a - 6 < z < b + 6 for (a, _, _, b) in tr.forks)
    in_kick = lambda z: any(a - 1 < z < b + 1 for (a, b) in tr.kickers)
    for piece in tr.pieces:
        z0, z1 = piece[0][0], piece[-1][0]
        z = z0 + 1.0
        while z + 3.0 < z1 - 1.0:
            if not in_fork(z) and not in_kick(z) and not in_kick(z + 3):
                a, ra = tr.frame_at(z)
                b, rb = tr.frame_at(z + 3.0)
                a, b = _add(a, lift), _add(b, lift)
                m.quad(_add(a, ra, -0.15), _add(a, ra, 0.15), _add(b, rb, 0.15), _add(b, rb, -0.15), (0, 1, 0))
            z += 8.0
        # Edge lines in 6 m runs.
        z = z0 + 0.5
        while z < z1 - 0.5:
            zb = min(z + 6.0, z1 - 0.5)
            if not in_kick(z) and not in_kick(zb):
                a, ra = tr.frame_at(z)
                b, rb = tr.frame_at(zb)
                a, b = _add(a, lift), _add(b, lift)
                wa, wb = tr.half_width_at(z) - 0.6, tr.half_width_at(zb) - 0.6
                for s in (-1, 1):
                    m.quad(_add(a, ra, s * wa), _add(a, ra, s * (wa + 0.25)), _add(b, rb, s * (wb + 0.25)),
                           _add(b, rb, s * wb), (0, 1, 0))
            z = zb
    return m


def island_mesh(island, cx=0.0):
    """The island between a fork's lanes, on the road's centre line at `cx`."""
    z0, z1, y0, y1 = island
    w = track_mod.ISLAND_HALF_WIDTH
    h = track_mod.ISLAND_HEIGHT
    m = meshes.Mesh()
    corners = [(cx - w, y0 - 0.5, z0), (cx + w, y0 - 0.5, z0), (cx - w, y1 - 0.5, z1), (cx + w, y1 - 0.5, z1),
               (cx - w, y0 + h, z0), (cx + w, y0 + h, z0), (cx - w, y1 + h, z1), (cx + w, y1 + h, z1)]
    m.closed(corners, [(0, 1, 5, 4), (2, 3, 7, 6), (4, 5, 7, 6), (0, 1, 3, 2), (0, 2, 6, 4), (1, 3, 7, 5)])
    return m


def booster_strip(tr, z0, z1, width=11.4, lanes=(-4.0, 0.0, 4.0)):
    """A glowing strip on the road surface from z0 to z1, banked with the road."""
    m = meshes.Mesh()
    lift = (0, 0.04, 0)
    n = max(2, int((z1 - z0) / 2.0))
    for k in range(n):
        za, zb = z0 + (z1 - z0) * k / n, z0 + (z1 - z0) * (k + 1) / n
        a, ra = tr.frame_at(za)
        b, rb = tr.frame_at(zb)
        a, b = _add(a, lift), _add(b, lift)
        h = width / 2
        m.quad(_add(a, ra, -h), _add(a, ra, h), _add(b, rb, h), _add(b, rb, -h), (0, 1, 0))
        if k % 3 == 1:  # chevrons, one row per lane
            ahead, rc = tr.frame_at(za + 1.6)
            for lane in lanes:
                c = _add(_add(_add(a, lift), (0, 0.01, 0)), ra, lane)
                tip = _add(_add(ahead, (0, 0.09, 0)), rc, lane)
                m.poly([_add(c, ra, -1.4), _add(c, ra, -0.9), tip], (0, 1, 0))
                m.poly([_add(c, ra, 0.9), _add(c, ra, 1.4), tip], (0, 1, 0))
    return m
