#pragma once
// The small rich-text subset the game's labels use: <color=#rrggbb> (or #rrggbbaa, or
// a plain colour name), <b>, <i> and <size=n>, nested, each closed by its </tag>.
// Anything else that looks like a tag, an unmatched closing tag included, is shown as
// text, so a stray '<' in a nickname never swallows the rest of the label.
#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of the plain text with one style.
struct RichTextRun {
    std::uint32_t begin = 0;  // byte offsets into RichText::plain
    std::uint32_t end = 0;
    bool hasColor = false;
    glm::vec4 color{1.0f};
    float size = 0.0f;  // font size from a <size> tag; 0 keeps the label's
    bool bold = false;
    bool italic = false;

    bool SameStyle(const RichTextRun& o) const {
        return hasColor == o.hasColor && color == o.color && size == o.size && bold == o.bold &&
               italic == o.italic;
    }
};

struct RichText {
    std::string plain;
    std::vector<RichTextRun> runs;  // in order, covering every byte of `plain`
};

// Fills `out` (reusing its capacity). With rich off, the text is one plain run.
void ParseRichText(std::string_view source, bool rich, RichText& out);
// "#rrggbb", "#rrggbbaa" or a colour name ("red", "white", ...); false when unknown.
bool ParseRichColor(std::string_view value, glm::vec4& color);

}  // namespace engine
