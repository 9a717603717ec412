/*
 * Hands out blocks on texture pages and fills them with glyph coverage. Allocate reserves room and
 * returns a place, adding a page when no shelf fits. Write must then get that same place and size,
 * which it takes as given. Only the newest page receives new blocks.
 */
#include "engine/render/glyph_atlas.h"

#include <algorithm>

namespace engine::render {
namespace {
constexpr int Border = 1;
}

GlyphAtlas::GlyphAtlas(int pageSize) : _pageSize(pageSize) { AddPage(); }

void GlyphAtlas::AddPage() {
    auto page = std::make_shared<Texture>(_pageSize, _pageSize);
    page->name = "Glyph atlas " + std::to_string(_pages.size());
    page->SetFilter(TextureFilter::Bilinear);
    page->SetWrap(TextureWrap::Clamp);
    // White even where alpha is zero, so filtering at a glyph's edge blends only the alpha and
    // never darkens the colour.
    page->Fill(Color32{255, 255, 255, 0});
    page->Apply();
    _pages.push_back(std::move(page));
    _nextShelfY = 0;
}

bool GlyphAtlas::Allocate(int width, int height, Place& place) {
    const int w = width + Border, h = height + Border;
    if (w + Border > _pageSize || h + Border > _pageSize) return false;
    const int newest = static_cast<int>(_pages.size()) - 1;
    // A shelf of the newest page that fits without wasting much of its height.
    for (Shelf& shelf : _shelves) {
        // For h = 13, shelves 13 to 19 high qualify (13 + 4 + 2); a taller one is left for bigger
        // glyphs.
        if (shelf.page != newest || shelf.height < h || shelf.height > h + h / 3 + 2) continue;
        if (shelf.cursor + w + Border > _pageSize) continue;
        place = {shelf.page, shelf.cursor, shelf.y};
        shelf.cursor += w;
        return true;
    }
    if (_nextShelfY + h + Border > _pageSize) {
        AddPage();
        _shelves.clear();  // shelves of a full page take nothing more
    }
    const int page = static_cast<int>(_pages.size()) - 1;
    // The first shelf starts at y 1. With h = 13 its bitmap rows are 1 to 12, row 13 stays blank,
    // and the next shelf starts at 14.
    _shelves.push_back({page, _nextShelfY + Border, h, Border});
    _nextShelfY += h;
    Shelf& shelf = _shelves.back();
    place = {page, shelf.cursor, shelf.y};
    shelf.cursor += w;
    return true;
}

void GlyphAtlas::Write(const Place& place, int width, int height, const std::uint8_t* coverage) {
    if (width <= 0 || height <= 0) return;
    _scratch.resize(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // Bitmap row 0 is the glyph's top, which sits at the block's highest y.
        const std::uint8_t* src = coverage + static_cast<std::size_t>(row) * width;
        Color32* dst = _scratch.data() + static_cast<std::size_t>(height - 1 - row) * width;
        for (int x = 0; x < width; ++x) dst[x] = Color32{255, 255, 255, src[x]};
    }
    Texture& page = *_pages[place.page];
    page.SetPixels(place.x, place.y, width, height, _scratch);
    page.Apply();
}

}  // namespace engine::render
