#!/usr/bin/env python3
"""Generates every car model, the shared wheels and the per-model descriptions.

Outputs (run from the repository root; palette positions come from palette_layout.py,
so run gen_palette.py first when colours or rows change):
  assets/Resources/Meshes/Cars/<Name>.json          body of each model
  assets/Resources/Meshes/CarParts/<Name>/<Part>.json breakable panels, in part space
  assets/Resources/Meshes/Wheels/<Style>.json       shared wheels (rim facing -X)
  assets/Resources/Cars/Models/<Name>.json          wheels, bounds, mass, parts, anchors

Everything is in the game's frame: +Y up, +Z forward, +X to the car's right (its left
is -X).
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import car_assembly  # noqa: E402
import designs  # noqa: E402
import meshkit as mk  # noqa: E402
import palette_layout as layout  # noqa: E402
import wheels  # noqa: E402
from common import json_out  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RESOURCES = os.path.join(REPO, "assets", "Resources")


def resource_file(path):
    return os.path.join(RESOURCES, *path.split("/")) + ".json"


def write_mesh(path, mesh):
    json_out.write_mesh(resource_file(path), [list(v) for v in mesh.vertices], mesh.indices, "lines")


def main():
    layout.check_layout()
    all_designs = designs.all_designs()
    names = [d["name"] for d in all_designs]
    only = sys.argv[1:]
    if only:
        # Regenerating a few models while shaping them; the full run checks the list.
        all_designs = [d for d in all_designs if d["name"] in only]
    elif sorted(names) != sorted(layout.MODELS):
        missing = sorted(set(layout.MODELS) - set(names))
        extra = sorted(set(names) - set(layout.MODELS))
        raise SystemExit("designs do not match the model list; missing %s, extra %s"
                         % (missing, extra))
    for style in sorted(wheels.STYLES):
        write_mesh("Meshes/Wheels/" + style, wheels.build(style))
    parts_root = os.path.join(RESOURCES, "Meshes", "CarParts")
    warnings, total = [], 0
    for design in all_designs:
        car = car_assembly.build(design)
        warnings += car.warnings
        write_mesh("Meshes/Cars/" + car.name, car.body)
        part_dir = os.path.join(parts_root, car.name)
        if os.path.isdir(part_dir):
            shutil.rmtree(part_dir)  # parts dropped from a design must not linger
        for part in car.parts:
            local = part.mesh.translated(mk.scale(part.origin, -1.0))
            write_mesh("Meshes/CarParts/%s/%s" % (car.name, part.file_name), local)
        json_out.write(resource_file("Cars/Models/" + car.name), car_assembly.describe(car), indent=2)
        triangles = car.body.triangle_count() + sum(p.mesh.triangle_count() for p in car.parts)
        total += triangles
        print("%-20s %5d triangles, %d parts" % (car.name, triangles, len(car.parts)))
    for text in warnings:
        print("warning:", text)
    print("%d models, %d triangles in all" % (len(all_designs), total))


if __name__ == "__main__":
    main()
