#pragma once
// Where things lie in the paint palette. The palette texture is made of square cells;
// every cell row holds two palette rows of 16 cells side by side (the left and the
// right half of the width). Cell 8 of a row is its base colour, cells 0-7 darker and
// 9-15 lighter shades of it. Positions are pixel coordinates with the origin at the
// lower-left corner, the same origin as the car meshes' texture coordinates.
#include <optional>

#include "engine/base/maths.h"
#include "engine/render/color.h"

struct PaletteLayout {
    static constexpr int RowCells = 16;
    static constexpr int BaseCell = 8;

    glm::ivec2 texSize{0, 0};
    glm::ivec2 cellSize{16, 16};

    // Whether a position addresses a pixel of the texture at all.
    bool Contains(glm::ivec2 p) const;
    // The pixel read for the single cell holding p: its centre.
    glm::ivec2 CellCentre(glm::ivec2 p) const;
    // The lower-left corner of the single cell holding p.
    glm::ivec2 CellCorner(glm::ivec2 p) const;
    // The lower-left corner of cell k of the palette row holding p.
    glm::ivec2 RowCellCorner(glm::ivec2 p, int k) const;
    // The pixel read for the base colour of the palette row holding p (centre of cell 8).
    glm::ivec2 RowBaseCentre(glm::ivec2 p) const;

    // The palette position a texture coordinate points at: u * width and v * height,
    // each rounded to the nearest integer (halves to even). The far edges (u or v of
    // exactly 1) belong to the last pixel. Nullopt for a coordinate outside the
    // texture (below 0, above 1, or not a number), or for an empty texture.
    static std::optional<glm::ivec2> PositionAt(glm::vec2 uv, glm::ivec2 texSize);
};

// Brightness factor of cell k (0-15) of a palette row: 0.8333333^(8 - k) below the
// base cell, exactly 1 on it, 1.2^(k - 8) above it.
float PaletteShadeFactor(int k);
// Cell k's colour for the base colour `base` (channels 0..1): every channel, alpha
// included, times the cell's factor, then to 8 bits (bright shades clamp at 255).
engine::render::Color32 PaletteShade(const glm::vec4& base, int k);
