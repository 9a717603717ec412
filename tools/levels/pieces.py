"""The track pieces, the impact effects and the biome table every level shares.

Writes
    assets/Resources/Meshes/Pieces/*.json          piece meshes and the concrete block's
                                                   pre-cut fracture cells (made at build time)
    assets/Resources/Animations/*.json              the pieces' animation controllers
    assets/Resources/Prefabs/Track/*.json           booster, trampoline, hammer, mill,
                                                   spikes, concrete block, start gate,
                                                   finish arch (with its lights)
    assets/Resources/Prefabs/World/Effects.json     the effect pools, their templates and
                                                   the fragment pool
    assets/Resources/Settings/BiomSettings.json     the biome presets
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import colors as C  # noqa: E402
import fracture_cells  # noqa: E402
import meshes  # noqa: E402
from common import json_out  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.path.join(ROOT, "assets", "Resources")
PIECE_MESHES = "Meshes/Pieces"

BOOSTER_LENGTH = 16.0
# Across all three racing lanes: the bots beside the player are boosted as well.
BOOSTER_WIDTH = 12.0
BOOSTER_LANES = (-4.0, 0.0, 4.0)
BLOCK_SIZE = (1.6, 1.0, 1.0)
# Nearly the road's width: cars in both lanes are thrown without crowding onto one pad.
TRAMPOLINE_WIDTH = 12.0
BLOCK_CELLS = 7


def renderer(mesh, color, shader=0):
    return {"type": "MeshRenderer", "fields": {"mesh": f"{PIECE_MESHES}/{mesh}", "texture": "",
                                               "color": color, "shader": shader}}


def obj(id_, name, parent=None, position=None, rotation=None, scale=None, components=None, **extra):
    o = {"id": id_, "name": name}
    if parent:
        o["parent"] = parent
    if position:
        o["position"] = position
    if rotation:
        o["rotation"] = rotation
    if scale:
        o["scale"] = scale
    o.update(extra)
    o["components"] = components or []
    return o


# ---- meshes ----

def piece_meshes():
    out = {}
    m = meshes.Mesh()
    m.box((0, 0.03, 0), (BOOSTER_WIDTH, 0.06, BOOSTER_LENGTH))
    out["Booster Pad"] = m
    m = meshes.Mesh()
    for lane in BOOSTER_LANES:
        for k in range(4):  # chevrons pointing down the track
            z = -BOOSTER_LENGTH / 2 + 2 + k * 3.8
            for side in (-1, 1):
                a = (lane, 0.08, z + 1.2)
                b = (lane + side * 1.4, 0.08, z - 0.4)
                c = (lane + side * 1.4, 0.08, z + 0.4)
                d = (lane, 0.08, z + 2.0)
                m.quad(a, b, c, d, (0, 1, 0))
    out["Booster Arrows"] = m
    m = meshes.Mesh()
    m.box((0, 0.12, 0), (TRAMPOLINE_WIDTH, 0.06, 6))
    out["Trampoline Pad"] = m
    m = meshes.Mesh()
    hw = TRAMPOLINE_WIDTH / 2 + 0.2
    for x, z, sx, sz in ((0, 3.2, 2 * hw + 0.4, 0.4), (0, -3.2, 2 * hw + 0.4, 0.4), (hw, 0, 0.4, 6.0), (-hw, 0, 0.4, 6.0)):
        m.box((x, 0.15, z), (sx, 0.3, sz))
    out["Trampoline Frame"] = m
    # Hammer: posts and beam (a gantry 18 m wide), the arm and the head.
    m = meshes.Mesh()
    for x in (-9.0, 9.0):
        m.box((x, 4.5, 0), (0.6, 9, 0.6))
    m.box((0, 9.2, 0), (18.6, 0.6, 0.8))
    out["Hammer Gantry"] = m
    m = meshes.Mesh()
    m.box((0, -3.4, 0), (0.3, 6.8, 0.3))
    out["Hammer Arm"] = m
    m = meshes.Mesh()
    m.box((0, 0, 0), (2.6, 1.8, 1.8))
    out["Hammer Head"] = m
    # Mill: a tower, its hub and four blades.
    m = meshes.Mesh()
    m.prism((0, 0, 0, 1.6), (0, 9, 0, 0.9), sides=8)
    m.prism((0, 9, 0, 1.3), (0, 11, 0, 0), sides=8)
    out["Mill Tower"] = m
    m = meshes.Mesh()
    m.box((0, 0, 0), (0.9, 0.9, 0.9))
    for k in range(4):
        if k % 2 == 0:
            m.box((0, (3.8 if k == 0 else -3.8), 0), (0.9, 6.6, 0.2))
        else:
            m.box(((3.8 if k == 1 else -3.8), 0, 0), (6.6, 0.9, 0.2))
    out["Mill Blades"] = m
    # Spikes: a row of steel teeth on a plate, and the hazard frame around the slot.
    m = meshes.Mesh()
    m.box((0, 0.05, 0), (6.0, 0.1, 1.4))
    for k in range(10):
        for r in (-0.35, 0.35):
            m.prism((-2.7 + k * 0.6, 0.1, r, 0.22), (-2.7 + k * 0.6, 0.55, r, 0), sides=4, yaw=45)
    out["Spike Teeth"] = m
    m = meshes.Mesh()
    for z in (-0.85, 0.85):
        m.box((0, 0.02, z), (6.4, 0.04, 0.3))
    out["Spike Frame"] = m
    m = meshes.Mesh()
    m.box((0, 0, 0), BLOCK_SIZE)
    out["Concrete Piece"] = m
    for k, (cell, _) in enumerate(fracture_cells.box_cells(BLOCK_SIZE, BLOCK_CELLS, 7)):
        out[f"Concrete Cell {k}"] = cell
    # Start gate and finish arch: posts, a beam, a checkered banner, a row of lamps.
    for name in ("Gate", "Arch"):
        m = meshes.Mesh()
        for x in (-8.6, 8.6):
            m.box((x, 3.5, 0), (0.8, 7, 0.8))
        m.box((0, 7.4, 0), (18, 1.2, 0.9))
        out[f"{name} Frame"] = m
    m = meshes.Mesh()
    for i in range(16):
        for j in range(2):
            if (i + j) % 2 == 0:
                m.box((-7.5 + i * 1.0, 7.1 + j * 0.6, -0.47), (1.0, 0.6, 0.02))
    out["Checker"] = m
    # The finish line painted across the road under the arch: from the chase camera, high
    # behind the car, the arch's beam stands well above the car, and the line on the
    # road is what shows the car reaching it.
    m = meshes.Mesh()
    for i in range(14):
        for j in range(2):
            if (i + j) % 2 == 0:
                m.box((-6.5 + i * 1.0, 0.03, -0.5 + j * 1.0), (1.0, 0.02, 1.0))
    out["Finish Stripe"] = m
    m = meshes.Mesh()
    for i in range(9):
        m.box((-8 + i * 2.0, 8.25, -0.2), (0.5, 0.5, 0.5))
    for x in (-8.6, 8.6):
        for y in (1.5, 3.0, 4.5, 6.0):
            m.box((x, y, -0.45), (0.45, 0.45, 0.1))
    out["Lamps"] = m
    m = meshes.Mesh()
    m.box((0, 0, 0), (0.15, 0.15, 0.15))
    out["Debris"] = m
    m = meshes.Mesh()
    m.box((0, 0.75, 0), (0.12, 1.5, 0.12))
    m.poly([(0.06, 1.5, 0), (0.06, 1.0, 0), (0.9, 1.25, 0)], (0, 0, -1))
    m.poly([(0.06, 1.5, 0), (0.06, 1.0, 0), (0.9, 1.25, 0)], (0, 0, 1))
    out["Flag"] = m
    return out


def cell_offsets():
    return [off for _, off in fracture_cells.box_cells(BLOCK_SIZE, BLOCK_CELLS, 7)]


# ---- animations ----

def animations():
    swing = [[0, 0, 0, 62], [0.45, 0, 0, 0], [0.9, 0, 0, -62], [1.35, 0, 0, 0], [1.8, 0, 0, 62]]
    return {
        "Hammer": {"default": "Ready", "triggers": {"hit": "Swing"}, "states": [
            {"name": "Ready", "length": 1, "loop": True, "tracks": [
                {"path": "Pivot", "property": "rotation", "keys": [[0, 0, 0, 62]]}]},
            {"name": "Swing", "length": 1.8, "next": "Ready", "tracks": [
                {"path": "Pivot", "property": "rotation", "keys": swing}]}]},
        "Trampoline": {"default": "Rest", "triggers": {"boost": "Boost"}, "states": [
            {"name": "Rest", "length": 1, "loop": True, "tracks": [
                {"path": "Pad", "property": "scale", "keys": [[0, 1, 1, 1]]}]},
            {"name": "Boost", "length": 0.5, "next": "Rest", "tracks": [
                {"path": "Pad", "property": "scale", "keys": [[0, 1, 1, 1], [0.08, 1, 6, 1], [0.25, 1, 0.4, 1],
                                                             [0.5, 1, 1, 1]]}]}]},
        "Mill": {"default": "Turn", "states": [
            {"name": "Turn", "length": 4, "loop": True, "tracks": [
                {"path": "Hub", "property": "rotation", "keys": [[0, 0, 0, 0], [4, 0, 0, 360]]}]}]},
        "Spikes": {"default": "Closed", "triggers": {"open": "Opening", "close": "Closing"}, "states": [
            {"name": "Closed", "length": 1, "loop": True, "tracks": [
                {"path": "Teeth", "property": "position", "keys": [[0, 0, -0.6, 0]]}]},
            {"name": "Opening", "length": 0.15, "next": "Open", "tracks": [
                {"path": "Teeth", "property": "position", "keys": [[0, 0, -0.6, 0], [0.15, 0, 0, 0]]}]},
            {"name": "Open", "length": 1, "loop": True, "tracks": [
                {"path": "Teeth", "property": "position", "keys": [[0, 0, 0, 0]]}]},
            {"name": "Closing", "length": 0.3, "next": "Closed", "tracks": [
                {"path": "Teeth", "property": "position", "keys": [[0, 0, 0, 0], [0.3, 0, -0.6, 0]]}]}]},
    }


# ---- prefabs ----

def booster_prefab():
    return {"objects": [
        obj("root", "Booster", components=[{"type": "Booster", "fields": {"_boostPower": 30}}]),
        obj("volume", "Volume", "root", [0, 1, 0], tag="Booster", components=[
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [BOOSTER_WIDTH, 2, BOOSTER_LENGTH]}}]),
        obj("pad", "Pad", "root", components=[renderer("Booster Pad", C.BOOSTER, 1)]),
        obj("arrows", "Arrows", "root", components=[renderer("Booster Arrows", C.BOOSTER_ARROW, 1)]),
    ]}


def trampoline_prefab():
    return {"objects": [
        obj("root", "Trampoline", components=[
            {"type": "Animator", "fields": {"controller": "Animations/Trampoline"}},
            {"type": "Trampoline", "fields": {"_boostPower": 380}}]),
        obj("pad", "Pad", "root", components=[renderer("Trampoline Pad", C.TRAMPOLINE)]),
        obj("frame", "Frame", "root", components=[renderer("Trampoline Frame", C.TRAMPOLINE_FRAME)]),
        obj("volume", "Volume", "root", [0, 0.9, 0], tag="Trampoline", components=[
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [TRAMPOLINE_WIDTH, 1.8, 6]}}]),
    ]}


def hammer_prefab():
    return {"objects": [
        obj("root", "Hammer", components=[
            {"type": "Animator", "fields": {"controller": "Animations/Hammer"}},
            {"type": "Hammer", "fields": {"_hitInterval": 2.2}}]),
        obj("gantry", "Gantry", "root", components=[renderer("Hammer Gantry", C.STEEL)]),
        obj("pivot", "Pivot", "root", [0, 9.0, 0], [0, 0, 62]),
        obj("arm", "Arm", "pivot", components=[renderer("Hammer Arm", C.WOOD)]),
        obj("head", "Head", "pivot", [0, -7.6, 0], tag="Hammer", components=[
            renderer("Hammer Head", C.HAMMER_HEAD),
            {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2.6, 1.8, 1.8]}}]),
    ]}


def mill_prefab():
    return {"objects": [
        obj("root", "Mill", components=[
            {"type": "Animator", "fields": {"controller": "Animations/Mill"}},
            {"type": "Mill", "fields": {"_rotateSpeed": 1}}]),
        obj("tower", "Tower", "root", [0, 0, 1.8], components=[renderer("Mill Tower", C.WOOD)]),
        obj("hub", "Hub", "root", [0, 7.6, 0], components=[
            renderer("Mill Blades", C.MILL_BLADE),
            {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}}]),
        obj("blade0", "Blade 0", "hub", [0, 3.8, 0], components=[
            {"type": "BoxCollider", "fields": {"size": [0.9, 6.6, 0.4]}}]),
        obj("blade1", "Blade 1", "hub", [3.8, 0, 0], components=[
            {"type": "BoxCollider", "fields": {"size": [6.6, 0.9, 0.4]}}]),
        obj("blade2", "Blade 2", "hub", [0, -3.8, 0], components=[
            {"type": "BoxCollider", "fields": {"size": [0.9, 6.6, 0.4]}}]),
        obj("blade3", "Blade 3", "hub", [-3.8, 0, 0], components=[
            {"type": "BoxCollider", "fields": {"size": [6.6, 0.9, 0.4]}}]),
    ]}


def spikes_prefab():
    return {"objects": [
        obj("root", "Spikes", components=[
            {"type": "Animator", "fields": {"controller": "Animations/Spikes"}},
            {"type": "Spikes", "fields": {"_openInterval": 1.6, "_openHoldTime": 1.2}}]),
        obj("frame", "Frame", "root", components=[renderer("Spike Frame", C.HAZARD, 1)]),
        obj("teeth", "Teeth", "root", [0, -0.6, 0], components=[
            renderer("Spike Teeth", C.SPIKE),
            {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
            {"type": "BoxCollider", "fields": {"center": [0, 0.12, 0], "size": [6, 0.24, 1.4]}}]),
    ]}


def concrete_block_prefab():
    objects = [obj("root", "Concrete Block", components=[{"type": "ConcreteBlock"}])]
    cells = [f"{PIECE_MESHES}/Concrete Cell {k}" for k in range(BLOCK_CELLS)]
    offsets = cell_offsets()
    k = 0
    for row in range(2):
        for col in range(3):
            x = (col - 1) * (BLOCK_SIZE[0] + 0.05) + (0.4 if row else 0)
            objects.append(obj(f"piece{k}", f"Piece {k}", "root", [round(x, 3), 0.5 + row * 1.02, 0],
                               tag="ConcreteBlock", components=[
                                   renderer("Concrete Piece", C.CONCRETE),
                                   {"type": "BoxCollider", "fields": {"isTrigger": True, "size": list(BLOCK_SIZE)}},
                                   {"type": "FractureCells", "fields": {"cells": cells, "cellOffsets": offsets,
                                                                        "lifetime": 2.5, "speed": 4}}]))
            k += 1
    return {"objects": objects}


def gate_prefab(finish):
    name = "Finish Arch" if finish else "Start Gate"
    frame = "Arch Frame" if finish else "Gate Frame"
    objects = [
        obj("root", name, components=[{"type": "FinishEffects", "fields": {"_activateObjects": [{"ref": "lights"}]}}]
            if finish else []),
        obj("frame", "Frame", "root", components=[renderer(frame, C.GATE)]),
        obj("checker", "Checker", "root", components=[renderer("Checker", C.CHECKER, 1)]),
        obj("lamps", "Lamps", "root", components=[renderer("Lamps", C.LIGHT_OFF)]),
    ]
    if finish:
        # Lit for the player's car: bright lamps and a shower of sparks over the line. The
        # fountains stand on the beam over the road, where the chase camera, some way
        # behind the car, still has them in view as the car goes under the arch.
        objects.append(obj("stripe", "Finish Stripe", "root", components=[renderer("Finish Stripe", C.CHECKER, 1)]))
        objects.append(obj("lights", "Finish Lights", "root", active=False))
        objects.append(obj("lit", "Lit Lamps", "lights", [0, 0, -0.01], components=[renderer("Lamps", C.LIGHT_ON, 1)]))
        for side in (-1, 1):
            objects.append(obj(f"fount{side}", f"Fountain {'L' if side < 0 else 'R'}", "lights",
                               [side * 2.5, 8.1, -0.5], [-90, 0, 0], components=[{"type": "ParticleSystem", "fields": {
                                   "maxParticles": 160, "loop": True, "duration": 1, "startLifetime": [0.8, 1.4],
                                   "startSpeed": [6, 10], "startSize": [0.25, 0.45],
                                   "startColorMin": [1, 0.7, 0.2, 1], "startColorMax": [1, 1, 0.6, 1],
                                   "gravityModifier": 0.8, "rateOverTime": 90, "simulationSpace": 1, "shape": 1,
                                   "shapeAngle": 25, "shapeRadius": 0.2, "shader": 3}}]))
    return {"objects": objects}


def flag_prefab():
    return {"objects": [obj("root", "Springboard Flag", components=[renderer("Flag", C.SPRINGBOARD_FLAG, 1)])]}


# ---- effects ----

def burst(name, count, fields, keeper=False):
    comps = [{"type": "ParticleSystem", "fields": dict({"playOnAwake": False, "loop": False, "rateOverTime": 0,
                                                        "simulationSpace": 1, "shape": 2, "shapeRadius": 0.3},
                                                       **fields)},
             {"type": "ParticleBurst", "fields": {"_count": count}}]
    if keeper:
        comps.append({"type": "CameraPositionKeeper"})
    return comps


SMOKE = "Textures/Effects/Smoke Puff"


def effects_prefab():
    # Pool sizes: what a close pack of three cars can have in the air at once. Collision
    # dust rises for every block piece (two blocks of six a level) and every hammer blow,
    # and each cloud lasts 3 s.
    templates = [
        ("SpraySpark", [{"type": "ParticleSystem", "fields": {
            "maxParticles": 40, "playOnAwake": True, "loop": True, "rateOverTime": 70, "simulationSpace": 1,
            "shape": 1, "shapeAngle": 20, "shapeRadius": 0.05, "startLifetime": [0.15, 0.35],
            "startSpeed": [4, 9], "startSize": [0.06, 0.14], "startColorMin": [1, 0.55, 0.1, 1],
            "startColorMax": [1, 0.95, 0.5, 1], "gravityModifier": 0.6, "shader": 3}}], 40),
        ("ExplosionSpark", burst("ExplosionSpark", 18, {
            "maxParticles": 18, "startLifetime": [0.25, 0.5], "startSpeed": [5, 11], "startSize": [0.08, 0.18],
            "startColorMin": [1, 0.5, 0.1, 1], "startColorMax": [1, 0.95, 0.45, 1], "gravityModifier": 0.8,
            "shader": 3}), 40),
        ("WheelDust", burst("WheelDust", 8, {
            "maxParticles": 8, "startLifetime": [0.7, 1.3], "startSpeed": [0.8, 2.2], "startSize": [0.8, 1.5],
            "startColorMin": [0.62, 0.56, 0.48, 0.5], "startColorMax": [0.78, 0.72, 0.64, 0.7],
            "gravityModifier": -0.03, "sizeOverLifetime": [[0, 0.6], [1, 2.2]],
            "colorOverLifetime": [[1, 1, 1, 1], [1, 1, 1, 0.6], [1, 1, 1, 0]], "texture": SMOKE, "shader": 2}), 96),
        ("Stone", burst("Stone", 8, {
            "maxParticles": 8, "startLifetime": [0.6, 1.1], "startSpeed": [3, 6], "startSize": [0.12, 0.26],
            "startColorMin": [0.4, 0.38, 0.36, 1], "startColorMax": [0.6, 0.58, 0.55, 1], "gravityModifier": 1.2,
            "shader": 1}), 12),
        ("CarParts", burst("CarParts", 10, {
            "maxParticles": 10, "startLifetime": [0.8, 1.4], "startSpeed": [4, 8], "startSize": [0.2, 0.4],
            "startRotation": [0, 360], "startColorMin": [0.2, 0.2, 0.22, 1], "startColorMax": [0.75, 0.75, 0.8, 1],
            "gravityModifier": 1.3, "shader": 1}), 24),
        ("CollisionDust", burst("CollisionDust", 14, {
            "maxParticles": 14, "startLifetime": [0.9, 1.6], "startSpeed": [1.5, 4], "startSize": [1.4, 2.6],
            "shapeRadius": 0.8, "startColorMin": [0.7, 0.66, 0.6, 0.6], "startColorMax": [0.85, 0.82, 0.78, 0.8],
            "gravityModifier": -0.02, "sizeOverLifetime": [[0, 0.5], [1, 2.0]],
            "colorOverLifetime": [[1, 1, 1, 1], [1, 1, 1, 0.6], [1, 1, 1, 0]], "texture": SMOKE, "shader": 2}), 40),
        ("Wreckage", burst("Wreckage", 40, {
            "maxParticles": 40, "startLifetime": [0.4, 0.8], "startSpeed": [3, 7], "startSize": [0.12, 0.3],
            "startColorMin": [1, 0.75, 0.1, 1], "startColorMax": [1, 1, 0.6, 1], "gravityModifier": 0.3,
            "shader": 3}, keeper=True), 4),
    ]
    objects = [obj("root", "Effects", components=[
        {"type": "PoolManager", "fields": {"poolList": [{"gameObject": {"ref": name}, "count": count}
                                                         for name, _, count in templates]}},
        {"type": "Particles", "fields": {f"_{n[0].lower()}{n[1:]}": {"ref": n} for n, _, _ in templates}}])]
    objects.append(obj("templates", "Templates", "root", active=False))
    for name, comps, _ in templates:
        objects.append(obj(name, name, "templates", components=comps))
    objects.append(obj("fragments", "Fragments", "root", components=[
        {"type": "FragmentPool", "fields": {"count": 60, "randomSeed": 11}}]))
    return {"objects": objects}


# ---- biomes ----

def biome_settings():
    return {"_bioms": [
        {"BiomType": "Default", "Skybox": {"top": [0.22, 0.48, 0.9], "horizon": [0.78, 0.88, 1.0],
                                           "bottom": [0.5, 0.62, 0.45], "exponent": 0.7, "clouds": 0.35,
                                           "sunGlow": 0.6, "rotation": 0},
         "AmbientLight": [0.5, 0.52, 0.58, 1], "AmbientIntensity": 1.0, "LightAngles": [48, -35, 0],
         "SunColor": [1.0, 0.96, 0.88]},
        {"BiomType": "Clouds", "Skybox": {"top": [0.35, 0.62, 1.0], "horizon": [0.95, 0.85, 0.95],
                                          "bottom": [0.98, 0.98, 1.0], "exponent": 0.6, "clouds": 0.6,
                                          "cloudColor": [1.0, 0.97, 1.0], "sunGlow": 0.9, "rotation": 40,
                                          "fog": True, "fogColor": [0.95, 0.9, 0.98], "fogStart": 200, "fogEnd": 1100},
         "AmbientLight": [0.66, 0.64, 0.72, 1], "AmbientIntensity": 1.05, "LightAngles": [30, 20, 0],
         "SunColor": [1.0, 0.92, 0.85]},
        {"BiomType": "City", "Skybox": {"top": [0.16, 0.18, 0.42], "horizon": [1.0, 0.55, 0.3],
                                        "bottom": [0.3, 0.25, 0.3], "exponent": 0.55, "clouds": 0.25,
                                        "cloudColor": [1.0, 0.7, 0.55], "sunGlow": 1.0, "rotation": 120,
                                        "fog": True, "fogColor": [0.85, 0.55, 0.45], "fogStart": 180, "fogEnd": 1000},
         "AmbientLight": [0.55, 0.45, 0.5, 1], "AmbientIntensity": 0.95, "LightAngles": [14, 35, 0],
         "SunColor": [1.0, 0.75, 0.5]},
        {"BiomType": "Space", "Skybox": {"top": [0.01, 0.01, 0.05], "horizon": [0.25, 0.1, 0.4],
                                         "bottom": [0.05, 0.02, 0.1], "exponent": 0.5, "stars": 1.0,
                                         "sunGlow": 0.5, "rotation": 200},
         "AmbientLight": [0.42, 0.38, 0.6, 1], "AmbientIntensity": 1.0, "LightAngles": [35, -60, 0],
         "SunColor": [0.85, 0.9, 1.0]},
    ]}


def main():
    written = 0
    for name, m in piece_meshes().items():
        written += meshes.write(os.path.join(RESOURCES, "Meshes", "Pieces", name + ".json"), m)
    for name, a in animations().items():
        written += json_out.write(os.path.join(RESOURCES, "Animations", name + ".json"), a)
    prefabs = {"Booster": booster_prefab(), "Trampoline": trampoline_prefab(), "Hammer": hammer_prefab(),
               "Mill": mill_prefab(), "Spikes": spikes_prefab(), "Concrete Block": concrete_block_prefab(),
               "Start Gate": gate_prefab(False), "Finish Arch": gate_prefab(True),
               "Springboard Flag": flag_prefab()}
    for name, p in prefabs.items():
        written += json_out.write(os.path.join(RESOURCES, "Prefabs", "Track", name + ".json"), p)
    written += json_out.write(os.path.join(RESOURCES, "Prefabs", "World", "Effects.json"), effects_prefab())
    written += json_out.write(os.path.join(RESOURCES, "Settings", "BiomSettings.json"), biome_settings())
    return written


if __name__ == "__main__":
    print(f"pieces: {main()} files written")
