#pragma once
// Packs glyph bitmaps into texture pages on shelves (rows of similar height). Pages are
// added when one is full; nothing is ever moved, so a glyph's place stays valid.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine::render {

class GlyphAtlas {
  public:
    explicit GlyphAtlas(int pageSize);

    struct Place {
        int page = 0;
        int x = 0;
        int y = 0;
    };
    // Room for a width x height bitmap (plus a blank border so bilinear sampling never
    // bleeds between glyphs). Bitmaps larger than a page get none.
    bool Allocate(int width, int height, Place& place);
    // Coverage rows top-down (as rasterisers write them) into the page, as white texels
    // with the coverage in alpha.
    void Write(const Place& place, int width, int height, const std::uint8_t* coverage);

    const std::vector<std::shared_ptr<Texture>>& Pages() const { return _pages; }

  private:
    struct Shelf {
        int page;
        int y;
        int height;
        int cursor;
    };
    void AddPage();

    int _pageSize;
    std::vector<std::shared_ptr<Texture>> _pages;
    std::vector<Shelf> _shelves;
    int _nextShelfY = 0;  // in the newest page
    std::vector<Color32> _scratch;
};

}  // namespace engine::render
