#pragma once
// A picture for the UI: a texture (loaded by resource path, or made in code such as a
// render target's image) and the part of it to show.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/render/render_types.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<render::Texture> texture;
    // The part of the texture, in texels from its lower-left corner; zero size: all.
    render::Rect pixels;

    explicit operator bool() const { return texture != nullptr; }
    // Size in texels.
    glm::vec2 size() const;
    // The part as texture coordinates.
    render::Rect uv() const;

    // A PNG under Resources ("Sprites/Cars/Citroen"); `part` is x, y, width, height in
    // texels (all zero for the whole texture). Empty, with a warning naming `user`, when
    // there is no such picture.
    static Sprite Load(const std::string& resourcePath, const glm::vec4& part,
                       const std::string& user);
};

}  // namespace engine
