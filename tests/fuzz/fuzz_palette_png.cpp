// The painted palette file in the data folder: whatever bytes it holds are either an
// image of the factory palette's size or refused, never more.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine/render/png_header.h"
#include "game/paint/palette_file.h"

namespace {
engine::render::PngSize FactorySize() {
    std::ifstream in(std::filesystem::path(SM_ASSET_DIR) / "Resources/Textures/All_gradients.png",
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto size = engine::render::ReadPngSize(bytes);
    if (!size) __builtin_trap();  // the shipped palette itself must read
    return *size;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::render::PngSize factory = FactorySize();
    // One texture for the whole run, as the game keeps one palette: a fresh 1 MB image
    // per input would spend most of the time in the allocator, not in the decoder. A
    // decoded image left in it changes nothing for the next input, whose size check
    // only looks at the texture's size.
    static engine::render::Texture texture(factory.width, factory.height);
    std::string why;
    PaletteFile::Decode(std::span<const std::uint8_t>(data, size), texture, why);
    if (texture.Width() != factory.width || texture.Height() != factory.height) __builtin_trap();
    return 0;
}
