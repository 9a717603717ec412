#!/usr/bin/env python3
"""Generates the level scenes from the recipes in recipes.py, with the pieces, effects
and biome table they share (pieces.py).

Writes, for each level,
    assets/Resources/Meshes/Tracks/<Level>/*.json
        the road pieces (asphalt, painted kicker ramps, striped barriers), markings,
        fork islands, booster strips, the ground and the scenery (made at build time,
        not kept in git: the build runs this script)
    assets/Scenes/<Level>.json
        Game, the screen flow and the on-screen stick, the track with exact mesh
        colliders, the stunt pieces of the recipe, springboard gates over every jump,
        start gate, finish arch with its lights ("Finish"), the world bounds below the
        ground ("WorldBounds"), the waypoint graph (forking around each island,
        checkpoints everywhere a car can be put back safely), the biome, the effect
        pools, the camera rig and the player's car and two bots on the start line
and assets/build.json with "Scenes/Start" first, then the levels in order.

Run from the repository root: python3 tools/levels/gen_levels.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import colors as C  # noqa: E402
import meshes  # noqa: E402
import pieces  # noqa: E402
import recipes  # noqa: E402
import road  # noqa: E402
import scenery  # noqa: E402
import track as track_mod  # noqa: E402
from common import json_out  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
RESOURCES = os.path.join(ASSETS, "Resources")

WAYPOINT_SPACING = 25.0
WAYPOINT_LIFT = 0.5        # points float this far above the road
START_POINT_Z = 20.0
START_BAND = 5.0           # the start point's band: the bots keep their lanes
LANE = 4.0                 # the side lanes' distance from the centre line
LANE_BAND = 0.5
FORK_LANE = 2.25           # the inner and outer lines of a fork branch lie this far from its middle
FORK_BAND = 0.75
# No car is put back this close before a lip: it would not get up to speed to clear the gap.
NO_CHECKPOINT_BEFORE_LIP = 50.0
OBSTACLE_CLEAR = 10.0      # no car is put back this close to an obstacle
FORK_TO_LIP = 30.0         # road between a fork's end and a take-off
# After a gap the next waypoint lies past where the fastest cars come down.
LANDING_CLEAR = 35.0
FINISH_POINT_AFTER = 15.0
# The mill's hub stands this far out, past the barrier: at a car's height its blades
# sweep only the road's outer edge, beyond the side lane; nearer in they flip the car
# in that lane on every pass.
MILL_OUT = 9.5
START_GATE_Z = 30.0  # far enough ahead that the waiting cars and their labels show under it
# The start grid: (name, prefab, x, z). The bots start a few lengths ahead: they top out
# below the player's car, and the player has to catch them.
# Nobody waits on a slope: where the first flat is short the head start is too.
BOT_HEAD_START = 18.0
GRID = [("Player Car", "Prefabs/Race Cars/Player Car", 0.0, 0.0),
        ("Bot 1", "Prefabs/Race Cars/Bot Car", -LANE, BOT_HEAD_START),
        ("Bot 2", "Prefabs/Race Cars/Bot Car", LANE, BOT_HEAD_START)]

# The chase rig. As the car gets faster the view widens (60 to 80 degrees, 90 in a
# booster) and the lens moves forward by CAMERA_APPROACH metres per reference top speed,
# while the rig trails the car by a fifth of a second of its speed. Set this far back,
# the approach just makes up for the wider view: the car keeps about the same size
# (a sixth of the screen's height) from the start line to a boosted 160 km/h, the road
# 60 m ahead stays in sight, and even a fully upgraded model at twice the reference
# speed keeps its lens well behind the car. The lens sits higher and looks a little up
# so the car rides in the lower third, clear of the screen's bottom edge.
CAMERA_OFFSET = 19.0
CAMERA_APPROACH = 10.0
LENS_HEIGHT = 2.5
RIG_PITCH = 30.0           # the rig looks this far down from a level car
LENS_PITCH = -6.0          # up from the rig's 30 degrees down


def v3(p):
    return [round(p[0], 3), round(p[1], 3), round(p[2], 3)]


def obstacle_marks(kind, za, zb):
    """Where along a section its obstacles stand (as piece_objects places them)."""
    at = lambda f: za + (zb - za) * f
    return {"hammer": [at(0.35), at(0.75)], "spikes": [at(0.3), at(0.7)], "blocks": [at(0.35), at(0.7)],
            "mill": [at(0.5)], "trampoline": [zb - 5.0]}.get(kind, [])


def waypoints(tr):
    """The graph as a list of dicts (name, x, y, z, band, checkpoint, successor names).

    Past the start the graph runs in three lanes, the road's centre and one each side,
    so the bots, who start beside the player, keep to their own lines instead of
    wandering into the player's: fewer bumps, and a bumped bot is pushed hard enough to
    leave the road. A lane leads on to the same lane only: a bot knocked aside, or a
    driver who cut a corner, steers back into it. At a fork the side lanes take
    the outer line of their branch and the centre lane the inner line of the nearer
    branch, and they come back to their lanes after the island."""
    points = []

    def add(x, z, band, checkpoint):
        p = {"name": f"Point {len(points)}", "x": x, "z": z, "band": band, "checkpoint": checkpoint, "next": []}
        points.append(p)
        return p

    lips = [za for (za, _) in tr.gaps]
    landings = [zb for (_, zb) in tr.gaps]
    last_z = tr.finish_z + FINISH_POINT_AFTER
    obstacles = [z for (kind, za, zb, _) in tr.placements for z in obstacle_marks(kind, za, zb)]

    def checkpoint_ok(z):
        if any(lip - NO_CHECKPOINT_BEFORE_LIP <= z <= lip for lip in lips):
            return False
        # Not on an obstacle: a car put back there would be hit at once. Between two of
        # them is fine: a car reset near the end of a run of obstacles is not sent back
        # to before the first.
        return not any(abs(z - at) <= OBSTACLE_CLEAR for at in obstacles)

    def blocked(z):
        for (za, _, _, zb) in tr.forks:
            if za - 5.0 < z < zb + 5.0:
                return True
        for lip, landing in zip(lips, landings):
            if lip - 3.0 < z < landing + LANDING_CLEAR:
                return True
        return False

    for (za, _, _, zb) in tr.forks:
        for lip, landing in zip(lips, landings):
            # Cars leave the fork's lines and take up their lanes again before a take-off.
            if za - 5.0 < landing + LANDING_CLEAR and lip - FORK_TO_LIP < zb:
                raise SystemExit(f"a fork at z {za:.0f} lies too near the jump at z {lip:.0f}")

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
        z += WAYPOINT_SPACING if not any(a <= z <= b for (a, b, _) in tr.curves) else WAYPOINT_SPACING * 0.6
    marks.sort(key=lambda m: m[1])

    def row(z):
        """The three lanes across the road at z: left, centre, right."""
        return [add(tr.x_at(z) + side * LANE, z, LANE_BAND, checkpoint_ok(z)) for side in (-1.0, 0.0, 1.0)]

    def link(froms, tos):
        for q in froms:
            q["next"] += [t["name"] for t in tos]

    def follow(froms, tos):
        """Each lane on to the same lane of the next row; the start point to all three."""
        if len(froms) == 1:
            link(froms, tos)
        else:
            for q, t in zip(froms, tos):
                link([q], [t])

    previous = [add(tr.x_at(START_POINT_Z), START_POINT_Z, START_BAND, checkpoint_ok(START_POINT_Z))]
    inner = 0.5 * (track_mod.FORK_HALF_WIDTH + track_mod.ISLAND_HALF_WIDTH) - FORK_LANE
    outer = inner + 2.0 * FORK_LANE
    for mark in marks:
        if mark[0] == "line":
            if mark[1] <= START_POINT_Z + 1e-6:
                continue
            lanes = row(mark[1])
            follow(previous, lanes)
            previous = lanes
            continue
        za, zi0, zi1, zb = mark[2]
        before = row(mark[1])
        follow(previous, before)
        # Per branch: [inner, outer] lines past the island, each its own chain.
        branches = []
        for side in (-1.0, 1.0):
            chains = []
            for offset in (inner, outer):
                first = add(tr.x_at(zi0) + side * offset, zi0 - 3.0, FORK_BAND, True)
                last = first
                if offset == outer:
                    # The outer line comes in before the road narrows again, or it meets
                    # the barrier closing in.
                    last = add(tr.x_at(zi1) + side * offset, zi1 - 3.0, FORK_BAND, True)
                    link([first], [last])
                second = add(tr.x_at(zi1) + side * (inner + 1.0), zi1 + 3.0, FORK_BAND, True)
                link([last], [second])
                chains.append((first, second))
            branches.append(chains)
        (left_inner, left_outer), (right_inner, right_outer) = branches
        link([before[0]], [left_outer[0]])
        link([before[1]], [left_inner[0], right_inner[0]])
        link([before[2]], [right_outer[0]])
        after = row(zb + 5.0)
        link([left_outer[1]], [after[0]])
        link([left_inner[1], right_inner[1]], [after[1]])
        link([right_outer[1]], [after[2]])
        previous = after
    for p in points:
        p["y"] = tr.height_at(p["z"]) + WAYPOINT_LIFT
    return points


def tinted(id_, name, mesh, color, parent="track", collider=False, shader=0):
    comps = [{"type": "MeshRenderer", "fields": {"mesh": mesh, "texture": "", "color": color, "shader": shader}}]
    if collider:
        comps.append({"type": "MeshCollider", "fields": {"mesh": mesh}})
    return {"id": id_, "name": name, "parent": parent, "components": comps}


def place(tr, z, dx=0.0):
    """Position on the road at z, dx across it, and the road's heading there."""
    (cx, cy, _), right = tr.frame_at(z)
    return [round(cx + right[0] * dx, 3), round(cy + right[1] * dx, 3), round(z + right[2] * dx, 3)], \
        [0, round(tr.yaw_at(z), 3), 0]


