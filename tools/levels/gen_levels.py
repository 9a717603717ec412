#!/usr/bin/env python3
"""Generates the level scenes from the recipes in recipes.py.

Writes, for each level,
    assets/Resources/Meshes/Tracks/<Level>/Road <n>.json, Island <n>.json
        the road pieces (a slab: top, sides and ends) and the fork islands, UV-mapped
        onto palette cells
    assets/Scenes/<Level>.json
        Game, the screen flow and the on-screen stick, the track pieces with exact mesh
        colliders, the finish trigger ("Finish") and its decoration, the world bounds
        trigger below everything ("WorldBounds"), the waypoint graph (forking around
        each island, checkpoints everywhere a car can be put back safely) and the
        player's car and two bots on the start line
and assets/build.json with "Scenes/Start" first, then the levels in order.

Run from the repository root: python3 tools/levels/gen_levels.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import jsonfmt  # noqa: E402
import recipes  # noqa: E402
import track as track_mod  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
RESOURCES = os.path.join(ASSETS, "Resources")

# Palette cells (pixel centres, origin lower left) of the shared rows.
PALETTE = 512.0
ROAD_CELL = (136, 488)     # "dark"
SIDE_CELL = (104, 488)     # a darker shade of the same row
ISLAND_CELL = (392, 488)   # "indicator"

WAYPOINT_SPACING = 25.0
WAYPOINT_LIFT = 0.5        # points float this far above the road
START_POINT_Z = 20.0
START_BAND = 5.0           # the start point's band: the bots keep their lanes
BAND = 3.0
FORK_BAND = 2.5
# No car is put back this close before a lip: it would not get up to speed to clear the gap.
NO_CHECKPOINT_BEFORE_LIP = 50.0
# After a gap the next waypoint lies past where the fastest cars come down.
LANDING_CLEAR = 35.0
FINISH_POINT_AFTER = 15.0
GRID = [("Player Car", "Prefabs/Race Cars/Player Car", 0.0),
        ("Bot 1", "Prefabs/Race Cars/Bot Car", -3.5),
        ("Bot 2", "Prefabs/Race Cars/Bot Car", 3.5)]


def uv(cell):
    return [cell[0] / PALETTE, cell[1] / PALETTE]


class MeshBuilder:
    def __init__(self):
        self.vertices = []
        self.indices = []

    def quad(self, a, b, c, d, cell, outward):
        """Two flat triangles a-b-c, a-c-d, wound counter-clockwise seen from `outward`."""
        n = _cross(_sub(b, a), _sub(c, a))
        if _dot(n, outward) < 0:
            a, b, c, d = a, d, c, b
            n = _cross(_sub(b, a), _sub(c, a))
        n = _normalize(n)
        base = len(self.vertices)
        for p in (a, b, c, d):
            self.vertices.append([p[0], p[1], p[2], n[0], n[1], n[2]] + uv(cell))
        self.indices += [base, base + 1, base + 2, base, base + 2, base + 3]


def _sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def _cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _normalize(a):
    length = _dot(a, a) ** 0.5
    return [a[0] / length, a[1] / length, a[2] / length] if length > 0 else [0, 1, 0]


def road_mesh(piece):
    m = MeshBuilder()
    t = track_mod.THICKNESS
    for (za, ya, wa), (zb, yb, wb) in zip(piece, piece[1:]):
        m.quad([-wa, ya, za], [wa, ya, za], [wb, yb, zb], [-wb, yb, zb], ROAD_CELL, [0, 1, 0])
        m.quad([wa, ya, za], [wa, ya - t, za], [wb, yb - t, zb], [wb, yb, zb], SIDE_CELL, [1, 0, 0])
        m.quad([-wa, ya, za], [-wb, yb, zb], [-wb, yb - t, zb], [-wa, ya - t, za], SIDE_CELL, [-1, 0, 0])
        m.quad([-wa, ya - t, za], [-wb, yb - t, zb], [wb, yb - t, zb], [wa, ya - t, za], SIDE_CELL, [0, -1, 0])
    for (z, y, w), outward in ((piece[0], [0, 0, -1]), (piece[-1], [0, 0, 1])):
        m.quad([-w, y, z], [w, y, z], [w, y - t, z], [-w, y - t, z], SIDE_CELL, outward)
    return m


def island_mesh(island):
    z0, z1, y0, y1 = island
    w = track_mod.ISLAND_HALF_WIDTH
    h = track_mod.ISLAND_HEIGHT
    bottom0, bottom1 = y0 - 0.5, y1 - 0.5  # sunk into the road a little
    top0, top1 = y0 + h, y1 + h
    m = MeshBuilder()
    m.quad([-w, top0, z0], [w, top0, z0], [w, top1, z1], [-w, top1, z1], ISLAND_CELL, [0, 1, 0])
    m.quad([w, top0, z0], [w, bottom0, z0], [w, bottom1, z1], [w, top1, z1], ISLAND_CELL, [1, 0, 0])
    m.quad([-w, top0, z0], [-w, top1, z1], [-w, bottom1, z1], [-w, bottom0, z0], ISLAND_CELL, [-1, 0, 0])
    m.quad([-w, top0, z0], [-w, bottom0, z0], [w, bottom0, z0], [w, top0, z0], ISLAND_CELL, [0, 0, -1])
    m.quad([-w, top1, z1], [w, top1, z1], [w, bottom1, z1], [-w, bottom1, z1], ISLAND_CELL, [0, 0, 1])
    return m


def waypoints(tr):
    """The graph as a list of (name, x, z, band, checkpoint, successor names)."""
    points = []  # dicts in order

    def add(x, z, band, checkpoint):
        p = {"name": f"Point {len(points)}", "x": x, "z": z, "band": band, "checkpoint": checkpoint, "next": []}
        points.append(p)
        return p

    lips = [za for (za, _) in tr.gaps]
    landings = [zb for (_, zb) in tr.gaps]
    last_z = tr.finish_z + FINISH_POINT_AFTER

    def checkpoint_ok(z):
        return all(not (lip - NO_CHECKPOINT_BEFORE_LIP <= z <= lip) for lip in lips)

    def blocked(z):
        for (za, _, _, zb) in tr.forks:
            if za - 5.0 < z < zb + 5.0:
                return True
        for lip, landing in zip(lips, landings):
            if lip - 3.0 < z < landing + LANDING_CLEAR:
                return True
        return False

    # The fork structures, the spots just before lips and after landings, the last point
    # past the finish; then centre-line points in between, not crowding those.
    marks = []
    for lip, landing in zip(lips, landings):
        marks.append(("line", lip - 4.0))
        marks.append(("line", landing + LANDING_CLEAR))
    for fork in tr.forks:
        marks.append(("fork", fork[0] - 5.0, fork))
    marks.append(("line", last_z))
    special = [m[1] for m in marks] + [fork[3] + 5.0 for fork in tr.forks]
    z = START_POINT_Z
    while z < last_z - 1e-6:
        if not blocked(z) and all(abs(z - s) >= 10.0 for s in special):
            marks.append(("line", z))
        z += WAYPOINT_SPACING
    marks.sort(key=lambda m: m[1])

    previous = []
    half_lane = 0.5 * (track_mod.FORK_HALF_WIDTH + track_mod.ISLAND_HALF_WIDTH)
    for mark in marks:
        if mark[0] == "line":
            z = mark[1]
            band = START_BAND if not points else BAND
            p = add(0.0, z, band, checkpoint_ok(z))
            for q in previous:
                q["next"].append(p["name"])
            previous = [p]
        else:
            za, zi0, zi1, zb = mark[2]
            split = add(0.0, mark[1], BAND, checkpoint_ok(mark[1]))
            for q in previous:
                q["next"].append(split["name"])
            ends = []
            for side in (-1.0, 1.0):
                # Out in the lane before the island begins, and still in it as it ends.
                first = add(side * half_lane, zi0 - 3.0, FORK_BAND, True)
                second = add(side * half_lane, zi1 + 3.0, FORK_BAND, True)
                split["next"].append(first["name"])
                first["next"].append(second["name"])
                ends.append(second)
            join = add(0.0, zb + 5.0, BAND, checkpoint_ok(zb + 5.0))
            for e in ends:
                e["next"].append(join["name"])
            previous = [join]
    for p in points:
        p["y"] = tr.height_at(p["z"]) + WAYPOINT_LIFT
    return points


def level_scene(name, tr):
    objects = [
        {"id": "game", "name": "Game", "components": [{"type": "Game"}]},
        # The screens, with the stick's touch area wired to its logic.
        {"id": "ui", "prefab": "Prefabs/UI/Level Canvas", "name": "Canvas"},
        # The interface and merge sounds, and the player's sound switch.
        {"id": "sound", "prefab": "Prefabs/Audio/Sound Manager", "name": "Sound Manager"},
    ]
    # Track pieces.
    objects.append({"id": "track", "name": "Track", "components": []})
    for i, piece in enumerate(tr.pieces):
        mesh = f"Meshes/Tracks/{name}/Road {i}"
        objects.append({"id": f"road{i}", "name": f"Road {i}", "parent": "track", "components": [
            {"type": "MeshRenderer", "fields": {"mesh": mesh}},
            {"type": "MeshCollider", "fields": {"mesh": mesh}}]})
    for i, _ in enumerate(tr.islands):
        mesh = f"Meshes/Tracks/{name}/Island {i}"
        objects.append({"id": f"island{i}", "name": f"Island {i}", "parent": "track", "components": [
            {"type": "MeshRenderer", "fields": {"mesh": mesh}},
            {"type": "MeshCollider", "fields": {"mesh": mesh}}]})
    # Finish line and its decoration.
    fy = tr.height_at(tr.finish_z)
    objects.append({"id": "finish", "name": "Finish Line", "tag": "Finish", "position": [0, fy + 3.0, tr.finish_z],
                    "components": [{"type": "BoxCollider", "fields": {
                        "isTrigger": True, "size": [2 * track_mod.HALF_WIDTH + 20, 8, 2]}}]})
    objects.append({"id": "finishfx", "name": "Finish Decoration", "position": [0, fy, tr.finish_z],
                    "components": [{"type": "FinishEffects", "fields": {"_activateObjects": [{"ref": "lights"}]}}]})
    objects.append({"id": "lights", "name": "Finish Lights", "parent": "finishfx", "active": False,
                    "position": [0, 6, 0], "components": []})
    # Everything that falls off the track ends here.
    low = tr.lowest() - 25.0
    z0 = tr.pieces[0][0][0]
    length = tr.end_z - z0
    objects.append({"id": "bounds", "name": "World Bounds", "tag": "WorldBounds",
                    "position": [0, low, z0 + 0.5 * length],
                    "components": [{"type": "BoxCollider", "fields": {
                        "isTrigger": True, "size": [400, 10, length + 400]}}]})
    # The waypoint graph.
    objects.append({"id": "waypoints", "name": "Waypoints", "components": [{"type": "Waypoints"}]})
    for p in waypoints(tr):
        objects.append({"id": p["name"], "name": p["name"], "parent": "waypoints",
                        "position": [p["x"], p["y"], p["z"]],
                        "components": [{"type": "Point", "id": p["name"] + ".point", "fields": {
                            "_maxOffset": p["band"], "_isCheckPoint": p["checkpoint"],
                            "_nextPoints": [{"ref": n + ".point"} for n in p["next"]]}}]})
    # The look of the level and the nickname source for the bots.
    objects.append({"id": "sun", "name": "Sun", "rotation": [50, -30, 0],
                    "components": [{"type": "RenderSettings"}]})
    objects.append({"id": "nicknames", "name": "Nicknaming", "components": [{"type": "Nicknaming"}]})
    # The stage far below the track where the garage and the reward screen look at cars.
    objects.append({"id": "viewer", "prefab": "Prefabs/Car Viewer", "name": "Car Viewer"})
    # The chase camera: the rig follows the player's car, its first child is the lens,
    # and the shake tilts the camera below it.
    objects.append({"id": "camrig", "name": "Camera Rig", "position": [0, 4, -8],
                    "components": [{"type": "PlayerCam"}]})
    objects.append({"id": "lens", "name": "Lens", "parent": "camrig", "components": []})
    objects.append({"id": "shake", "name": "Shake", "parent": "lens", "components": [{"type": "ShakeCam"}]})
    objects.append({"id": "camera", "name": "Main Camera", "parent": "shake", "tag": "MainCamera",
                    "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 1500}}]})
    # The start grid.
    y0 = tr.height_at(0.0) + 0.05
    for car_name, prefab, x in GRID:
        objects.append({"id": car_name.lower().replace(" ", ""), "prefab": prefab, "name": car_name,
                        "position": [x, y0, 0]})
    return {"objects": objects}


def main():
    names = list(recipes.LEVELS)
    written = 0
    for name in names:
        tr = track_mod.Track(recipes.LEVELS[name])
        if tr.finish_z is None:
            raise SystemExit(f"{name}: the recipe has no finish section")
        for i, piece in enumerate(tr.pieces):
            m = road_mesh(piece)
            written += jsonfmt.write_mesh(os.path.join(RESOURCES, "Meshes", "Tracks", name, f"Road {i}.json"),
                                          m.vertices, m.indices)
        for i, island in enumerate(tr.islands):
            m = island_mesh(island)
            written += jsonfmt.write_mesh(os.path.join(RESOURCES, "Meshes", "Tracks", name, f"Island {i}.json"),
                                          m.vertices, m.indices)
        written += jsonfmt.write(os.path.join(ASSETS, "Scenes", name + ".json"), level_scene(name, tr))
    build = {"scenes": ["Scenes/Start"] + [f"Scenes/{n}" for n in names]}
    written += jsonfmt.write(os.path.join(ASSETS, "build.json"), build)
    print(f"levels: {len(names)} scenes, {written} files written")


if __name__ == "__main__":
    main()
