/*
 * Splits rich text into lines and turns their characters into textured quads. Measure walks the
 * runs once and stores a byte range, width and vertical metrics per line, in pixels; Size and
 * LineWidth divide those by the scale to give canvas units. Draw walks the same text again through
 * the stored byte offsets, so it needs the text and font of the last Measure call. Its quads reach
 * the painter in whole screen pixels or in local units, depending on how the element is
 * transformed.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/utf8.h"
#include "engine/ui/ui_painter.h"

namespace engine {

// A run without a size of its own takes the label's: 40 units at scale 1.5 give 60 pixels. Measure
// and Draw both size glyphs through here, so drawn advances match the measured widths.
float TextLayout::RunPixels(const RichTextRun& run) const {
    return (run.size > 0.0f ? run.size : _fontSize) * _scale;
}

void TextLayout::Measure(render::Font& font, const RichText& text, float fontSize,
                         float canvasScale, float lineSpacing) {
    _fontSize = fontSize;
    // Size and LineWidth divide by the scale, so zero or a negative value is replaced by 1.
    _scale = canvasScale > 0.0f ? canvasScale : 1.0f;
    _lineSpacing = lineSpacing;
    _lines.clear();
    const std::string_view plain = text.plain;
    Line line;
    bool sized = false;  // the line has taken the metrics of a run
    // A line is as tall as its largest run. Descent is negative below the baseline, so the smaller
    // value is the deeper one. The first run overwrites the zero defaults instead of competing
    // with them.
    const auto takeMetrics = [&](float pixels) {
        const render::FontMetrics m = font.Metrics(pixels);
        if (!sized || m.ascent > line.ascent) line.ascent = m.ascent;
        if (!sized || m.descent < line.descent) line.descent = m.descent;
        if (!sized || m.lineHeight > line.height) line.height = m.lineHeight;
        sized = true;
    };
    const float basePixels = _fontSize * _scale;
    for (const RichTextRun& run : text.runs) {
        const float pixels = RunPixels(run);
        takeMetrics(pixels);
        for (std::size_t i = run.begin; i < run.end;) {
            const std::size_t at = i;
            // Decoding moves i past the character, while `at` keeps its start. Cutting the view at
            // the run's end stops a broken sequence from reading into the next run.
            const char32_t cp = render::DecodeUtf8(plain.substr(0, run.end), i);
            if (cp == U'\n') {
                line.end = static_cast<std::uint32_t>(at);
                _lines.push_back(line);
                // The next line starts after the '\n' and takes the current run's metrics at once,
                // so an empty line still has height. "ab\ncd" gives the byte ranges 0 to 2 and 3
                // to 5.
                line = Line{};
                line.begin = static_cast<std::uint32_t>(i);
                sized = false;
                takeMetrics(pixels);
                continue;
            }
            line.width += font.GetGlyph(cp, pixels).advance;
        }
    }
    // Reached with no runs at all: the single line then gets its height from the label's own size.
    if (!sized) takeMetrics(basePixels);
    line.end = static_cast<std::uint32_t>(plain.size());
    // The last line is closed by the end of the text, so after Measure there is at least one line,
    // and a trailing '\n' leaves an empty one.
    _lines.push_back(line);
}

glm::vec2 TextLayout::Size() const {
    float width = 0, height = 0;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        width = std::max(width, _lines[i].width);
        // Line spacing scales the steps between baselines, not the first ascent or last descent.
        // Three lines of height 50, ascent 40 and descent -10 at spacing 1.2 need 60 + 60 + 50 =
        // 170 pixels.
        if (i > 0) height += _lines[i].height * _lineSpacing;
    }
    if (!_lines.empty()) height += _lines.front().ascent - _lines.back().descent;
    return glm::vec2(width, height) / _scale;
}

float TextLayout::LineWidth(int line) const {
    if (line < 0 || line >= LineCount()) return 0.0f;
    return _lines[static_cast<std::size_t>(line)].width / _scale;
}

void TextLayout::Draw(UiPainter& painter, render::Font& font, const RichText& text,
                      const LocalRect& rect, TextAnchor alignment, const glm::vec4& color) const {
    if (_lines.empty()) return;
    // Everything below is in pixels at the measured scale, relative to the pivot.
    const float s = _scale;
    const glm::vec2 lo = rect.min * s, hi = rect.max() * s;
    const float blockHeight = Size().y * s;
    const float fromTop = AnchorFromTop(alignment);
    // Y grows upwards, so the free height is taken off the top edge. A 40 pixel block in a
    // rectangle from 0 to 100 with a factor of 0.5 starts at 100 - 30 = 70.
    const float top = hi.y - (hi.y - lo.y - blockHeight) * fromTop;
    const float alignX = AnchorX(alignment);
    const float pageSize = static_cast<float>(render::Font::PageSize);
    const std::string_view plain = text.plain;

    float baseline = top - _lines.front().ascent;
    std::size_t run = 0;
    for (std::size_t li = 0; li < _lines.size(); ++li) {
        const Line& line = _lines[li];
        if (li > 0) baseline -= line.height * _lineSpacing;
        // A line wider than the rectangle has negative slack and spills over: 120 pixels in 100 at
        // a factor of 0.5 start 10 pixels left of the edge.
        float pen = lo.x + (hi.x - lo.x - line.width) * alignX;
        while (run < text.runs.size() && text.runs[run].end <= line.begin) ++run;
        // `run` stays at the first run reaching into this line while r moves on, because a run
        // that spans a '\n' has to be visited again for the next line.
        for (std::size_t r = run; r < text.runs.size() && text.runs[r].begin < line.end; ++r) {
            const RichTextRun& style = text.runs[r];
            const float pixels = RunPixels(style);
            // A run's own colour replaces the label's RGB, but its alpha is still multiplied by
            // the label's, so fading the label fades coloured runs too.
            const glm::vec4 c = style.hasColor ? glm::vec4(style.color.r, style.color.g,
                                                           style.color.b, style.color.a * color.a)
                                               : color;
            const std::size_t end = std::min<std::size_t>(style.end, line.end);
            for (std::size_t i = std::max<std::size_t>(style.begin, line.begin); i < end;) {
                const char32_t cp = render::DecodeUtf8(plain.substr(0, end), i);
                const render::Glyph& g = font.GetGlyph(cp, pixels);
                const auto pages = font.Pages();  // after GetGlyph: it may open a page
                // A glyph without a bitmap, such as a space, draws nothing but still advances the
                // pen below.
                if (g.width > 0 && static_cast<std::size_t>(g.page) < pages.size()) {
                    const render::Texture* page = pages[static_cast<std::size_t>(g.page)].get();
                    const render::Rect uv{static_cast<float>(g.x) / pageSize,
                                          static_cast<float>(g.y) / pageSize,
                                          static_cast<float>(g.width) / pageSize,
                                          static_cast<float>(g.height) / pageSize};
                    const float gx = static_cast<float>(g.left);
                    // The bitmap's top is measured up from the baseline, so this is its lower
                    // edge: top 30 and height 38 put it 8 pixels below the baseline.
                    const float gy = static_cast<float>(g.top - g.height);
                    const float gw = static_cast<float>(g.width);
                    const float gh = static_cast<float>(g.height);
                    if (painter.pixelAligned()) {
                        // Whole screen pixels keep atlas texels one to one: crisp text.
                        const glm::vec2 o = painter.ToScreen(glm::vec2(pen, baseline) / s);
                        // Only the drawn position is rounded; the pen keeps its fraction, so
                        // rounding errors don't add up along the line.
                        const glm::vec2 p{std::round(o.x) + gx, std::round(o.y) + gy};
                        painter.ScreenQuad(
                            {p, {p.x + gw, p.y}, {p.x + gw, p.y + gh}, {p.x, p.y + gh}}, c, page,
                            uv);
                    } else {
                        const glm::vec2 p0 = glm::vec2(pen + gx, baseline + gy) / s;
                        const glm::vec2 p1 = glm::vec2(pen + gx + gw, baseline + gy + gh) / s;
                        const glm::vec2 u0{uv.x, uv.y}, u1{uv.x + uv.width, uv.y + uv.height};
                        painter.Quad({p0, glm::vec2{p1.x, p0.y}, p1, glm::vec2{p0.x, p1.y}},
                                     {c, c, c, c}, page,
                                     {u0, glm::vec2{u1.x, u0.y}, u1, glm::vec2{u0.x, u1.y}});
                    }
                }
                pen += g.advance;
            }
        }
    }
}

}  // namespace engine
