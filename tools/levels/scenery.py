"""What a level shows around its road: the ground (a valley that follows the track
down), and scenery scattered beside it by biome: trees and rocks, cloud banks, city
blocks, crystals. Seeded per level, so every run builds the same."""

import math
import random

import meshes
import track as track_mod

# How far below the road the ground lies beside it, per biome.
GROUND_DROP = {"Default": 5.0, "Clouds": 28.0, "City": 5.0, "Space": 6.0}


def ground_height(tr, biome, z, dx, rnd_noise):
    base = tr.height_at(z) - GROUND_DROP[biome]
    rise = 0.05 * max(0.0, abs(dx) - 20.0) if biome != "Clouds" else 0.0
    return base + rise + rnd_noise


def ground(tr, biome, seed):
    """A coarse grid from before the start to past the end, 700 m across."""
    rnd = random.Random(seed)
    z0, z1 = tr.pieces[0][0][0] - 80.0, tr.end_z + 150.0
    columns = [-350, -200, -110, -60, -30, -16, 0, 16, 30, 60, 110, 200, 350]
    rows = []
    z = z0
    while z <= z1 + 1e-6:
        cx = tr.x_at(z)
        row = []
        for dx in columns:
            noise = rnd.uniform(-1.2, 1.2) if abs(dx) > 20 else 0.0
            if abs(dx) < 1:
                noise = -1.0
            row.append((cx + dx, ground_height(tr, biome, z, dx, noise), z))
        rows.append(row)
        z += 20.0
    m = meshes.Mesh()
    for ra, rb in zip(rows, rows[1:]):
        for k in range(len(columns) - 1):
            m.quad(ra[k], ra[k + 1], rb[k + 1], rb[k], (0, 1, 0))
    return m


def _spots(tr, rnd, spacing, near, far):
    """Places beside the road: (x, z, distance from the edge) on both sides."""
    out = []
    z = tr.pieces[0][0][0] - 40.0
    while z < tr.end_z + 120.0:
        for side in (-1, 1):
            if rnd.random() < 0.75:
                d = rnd.uniform(near, far)
                zz = z + rnd.uniform(-spacing * 0.4, spacing * 0.4)
                w = track_mod.FORK_HALF_WIDTH if any(a - 10 < zz < b + 10 for (a, _, _, b) in tr.forks) else \
                    track_mod.HALF_WIDTH
                out.append((tr.x_at(zz) + side * (w + d), zz, d))
        z += spacing
    return out


def scatter(tr, biome, seed):
    """Three meshes: 'a' (foliage, buildings, cloud banks, crystals), 'b' (trunks,
    windows, glows) and rocks."""
    rnd = random.Random(seed + 101)
    a, b, rocks = meshes.Mesh(), meshes.Mesh(), meshes.Mesh()
    drop = GROUND_DROP[biome]
    for (x, z, d) in _spots(tr, rnd, 11.0 if biome != "City" else 16.0, 4.0, 70.0):
        gy = tr.height_at(z) - drop + (0.05 * max(0.0, d + track_mod.HALF_WIDTH - 20.0) if biome != "Clouds" else 0)
        gy -= 0.3
        yaw = rnd.uniform(0, 90)
        if biome == "Default":
            if rnd.random() < 0.78:
                h = rnd.uniform(5, 11)
                b.box((x, gy + h * 0.15, z), (0.6, h * 0.3, 0.6), yaw)
                a.prism((x, gy + h * 0.25, z, h * 0.28), (x, gy + h, z, 0), sides=6, yaw=yaw)
                a.prism((x, gy + h * 0.5, z, h * 0.22), (x, gy + h * 1.1, z, 0), sides=6, yaw=yaw + 30)
            else:
                s = rnd.uniform(1.0, 3.5)
                rocks.prism((x, gy, z, s), (x + 0.2, gy + s * 1.1, z, s * 0.35), sides=5, yaw=yaw)
        elif biome == "Clouds":
            if rnd.random() < 0.55:
                cy = tr.height_at(z) - rnd.uniform(6, 22)
                for k in range(3):
                    r = rnd.uniform(3, 6)
                    a.prism((x + k * r * 0.9 - r, cy, z, r), (x + k * r * 0.9 - r, cy + r * 0.9, z, r * 0.45),
                            sides=7, yaw=yaw)
            elif rnd.random() < 0.3:
                s = rnd.uniform(1.5, 3.0)  # floating islets
                cy = tr.height_at(z) - rnd.uniform(4, 14)
                rocks.prism((x, cy - s * 1.4, z, s * 0.2), (x, cy, z, s), sides=6, yaw=yaw)
                b.prism((x, cy, z, s * 1.02), (x, cy + 0.4, z, s * 0.9), sides=6, yaw=yaw)
        elif biome == "City":
            if d > 9 and rnd.random() < 0.85:
                h = rnd.uniform(12, 55)
                wx, wz = rnd.uniform(7, 14), rnd.uniform(7, 14)
                a.box((x, gy + h / 2, z), (wx, h, wz), yaw)
                # Lit window bands on the side that faces the road.
                for k in range(int(h // 4)):
                    b.box((x, gy + 3 + k * 4, z), (wx + 0.1, 0.9, wz + 0.1), yaw)
            else:
                b.box((x, gy + 3, z), (0.3, 6, 0.3))  # street lamp
                b.box((x, gy + 6, z), (1.2, 0.3, 0.3))
        else:  # Space
            if rnd.random() < 0.6:
                h = rnd.uniform(3, 12)
                a.prism((x, gy, z, h * 0.2), (x, gy + h, z, 0), sides=4, yaw=yaw)
                a.prism((x + 1.2, gy, z + 0.6, h * 0.12), (x + 1.5, gy + h * 0.6, z + 0.6, 0), sides=4, yaw=yaw + 20)
            else:
                s = rnd.uniform(2, 6)
                rocks.prism((x, gy - 0.5, z, s), (x, gy + s * 0.4, z, s * 0.7), sides=7, yaw=yaw)
                b.prism((x, gy + s * 0.4, z, s * 0.5), (x, gy + s * 0.45, z, s * 0.45), sides=7, yaw=yaw)
    return {"a": a, "b": b, "rocks": rocks}
