#pragma once
// Internal to the renderer: how the GPU side reaches the private state of resources.
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

namespace engine::render::detail {

struct GpuAccess {
    static GpuLink& Link(const Mesh& m) { return m._gpu; }
    static GpuLink& Link(const Texture& t) { return t._gpu; }
    static GpuLink& Link(const RenderTarget& r) { return r._gpu; }

    // The block committed since the last upload, and the version it applies on top of.
    static const int* PendingBlock(const Texture& t) { return t._pending; }
    static std::uint64_t PendingBase(const Texture& t) { return t._pendingBase; }
    static void Uploaded(const Texture& t) {
        t._pendingBase = t._version;
        for (int& v : t._pending) v = 0;
    }
    static std::vector<Color32>& Pixels(Texture& t) { return t._pixels; }
    static void SetSize(Texture& t, int width, int height) {
        t._width = width;
        t._height = height;
        t._pixels.resize(static_cast<std::size_t>(width) * height);
    }
};

}  // namespace engine::render::detail
