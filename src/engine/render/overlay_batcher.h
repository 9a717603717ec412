#pragma once
// Collects the 2D overlay (UI quads and text) of a pass into as few draws as possible.
// Quads keep their submission order (later ones paint over earlier ones); a new draw
// starts only when the texture or the clip rect changes. Untextured quads join
// whatever draw is open, so text and solid panels share one draw. No GPU involved:
// the null device batches the same way and so counts the same draws.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/render_types.h"
#include "engine/render/texture.h"

namespace engine::render {

// A corner of an overlay quad: pixels from the lower-left corner, texture coordinate,
// colour (multiplied with the texture).
struct OverlayVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// The vertex as the GPU reads it.
struct OverlayGpuVertex {
    float x, y, u, v;
    Color32 color;
    float textured;  // 0: colour only, 1: texture x colour
};

struct ScissorBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScissorBox&) const = default;
};

struct OverlayBatch {
    const Texture* texture = nullptr;  // null while only untextured quads are in it
    ScissorBox scissor;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

class OverlayBatcher {
  public:
    OverlayBatcher();

    // Starts an empty overlay over a target of this size (capacity is kept).
    void Begin(int targetWidth, int targetHeight);

    // Clip rects nest: each one is cut by the one it is pushed onto.
    void PushClipRect(const Rect& rect);
    void PopClipRect();
    std::size_t ClipDepth() const { return _clips.size() - 1; }

    // Corners in order around the quad. Quads wholly outside the clip are dropped.
    void AddQuad(const std::array<OverlayVertex, 4>& corners, const Texture* texture);
    void AddRect(const Rect& rect, const Rect& uv, const glm::vec4& color, const Texture* texture);

    std::span<const OverlayGpuVertex> Vertices() const { return _vertices; }
    std::span<const OverlayBatch> Batches() const { return _batches; }
    std::size_t QuadCount() const { return _vertices.size() / 4; }
    std::size_t DroppedQuads() const { return _dropped; }

  private:
    bool Outside(float x0, float y0, float x1, float y1) const;

    int _width = 0;
    int _height = 0;
    std::vector<ScissorBox> _clips;
    std::vector<OverlayGpuVertex> _vertices;
    std::vector<OverlayBatch> _batches;
    std::size_t _dropped = 0;
};

}  // namespace engine::render