def level_meshes(name, tr, biome, seed):
    """Every generated mesh of the level: {file name: (mesh, colour, collider, shader)}."""
    out = {}
    for i, piece in enumerate(tr.pieces):
        parts = road.road_meshes(tr, piece)
        out[f"Road {i}"] = (parts["Road"], C.ROAD, True, 0)
        if not parts["Ramp"].empty():
            out[f"Ramp {i}"] = (parts["Ramp"], C.KICKER, True, 0)
        out[f"Barrier Red {i}"] = (parts["Barrier Red"], C.BARRIER, True, 0)
        out[f"Barrier White {i}"] = (parts["Barrier White"], C.BARRIER_TOP, True, 0)
    for i, island in enumerate(tr.islands):
        out[f"Island {i}"] = (road.island_mesh(island, tr.x_at(0.5 * (island[0] + island[1]))), C.ISLAND, True, 0)
    out["Markings"] = (road.markings(tr), C.MARKING, False, 0)
    for k, (kind, za, zb, _) in enumerate(p for p in tr.placements if p[0] == "curve_booster"):
        out[f"Booster Strip {k}"] = (road.booster_strip(tr, za + 4.0, zb - 4.0), C.BOOSTER, False, 1)
    tint = C.BIOME[biome]
    out["Ground"] = (scenery.ground(tr, biome, seed), tint["ground"], False, 0)
    for key, m in scenery.scatter(tr, biome, seed).items():
        if not m.empty():
            out[f"Scenery {key}"] = (m, tint[key] if key != "rocks" else tint["rock"], False, 0)
    return out


