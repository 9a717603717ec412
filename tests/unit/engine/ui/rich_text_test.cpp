// The rich-text subset of labels, and how a label's lines are measured and placed.
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// One run as the parser should report it. When hasColor is false the test skips color, so whatever
// stands there is filler. A size of 0 marks text with no size tag around it.
struct Expected {
    std::string text;
    bool hasColor;
    glm::vec4 color;
    float size;
    bool bold;
};

struct ParseCase {
    const char* source;
    std::string plain;
    std::vector<Expected> runs;
};

class RichParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichParse, SplitsIntoStyledRuns) {
    const ParseCase& c = GetParam();
    RichText out;
    // The second argument turns tag parsing on. RichOffKeepsTagsAsText passes false and expects
    // the markup back as plain text.
    ParseRichText(c.source, true, out);
    EXPECT_EQ(out.plain, c.plain);
    // Fatal on a mismatch, because the loop below indexes out.runs by the position in the expected
    // list.
    ASSERT_EQ(out.runs.size(), c.runs.size());
    // Holds the end of the previous run. Each run must begin exactly there, so a gap or an overlap
    // fails even when the pieces of text look right. Offsets count bytes of UTF-8: "关卡 1" is 3 + 3
    // + 1 + 1, so its single run is 0 to 8.
    std::uint32_t at = 0;
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        const RichTextRun& r = out.runs[i];
        const Expected& e = c.runs[i];
        EXPECT_EQ(r.begin, at) << i;
        EXPECT_EQ(out.plain.substr(r.begin, r.end - r.begin), e.text) << i;
        EXPECT_EQ(r.hasColor, e.hasColor) << i;
        if (e.hasColor) {
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(r.color[k], e.color[k], 1e-3f) << i;
        }
        EXPECT_FLOAT_EQ(r.size, e.size) << i;
        EXPECT_EQ(r.bold, e.bold) << i;
        at = r.end;
    }
    // The last run must reach the end of the plain text. An empty source has no runs, so this
    // compares 0 with 0.
    EXPECT_EQ(at, out.plain.size());
}

const glm::vec4 NoColor{1.0f};

// Nested tags act as a stack: closing the inner blue gives "out" the outer red back, and the bold
// inside size 60 keeps that size. A tag left open styles the rest of the text. Colour bytes are
// divided by 255, so 80 in hex is 128 / 255, about 0.502.
INSTANTIATE_TEST_SUITE_P(
    Table, RichParse,
    ::testing::Values(
        ParseCase{"关卡 1", "关卡 1", {{"关卡 1", false, NoColor, 0, false}}},
        ParseCase{
            "<color=#ff8000>+50</color> pts",
            "+50 pts",
            {{"+50", true, {1, 128 / 255.0f, 0, 1}, 0, false}, {" pts", false, NoColor, 0, false}}},
        ParseCase{
            "<color=#00ff0080>a</color>", "a", {{"a", true, {0, 1, 0, 128 / 255.0f}, 0, false}}},
        ParseCase{"<size=60>big <b>bold</b></size>!",
                  "big bold!",
                  {{"big ", false, NoColor, 60, false},
                   {"bold", false, NoColor, 60, true},
                   {"!", false, NoColor, 0, false}}},
        ParseCase{"<color=red><color=\"#0000ff\">in</color>out</color>",
                  "inout",
                  {{"in", true, {0, 0, 1, 1}, 0, false}, {"out", true, {1, 0, 0, 1}, 0, false}}},
        // Not ours, malformed or unmatched: shown as written.
        ParseCase{"a<3 b>c", "a<3 b>c", {{"a<3 b>c", false, NoColor, 0, false}}},
        ParseCase{"</b>x<u>y</u>", "</b>x<u>y</u>", {{"</b>x<u>y</u>", false, NoColor, 0, false}}},
        ParseCase{"<color=#12>x</color>",
                  "<color=#12>x</color>",
                  {{"<color=#12>x</color>", false, NoColor, 0, false}}},
        ParseCase{"<size=-3>x</size>",
                  "<size=-3>x</size>",
                  {{"<size=-3>x</size>", false, NoColor, 0, false}}},
        ParseCase{"<b>open", "open", {{"open", false, NoColor, 0, true}}},
        ParseCase{
            "<<b>x</b>", "<x", {{"<", false, NoColor, 0, false}, {"x", false, NoColor, 0, true}}},
        ParseCase{"", "", {}}));

TEST(RichParse, RichOffKeepsTagsAsText) {
    RichText out;
    ParseRichText("<b>x</b>", false, out);
    EXPECT_EQ(out.plain, "<b>x</b>");
    ASSERT_EQ(out.runs.size(), 1u);
}

class Labels : public UiFixture {
  protected:
    // The first call makes the canvas and later calls share it, so widths from different labels
    // are measured at the same scale.
    Text* Label(const std::string& text, TextAnchor a = TextAnchor::MiddleCenter) {
        if (!canvas) canvas = MakeCanvas();
        GameObject* o = Element("Label", canvas, {.size = {800, 400}});
        auto* t = o->AddComponent<Text>();
        t->alignment = a;
        t->SetText(text);
        return t;
    }
    GameObject* canvas = nullptr;
};

TEST_F(Labels, MeasuresLinesAndSizesAndIgnoresTags) {
    Text* one = Label("Coins");
    Text* tagged = Label("<color=#ffcc00>Coins</color>");
    Text* two = Label("Coins\nCoins");
    Text* big = Label("<size=80>Coins</size>");
    const glm::vec2 s1 = one->TextSize();
    EXPECT_GT(s1.x, 40.0f);
    EXPECT_FLOAT_EQ(tagged->TextSize().x, s1.x);
    // The width is that of the widest line, so a second equal line adds height only.
    EXPECT_FLOAT_EQ(two->TextSize().x, s1.x);
    EXPECT_GT(two->TextSize().y, s1.y * 1.8f);
    EXPECT_NEAR(big->TextSize().x, s1.x * 2.0f, s1.x * 0.1f);
}

TEST_F(Labels, SettingTheSameTextAgainIsFreeAndANewTextRemeasures) {
    Text* t = Label("12");
    const float w = t->TextSize().x;
    t->SetText("12");
    EXPECT_FLOAT_EQ(t->TextSize().x, w);
    t->SetText("1250");
    // Four digits against two, so about twice the width. The 20% slack allows for digits of
    // unequal width.
    EXPECT_NEAR(t->TextSize().x, w * 2.0f, w * 0.2f);
    EXPECT_EQ(t->parsed().plain, "1250");
}

}  // namespace
}  // namespace engine::test
