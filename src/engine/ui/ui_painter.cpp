/*
 * Converts element quads into overlay vertices for the render device. SetElement stores the
 * transform, alpha and scale that apply to later draws until it is called again. Rect goes through
 * Quad, which maps corners with ToScreen, while ScreenQuad takes finished pixel positions; both
 * paths apply the element's alpha and skip fully transparent quads.
 */
#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiPainter::SetElement(const glm::mat4& m, float alpha, float canvasScale) {
    // Columns 0 and 1 are the images of the local x and y axes and column 3 is the offset; z is
    // dropped because the overlay is flat.
    _a = {m[0].x, m[0].y};
    _b = {m[1].x, m[1].y};
    _t = {m[3].x, m[3].y};
    _alpha = alpha;
    _canvasScale = canvasScale;
    // The tolerance grows with the scale: 0.0002 at scale 2, but never below 0.0001. An element
    // enlarged by 1.1 there has an x axis of 2.2 and fails the test.
    const float eps = 1e-4f * std::max(canvasScale, 1.0f);
    _pixelAligned = std::abs(_a.y) < eps && std::abs(_b.x) < eps &&
                    std::abs(_a.x - canvasScale) < eps && std::abs(_b.y - canvasScale) < eps;
}

void UiPainter::Rect(const LocalRect& r, const glm::vec4& color, const render::Texture* texture,
                     const render::Rect& uv) {
    const glm::vec2 lo = r.min, hi = r.max();
    const glm::vec2 u0{uv.x, uv.y}, u1{uv.x + uv.width, uv.y + uv.height};
    Quad({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}, {color, color, color, color}, texture,
         {u0, glm::vec2{u1.x, u0.y}, u1, glm::vec2{u0.x, u1.y}});
}

void UiPainter::Quad(const std::array<glm::vec2, 4>& corners,
                     const std::array<glm::vec4, 4>& colors, const render::Texture* texture,
                     const std::array<glm::vec2, 4>& uvs) {
    std::array<render::OverlayVertex, 4> v;
    bool visible = false;
    for (std::size_t i = 0; i < 4; ++i) {
        v[i].position = ToScreen(corners[i]);
        v[i].uv = uvs[i];
        v[i].color = {colors[i].r, colors[i].g, colors[i].b, colors[i].a * _alpha};
        visible = visible || v[i].color.a > 0.0f;
    }
    // One visible corner is enough, so a gradient fading to nothing is still drawn.
    if (visible) _device.DrawQuad(v, texture);
}

void UiPainter::ScreenQuad(const std::array<glm::vec2, 4>& corners, const glm::vec4& color,
                           const render::Texture* texture, const render::Rect& uv) {
    const glm::vec4 c{color.r, color.g, color.b, color.a * _alpha};
    if (c.a <= 0.0f) return;
    const glm::vec2 u0{uv.x, uv.y}, u1{uv.x + uv.width, uv.y + uv.height};
    _device.DrawQuad({render::OverlayVertex{corners[0], u0, c},
                      render::OverlayVertex{corners[1], {u1.x, u0.y}, c},
                      render::OverlayVertex{corners[2], u1, c},
                      render::OverlayVertex{corners[3], {u0.x, u1.y}, c}},
                     texture);
}

}  // namespace engine
