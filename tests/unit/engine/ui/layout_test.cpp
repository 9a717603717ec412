// Rect maths: anchors, pivots and sizes under the canvas scale, and how the rect and
// the object's Transform stay in step.
#include <gtest/gtest.h>

#include "engine/core/instantiate.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Compares a screen rect in pixels, with x and y at its lower-left corner. A failure is reported
// at a line in this helper, so the caller has to be found from the test's name.
void ExpectRect(const render::Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// A placement lists the lower anchor, upper anchor, pivot, position and size. The size is added to
// the distance between the anchors, so a negative one leaves margins.
struct RectCase {
    const char* what;
    Placement placement;
    render::Rect screen;  // on a 540 x 960 window: canvas scale 0.5
};

class RectPlacement : public UiFixture, public ::testing::WithParamInterface<RectCase> {};

// The first check runs before any frame, so ScreenRect() has to work out the answer from the
// anchors itself.
TEST_P(RectPlacement, LandsOnTheScreenWhereItsAnchorsAndPivotSay) {
    const RectCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    GameObject* e = Element("e", canvas, c.placement);
    ExpectRect(RectTransform::Of(*e).ScreenRect(), c.screen.x, c.screen.y, c.screen.width,
               c.screen.height);
    // The layout pass agrees with the on-demand answer.
    engine->RunFrame();
    ExpectRect(RectTransform::Of(*e).ScreenRect(), c.screen.x, c.screen.y, c.screen.width,
               c.screen.height);
}

// The canvas is 1080 x 1920 units. For the split anchors, x runs from 270 to 810, so a size of 0
// gives 540 units or 270 px. The pivot is the lower-left corner, at (270 + 30, 960 + 40) = (300,
// 1000) units, which is (150, 500) px. In the stretched case 1080 - 100 = 980 units become 490 px,
// with 25 px free on both sides.
INSTANTIATE_TEST_SUITE_P(
    Table, RectPlacement,
    ::testing::Values(RectCase{"centred", {.size = {200, 100}}, {220, 455, 100, 50}},
                      RectCase{"lower-left corner",
                               {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
                               {5, 10, 50, 25}},
                      RectCase{"upper-right corner, pivot there",
                               {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}},
                               {485, 925, 50, 25}},
                      RectCase{"stretched with margins",
                               {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}},
                               {25, 50, 490, 860}},
                      RectCase{"top bar stretched across",
                               {{0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {0, 200}},
                               {0, 835, 540, 100}},
                      RectCase{"split anchors with an offset pivot",
                               {{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {30, 40}, {0, 100}},
                               {150, 500, 270, 50}}),
    [](const auto& info) { return std::to_string(info.index); });

struct ScaleCase {
    int width, height;
    CanvasMatchMode mode;
    // Only matters for MatchWidthOrHeight: 0 follows the width ratio, 1 the height ratio.
    float match;
    float scale;
};

class CanvasScale : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, ReferenceResolutionMapsOntoTheWindow) {
    const ScaleCase& c = GetParam();
    Start(c.width, c.height);
    GameObject* o = MakeCanvas();
    auto* canvas = o->GetComponent<Canvas>();
    canvas->matchMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    engine->RunFrame();
    EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f);
    // The canvas rect covers the window exactly.
    ExpectRect(canvas->rectTransform().ScreenRect(), 0, 0, static_cast<float>(c.width),
               static_cast<float>(c.height));
}

// The ratios are taken against 1080 x 1920. A 1920 x 1080 window has 1.778 across and 0.5625 up:
// Expand takes the smaller, so the whole reference area fits, and Shrink the larger. In the last
// case the ratios are 1 and 0.5, and the square root of their product is 0.7071.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasScale,
    ::testing::Values(ScaleCase{540, 960, CanvasMatchMode::Expand, 0, 0.5f},
                      ScaleCase{1920, 1080, CanvasMatchMode::Expand, 0, 0.5625f},
                      ScaleCase{1920, 1080, CanvasMatchMode::Shrink, 0, 1920.0f / 1080.0f},
                      ScaleCase{1920, 1080, CanvasMatchMode::MatchWidthOrHeight, 0,
                                1920.0f / 1080.0f},
                      ScaleCase{1920, 1080, CanvasMatchMode::MatchWidthOrHeight, 1, 0.5625f},
                      // halfway on a log scale: the geometric mean of the two ratios
                      ScaleCase{1080, 960, CanvasMatchMode::MatchWidthOrHeight, 0.5f, 0.7071068f}));

TEST_F(UiFixture, NestedRectsFollowTheirParentAndTheScreenSize) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel =
        Element("panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}});
    GameObject* child =
        Element("child", panel, {{0.25f, 0.75f}, {0.25f, 0.75f}, {0, 0.5f}, {0, 0}, {100, 100}});
    // The panel's lower-left corner is at (50, 100) units and it measures 980 x 1720. The child's
    // anchor is therefore at 50 + 245 = 295 and 100 + 1290 = 1390 units, or (147.5, 695) px. Its
    // pivot is the middle of its left edge, so the 50 px high rect starts 25 px lower, at 670.
    ExpectRect(RectTransform::Of(*child).ScreenRect(), 147.5f, 670, 50, 50);
    // Its Transform is its pivot on the screen.
    EXPECT_NEAR(child->transform().position().x, 147.5f, 1e-3f);
    EXPECT_NEAR(child->transform().position().y, 695.0f, 1e-3f);
}

