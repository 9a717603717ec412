/*
 * Loads a sprite's texture and turns its texel part into a size and texture coordinates. A part
 * without positive width and height stands for the whole texture in both, and a sprite without a
 * texture is handled too.
 */
#include "engine/ui/sprite.h"

#include "engine/base/log.h"
#include "engine/render/components/mesh_renderer.h"

namespace engine {

glm::vec2 Sprite::size() const {
    if (!texture) return glm::vec2(0.0f);
    if (pixels.width > 0 && pixels.height > 0) return {pixels.width, pixels.height};
    return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

// A part 64 wide at x = 128 of a 256-wide texture gives x 0.5 and width 0.25. The size checks
// prevent a division by zero.
render::Rect Sprite::uv() const {
    if (!texture || pixels.width <= 0 || pixels.height <= 0 || texture->Width() <= 0 ||
        texture->Height() <= 0)
        return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

Sprite Sprite::Load(const std::string& path, const glm::vec4& part, const std::string& user) {
    Sprite s;
    // No path means no picture was asked for, so there is no warning.
    if (path.empty()) return s;
    s.texture = LoadTexture(path);
    if (!s.texture) {
        Log::Warning(user + ": sprite \"" + path + "\" not found; drawing its colour only.");
        return s;
    }
    s.pixels = {part.x, part.y, part.z, part.w};
    return s;
}

}  // namespace engine
