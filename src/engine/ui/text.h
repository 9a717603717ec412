#pragma once
// A label: UTF-8 text (Chinese and Latin alike) in the game's font, with the rich-text
// subset of rich_text.h. Setting the same text again costs nothing, so game code may
// set a label every frame; only a change re-parses and re-measures it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/text_anchor.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace engine::render {
class Font;
}

namespace engine {

class Text : public Graphic {
    SM_COMPONENT(Text, Graphic)
  public:
    // Labels let the pointer through unless asked otherwise, so a caption never steals
    // the press of what lies under it (a button's own label still bubbles up to it).
    Text() { raycastTarget = false; }
    void Awake() override;
    void OnAfterClone(const Component& source) override;

    float fontSize = 40.0f;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    float lineSpacing = 1.0f;

    const std::string& text() const { return _text; }
    void SetText(std::string_view text);
    // The parsed text (plain characters and styled runs).
    const RichText& parsed();
    // Width and height the text needs, in canvas units.
    glm::vec2 TextSize();

    void Draw(UiPainter& painter, const LocalRect& rect) override;
    glm::vec2 PreferredSize(float canvasScale) override;

    // How many times any label got new text, woke up or was laid out anew, since the
    // program started: frames where it stays put are the ones that must not allocate.
    static std::size_t TextChanges();

    // The font every label uses (WenQuanYi Micro Hei); null when it cannot be read.
    static std::shared_ptr<render::Font> SharedFont();

  private:
    void Prepare(float canvasScale);
    std::string _text;
    std::shared_ptr<render::Font> _font;
    RichText _rich;
    TextLayout _layout;
    bool _parsed = false;
    // What the layout was measured with; any change re-measures.
    bool _measured = false;
    float _measuredScale = 0, _measuredSize = 0, _measuredSpacing = 0;
    bool _measuredRich = true;
};

}  // namespace engine
