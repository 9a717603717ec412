/*
 * Lays out a label on demand in two cached steps: parsing the markup, then measuring it. SetText
 * merely marks both as stale; the size queries and Draw go through Prepare, which redoes what is
 * out of date. A counter shared by the labels records this work.
 */
#include "engine/ui/text.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/render/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_painter.h"

namespace engine {

SM_DEFINE_COMPONENT(Text) {
    f("text", &Text::_text);
    f("fontSize", &Text::fontSize);
    f("alignment", &Text::alignment);
    f("richText", &Text::richText);
    f("lineSpacing", &Text::lineSpacing);
}

std::shared_ptr<render::Font> Text::SharedFont() { return render::Font::SharedDefault(); }

namespace {
// One SetText followed by a draw that lays the label out counts twice, once for each step.
std::size_t g_textChanges = 0;
}

std::size_t Text::TextChanges() { return g_textChanges; }

void Text::Awake() {
    Graphic::Awake();
    if (!_font) _font = SharedFont();
    ++g_textChanges;  // a new label on the screen is new text to lay out
}

// The font is not among the reflected fields, so a clone has to take it from its source here.
void Text::OnAfterClone(const Component& source) { _font = static_cast<const Text&>(source)._font; }

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    ++g_textChanges;
    _text.assign(text);  // keeps the capacity: a label that changes often stops allocating
    _parsed = false;
    _measured = false;
}

const RichText& Text::parsed() {
    // richText is a plain field with no setter to notice a change, so it is compared with the
    // value used last time.
    if (!_parsed || _measuredRich != richText) {
        ParseRichText(_text, richText, _rich);
        _parsed = true;
        _measuredRich = richText;
        _measured = false;
    }
    return _rich;
}

void Text::Prepare(float canvasScale) {
    // Must come before the check below, as a new parse clears _measured.
    parsed();
    if (!_font) _font = SharedFont();
    // Nothing is marked as measured, so the next call tries for a font again.
    if (!_font) return;
    if (_measured && _measuredScale == canvasScale && _measuredSize == fontSize &&
        _measuredSpacing == lineSpacing)
        return;
    ++g_textChanges;  // laid out anew: a label shown for the first time since its text came
    _layout.Measure(*_font, _rich, fontSize, canvasScale, lineSpacing);
    _measured = true;
    _measuredScale = canvasScale;
    _measuredSize = fontSize;
    _measuredSpacing = lineSpacing;
}

glm::vec2 Text::TextSize() {
    const Canvas* c = rectTransform().canvas();
    Prepare(c ? c->scale() : 1.0f);
    return _font ? _layout.Size() : glm::vec2(0.0f);
}

// Only one layout is kept, so asking with a scale other than the last one measures anew.
glm::vec2 Text::PreferredSize(float canvasScale) {
    Prepare(canvasScale);
    return _font ? _layout.Size() : glm::vec2(0.0f);
}

void Text::Draw(UiPainter& painter, const LocalRect& rect) {
    const glm::vec4 c = DrawColor();
    // Leaves before Prepare, so an invisible or empty label costs no layout here.
    if (c.a <= 0.0f || _text.empty()) return;
    Prepare(painter.canvasScale());
    if (_font) _layout.Draw(painter, *_font, _rich, rect, alignment, c);
}

}  // namespace engine
