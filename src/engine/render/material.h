#pragma once
// How a mesh is shaded. A plain value: copying a material is cloning it, and the copy
// shares the main texture (the painted palette relies on that sharing).
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine::render {

enum class ShaderKind {
    LitTextured,  // texture x colour, lambert sun + ambient, fog; opaque
    Unlit,        // texture x colour, fog; opaque
    Transparent,  // unlit, alpha blended, no depth writes, drawn back to front
    Additive,     // unlit, added onto what is behind (sparks, boost glow)
};

struct Material {
    ShaderKind shader = ShaderKind::LitTextured;
    std::shared_ptr<Texture> mainTexture;  // none: plain white
    glm::vec4 color{1.0f};                 // tint, multiplied with texture and vertex colour
    bool doubleSided = false;              // transparent and additive are always double sided
    std::string name;
};

}  // namespace engine::render
