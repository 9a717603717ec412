/*
 * Integer arithmetic from a palette pixel to its cell and row, plus the shade for each cell of a
 * row. The cell methods check nothing: they expect a position that Contains accepts, which
 * PositionAt delivers for the same texture size.
 */
#include "game/paint/palette_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/base/numbers.h"

bool PaletteLayout::Contains(glm::ivec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x < texSize.x && p.y < texSize.y;
}

glm::ivec2 PaletteLayout::CellCentre(glm::ivec2 p) const {
    // With 16-pixel cells, (37, 5) gives 37 - 5 + 8 = 40 and 5 - 5 + 8 = 8.
    return {p.x - p.x % cellSize.x + cellSize.x / 2, p.y - p.y % cellSize.y + cellSize.y / 2};
}

glm::ivec2 PaletteLayout::CellCorner(glm::ivec2 p) const {
    return {cellSize.x * (p.x / cellSize.x), cellSize.y * (p.y / cellSize.y)};
}

glm::ivec2 PaletteLayout::RowCellCorner(glm::ivec2 p, int k) const {
    const int half = texSize.x / 2;
    // In a texture 512 wide, x = 300 lies in the right half, so cell 3 starts at 256 + 48 = 304. k
    // is not checked; 16 would leave the half.
    return {half * (p.x / half) + k * cellSize.x, cellSize.y * (p.y / cellSize.y)};
}

glm::ivec2 PaletteLayout::RowBaseCentre(glm::ivec2 p) const {
    const int half = texSize.x / 2;
    // For the same x = 300: 300 - 44 + 128 + 8 = 392.
    return {p.x - p.x % half + BaseCell * cellSize.x + cellSize.x / 2,
            p.y - p.y % cellSize.y + cellSize.y / 2};
}

std::optional<glm::ivec2> PaletteLayout::PositionAt(glm::vec2 uv, glm::ivec2 texSize) {
    // Written so that NaN fails the test too.
    if (!(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f)) return std::nullopt;
    if (texSize.x <= 0 || texSize.y <= 0) return std::nullopt;
    const int x = engine::RoundToInt(uv.x * static_cast<float>(texSize.x));
    const int y = engine::RoundToInt(uv.y * static_cast<float>(texSize.y));
    // Rounding can reach the size itself: 0.9995 * 512 rounds to 512 and is cut to 511.
    return glm::ivec2{std::min(x, texSize.x - 1), std::min(y, texSize.y - 1)};
}

float PaletteShadeFactor(int k) {
    if (k < PaletteLayout::BaseCell)
        return std::pow(0.8333333f, static_cast<float>(PaletteLayout::BaseCell - k));
    if (k == PaletteLayout::BaseCell) return 1.0f;
    return std::pow(1.2f, static_cast<float>(k - PaletteLayout::BaseCell));
}

engine::render::Color32 PaletteShade(const glm::vec4& base, int k) {
    // A channel of 0.8 in cell 10 becomes 0.8 * 1.44 = 1.152 and ends at 255.
    return engine::render::ToColor32(base * PaletteShadeFactor(k));
}