def piece_objects(tr):
    objects = []
    n = 0
    for (kind, za, zb, extra) in tr.placements:
        mid = 0.5 * (za + zb)
        n += 1
        if kind == "booster":
            pos, rot = place(tr, mid)
            objects.append({"id": f"piece{n}", "prefab": "Prefabs/Track/Booster", "name": f"Booster {n}",
                            "parent": "pieces", "position": pos, "rotation": rot})
        elif kind == "trampoline":
            pos, rot = place(tr, zb - 5.0)
            objects.append({"id": f"piece{n}", "prefab": "Prefabs/Track/Trampoline", "name": f"Trampoline {n}",
                            "parent": "pieces", "position": pos, "rotation": rot})
        elif kind == "hammer":
            for k, z in enumerate((za + (zb - za) * 0.35, za + (zb - za) * 0.75)):
                pos, rot = place(tr, z)
                objects.append({"id": f"piece{n}_{k}", "prefab": "Prefabs/Track/Hammer", "name": f"Hammer {n}.{k}",
                                "parent": "pieces", "position": pos, "rotation": rot,
                                "overrides": [{"component": "Hammer", "field": "_hitInterval",
                                               "value": 2.2 + 0.35 * k}]})
        elif kind == "mill":
            side = float(extra or 1)
            pos, rot = place(tr, mid, side * MILL_OUT)
            if side > 0:
                # Turned round, so that on either side the blades come up on the road's
                # side: a blade coming down there pins a car and presses it through the road.
                rot[1] = round(rot[1] + 180.0, 3)
            objects.append({"id": f"piece{n}", "prefab": "Prefabs/Track/Mill", "name": f"Mill {n}",
                            "parent": "pieces", "position": pos, "rotation": rot,
                            "overrides": [{"component": "Mill", "field": "_rotateSpeed", "value": 0.8 + 0.1 * (n % 4)}]})
        elif kind == "spikes":
            # One strip across the middle of the road, one on a lane: no line is safe.
            for k, (f, dx) in enumerate(((0.3, 0.0), (0.7, 3.6 if n % 2 else -3.6))):
                pos, rot = place(tr, za + (zb - za) * f, dx)
                objects.append({"id": f"piece{n}_{k}", "prefab": "Prefabs/Track/Spikes", "name": f"Spikes {n}.{k}",
                                "parent": "pieces", "position": pos, "rotation": rot,
                                "overrides": [{"component": "Spikes", "field": "_openInterval",
                                               "value": 1.4 + 0.5 * k}]})
        elif kind == "blocks":
            side = float(extra or 1)
            for k, (f, dx) in enumerate(((0.35, 0.0), (0.7, -side * 3.6))):
                pos, rot = place(tr, za + (zb - za) * f, dx)
                objects.append({"id": f"piece{n}_{k}", "prefab": "Prefabs/Track/Concrete Block",
                                "name": f"Concrete Block {n}.{k}", "parent": "pieces", "position": pos,
                                "rotation": rot})
        elif kind == "curve_booster":
            # The curve in world coordinates on an unturned object: the placement a curved
            # booster expects.
            points = []
            z = za + 4.0
            while z <= zb - 4.0 + 1e-6:
                (cx, cy, _), _ = tr.frame_at(z)
                points.append([round(cx, 3), round(cy, 3), round(z, 3)])
                z += 6.0
            root = f"piece{n}"
            objects.append({"id": root, "name": f"Curved Booster {n}", "parent": "pieces", "components": [
                {"type": "BoosterSpline", "fields": {"_boostPower": 25}},
                {"type": "Spline", "fields": {"points": points, "samplesPerSegment": 8}}]})
            objects.append({"id": root + "v", "name": "Volume", "parent": root, "components": [
                {"type": "SplineMesh", "fields": {"width": pieces.BOOSTER_WIDTH, "height": 2.2, "lift": -0.2,
                                                  "pieces": max(2, int((zb - za) / 7))}},
                {"type": "BoosterSplineCollider"}]})
    # A springboard over every jump: its take-off gate at the lip, its landing gate past
    # where the cars come down.
    for k, (lip, landing) in enumerate(tr.gaps):
        root = f"springboard{k}"
        ly = tr.height_at(lip)
        objects.append({"id": root, "name": f"Springboard {k}", "parent": "pieces",
                        "position": [round(tr.x_at(lip), 3), round(ly, 3), round(lip, 3)],
                        "components": [{"type": "Springboard"}]})
        objects.append({"id": root + "a", "name": "Take-off", "parent": root, "position": [0, 2.0, -1.5],
                        "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [16, 4, 2]}},
                                       {"type": "SpringboardTrigger", "fields": {"_id": 0}}]})
        land_z = landing + 12.0
        objects.append({"id": root + "b", "name": "Landing", "parent": root,
                        "position": [round(tr.x_at(land_z) - tr.x_at(lip), 3),
                                     round(tr.height_at(land_z) - ly + 3.0, 3), round(land_z - lip, 3)],
                        "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [22, 8, 30]}},
                                       {"type": "SpringboardTrigger", "fields": {"_id": 1}}]})
        for side in (-1, 1):
            objects.append({"id": f"{root}f{side}", "prefab": "Prefabs/Track/Springboard Flag",
                            "name": f"Flag {k}{'L' if side < 0 else 'R'}", "parent": root,
                            "position": [side * 7.6, 0, 0]})
    return objects


