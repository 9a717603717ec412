/*
 * Loads a saved palette image into a texture the caller already holds, and sets unusable files
 * aside. Read fetches the bytes and hands them to Decode, which takes the required size from the
 * texture itself, so the texture must have its final dimensions beforehand. When Decode refuses,
 * its reason goes into Read's warning and the file is renamed.
 */
#include "game/paint/palette_file.h"

#include <system_error>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/render/png_header.h"

namespace {

// Appends to the whole name and keeps the extension: "a.png" becomes "a.png.broken".
std::filesystem::path BrokenPath(const std::filesystem::path& path) {
    std::filesystem::path broken = path;
    broken += std::string(PaletteFile::BrokenSuffix);
    return broken;
}

}  // namespace

bool PaletteFile::Decode(std::span<const std::uint8_t> bytes, engine::render::Texture& texture,
                         std::string& why) {
    const auto size = engine::render::ReadPngSize(bytes);
    if (!size) {
        why = bytes.empty() ? "empty" : "not a PNG image";
        return false;
    }
    if (size->width != texture.Width() || size->height != texture.Height()) {
        why = std::to_string(size->width) + " x " + std::to_string(size->height) +
              " pixels instead of " + std::to_string(texture.Width()) + " x " +
              std::to_string(texture.Height());
        return false;
    }
    // Decoding goes into a scratch texture, so data that breaks off halfway never reaches the
    // caller's pixels.
    engine::render::Texture decoded(0, 0, texture.Format());
    std::string reason;
    if (!decoded.TryDecodePng(bytes, &reason)) {
        why = "damaged (" + reason + ")";
        return false;
    }
    // The header said one size, the data may still say another.
    if (decoded.Width() != texture.Width() || decoded.Height() != texture.Height() ||
        !texture.SetPixels(decoded.GetPixels())) {
        why = "of another size than its header says";
        return false;
    }
    texture.Apply();
    return true;
}

PaletteFile::ReadResult PaletteFile::Read(const std::filesystem::path& path,
                                          engine::render::Texture& texture) {
    // With an error code the file calls report failures instead of throwing; a path whose
    // existence cannot be checked counts as Missing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return ReadResult::Missing;
    std::string why;
    const std::optional<std::string> content = engine::ReadFile(path);
    if (!content) {
        why = "not a readable file";
    } else {
        const auto* data = reinterpret_cast<const std::uint8_t*>(content->data());
        if (Decode(std::span<const std::uint8_t>(data, content->size()), texture, why))
            return ReadResult::Loaded;
    }
    const std::filesystem::path broken = BrokenPath(path);
    // Clears the way for the rename, even if a folder has the old name. The rename then overwrites
    // ec, so the warning speaks of the rename alone.
    std::filesystem::remove_all(broken, ec);
    std::filesystem::rename(path, broken, ec);
    // The reason completes "is ...", so each text set in Decode has to read on from there, as in
    // "is empty".
    engine::Log::Warning("ColorManager: the saved palette \"" + path.string() + "\" is " + why +
                         "; the factory palette is used" +
                         (ec ? " (the file could not be moved aside: " + ec.message() + ")"
                             : " and the file is kept as \"" + broken.string() + "\""));
    return ReadResult::Broken;
}

void PaletteFile::RemoveLeftovers(const std::filesystem::path& path) {
    std::error_code ec;
    // For "a.png" this matches "a.png.tmp-1" but neither "a.png" nor "a.png.broken".
    const std::string prefix = path.filename().string() + ".tmp-";
    for (std::filesystem::directory_iterator it(path.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0) {
            // A separate error code, because the loop stops on ec: one file that cannot be removed
            // must not keep the others from being tried.
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}
