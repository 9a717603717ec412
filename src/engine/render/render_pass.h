#pragma once
// Internal to the renderer: one camera pass as the front end hands it to the GPU side,
// already sorted and filtered, so the null and GL devices draw (and count) the same.
#include <cstddef>
#include <glm/mat4x4.hpp>
#include <span>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay_batcher.h"
#include "engine/render/render_types.h"

namespace engine::render::detail {

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    float depth = 0.0f;  // along the camera's forward axis, for back-to-front order
};

struct PassData {
    const FrameParams* params = nullptr;
    Viewport viewport;
    int targetWidth = 0;
    int targetHeight = 0;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    // Opaque items first, blended ones from firstBlended on, back to front.
    std::span<const DrawItem> items;
    std::size_t firstBlended = 0;
    bool drawSky = false;
    const OverlayBatcher* overlay = nullptr;
};

}  // namespace engine::render::detail