def world_bounds(tr, biome):
    """Boxes just under the ground along the track, and one catch-all far below."""
    objects = []
    drop = scenery.GROUND_DROP[biome]
    z0 = tr.pieces[0][0][0] - 60.0
    k = 0
    while z0 < tr.end_z + 100.0:
        z1 = z0 + 100.0
        ys = [tr.height_at(z) for z in range(int(z0), int(z1) + 1, 10)]
        y = min(ys) - drop - 4.0
        objects.append({"id": f"bounds{k}", "name": f"World Bounds {k}", "tag": "WorldBounds",
                        "parent": "bounds", "position": [0, round(y, 3), round(0.5 * (z0 + z1), 3)],
                        "components": [{"type": "BoxCollider", "fields": {"isTrigger": True,
                                                                          "size": [500, 4, 101]}}]})
        z0 = z1
        k += 1
    low = tr.lowest() - 60.0
    length = tr.end_z - tr.pieces[0][0][0]
    objects.append({"id": "boundsall", "name": "World Bounds Far", "tag": "WorldBounds", "parent": "bounds",
                    "position": [0, round(low, 3), round(tr.pieces[0][0][0] + 0.5 * length, 3)],
                    "components": [{"type": "BoxCollider", "fields": {"isTrigger": True,
                                                                      "size": [1200, 10, length + 800]}}]})
    return objects


