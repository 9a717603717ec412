#pragma once
// Draws one UI element at a time: corners in the element's own units go through its
// Transform to screen pixels, colours take the canvas groups' alpha. The layout pass
// sets it up for each element before the element draws.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/render_device.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class UiPainter {
  public:
    explicit UiPainter(render::RenderDevice& device) : _device(device) {}

    void SetElement(const glm::mat4& localToScreen, float alpha, float canvasScale);
    float alpha() const { return _alpha; }
    // Screen pixels per canvas unit of the canvas being drawn (text rasterises at it).
    float canvasScale() const { return _canvasScale; }
    // No rotation and the canvas's own scale: text can snap to whole pixels.
    bool pixelAligned() const { return _pixelAligned; }
    glm::vec2 ToScreen(glm::vec2 local) const { return _a * local.x + _b * local.y + _t; }

    // A rectangle in local units; uv in the texture's 0..1 space.
    void Rect(const LocalRect& r, const glm::vec4& color, const render::Texture* texture = nullptr,
              const render::Rect& uv = {0, 0, 1, 1});
    // Four local corners (lower-left, lower-right, upper-right, upper-left).
    void Quad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec4, 4>& colors,
              const render::Texture* texture, const std::array<glm::vec2, 4>& uvs);
    // A quad already in screen pixels (glyphs snapped to the pixel grid).
    void ScreenQuad(const std::array<glm::vec2, 4>& corners, const glm::vec4& color,
                    const render::Texture* texture, const render::Rect& uv);

    render::RenderDevice& device() { return _device; }

  private:
    render::RenderDevice& _device;
    glm::vec2 _a{1, 0}, _b{0, 1}, _t{0, 0};
    float _alpha = 1.0f;
    float _canvasScale = 1.0f;
    bool _pixelAligned = true;
};

}  // namespace engine
