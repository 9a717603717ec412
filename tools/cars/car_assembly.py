"""Runs a design through the builder in a fixed order and describes the result."""

import palette_layout as layout
from car_builder import CarBuild


def build(design):
    car = CarBuild(design)
    car.build_body()
    for cabin in design.get("cabins", []):
        car.build_cabin(cabin)
    if design.get("hood"):
        z0, z1 = design["hood"]
        car.lid("Hood", "Hood", z0, z1, hinge_at_front=False,
                band_only=design.get("hood_band", False))
    if design.get("trunk"):
        z0, z1 = design["trunk"]
        car.lid("Trunk", "Trunk", z0, z1, hinge_at_front=True)
    doors = design.get("doors") or []
    for i, spec in enumerate(doors if isinstance(doors, list) else [doors]):
        car.doors(spec["z0"], spec["z1"], spec.get("mat"), spec.get("gull", False), rear=i > 0)
    tailgate = None
    if design.get("tailgate"):
        tailgate = car.tailgate(design["tailgate"])
    bumpers = design.get("bumpers", {})
    for where in ("front", "rear"):
        if bumpers.get(where):
            car.bumper(where, bumpers[where])
    lights = design.get("lights", {})
    car.lights(lights.get("front"), lights.get("rear"))
    for spec in design.get("front", []):
        car.front_box(spec)
    if design.get("plate_y") is not None:
        if tailgate is not None and design["tailgate"].get("plate", True):
            car.plate(tailgate.mesh, design["plate_y"], car.rear - 0.046)
        else:
            car.plate(car.body, design["plate_y"])
    if design.get("exhaust"):
        car.exhausts(design["exhaust"])
    if design.get("mirrors"):
        car.mirrors(design["mirrors"] if isinstance(design["mirrors"], dict) else {})
    if design.get("spoiler"):
        car.spoiler(design["spoiler"])
    for extra in design.get("extras", []):
        extra(car)
    _wheel_anchors(car)
    return car


def _wheel_anchors(car):
    for wheel in car.wheel_list():
        if wheel["name"] in ("Wheel RL", "Wheel RR"):
            x, _, z = wheel["position"]
            # Tyre smoke and skid marks start where the rear tyres touch the ground.
            car.anchor("Smoke " + wheel["name"][-2:], (x, 0.0, z))
    lo, hi = car.body.bounds()
    engine = car.d.get("engine", "front")
    ez = {"front": car.wheel_front_z, "rear": car.wheel_rear_z,
          "mid": (car.wheel_rear_z * 2 + car.wheel_front_z) / 3.0}[engine]
    car.anchor("Engine", (0.0, car.wheel_radius + 0.25, ez))
    car.anchor("Camera Target", (0.0, round((lo[1] + hi[1]) / 2.0 + 0.25, 3), 0.0))


def _round_list(values, digits=4):
    return [round(v, digits) + 0.0 for v in values]


def _round50(value):
    return int(50 * round(value / 50.0))


def bounds_of(meshes):
    lo, hi = [1e9] * 3, [-1e9] * 3
    for mesh, offset in meshes:
        mlo, mhi = mesh.bounds()
        for i in range(3):
            lo[i] = min(lo[i], mlo[i] + offset[i])
            hi[i] = max(hi[i], mhi[i] + offset[i])
    return lo, hi


def describe(car):
    """The per-model record the prefab builder turns into a car template."""
    name = car.name
    parts_meshes = [(p.mesh, (0.0, 0.0, 0.0)) for p in car.parts]
    lo, hi = bounds_of([(car.body, (0.0, 0.0, 0.0))] + parts_meshes)
    # Mirrors and other small trim stick out sideways; the collider follows the body sides.
    side = max(max(car.hw(z) for z in car.sections),
               car.wheel_x(car.wheel_front_z) + car.wheel_width / 2.0) + 0.02
    lo[0], hi[0] = max(lo[0], -side), min(hi[0], side)
    size = [hi[i] - lo[i] for i in range(3)]
    center = [(hi[i] + lo[i]) / 2.0 for i in range(3)]
    volume = size[0] * size[1] * size[2]
    mass = car.d.get("mass") or max(800, min(2600, _round50(300 + 90 * volume)))
    row = layout.model_row(name)
    parts = []
    for p in car.parts:
        plo, phi = p.mesh.bounds()
        psize = [phi[i] - plo[i] for i in range(3)]
        area = sorted(psize)[1] * sorted(psize)[2]
        parts.append({
            "name": p.name,
            "mesh": "Meshes/CarParts/%s/%s" % (name, p.file_name),
            "position": _round_list(p.origin),
            "hingeAxis": list(p.axis),
            "hingeLimits": list(p.limits),
            "mass": max(5, min(40, int(round(area * 14)))),
            "bounds": {"center": _round_list([(phi[i] + plo[i]) / 2.0 - p.origin[i]
                                              for i in range(3)]),
                       "size": _round_list(psize)},
        })
    return {
        "name": name,
        "style": car.d["style"],
        "frame": "metres; +Y up, +Z forward, +X is the car's right (left-handed, as the "
                 "game's world), so its left is -X; origin on the ground under the centre of "
                 "the body; wheel positions are wheel centres at rest; part positions are "
                 "hinge points, part meshes are relative to them; hinge limits are degrees of "
                 "the engine's angle-axis rotation about hingeAxis (about +Y a positive angle "
                 "turns +Z toward +X), swinging the panel away from the body",
        "bodyObject": "Body",
        "bodyMesh": "Meshes/Cars/" + name,
        "texture": layout.RESOURCE,
        "paint": {"body": list(layout.base_position(row, 0)),
                  "accent": list(layout.base_position(row, 1))},
        "bounds": {"center": _round_list(center), "size": _round_list(size)},
        "mass": mass,
        "centerOfMass": _round_list([0.0, car.wheel_radius + 0.1,
                                     (car.wheel_front_z + car.wheel_rear_z) / 2.0]),
        "wheelStyle": car.wheel_style,
        "wheels": car.wheel_list(),
        "parts": parts,
        "anchors": car.anchors,
    }
