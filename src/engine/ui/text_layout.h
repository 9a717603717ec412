#pragma once
// Lines of a rich text measured at the pixel size they are drawn at (the label's size
// times the canvas scale, so glyphs are rasterised once per canvas scale and stay
// crisp), then placed in a rectangle by an alignment. Lines break at '\n' only.
// Laying out again with the same inputs, and drawing, allocate nothing once the
// glyphs are in the atlas.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/text_anchor.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace engine {

class UiPainter;

class TextLayout {
  public:
    // Measures `text` for a label of `fontSize` canvas units drawn at `canvasScale`.
    void Measure(render::Font& font, const RichText& text, float fontSize, float canvasScale,
                 float lineSpacing);
    // Size of the laid-out block in canvas units (widest line, first ascent to last descent).
    glm::vec2 Size() const;
    int LineCount() const { return static_cast<int>(_lines.size()); }
    float LineWidth(int line) const;  // canvas units

    // Draws in `rect` (local units) with `color` for runs without their own colour.
    void Draw(UiPainter& painter, render::Font& font, const RichText& text, const LocalRect& rect,
              TextAnchor alignment, const glm::vec4& color) const;

  private:
    struct Line {
        std::uint32_t begin = 0, end = 0;  // bytes of the plain text, without the '\n'
        float width = 0;                   // pixels at the measured scale
        float ascent = 0, descent = 0, height = 0;
    };
    float RunPixels(const RichTextRun& run) const;
    std::vector<Line> _lines;
    float _fontSize = 0;
    float _scale = 1;
    float _lineSpacing = 1;
};

}  // namespace engine