TEST_F(UiFixture, MovingTheTransformMovesTheRectAndAResizeKeepsTheAnchoredOffset) {
    GameObject* canvas = MakeCanvas();
    GameObject* e = Element("e", canvas, {{1, 0}, {1, 0}, {1, 0}, {-20, 30}, {100, 100}});
    RectTransform& r = RectTransform::Of(*e);
    // A tween or game code moves the Transform by 10 canvas units to the left.
    const glm::vec3 local = e->transform().localPosition();
    // No frame runs before the checks, so anchoredPosition() must reflect the Transform's move at
    // once: -20 - 10 = -30.
    e->transform().SetLocalPosition(local + glm::vec3(-10, 0, 0));
    EXPECT_NEAR(r.anchoredPosition().x, -30.0f, 1e-4f);
    EXPECT_NEAR(r.anchoredPosition().y, 30.0f, 1e-4f);

    // The canvas changes size (as a window resize does): the offset from the anchor
    // is what stays, so the element keeps 30 units from the right edge.
    auto* c = canvas->GetComponent<Canvas>();
    // In this mode scaleFactor is the scale itself, so the canvas can change its size in units
    // while the window stays 540 px wide. At 0.25 it is 2160 units wide, and the right edge of the
    // element must be at 540 - 7.5 = 532.5 px.
    c->scaleMode = CanvasScaleMode::ConstantPixelSize;
    for (float scale : {0.5f, 1.0f, 0.25f}) {
        c->scaleFactor = scale;
        engine->RunFrame();
        const render::Rect s = r.ScreenRect();
        EXPECT_NEAR(s.x + s.width, 540.0f - 30.0f * scale, 1e-3f) << scale;
        EXPECT_NEAR(s.y, 30.0f * scale, 1e-3f) << scale;
        // Repeated layout passes must not wear away or rewrite the stored offset.
        EXPECT_NEAR(r.anchoredPosition().x, -30.0f, 1e-4f);
    }
}

TEST_F(UiFixture, ScreenPositionScaleAndRotationGoThroughTheTransform) {
    GameObject* canvas = MakeCanvas();
    GameObject* e = Element("e", canvas, {.size = {200, 100}});
    RectTransform& r = RectTransform::Of(*e);
    r.SetScreenPosition({100, 200});
    EXPECT_NEAR(r.ScreenCenter().x, 100.0f, 1e-3f);
    EXPECT_NEAR(r.ScreenCenter().y, 200.0f, 1e-3f);
    // anchoredPosition took the move: (100 - 270, 200 - 480) screen px = x2 canvas units.
    EXPECT_NEAR(r.anchoredPosition().x, -340.0f, 1e-3f);
    EXPECT_NEAR(r.anchoredPosition().y, -560.0f, 1e-3f);

    // The 100 x 50 px rect doubles around its centre (100, 200), which gives x 0..200 and y
    // 150..250.
    e->transform().SetLocalScale({2, 2, 1});  // grows about the pivot
    ExpectRect(r.ScreenRect(), 0, 150, 200, 100);
    e->transform().SetLocalEulerAngles({0, 0, 90});
    // After a quarter turn the rect is the upright box around the element: x 50..150, y 100..300.
    const render::Rect turned = r.ScreenRect();
    EXPECT_NEAR(turned.width, 100.0f, 1e-3f);
    EXPECT_NEAR(turned.height, 200.0f, 1e-3f);
    // Both points tell the turned shape from the unturned one: (100, 290) lies only in the turned
    // rect, (190, 200) only in the unturned one.
    EXPECT_TRUE(r.ContainsScreenPoint({100, 290}));
    EXPECT_FALSE(r.ContainsScreenPoint({190, 200}));
}

TEST_F(UiFixture, ACopyMovedRightAfterInstantiateStaysWhereItWasPut) {
    GameObject* canvas = MakeCanvas();
    GameObject* tmpl = Element("template", canvas, {.position = {100, 100}, .size = {50, 50}});
    engine->RunFrame();
    // The template has already been through a layout pass and the copy has not. The copy's first
    // pass must keep the position set before it instead of returning to the template's.
    GameObject* copy = Instantiate(*tmpl, &canvas->transform());
    RectTransform::Of(*copy).SetScreenPosition({40, 60});
    copy->transform().SetPosition({30, 50, 0});  // and once more through the Transform
    engine->RunFrame();
    EXPECT_NEAR(RectTransform::Of(*copy).ScreenPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(RectTransform::Of(*copy).ScreenPosition().y, 50.0f, 1e-3f);
    // The template must not move with its copy: 100 units right of the centre is 270 + 50 = 320
    // px.
    EXPECT_NEAR(RectTransform::Of(*tmpl).ScreenPosition().x, 320.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A canvas is laid out against the window, whatever its parent's position, scale or rotation. If
// the holder's scale of 2 came through, the 50 x 25 px element would be larger.
TEST_F(UiFixture, ACanvasUnderAMovedPlainObjectStillCoversTheScreen) {
    GameObject* holder = GameObject::Create("UI Root");
    holder->transform().SetPosition({100, 50, 3});
    holder->transform().SetLocalScale({2, 2, 2});
    holder->transform().SetLocalEulerAngles({0, 0, 30});
    GameObject* canvas = MakeCanvas();
    canvas->transform().SetParent(&holder->transform(), false);
    GameObject* e = Element("e", canvas, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}});
    engine->RunFrame();
    ExpectRect(canvas->GetComponent<Canvas>()->rectTransform().ScreenRect(), 0, 0, 540, 960);
    ExpectRect(RectTransform::Of(*e).ScreenRect(), 5, 10, 50, 25);
}

}  // namespace
}  // namespace engine::test
