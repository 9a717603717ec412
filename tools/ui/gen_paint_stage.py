#!/usr/bin/env python3
"""Writes the paint screen: the stage the garage's paint button opens.

Writes  assets/Resources/Prefabs/Cars Paint Manager.json
        assets/Resources/Meshes/Stage/Turntable.json

The stage (CarsPaintManager) stands far from every track and from the car viewer's row.
The player's car model is placed on its turntable; the stage camera sees only the
"Render Car" layer (the car and the turntable) and draws into a picture that fills the
screen's backdrop ("Stage View"), so the screen hides the level and the garage below it.
Its light takes over the scene's sun while the screen is shown.

On the canvas, bottom to top: the stage view, the title, the pulsing finger that says
the car can be tapped, the colour picker (a saturation/value square and a hue strip,
hidden until the first tap on the car), and the reset and save buttons. The car is
framed in the upper half of a portrait screen, clear of the picker and the buttons.

Run from the repository root: python3 tools/ui/gen_paint_stage.py
"""

import math
import os

from prefab_builder import (CIRCLE, GREEN, ORANGE, RESOURCES, ROOT, ROUNDED, SUBMIT, WHITE, Prefab, image, rect, ref,
                            text)
from common import json_out  # noqa: E402  (prefab_builder puts tools/ on the path)

TURNTABLE = os.path.join(RESOURCES, "Meshes", "Stage", "Turntable.json")

RENDER_CAR_LAYER = 8
SOLID_COLOR = 1
BACKDROP = [0.3, 0.36, 0.5, 1]
PICKER_BACK = [0, 0, 0, 0.35]

# Out of sight of the tracks (along +Z from the origin) and of the car viewer's row
# (x = 0, below y = -100).
STAGE_POSITION = [1000, -100, 0]
TURNTABLE_RADIUS = 2.6
TURNTABLE_HEIGHT = 0.12
TURNTABLE_SIDES = 48
TURNTABLE_COLOR = [0.46, 0.5, 0.62, 1]

# The camera looks at the middle of the car from the front right, a little from above,
# and tilts further down so the car sits at CAR_SCREEN_HEIGHT of a portrait screen.
LOOK_AT = (0.0, 0.7, 0.0)
DISTANCE = 10.5
YAW = 35.0
ELEVATION = 18.0
FIELD_OF_VIEW = 40.0
CAR_SCREEN_HEIGHT = 0.69


def framing():
    yaw, up = math.radians(YAW), math.radians(ELEVATION)
    across = DISTANCE * math.cos(up)
    pos = [LOOK_AT[0] + across * math.sin(yaw), LOOK_AT[1] + DISTANCE * math.sin(up),
           LOOK_AT[2] + across * math.cos(yaw)]
    heading = math.degrees(math.atan2(LOOK_AT[0] - pos[0], LOOK_AT[2] - pos[2]))
    # The car above the middle of the picture: the view centre lies that much lower.
    ndc = (CAR_SCREEN_HEIGHT - 0.5) * 2
    below = math.degrees(math.atan(ndc * math.tan(math.radians(FIELD_OF_VIEW / 2))))
    return [round(v, 4) for v in pos], [round(ELEVATION + below, 4), round(heading, 4), 0]


def turntable_mesh():
    """A flat disc with a rim: its top at y = 0 where the car's wheels stand."""
    vertices, indices = [], []

    def quad(a, b, c, d, n):
        base = len(vertices)
        for p in (a, b, c, d):
            vertices.append([round(v, 4) for v in p] + [round(v, 4) for v in n] + [0.5, 0.5])
        indices.extend([base, base + 1, base + 2, base, base + 2, base + 3])

    top, bottom = 0.0, -TURNTABLE_HEIGHT
    centre_top = len(vertices)
    vertices.append([0, top, 0, 0, 1, 0, 0.5, 0.5])
    ring = []
    for i in range(TURNTABLE_SIDES):
        a = 2 * math.pi * i / TURNTABLE_SIDES
        ring.append((math.sin(a) * TURNTABLE_RADIUS, math.cos(a) * TURNTABLE_RADIUS))
    for x, z in ring:
        vertices.append([round(x, 4), top, round(z, 4), 0, 1, 0, 0.5, 0.5])
    for i in range(TURNTABLE_SIDES):
        j = (i + 1) % TURNTABLE_SIDES
        # Wound so that (b - a) x (c - a) points up, out of the top face.
        indices.extend([centre_top, centre_top + 1 + i, centre_top + 1 + j])
    for i in range(TURNTABLE_SIDES):
        j = (i + 1) % TURNTABLE_SIDES
        (x0, z0), (x1, z1) = ring[i], ring[j]
        mid = 2 * math.pi * (i + 0.5) / TURNTABLE_SIDES
        n = (math.sin(mid), 0, math.cos(mid))
        quad((x0, bottom, z0), (x1, bottom, z1), (x1, top, z1), (x0, top, z0), n)
    return {"vertices": vertices, "indices": indices}


