#!/usr/bin/env python3
"""Builds the car object templates from the car model descriptions.

Reads   assets/Resources/Cars/Models/<Name>.json   (written by tools/cars/gen_cars.py)
Writes  assets/Resources/Prefabs/Cars/<Name>.json   one skin per model: the model's
            root with CarSkin and the body collider, the body mesh, four wheel objects
            with WheelColliders (and WheelEffects) placed from the description, the
            visible wheels the drive model moves, the breakable panels as plain meshes,
            the named anchor points effects hang on, and the switched-off tyre smoke
            and skid trail templates the wheels copy
        assets/Resources/Prefabs/Race Cars/Player Car.json, Bot Car.json
            the race cars the level scenes place: the body (Rigidbody), Car,
            CarController, CarSkinManager, the driver, and for the player the trick
            scoring; the skin is created under them when the car is created.
        assets/Resources/Prefabs/World/BotNicknameInfo.json
            the label a bot car puts above itself: its nickname written in the world
            over its flag, both turned to the camera.

The skin carries no rigid body of its own: its colliders and wheels hang from the race
car's body, which is where Car and CarController look for it.

Run from the repository root: python3 tools/levels/car_prefabs.py
"""

import glob
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import json_out  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.path.join(ROOT, "assets", "Resources")
MODELS = os.path.join(RESOURCES, "Cars", "Models")

# The chassis every race car shares (an arcade set-up: torques far above tyre grip, so
# the speed cap, not the engine, sets the top speed). The suspension rests at 10% of
# its travel, about 3.5 cm of sag at 2.7 Hz.
BODY = {"mass": 1000, "drag": 0.05, "angularDrag": 0.05}
SUSPENSION_DISTANCE = 0.2
TARGET_POSITION = 0.1
WHEEL = {
    "mass": 20,
    # Enough bearing drag that a spinning wheel follows the drive torque within a few
    # tenths of a second: a light one stores the start's wheelspin and keeps pushing the
    # car seconds past its speed cap.
    "wheelDampingRate": 4,
    "suspensionDistance": SUSPENSION_DISTANCE,
    "forceAppPointDistance": 0.1,
    "suspensionSpring": {"spring": 70000, "damper": 3500, "targetPosition": TARGET_POSITION},
    # A spinning tyre keeps most of its pull: the drive torques spin the driven wheels
    # far past the grip peak at every start.
    "forwardFriction": {"extremumSlip": 0.4, "extremumValue": 1, "asymptoteSlip": 0.8,
                        "asymptoteValue": 0.8, "stiffness": 1.5},
    "sidewaysFriction": {"extremumSlip": 0.2, "extremumValue": 1, "asymptoteSlip": 0.5,
                         "asymptoteValue": 0.75, "stiffness": 1},
}
# Wheel meshes are modelled at this radius.
WHEEL_MESH_RADIUS = 0.35
WHEEL_ORDER = ["Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"]

# The wheels' effects. Tyre smoke: grey-white soft puffs, one per sliding wheel and
# physics step, that swell into a cloud, rise a little and fade within about a second. The system lives in
# the world, so a puff stays where it was made while the car drives on; its cone points
# up (the template is pitched -90 degrees).
TYRE_SMOKE = {
    "maxParticles": 80,
    "playOnAwake": False,
    "loop": True,
    "duration": 1,
    "startLifetime": [0.8, 1.4],
    "startSpeed": [0.4, 1.1],
    "startSize": [0.7, 1.1],
    "startRotation": [0, 360],
    "startColorMin": [0.84, 0.84, 0.86, 0.4],
    "startColorMax": [0.97, 0.97, 0.97, 0.55],
    "gravityModifier": -0.04,
    "rateOverTime": 0,
    "simulationSpace": 1,
    "shape": 1,
    "shapeAngle": 35,
    "shapeRadius": 0.15,
    # Puffs start a little above the contact point, so they do not sink half into the road.
    "shapeOffset": [0, 0, 0.3],
    "sizeOverLifetime": [[0, 0.7], [0.3, 1.1], [1, 2.4]],
    "colorOverLifetime": [[1, 1, 1, 0.4], [1, 1, 1, 1], [1, 1, 1, 0.85], [1, 1, 1, 0.5], [1, 1, 1, 0]],
    "texture": "Textures/Effects/Smoke Puff",
    "shader": 2,
}
# Skid marks: a dark, semi-transparent ribbon a tyre wide lying flat on the road (in the
# plane of the wheel's up axis), a little above it, fading over the seconds a finished
# mark stays behind.
SKID_TRAIL = {
    "time": 8,
    "minVertexDistance": 0.3,
    "startColor": [0.05, 0.05, 0.05, 0.7],
    "endColor": [0.05, 0.05, 0.05, 0],
    "emitting": True,
    "maxPoints": 256,
    "alignment": 1,
    "lift": 0.02,
    "texture": "Textures/Effects/Skid Mark",
    "shader": 2,
}


