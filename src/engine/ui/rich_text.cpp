/*
 * Turns a label's markup into plain text and a list of styled runs in one pass from left to right.
 * ParseRichText tries each '<...>' stretch on a copy of the current Style. When the tag is
 * accepted, the text before it is appended in the old style and the copy takes over; when it is
 * refused, the scan moves on and the characters stay text. Colours and sizes are stacks while bold
 * and italic are counters, so tags of different kinds may close in any order.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <charconv>

namespace engine {
namespace {

// Colours and sizes are counted separately. A 17th colour opened inside 16 others is refused, so
// its tag shows as text.
constexpr std::size_t MaxDepth = 16;

struct NamedColor {
    const char* name;
    glm::vec4 color;
};
constexpr NamedColor Names[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strips one matching pair of quotes; anything else comes back as it was and is left for the
// value's parser to refuse. The size check matters: a lone quote would match itself at both ends
// and the length would wrap around.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The number must use up the whole value, so "20px" fails although from_chars reads the 20. Zero
// is refused because a run uses size 0 to mean the label's own.
bool ParseSize(std::string_view v, float& size) {
    v = Unquote(v);
    const char* end = v.data() + v.size();
    auto [p, ec] = std::from_chars(v.data(), end, size);
    return ec == std::errc() && p == end && size > 0.0f;
}

// The current style: stacks of what the open tags set.
struct Style {
    std::array<glm::vec4, MaxDepth> colors{};
    std::size_t colorDepth = 0;
    std::array<float, MaxDepth> sizes{};
    std::size_t sizeDepth = 0;
    int bold = 0;
    int italic = 0;

    // Leaves begin and end at 0 for Append to fill in. With no colour open, the colour keeps its
    // default, so two uncoloured runs compare equal in SameStyle.
    RichTextRun Run() const {
        RichTextRun r;
        r.hasColor = colorDepth > 0;
        if (r.hasColor) r.color = colors[colorDepth - 1];
        r.size = sizeDepth > 0 ? sizes[sizeDepth - 1] : 0.0f;
        r.bold = bold > 0;
        r.italic = italic > 0;
        return r;
    }
    // Applies the tag between '<' and '>'; false when it is no tag of ours.
    bool Apply(std::string_view tag) {
        if (tag == "b" || tag == "i") {
            ++(tag == "b" ? bold : italic);
            return true;
        }
        // At most one of the two pointers is set, since a tag closes either a counter or a stack.
        int* counter = tag == "/b" ? &bold : tag == "/i" ? &italic : nullptr;
        std::size_t* depth = tag == "/color" ? &colorDepth : tag == "/size" ? &sizeDepth : nullptr;
        if (counter || depth) {
            if (counter ? *counter == 0 : *depth == 0) return false;  // nothing to close
            if (counter)
                --*counter;
            else
                --*depth;
            return true;
        }
        if (tag.starts_with("color=")) {
            glm::vec4 c;
            // The depth is tested before the write below, which would otherwise run past the
            // array. A refused tag leaves the style as it was.
            if (colorDepth == MaxDepth || !ParseRichColor(Unquote(tag.substr(6)), c)) return false;
            colors[colorDepth++] = c;
            return true;
        }
        if (tag.starts_with("size=")) {
            float s = 0;
            if (sizeDepth == MaxDepth || !ParseSize(tag.substr(5), s)) return false;
            sizes[sizeDepth++] = s;
            return true;
        }
        return false;
    }
};

void Append(RichText& out, std::string_view text, const RichTextRun& style) {
    if (text.empty()) return;
    const auto begin = static_cast<std::uint32_t>(out.plain.size());
    out.plain.append(text);
    const auto end = static_cast<std::uint32_t>(out.plain.size());
    // Joins text that a tag split without changing its look: "a<b></b>c" gives "a" as run 0..1,
    // nothing for the empty bold part, then "c" stretches that same run to 0..2.
    if (!out.runs.empty() && out.runs.back().end == begin && out.runs.back().SameStyle(style)) {
        out.runs.back().end = end;
        return;
    }
    RichTextRun r = style;
    r.begin = begin;
    r.end = end;
    out.runs.push_back(r);
}

}  // namespace

// Hex digits may be of either case, but names must match exactly, so "Red" is unknown. The colour
// is written only on success.
bool ParseRichColor(std::string_view v, glm::vec4& color) {
    if (!v.empty() && v.front() == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        float ch[4] = {1, 1, 1, 1};
        // Takes two digits per channel: "#ff8000" reads ff at i = 0, 80 at i = 2 (128 / 255, about
        // 0.5) and 00 at i = 4, then stops, leaving alpha at 1. Nine characters give one more
        // round, which sets alpha.
        for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
            const int hi = Hex(v[i + 1]);
            const int lo = i + 2 < v.size() ? Hex(v[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        color = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    for (const NamedColor& n : Names)
        if (v == n.name) {
            color = n.color;
            return true;
        }
    return false;
}

void ParseRichText(std::string_view source, bool rich, RichText& out) {
    out.plain.clear();
    out.runs.clear();
    Style style;
    if (!rich) {
        Append(out, source, style.Run());
        return;
    }
    std::size_t i = 0;
    std::size_t textStart = 0;
    while (i < source.size()) {
        if (source[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = source.find('>', i + 1);
        // With no '>' left, no further tag can follow, so the rest is appended as text after the
        // loop.
        if (close == std::string_view::npos) break;
        const std::string_view tag = source.substr(i + 1, close - i - 1);
        Style next = style;
        // A second '<' inside means the first was plain text. In "<3 <b>" the scan steps past the
        // first '<' and later finds "<b>" by itself.
        if (tag.find('<') != std::string_view::npos || !next.Apply(tag)) {
            ++i;  // not a tag of ours: stays text
            continue;
        }
        // The text before the tag still belongs to the old style, so it must be appended before
        // the switch.
        Append(out, source.substr(textStart, i - textStart), style.Run());
        style = next;
        i = textStart = close + 1;
    }
    Append(out, source.substr(textStart), style.Run());
}

}  // namespace engine
