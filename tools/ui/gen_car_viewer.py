#!/usr/bin/env python3
"""Writes the car viewer every level scene places once: the stage far below the track
where the garage and the reward screen look at display copies of the car models.

Writes  assets/Resources/Prefabs/Car Viewer.json

The stage (CarRenderManager) holds the row of display copies ("Cars") and two viewer
cameras that start switched off. Each camera sees only the "Render Car" layer against a
plain backdrop and draws into a picture of its own, which the screens show in a
RawImage. The cameras frame the first copy from the front right, a little from above,
with the whole of the longest model in view.

Run from the repository root: python3 tools/ui/gen_car_viewer.py
"""

import math

from prefab_builder import Prefab, ref

RENDER_CAR_LAYER = 8
SOLID_COLOR = 1
BACKDROP = [0.52, 0.64, 0.82, 1]

# Where the camera looks (the middle of a car standing on the ground at the copy's
# origin), from how far, from which side and how high.
LOOK_AT = (0.0, 0.75, 0.0)
DISTANCE = 8.0
YAW = 40.0        # degrees round from straight ahead of the car (its +Z) toward its right
ELEVATION = 17.0  # degrees above the horizon
FIELD_OF_VIEW = 30.0


def framing():
    """Local position and Euler rotation (degrees) of a viewer camera."""
    yaw, up = math.radians(YAW), math.radians(ELEVATION)
    across = DISTANCE * math.cos(up)
    pos = [LOOK_AT[0] + across * math.sin(yaw), LOOK_AT[1] + DISTANCE * math.sin(up),
           LOOK_AT[2] + across * math.cos(yaw)]
    # A camera looks along its +Z: turn it round to face back at the car, tilted down.
    heading = math.degrees(math.atan2(LOOK_AT[0] - pos[0], LOOK_AT[2] - pos[2]))
    return [round(v, 4) for v in pos], [ELEVATION, round(heading, 4), 0]


def camera(p, oid, name):
    pos, rot = framing()
    p.add(oid, name, "stage", [{"type": "Camera", "fields": {
        "fieldOfView": FIELD_OF_VIEW, "nearClipPlane": 0.3, "farClipPlane": 40,
        "cullingMask": 1 << RENDER_CAR_LAYER, "clearFlags": SOLID_COLOR,
        "backgroundColor": BACKDROP}}], active=False, position=pos, rotation=rot)


def build():
    p = Prefab()
    p.add("stage", "Car Viewer", None, [{"type": "CarRenderManager", "fields": {
        "_container": ref("row"), "_mainCam": ref("main"), "_secondCam": ref("second")}}])
    p.add("row", "Cars", "stage", [], active=False)
    camera(p, "main", "Main Camera")
    camera(p, "second", "Second Camera")
    return p


def main():
    build().write("Prefabs/Car Viewer")


if __name__ == "__main__":
    main()