# Each wheel's skid sound: a looping squeal at the wheel, heard on the player's car only
# (its WheelEffects sets the volume).
SKID_SOUND = {"clip": "Sounds/Car/Skid", "loop": True, "spatial": True, "minDistance": 5, "maxDistance": 150}
# The player's car: landing thumps, the impact, and the engine voice on a child object.
CAR_SOUNDS = {"_groundClips": ["Sounds/Car/Thump 1", "Sounds/Car/Thump 2", "Sounds/Car/Thump 3"],
              "_hitClip": "Sounds/Car/Crash"}
ENGINE_SOUND = {"maxRPM": 7000, "cylinders": 6, "volume": 0.6, "minDistance": 8, "maxDistance": 500}


def effect_templates(model):
    """The switched-off templates the wheels copy their smoke and skid trails from."""
    tyre_width = max(w.get("width", 0.25) for w in model["wheels"])
    trail = dict(SKID_TRAIL, startWidth=round(tyre_width, 4), endWidth=round(tyre_width, 4))
    return [
        {"id": "smoke", "name": "Tyre Smoke", "parent": "skin", "active": False,
         "rotation": [-90, 0, 0],
         "components": [{"type": "ParticleSystem", "fields": dict(TYRE_SMOKE)}]},
        {"id": "skidTrail", "name": "Skid Trail", "parent": "skin", "active": False,
         "components": [{"type": "TrailRenderer", "fields": trail}]},
    ]


def yaw_pitch_of(forward):
    """Euler angles (pitch, yaw, roll) in degrees that turn +Z onto `forward`."""
    x, y, z = forward
    yaw = math.degrees(math.atan2(x, z))
    pitch = -math.degrees(math.atan2(y, math.hypot(x, z)))
    return [pitch, yaw, 0]


def panel_object(part):
    """A breakable panel: its mesh and CarPart, with the body, convex collider and hinge it
    uses once loose, all switched off while it is bolted (a bolted panel costs nothing in
    the physics). The panel's origin is its hinge point."""
    lo, hi = part["hingeLimits"]
    b = part["bounds"]
    return {"id": "part." + part["name"], "name": part["name"], "parent": "skin",
            "position": part["position"],
            "components": [
                {"type": "MeshRenderer", "fields": {"mesh": part["mesh"]}},
                {"type": "Rigidbody", "enabled": False,
                 "fields": {"mass": part.get("mass", 10), "isKinematic": True, "drag": 0.1, "angularDrag": 0.5}},
                {"type": "BoxCollider", "enabled": False, "fields": {"center": b["center"], "size": b["size"]}},
                {"type": "HingeJoint", "enabled": False,
                 "fields": {"anchor": [0, 0, 0], "axis": part["hingeAxis"], "useLimits": True,
                            "minLimit": lo, "maxLimit": hi}},
                {"type": "CarPart"},
            ]}


def skin_prefab(model):
    name = model["name"]
    wheels = {w["name"]: w for w in model["wheels"]}
    missing = [n for n in WHEEL_ORDER if n not in wheels]
    if missing:
        raise SystemExit(f"{name}: no wheel named {', '.join(missing)}")
    bounds = model["bounds"]
    root = {
        "id": "skin",
        "name": name,
        "components": [
            {"type": "CarSkin", "fields": {
                "_wheelColliders": [{"ref": f"{n}.collider"} for n in WHEEL_ORDER],
                "_wheelMeshes": [{"ref": f"{n}.mesh"} for n in WHEEL_ORDER],
            }},
            # On the skin's root, so the "Bot" tag a bot's skin gets is on the collider.
            {"type": "BoxCollider", "fields": {"center": bounds["center"], "size": bounds["size"]}},
        ],
    }
    objects = [root]
    objects.append({"id": "body", "name": model.get("bodyObject", "Body"), "parent": "skin",
                    "components": [{"type": "MeshRenderer", "fields": {"mesh": model["bodyMesh"]}}]})
    # The top of the suspension travel sits above the wheel's resting centre by the
    # travel the spring leaves unused at rest.
    lift = SUSPENSION_DISTANCE * (1.0 - TARGET_POSITION)
    for n in WHEEL_ORDER:
        w = wheels[n]
        x, y, z = w["position"]
        fields = dict(WHEEL)
        fields = {"radius": w["radius"], **fields}
        objects.append({"id": n, "name": n, "parent": "skin", "position": [x, y + lift, z],
                        "components": [{"type": "WheelCollider", "id": f"{n}.collider", "fields": fields},
                                       {"type": "WheelEffects", "fields": {
                                           "SkidTrailTemplate": {"ref": "skidTrail"},
                                           "skidParticles": {"ref": "smoke"}}},
                                       {"type": "AudioSource", "fields": dict(SKID_SOUND)}]})
        mesh_object = w.get("meshObject", n + " Mesh")
        objects.append({"id": f"{n}.mesh", "name": mesh_object, "parent": "skin", "position": [x, y, z],
                        "components": []})
        scale = w.get("meshScale", w["radius"] / WHEEL_MESH_RADIUS)
        objects.append({"id": f"{n}.model", "name": mesh_object + " Model", "parent": f"{n}.mesh",
                        "rotation": w.get("meshRotation", [0, 0, 0]), "scale": [scale, scale, scale],
                        "components": [{"type": "MeshRenderer", "fields": {"mesh": w["mesh"]}}]})
    objects.extend(effect_templates(model))
    for part in model.get("parts", []):
        objects.append(panel_object(part))
    taken = set()
    for anchor in model.get("anchors", []):
        # Ids are unique within a file; two anchors may share a name (the ambulance's
        # front and rear sirens).
        oid, n = "anchor." + anchor["name"], 2
        while oid in taken:
            oid, n = "anchor.%s %d" % (anchor["name"], n), n + 1
        taken.add(oid)
        o = {"id": oid, "name": anchor["name"], "parent": "skin",
             "position": anchor["position"], "components": []}
        if "forward" in anchor:
            o["rotation"] = yaw_pitch_of(anchor["forward"])
        objects.append(o)
    return {"objects": objects}