def button(p, oid, name, label, color, pos, anchor, pivot, shortcut=0):
    p.button(oid, name, "canvas", label, color, pos=pos, size=(420, 170), anchor=anchor, pivot=pivot,
             shortcut=shortcut)


def build():
    p = Prefab()
    add = p.add
    cam_pos, cam_rot = framing()
    add("stage", "Cars Paint Manager", None, [{"type": "CarsPaintManager", "fields": {
        "_camera": ref("camera"), "_managerUI": ref("canvas"), "_tutorialFinger": ref("finger"),
        "_stageView": ref("view")}}], position=STAGE_POSITION)
    add("turntable", "Turntable", "stage", [{"type": "MeshRenderer", "fields": {
        "mesh": "Meshes/Stage/Turntable", "texture": "", "color": TURNTABLE_COLOR}}],
        layer="Render Car")
    add("camera", "Stage Camera", "stage", [{"type": "Camera", "fields": {
        "fieldOfView": FIELD_OF_VIEW, "nearClipPlane": 0.3, "farClipPlane": 40,
        "cullingMask": 1 << RENDER_CAR_LAYER, "clearFlags": SOLID_COLOR,
        "backgroundColor": BACKDROP}}], position=cam_pos, rotation=cam_rot)
    add("light", "Stage Light", "stage", [{"type": "RenderSettings", "fields": {
        "ambient": [0.5, 0.5, 0.55], "sunColor": [1, 0.97, 0.92], "sunIntensity": 1.0, "fog": False}}],
        rotation=[48, -35, 0])

    add("canvas", "Paint Canvas", "stage", [
        {"type": "Canvas", "fields": {"sortOrder": 50}},
        {"type": "ColorManagerUI", "fields": {
            "saveBtn": ref("save"), "resetBtn": ref("reset"), "colorPicker": ref("picker")}}])
    # The camera's picture, and a floor for touches: nothing below the screen gets them.
    add("view", "Stage View", "canvas", [rect((0, 0), (1, 1), size=(0, 0)),
                                         {"type": "RawImage", "fields": {"color": WHITE}}])
    add("title", "Title", "canvas", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -110), size=(900, 150)),
                                     text("喷漆", 100)])
    add("pickerback", "Picker Panel", "canvas", [
        rect((0.5, 0), pivot=(0.5, 0), pos=(0, 280), size=(940, 600)), image(PICKER_BACK, ROUNDED, True, raycast=False)])
    # Until the picker covers it, the empty panel says what to do.
    add("hint", "Hint", "pickerback", [rect(size=(800, 90)), text("点击车身选择颜色", 60)])
    add("finger", "Tutorial Finger", "canvas", [rect(pos=(90, 280), size=(150, 150))])
    add("fingerdot", "Finger", "finger", [rect(size=(150, 150)), image([1, 1, 1, 0.85], CIRCLE, raycast=False)])

    add("picker", "Color Picker", "canvas", [
        rect((0.5, 0), pivot=(0.5, 0), pos=(0, 320), size=(860, 520)),
        {"type": "ColorPicker", "fields": {"hueStripWidth": 0.14, "gap": 0.04}}])
    button(p, "reset", "Reset Button", "重置", ORANGE, (60, 70), (0, 0), (0, 0))
    button(p, "save", "Save Button", "保存", GREEN, (-60, 70), (1, 0), (1, 0), SUBMIT)
    return p


def main():
    build().write("Prefabs/Cars Paint Manager")
    mesh = turntable_mesh()
    json_out.write_mesh(TURNTABLE, mesh["vertices"], mesh["indices"], "indented")
    print("wrote", os.path.relpath(TURNTABLE, ROOT))


if __name__ == "__main__":
    main()
