#!/usr/bin/env python3
"""Writes the garage's merge board: the stage the board camera looks at, far below every
track, with ten cells in rows of 3, 4 and 3, the main platform behind them for the best
car, a floor, a level label template and the board camera.

Writes  assets/Resources/Prefabs/Cars Merge Manager.json
        assets/Resources/Meshes/Garage/Pad.json     a low octagonal pad (a cell)
        assets/Resources/Meshes/Garage/Stage.json   the round stage of the main car
        assets/Resources/Meshes/Garage/Floor.json   the floor under the board
        assets/Resources/Sprites/UI/Hand.png        the tutorial's pointing hand

The cells' box colliders are what the finger's ray meets; their order is the saved
board's field order (row nearest the main platform first, left to right). The camera
sees the default layer and "Render Car", the layer the board's display cars are put on.

Run from the repository root: python3 tools/garage/gen_merge_board.py
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from common import json_out, png  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "assets", "Resources")

# Far below and beside every track, out of reach of the race cameras' far planes and
# of the car viewer's stage.
BOARD_PLACE = [0, -2000, 0]
RENDER_CAR_LAYER = 8
DEFAULT_LAYER = 0
SOLID_COLOR = 1

CELL_PITCH_X = 1.35   # metres between cell centres across a row
CELL_PITCH_Z = 1.3   # between rows
ROWS = [3, 4, 3]      # cells per row, from the main platform toward the camera
FIRST_ROW_Z = 0.0
MAIN_Z = 2.15         # the main platform, behind the first row
PAD_RADIUS = 0.56
PAD_HEIGHT = 0.12
STAGE_RADIUS = 1.0
# Prices of the n-th purchase; the last one holds for every later purchase. The first
# car is free so the lesson's first step always buys it. A race pays some 60 coins (35
# to 90), so the first visits buy a few cheap cars and the best car improves every
# level or two; over the first dozen purchases the price climbs to about one race's
# coins, where it stays: a visit then buys a car, the shop sells ever higher levels, and
# a new best car comes every two or three levels, the twentieth model around level 45
# (scripts/balance shows the curve).
CAR_PRICES = [0, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60]

CAMERA_PITCH = 58.0    # degrees below the horizon
CAMERA_DISTANCE = 14.2
CAMERA_LOOK_AT = (0.0, 0.0, -0.8)
FIELD_OF_VIEW = 40.0

FLOOR_COLOR = [0.28, 0.31, 0.4, 1]
PAD_COLOR = [0.56, 0.62, 0.76, 1]
STAGE_COLOR = [1.0, 0.78, 0.25, 1]
BACKDROP = [0.18, 0.2, 0.27, 1]


def cell_places():
    places = []
    for r, count in enumerate(ROWS):
        z = FIRST_ROW_Z - r * CELL_PITCH_Z
        for i in range(count):
            x = (i - (count - 1) / 2.0) * CELL_PITCH_X
            places.append([round(x, 4), 0, round(z, 4)])
    return places


def prism(radius, height, sides, phase):
    """A flat-shaded prism standing on y = 0: top face and sides (no bottom)."""
    verts, idx = [], []
    ring = [(radius * math.cos(phase + 2 * math.pi * k / sides), radius * math.sin(phase + 2 * math.pi * k / sides))
            for k in range(sides)]
    # Top, seen from above counter-clockwise: (b - a) x (c - a) points up.
    centre = len(verts)
    verts.append([0, height, 0, 0, 1, 0, 0.5, 0.5])
    for (x, z) in ring:
        verts.append([x, height, z, 0, 1, 0, 0.5, 0.5])
    for k in range(sides):
        a, b = centre + 1 + k, centre + 1 + (k + 1) % sides
        idx += [centre, b, a]
    for k in range(sides):
        (x0, z0), (x1, z1) = ring[k], ring[(k + 1) % sides]
        nx, nz = (x0 + x1) / 2, (z0 + z1) / 2
        n = math.hypot(nx, nz)
        nx, nz = nx / n, nz / n
        base = len(verts)
        verts += [[x0, 0, z0, nx, 0, nz, 0.5, 0.5], [x1, 0, z1, nx, 0, nz, 0.5, 0.5],
                  [x1, height, z1, nx, 0, nz, 0.5, 0.5], [x0, height, z0, nx, 0, nz, 0.5, 0.5]]
        idx += [base, base + 2, base + 1, base, base + 3, base + 2]
    return verts, idx


def floor(half_x, half_z):
    verts = [[-half_x, 0, -half_z, 0, 1, 0, 0.5, 0.5], [half_x, 0, -half_z, 0, 1, 0, 0.5, 0.5],
             [half_x, 0, half_z, 0, 1, 0, 0.5, 0.5], [-half_x, 0, half_z, 0, 1, 0, 0.5, 0.5]]
    return verts, [0, 2, 1, 0, 3, 2]


def check_winding(verts, idx):
    for t in range(0, len(idx), 3):
        a, b, c = (verts[i] for i in idx[t:t + 3])
        ab = [b[k] - a[k] for k in range(3)]
        ac = [c[k] - a[k] for k in range(3)]
        n = [ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]]
        assert sum(n[k] * a[3 + k] for k in range(3)) > 0, "triangle %d wound inward" % (t // 3)


def hand_sprite(size=128):
    """A white pointing hand, finger up, soft-edged: palm, raised index, folded knuckles."""
    def inside(x, y):
        # y grows downward in the PNG; the fingertip is at the top.
        def capsule(px, py, ax, ay, bx, by, r):
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
            return r - math.hypot(px - (ax + vx * t), py - (ay + vy * t))

        def box(px, py, x0, y0, x1, y1, r):
            qx = max(x0 - px, px - x1, 0.0)
            qy = max(y0 - py, py - y1, 0.0)
            if qx > 0 and qy > 0:
                return r - math.hypot(qx, qy)
            return r + min(min(px - x0, x1 - px), min(py - y0, y1 - py)) if qx == 0 and qy == 0 else r - max(qx, qy)

        d = max(capsule(x, y, 52, 16, 52, 70, 11),            # index finger
                capsule(x, y, 72, 56, 72, 74, 10),            # knuckles
                capsule(x, y, 90, 60, 90, 78, 9.5),
                capsule(x, y, 106, 66, 106, 82, 8.5),
                capsule(x, y, 30, 80, 44, 92, 9.5),           # thumb
                box(x, y, 42, 62, 106, 114, 10))              # palm
        return d

    rows = []
    for j in range(size):
        row = bytearray()
        for i in range(size):
            d = inside(i + 0.5, j + 0.5)
            a = max(0.0, min(1.0, d + 0.5))
            # A dark rim keeps the hand readable on a light board.
            edge = max(0.0, min(1.0, d + 3.5))
            v = int(round(255 * (0.25 + 0.75 * a)))
            row.extend((v, v, v, int(round(max(a, edge * 0.9) * 255))))
        rows.append(bytes(row))
    return rows


def camera_pose():
    pitch = math.radians(CAMERA_PITCH)
    lx, ly, lz = CAMERA_LOOK_AT
    pos = [lx, ly + CAMERA_DISTANCE * math.sin(pitch), lz - CAMERA_DISTANCE * math.cos(pitch)]
    return [round(v, 4) for v in pos], [CAMERA_PITCH, 0, 0]


def merge_burst():
    return {"type": "ParticleSystem", "id": None, "fields": {
        "maxParticles": 40, "playOnAwake": False, "loop": False, "duration": 0.1,
        "startLifetime": [0.4, 0.7], "startSpeed": [1.6, 2.8], "startSize": [0.12, 0.24],
        "startColorMin": [1, 0.85, 0.3, 1], "startColorMax": [1, 1, 0.8, 1],
        "gravityModifier": 0.35, "rateOverTime": 0, "simulationSpace": 1, "shape": 1,
        "shapeAngle": 55, "shapeRadius": 0.4, "shapeOffset": [0, 0.15, 0],
        "sizeOverLifetime": [[0, 1], [1, 0.2]],
        "colorOverLifetime": [[1, 1, 1, 1], [1, 1, 1, 0.8], [1, 1, 1, 0]],
        "texture": "Sprites/UI/Circle"}}


def build():
    places = cell_places()
    objects = [{"id": "board", "name": "Cars Merge Manager", "position": BOARD_PLACE, "components": [
        {"type": "CarsMergeManager", "fields": {
            "_camera": {"ref": "camera.cam"}, "_mainPlatform": {"ref": "main.platform"},
            "_platforms": [{"ref": "cell%d.platform" % i} for i in range(len(places))],
            "_platformSize": [CELL_PITCH_X * 0.5, CELL_PITCH_Z * 0.5],
            "_carLevel": {"ref": "label.level"}, "_carPrices": CAR_PRICES}}]}]
    pos, rot = camera_pose()
    objects.append({"id": "camera", "name": "Board Camera", "parent": "board", "position": pos, "rotation": rot,
                    "components": [{"type": "Camera", "id": "camera.cam", "fields": {
                        "fieldOfView": FIELD_OF_VIEW, "nearClipPlane": 0.3, "farClipPlane": 60, "depth": 5,
                        "cullingMask": (1 << DEFAULT_LAYER) | (1 << RENDER_CAR_LAYER),
                        "clearFlags": SOLID_COLOR, "backgroundColor": BACKDROP}}]})
    objects.append({"id": "floor", "name": "Floor", "parent": "board", "position": [0, -0.01, 0], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Meshes/Garage/Floor", "texture": "", "color": FLOOR_COLOR}}]})
    objects.append({"id": "main", "name": "Main Platform", "parent": "board", "position": [0, 0, MAIN_Z],
                    "components": [
                        {"type": "MeshRenderer", "fields": {"mesh": "Meshes/Garage/Stage", "texture": "",
                                                            "color": STAGE_COLOR}},
                        {"type": "Platform", "id": "main.platform", "fields": {
                            "_id": -1, "_spawnEffect": {"ref": "main.fx"}}}]})
    burst = merge_burst()
    burst["id"] = "main.fx"
    burst["fields"] = dict(burst["fields"], maxParticles=60, startSpeed=[2.4, 4.0], shapeRadius=0.9)
    objects.append({"id": "mainfx", "name": "Landing Effect", "parent": "main", "rotation": [-90, 0, 0],
                    "components": [burst]})
    for i, p in enumerate(places):
        cid = "cell%d" % i
        objects.append({"id": cid, "name": "Cell %d" % i, "parent": "board", "position": p, "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Meshes/Garage/Pad", "texture": "", "color": PAD_COLOR}},
            {"type": "BoxCollider", "fields": {"center": [0, 0.35, 0],
                                               "size": [CELL_PITCH_X * 0.95, 0.7, CELL_PITCH_Z * 0.95]}},
            {"type": "Platform", "id": cid + ".platform", "fields": {
                "_id": i, "_mergeEffect": {"ref": cid + ".fx"}}}]})
        burst = merge_burst()
        burst["id"] = cid + ".fx"
        objects.append({"id": cid + "fx", "name": "Merge Effect", "parent": cid, "rotation": [-90, 0, 0],
                        "components": [burst]})
    # The label a car gets: copied onto each car, keeping this placement in the world
    # (turned like the camera, so it reads face on), then scaled with the car.
    objects.append({"id": "label", "name": "Car Level", "parent": "board", "active": False,
                    "rotation": [CAMERA_PITCH, 0, 0], "components": [
                        {"type": "TextMesh", "id": "label.text", "fields": {
                            "text": "1", "characterSize": 1.9, "fontSize": 64, "color": [1, 1, 1, 1],
                            "anchor": 4, "outlineWidth": 0.16, "outlineColor": [0.1, 0.1, 0.2, 1]}},
                        {"type": "CarLevel", "id": "label.level", "fields": {
                            "_levelText": {"ref": "label.text"}}}]})
    return {"objects": objects}


def main():
    pad = prism(PAD_RADIUS, PAD_HEIGHT, 8, math.pi / 8)
    stage = prism(STAGE_RADIUS, PAD_HEIGHT * 1.5, 24, 0)
    ground = floor(7.0, 7.0)
    for mesh in (pad, stage, ground):
        check_winding(*mesh)
    json_out.write_mesh(os.path.join(RES, "Meshes", "Garage", "Pad.json"), *pad)
    json_out.write_mesh(os.path.join(RES, "Meshes", "Garage", "Stage.json"), *stage)
    json_out.write_mesh(os.path.join(RES, "Meshes", "Garage", "Floor.json"), *ground)
    json_out.write(os.path.join(RES, "Prefabs", "Cars Merge Manager.json"), build())
    png.write(os.path.join(RES, "Sprites", "UI", "Hand.png"), 128, 128, hand_sprite())
    print("wrote the merge board, its meshes and the hand sprite")


if __name__ == "__main__":
    main()
