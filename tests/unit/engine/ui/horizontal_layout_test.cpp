// A row of children placed by the horizontal layout group.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// One row of the table: the layout settings and the rects they must give. Distances are in canvas
// units, measured right and down from the row's upper-left corner.
struct RowCase {
    const char* what;
    TextAnchor alignment;
    // Paired by axis, and the table fills them by position: expand width, control width, expand
    // height, control height. Expanding shares out the spare space between slots; controlling lets
    // the layout resize the child itself.
    bool forceExpandWidth, controlWidth, forceExpandHeight, controlHeight;
    // Needs one entry for each active child, because the test indexes it with the child's number.
    std::vector<float> lefts;  // canvas units from the row's left edge
    float width;               // of each child
    float top;                 // from the row's top edge
    float height;
};

// A 600 x 100 row with three 100 x 50 children, used both by the table and by the plain tests
// below. GetParam() is valid only in the TEST_P, so SetUp() must not call it.
class Row : public UiFixture, public ::testing::WithParamInterface<RowCase> {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* canvas = MakeCanvas();
        row = Element("Row", canvas, {.size = {600, 100}});
        layout = row->AddComponent<HorizontalLayoutGroup>();
        // The order is left, right, top, bottom: children start 20 in from the left and 10 down,
        // and may touch the right and bottom edges.
        layout->padding = {20, 0, 10, 0};
        layout->spacing = 10;
        for (int i = 0; i < 3; ++i)
            children.push_back(Element("c" + std::to_string(i), row, {.size = {100, 50}}));
        // An inactive child must take no slot, and it stays out of children. If it were counted,
        // the row packed in the middle would be 430 wide instead of 320 and start at 95, not 150.
        Element("hidden", row, {.size = {100, 50}})->SetActive(false);
    }
    // A child's rect in canvas units from the row's upper-left corner.
    render::Rect InRow(GameObject* child) {
        const render::Rect r = RectTransform::Of(*row).ScreenRect();
        const render::Rect c = RectTransform::Of(*child).ScreenRect();
        // Dividing by the canvas scale of 0.5 turns pixels into canvas units. Screen y grows
        // upwards, so the distance from the top is the row's top edge minus the child's. The row
        // covers y 455..505 on screen; a child whose top is at 500 gives (505 - 500) / 0.5 = 10.
        return {(c.x - r.x) / 0.5f, (r.y + r.height - (c.y + c.height)) / 0.5f, c.width / 0.5f,
                c.height / 0.5f};
    }
    GameObject* row = nullptr;
    HorizontalLayoutGroup* layout = nullptr;
    std::vector<GameObject*> children;
};

TEST_P(Row, PlacesTheActiveChildren) {
    const RowCase& c = GetParam();
    layout->childAlignment = c.alignment;
    layout->childForceExpandWidth = c.forceExpandWidth;
    layout->controlChildWidth = c.controlWidth;
    layout->childForceExpandHeight = c.forceExpandHeight;
    layout->controlChildHeight = c.controlHeight;
    // The settings take effect in the frame's layout pass, so the rects are read only after it.
    engine->RunFrame();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const render::Rect r = InRow(children[i]);
        EXPECT_NEAR(r.x, c.lefts[i], 1e-2f) << i;
        EXPECT_NEAR(r.width, c.width, 1e-2f) << i;
        EXPECT_NEAR(r.y, c.top, 1e-2f) << i;
        EXPECT_NEAR(r.height, c.height, 1e-2f) << i;
    }
}

// The spare space is 600 - 20 padding - 2 * 10 spacing - 3 * 100 = 260, which makes a slot about
// 186.67 wide. The second slot starts at 20 + Slot + 10 = 216.67 and the third at 413.33, ending
// exactly at 600.
constexpr float Slot = 100 + 260.0f / 3;  // the spare 260 units shared by three

