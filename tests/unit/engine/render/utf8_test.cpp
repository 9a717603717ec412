/*
 * Checks UTF-8 decoding one code point at a time, with malformed input turned into U+FFFD instead
 * of stopping the decode.
 */
#include "engine/render/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::render {
namespace {

// The loop has no increment: DecodeUtf8 moves i itself and must advance even on bad bytes, or this
// would never end.
std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) out.push_back(DecodeUtf8(s, i));
    return out;
}

TEST(Utf8, DecodesTextAndReplacesMalformedBytes) {
    const struct {
        const char* name;
        std::string text;
        std::vector<char32_t> expected;
    } cases[] = {
        {"ascii", "A1 ", {U'A', U'1', U' '}},
        {"chinese", "关卡", {0x5173, 0x5361}},
        {"four bytes", "\xF0\x9F\x9A\x97", {0x1F697}},
        {"lone continuation",
         "\x80"
         "a",
         {0xFFFD, U'a'}},
        {"truncated", "\xE5\x85", {0xFFFD, 0xFFFD}},
        {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"past unicode", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
    };
    // A malformed sequence yields one replacement per byte, so the three surrogate bytes give
    // three.
    for (const auto& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << c.name;
}

}  // namespace
}  // namespace engine::render
