#!/usr/bin/env python3
"""Writes the factory paint palette and the material map the car generator and the game use.

Outputs (run from the repository root):
  assets/Resources/Textures/All_gradients.png    512 x 512 RGBA factory palette
  assets/Resources/Cars/PaletteMaterials.json    named materials -> palette positions
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import palette_layout as layout  # noqa: E402
from common import json_out, png  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PNG_PATH = os.path.join(REPO, "assets", "Resources", layout.RESOURCE + ".png")
MAP_PATH = os.path.join(REPO, "assets", "Resources", "Cars", "PaletteMaterials.json")

# Cells not assigned to a palette row (none today) get a neutral mid grey.
_FILL = (128, 128, 128)


def build_pixels():
    """Pixel grid indexed [y][x] with y measured from the bottom, as RGBA tuples."""
    size, cell = layout.TEXTURE_SIZE, layout.CELL
    grid = [[_FILL + (255,)] * size for _ in range(size)]
    for row, half, colour, _ in layout.rows():
        for k in range(layout.CELLS_PER_ROW):
            rgba = layout.shade(colour, k) + (255,)
            x0 = half * layout.HALF_WIDTH + k * cell
            for y in range(row * cell, row * cell + cell):
                line = grid[y]
                for x in range(x0, x0 + cell):
                    line[x] = rgba
    return grid


def png_rows(grid):
    # PNG stores the top scanline first; texture row y = 0 is the bottom of the image.
    return [bytes(c for pixel in line for c in pixel) for line in reversed(grid)]


def material_map():
    shared = {}
    for name, (row, half, _) in layout.SHARED_ROWS.items():
        shared[name] = list(layout.base_position(row, half))
    shades = {}
    for name, (row_name, cell) in layout.SHARED_SHADES.items():
        row, half, _ = layout.SHARED_ROWS[row_name]
        shades[name] = {"row": row_name, "position": list(layout.base_position(row, half)),
                        "cell": cell, "uv": list(layout.cell_uv(row, half, cell))}
    models = {}
    for name in layout.MODELS:
        row = layout.model_row(name)
        models[name] = {"cellRow": row, "body": list(layout.base_position(row, 0)),
                        "accent": list(layout.base_position(row, 1))}
    return {
        "texture": layout.RESOURCE,
        "size": [layout.TEXTURE_SIZE, layout.TEXTURE_SIZE],
        "cellSize": [layout.CELL, layout.CELL],
        "baseCell": layout.BASE_CELL,
        "note": "positions are pixel coordinates (origin lower left) of the centre of cell 8 "
                "of a palette row; any pixel of the row selects it",
        "shared": shared,
        "shades": shades,
        "models": models,
    }


def main():
    layout.check_layout()
    os.makedirs(os.path.dirname(PNG_PATH), exist_ok=True)
    grid = build_pixels()
    png.write(PNG_PATH, layout.TEXTURE_SIZE, layout.TEXTURE_SIZE, png_rows(grid), channels=4)
    json_out.write(MAP_PATH, material_map(), indent=2)
    print("wrote", os.path.relpath(PNG_PATH, REPO), "and", os.path.relpath(MAP_PATH, REPO))


if __name__ == "__main__":
    main()