// Packed rows are 3 * 100 + 2 * 10 = 320 wide inside 580, leaving 260. Centred, half of that goes
// in front: 20 + 130 = 150; packed right, all of it: 280. Vertically 90 is left under the padding,
// so a 50 high child sits at 10, at 10 + 20 = 30 or at 50. Tests are named by index because the
// descriptions contain spaces, which gtest names can't.
INSTANTIATE_TEST_SUITE_P(Table, Row,
                         ::testing::Values(RowCase{"packed left",
                                                   TextAnchor::UpperLeft,
                                                   false,
                                                   false,
                                                   false,
                                                   false,
                                                   {20, 130, 240},
                                                   100,
                                                   10,
                                                   50},
                                           RowCase{"packed in the middle",
                                                   TextAnchor::MiddleCenter,
                                                   false,
                                                   false,
                                                   false,
                                                   false,
                                                   {150, 260, 370},
                                                   100,
                                                   30,
                                                   50},
                                           RowCase{"packed right at the bottom",
                                                   TextAnchor::LowerRight,
                                                   false,
                                                   false,
                                                   false,
                                                   false,
                                                   {280, 390, 500},
                                                   100,
                                                   50,
                                                   50},
                                           RowCase{"expanded slots keep the child size",
                                                   TextAnchor::UpperLeft,
                                                   true,
                                                   false,
                                                   false,
                                                   false,
                                                   {20, 30 + Slot, 40 + 2 * Slot},
                                                   100,
                                                   10,
                                                   50},
                                           RowCase{"expanded and sized children fill the row",
                                                   TextAnchor::UpperLeft,
                                                   true,
                                                   true,
                                                   false,
                                                   false,
                                                   {20, 30 + Slot, 40 + 2 * Slot},
                                                   Slot,
                                                   10,
                                                   50},
                                           RowCase{"controlled height expands to the padding",
                                                   TextAnchor::MiddleCenter,
                                                   false,
                                                   false,
                                                   true,
                                                   true,
                                                   {150, 260, 370},
                                                   100,
                                                   10,
                                                   90}),
                         [](const auto& info) { return std::to_string(info.index); });

// With expansion off, a controlled child is exactly as wide as its text, and the next one starts
// one spacing after it. The third child has no label, so only its left edge is checked.
TEST_F(Row, ControlledWidthTakesEachLabelsTextWidth) {
    layout->childForceExpandWidth = false;
    layout->controlChildWidth = true;
    auto* first = children[0]->AddComponent<Text>();
    first->SetText("123 =");
    auto* second = children[1]->AddComponent<Text>();
    second->SetText("4567890");
    engine->RunFrame();
    const float w1 = first->TextSize().x, w2 = second->TextSize().x;
    // Two real and different widths are required first; otherwise a layout giving equal or empty
    // widths could pass the checks below.
    ASSERT_GT(w1, 10.0f);
    ASSERT_GT(w2, w1);
    EXPECT_NEAR(InRow(children[0]).width, w1, 1e-2f);
    EXPECT_NEAR(InRow(children[1]).x, 20 + w1 + 10, 1e-2f);
    EXPECT_NEAR(InRow(children[1]).width, w2, 1e-2f);
    EXPECT_NEAR(InRow(children[2]).x, 20 + w1 + 10 + w2 + 10, 1e-2f);
}

// The layout writes the positions again in each frame while it is enabled. Positions are compared
// with the first frame's result, so the test doesn't depend on the default settings.
TEST_F(Row, WhileEnabledItWinsOverMovesAndDisabledItLetsThemStand) {
    engine->RunFrame();
    const float before = InRow(children[1]).x;
    children[1]->transform().SetLocalPosition({999, 0, 0});
    engine->RunFrame();
    EXPECT_NEAR(InRow(children[1]).x, before, 1e-2f);

    // From here nothing puts the child back. The move starts from the position the layout last
    // gave it, so a shift of 35 units must show up in full.
    layout->SetEnabled(false);
    const glm::vec3 p = children[1]->transform().localPosition();
    children[1]->transform().SetLocalPosition(p + glm::vec3(35, 0, 0));
    engine->RunFrame();
    EXPECT_NEAR(InRow(children[1]).x, before + 35, 1e-2f);
}

}  // namespace
}  // namespace engine::test