def level_scene(name, tr, biome, generated):
    objects = [
        {"id": "game", "name": "Game", "components": [{"type": "Game"}]},
        {"id": "ui", "prefab": "Prefabs/UI/Level Canvas", "name": "Canvas"},
        # The interface and merge sounds, and the player's sound switch.
        {"id": "sound", "prefab": "Prefabs/Audio/Sound Manager", "name": "Sound Manager"},
    ]
    objects.append({"id": "track", "name": "Track", "components": []})
    for k, (file, (_, color, collider, shader)) in enumerate(generated.items()):
        objects.append(tinted(f"mesh{k}", file, f"Meshes/Tracks/{name}/{file}", color, collider=collider,
                              shader=shader))
    objects.append({"id": "pieces", "name": "Pieces", "components": []})
    objects += piece_objects(tr)
    # Start gate, finish line and its arch (the arch lights up for the player).
    sp, sr = place(tr, START_GATE_Z)
    objects.append({"id": "startgate", "prefab": "Prefabs/Track/Start Gate", "name": "Start Gate",
                    "position": sp, "rotation": sr, "scale": [1.2, 1.3, 1.2]})
    fp, fr = place(tr, tr.finish_z)
    objects.append({"id": "finish", "name": "Finish Line", "tag": "Finish",
                    "position": [fp[0], round(fp[1] + 3.0, 3), fp[2]],
                    "components": [{"type": "BoxCollider", "fields": {
                        "isTrigger": True, "size": [2 * track_mod.HALF_WIDTH + 20, 8, 2]}}]})
    objects.append({"id": "finisharch", "prefab": "Prefabs/Track/Finish Arch", "name": "Finish Arch",
                    "position": fp, "rotation": fr})
    objects.append({"id": "bounds", "name": "World Bounds", "components": []})
    objects += world_bounds(tr, biome)
    objects.append({"id": "waypoints", "name": "Waypoints", "components": [{"type": "Waypoints"}]})
    for p in waypoints(tr):
        objects.append({"id": p["name"], "name": p["name"], "parent": "waypoints",
                        "position": [round(p["x"], 3), round(p["y"], 3), round(p["z"], 3)],
                        "components": [{"type": "Point", "id": p["name"] + ".point", "fields": {
                            "_maxOffset": p["band"], "_isCheckPoint": p["checkpoint"],
                            "_nextPoints": [{"ref": n + ".point"} for n in p["next"]]}}]})
    # The look of the level: the sun, dressed by the biome.
    objects.append({"id": "sun", "name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "RenderSettings"}]})
    objects.append({"id": "biome", "name": "Biome", "components": [
        {"type": "BiomManager", "fields": {"_biomType": biome}}]})
    objects.append({"id": "effects", "prefab": "Prefabs/World/Effects", "name": "Effects"})
    objects.append({"id": "nicknames", "name": "Nicknaming", "components": [{"type": "Nicknaming"}]})
    objects.append({"id": "viewer", "prefab": "Prefabs/Car Viewer", "name": "Car Viewer"})
    # The chase camera: the rig follows the player's car, its first child is the lens,
    # and the shake tilts the camera below it. Its place behind the waiting car is taken
    # with the rig's own turn, so the rig starts turned as it looks down at the start
    # line: the menu then shows the race as it will be seen, not a view from low behind.
    objects.append({"id": "camrig", "name": "Camera Rig", "position": [0, 4, -8], "rotation": [RIG_PITCH, 0, 0],
                    "components": [{"type": "PlayerCam", "fields": {
                        "_offset": CAMERA_OFFSET, "_maxApproach": CAMERA_APPROACH}}]})
    objects.append({"id": "lens", "name": "Lens", "parent": "camrig", "components": []})
    objects.append({"id": "shake", "name": "Shake", "parent": "lens", "position": [0, LENS_HEIGHT, 0],
                    "rotation": [LENS_PITCH, 0, 0], "components": [{"type": "ShakeCam"}]})
    objects.append({"id": "camera", "name": "Main Camera", "parent": "shake", "tag": "MainCamera",
                    "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 1500}}]})
    for car_name, prefab, x, z in GRID:
        z = min(z, tr.first_flat_end - 2.0)
        objects.append({"id": car_name.lower().replace(" ", ""), "prefab": prefab, "name": car_name,
                        "position": [x, round(tr.height_at(z) + 0.05, 3), z]})
    return {"objects": objects}


def main():
    written = pieces.main()
    names = list(recipes.LEVELS)
    for index, name in enumerate(names):
        recipe = recipes.LEVELS[name]
        tr = track_mod.Track(recipe["sections"])
        if tr.finish_z is None:
            raise SystemExit(f"{name}: the recipe has no finish section")
        generated = level_meshes(name, tr, recipe["biome"], 1000 + index)
        for file, (m, _, _, _) in generated.items():
            written += meshes.write(os.path.join(RESOURCES, "Meshes", "Tracks", name, file + ".json"), m)
        written += json_out.write(os.path.join(ASSETS, "Scenes", name + ".json"),
                                 level_scene(name, tr, recipe["biome"], generated))
    build = {"scenes": ["Scenes/Start"] + [f"Scenes/{n}" for n in names]}
    written += json_out.write(os.path.join(ASSETS, "build.json"), build)
    print(f"levels: {len(names)} scenes, {written} files written")


if __name__ == "__main__":
    main()