def race_car_prefab(player):
    components = [
        {"type": "Rigidbody", "fields": dict(BODY)},
        {"type": "Car"},
        {"type": "CarController"},
        {"type": "CarSkinManager"},
        {"type": "PlayerCarControl" if player else "BotCarControl",
         "fields": {"_identifier": 0 if player else 1}},
    ]
    if player:
        components.append({"type": "CarTrickManager"})
    else:
        components.append({"type": "BotNickname"})
    components.append({"type": "CarSounds", "fields": dict(CAR_SOUNDS)})
    components.append({"type": "CarEffects"})
    objects = [{"id": "car", "name": "Player Car" if player else "Bot Car", "components": components}]
    if player:
        objects.append({"id": "engine", "name": "Engine Sound", "parent": "car",
                        "components": [{"type": "EngineSound", "fields": dict(ENGINE_SOUND)}]})
    return {"objects": objects}


# The bot label: the nickname in white with a dark outline (readable against sky and
# road alike) centred over the flag. The chase camera follows some twenty metres back:
# at that distance a 0.8 m letter height reads like the game's small captions.
NICKNAME_SCALE = 1.5       # the label's size over that of a 0.5 m letter and a 0.4 m flag
NICKNAME_TEXT = {"characterSize": round(0.5 * NICKNAME_SCALE, 3), "fontSize": 48, "color": [1, 1, 1, 1],
                 "anchor": 7,  # lower centre: the name grows upwards from its baseline
                 "outlineWidth": 0.035, "outlineColor": [0, 0, 0, 0.85]}
NICKNAME_TEXT_LIFT = round(0.32 * NICKNAME_SCALE, 3)  # the name's lower edge above the flag's centre


def nickname_label_prefab():
    return {"objects": [
        {"id": "label", "name": "Bot Nickname",
         "components": [{"type": "BotNicknameInfo", "fields": {
             "_text": {"ref": "name.text"}, "_spriteRenderer": {"ref": "flag.sprite"}}}]},
        {"id": "name", "name": "Name", "parent": "label", "position": [0, NICKNAME_TEXT_LIFT, 0],
         "components": [{"type": "TextMesh", "id": "name.text", "fields": dict(NICKNAME_TEXT)}]},
        {"id": "flag", "name": "Flag", "parent": "label", "scale": [NICKNAME_SCALE] * 3,
         "components": [{"type": "MeshRenderer", "id": "flag.sprite",
                         "fields": {"mesh": "Meshes/Labels/Flag", "texture": "", "shader": 1}}]},
    ]}


def main():
    files = sorted(glob.glob(os.path.join(MODELS, "*.json")))
    if not files:
        raise SystemExit(f"no car model descriptions in {MODELS}")
    import json
    changed = 0
    for path in files:
        with open(path, encoding="utf-8") as f:
            model = json.load(f)
        out = os.path.join(RESOURCES, "Prefabs", "Cars", model["name"] + ".json")
        changed += json_out.write(out, skin_prefab(model))
    for player in (True, False):
        out = os.path.join(RESOURCES, "Prefabs", "Race Cars", ("Player Car" if player else "Bot Car") + ".json")
        changed += json_out.write(out, race_car_prefab(player))
    changed += json_out.write(os.path.join(RESOURCES, "Prefabs", "World", "BotNicknameInfo.json"),
                             nickname_label_prefab())
    print(f"car prefabs: {len(files)} models, {changed} files written")


if __name__ == "__main__":
    main()
