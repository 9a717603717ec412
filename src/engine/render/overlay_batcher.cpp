/*
 * Collects a frame's overlay quads into one vertex list, split into batches that share a scissor
 * box and a texture. Begin resets everything and sets the whole target as the root clip. Pushed
 * clips then narrow the area, and AddQuad drops what lies outside the current one or appends it to
 * the last batch. Submission order is kept throughout.
 */
#include "engine/render/overlay_batcher.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

OverlayBatcher::OverlayBatcher() {
    _clips.reserve(16);
    _vertices.reserve(4 * 1024);
    _batches.reserve(64);
    // Puts the root clip in place at once, because the other methods read the top of the clip
    // stack without checking for an empty one.
    Begin(0, 0);
}

void OverlayBatcher::Begin(int targetWidth, int targetHeight) {
    _width = std::max(targetWidth, 0);
    _height = std::max(targetHeight, 0);
    _clips.clear();
    _clips.push_back({0, 0, _width, _height});
    _vertices.clear();
    _batches.clear();
    _dropped = 0;
}

void OverlayBatcher::PushClipRect(const Rect& rect) {
    const ScissorBox& outer = _clips.back();
    // Whole pixels that the rect touches, cut by the enclosing clip.
    const int x0 = std::max(outer.x, static_cast<int>(std::floor(rect.x)));
    const int y0 = std::max(outer.y, static_cast<int>(std::floor(rect.y)));
    const int x1 =
        std::min(outer.x + outer.width, static_cast<int>(std::ceil(rect.x + rect.width)));
    const int y1 =
        std::min(outer.y + outer.height, static_cast<int>(std::ceil(rect.y + rect.height)));
    // A rect that misses the outer clip gets size zero rather than a negative one, and clips
    // nested in it stay empty too.
    _clips.push_back({x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
}

void OverlayBatcher::PopClipRect() {
    // The root clip stays, so a surplus pop does nothing.
    if (_clips.size() > 1) _clips.pop_back();
}

bool OverlayBatcher::Outside(float x0, float y0, float x1, float y1) const {
    const ScissorBox& c = _clips.back();
    return x1 <= static_cast<float>(c.x) || y1 <= static_cast<float>(c.y) ||
           x0 >= static_cast<float>(c.x + c.width) || y0 >= static_cast<float>(c.y + c.height) ||
           c.width == 0 || c.height == 0;
}

void OverlayBatcher::AddQuad(const std::array<OverlayVertex, 4>& corners, const Texture* texture) {
    float x0 = corners[0].position.x, x1 = x0, y0 = corners[0].position.y, y1 = y0;
    for (const OverlayVertex& v : corners) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    // Tested before any batch is touched, so a dropped quad never splits one. The test uses the
    // bounding box, so a rotated quad may pass without being visible.
    if (Outside(x0, y0, x1, y1)) {
        ++_dropped;
        return;
    }
    const ScissorBox& clip = _clips.back();
    OverlayBatch* batch = _batches.empty() ? nullptr : &_batches.back();
    // Only the last batch is considered, as joining an earlier one would change what is drawn on
    // top. Untextured quads fit any texture: plain, A, plain, B, A makes three batches.
    const bool fits = batch && batch->scissor == clip &&
                      (!texture || !batch->texture || batch->texture == texture);
    if (!fits) {
        // The start index is taken before this quad's vertices are appended.
        _batches.push_back({texture, clip, static_cast<std::uint32_t>(QuadCount()), 0});
        batch = &_batches.back();
    } else if (texture && !batch->texture) {
        // A batch begun by plain quads adopts the first texture that arrives.
        batch->texture = texture;
    }
    // Stored per vertex because plain and textured quads can share a batch.
    const float textured = texture ? 1.0f : 0.0f;
    for (const OverlayVertex& v : corners)
        _vertices.push_back(
            {v.position.x, v.position.y, v.uv.x, v.uv.y, ToColor32(v.color), textured});
    ++batch->quadCount;
}

void OverlayBatcher::AddRect(const Rect& rect, const Rect& uv, const glm::vec4& color,
                             const Texture* texture) {
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    AddQuad({OverlayVertex{{x0, y0}, {u0, v0}, color}, OverlayVertex{{x1, y0}, {u1, v0}, color},
             OverlayVertex{{x1, y1}, {u1, v1}, color}, OverlayVertex{{x0, y1}, {u0, v1}, color}},
            texture);
}

}  // namespace engine::render
