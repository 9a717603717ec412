#pragma once
// The painted palette on disk: one PNG image in the data folder, of exactly the
// factory palette's size. Reading never trusts the file: anything that is not such an
// image is reported as broken and the caller keeps the factory colours.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

class PaletteFile {
  public:
    PaletteFile() = delete;

    static constexpr std::string_view FileName = "All_gradients_RW.png";
    static constexpr std::string_view BrokenSuffix = ".broken";

    enum class ReadResult { Loaded, Missing, Broken };

    // Puts the image in `bytes` into `texture` when it is a PNG of the texture's own
    // size (checked from the header before anything is decoded). Otherwise the texture
    // is left as it was and `why` says what was wrong.
    static bool Decode(std::span<const std::uint8_t> bytes, engine::render::Texture& texture,
                       std::string& why);

    // Reads the file at `path` into `texture`. A missing file is Missing and says
    // nothing; a broken one is moved aside as path + ".broken" (replacing an older
    // one) with one warning line, and is Broken.
    static ReadResult Read(const std::filesystem::path& path, engine::render::Texture& texture);

    // Removes the temporary files an interrupted save left beside `path`.
    static void RemoveLeftovers(const std::filesystem::path& path);
};
