#pragma once
// UTF-8 decoding for text drawing: labels hold Chinese and Latin text alike.
#include <cstddef>
#include <string_view>

namespace engine::render {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// The code point starting at text[i]; advances i past it. Malformed bytes, overlong
// forms and surrogates give U+FFFD and advance by one byte, so bad text still draws.
inline char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return ReplacementCharacter;
    }
    if (i + length > text.size()) {
        ++i;
        return ReplacementCharacter;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return ReplacementCharacter;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return ReplacementCharacter;
    }
    i += length;
    return cp;
}

}  // namespace engine::render
