// Who gets the pointer: the topmost element that blocks it, through canvas groups,
// sort orders and bubbling; what a drag and a release deliver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_handlers.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Records every pointer call it gets, as "name:down@x,y".
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
    SM_COMPONENT(PointerProbe, Component)
  public:
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnDrag(const PointerEventData& e) override {
        Note("drag", e);
        deltas.push_back(e.delta);
    }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }

    // Shared by the probes of a scene, so one list shows the order of calls across elements. Being
    // static it outlives a test, which is why SetUp clears it.
    static inline std::vector<std::string> log;
    std::vector<glm::vec2> deltas;
    float canvasScale = 0;
    glm::vec2 pressPosition{0};

  private:
    // Coordinates are cut to whole pixels, which keeps the expected strings exact. canvasScale and
    // pressPosition are overwritten by each call, so after a gesture they show what the last event
    // carried.
    void Note(const char* what, const PointerEventData& e) {
        log.push_back(gameObject().name + ":" + what + "@" + std::to_string(int(e.position.x)) +
                      "," + std::to_string(int(e.position.y)));
        canvasScale = e.canvasScale;
        pressPosition = e.pressPosition;
    }
};
SM_DEFINE_COMPONENT(PointerProbe) {}

using Log_ = std::vector<std::string>;

class Routing : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        PointerProbe::log.clear();
        canvas = MakeCanvas();
        // Screen: a at x 170..270, b at x 220..320 (overlapping 220..270), both y 430..530.
        a = Panel("a", canvas, {-100, 0}, {200, 200});
        b = Panel("b", canvas, {0, 0}, {200, 200});
        a->AddComponent<PointerProbe>();
        b->AddComponent<PointerProbe>();
        engine->RunFrame();
    }
    GameObject* canvas = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(Routing, TheTopmostBlockingElementTakesThePress) {
    Tap({240, 480});  // over both: b is drawn later, so it is on top
    Tap({180, 480});  // a alone
    Tap({10, 10});    // nothing
    EXPECT_EQ(PointerProbe::log, (Log_{"b:down@240,480", "b:up@240,480", "b:click@240,480",
                                       "a:down@180,480", "a:up@180,480", "a:click@180,480"}));
}

// One way to change the scene and who should then get the press. The setup is a plain function
// pointer, so its lambdas can't capture; they reach the scene through a and b.
struct BlockCase {
    const char* what;
    void (*setup)(GameObject* a, GameObject* b);
    const char* taker;  // who gets a press over both ("" nobody)
};

// Routing already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class Blocking : public Routing, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(Blocking, DecidesWhoGetsAPressOverBoth) {
    // The change comes after the fixture has already run a frame with a and b as they were, so a
    // press decided on stale state would fail here.
    GetParam().setup(a, b);
    Press({240, 480});
    const std::string want = GetParam().taker;
    if (want.empty())
        EXPECT_TRUE(PointerProbe::log.empty());
    else
        EXPECT_EQ(PointerProbe::log, Log_{want + ":down@240,480"});
}

// Tests are named by their index in this table, so inserting a case renumbers the ones after it.
INSTANTIATE_TEST_SUITE_P(
    Table, Blocking,
    ::testing::Values(
        BlockCase{
            "raycast target off lets it through",
            [](GameObject*, GameObject* b) { b->GetComponent<Image>()->raycastTarget = false; },
            "a"},
        BlockCase{"group not blocking lets it through",
                  [](GameObject*, GameObject* b) {
                      // A group can only stop its element from blocking; the press then falls to
                      // a, which lies underneath and has no such group.
                      b->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                  },
                  "a"},
        BlockCase{"a transparent group still blocks",
                  [](GameObject*, GameObject* b) { b->AddComponent<CanvasGroup>()->alpha = 0; },
                  "b"},
        BlockCase{"a non-interactable group still blocks",
                  [](GameObject*, GameObject* b) {
                      b->AddComponent<CanvasGroup>()->interactable = false;
                  },
                  "b"},
        BlockCase{"inactive objects are not there",
                  [](GameObject*, GameObject* b) { b->SetActive(false); }, "a"},
        BlockCase{
            "a parent group that lets through covers its children",
            [](GameObject* a, GameObject* b) {
                // The parent is the canvas, and b sits under it too. The one group therefore
                // covers both panels and nobody is left to take the press.
                a->transform().parent()->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts =
                    false;
                (void)b;
            },
            ""},
        BlockCase{
            "unless the child's group ignores its parents",
            [](GameObject*, GameObject* b) {
                // The same canvas group as in the case before, but b's own group cuts itself off
                // from it and blocks again. Only b is freed; a stays covered by the canvas group.
                b->transform().parent()->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts =
                    false;
                b->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
            },
            "b"},
        BlockCase{"a later sibling order puts a on top",
                  [](GameObject* a, GameObject*) { a->transform().SetSiblingIndex(1); }, "a"}),
    [](const auto& info) { return std::to_string(info.index); });

// The panel b of the fixture also lies under this point, on a third canvas. Only the panel of
// order 5 may hear the press, although the canvas of order -5 was made last.
TEST_F(Routing, HigherSortOrderCanvasIsOnTopWhateverTheEnableOrder) {
    GameObject* over = MakeCanvas("over", 5);
    GameObject* under = MakeCanvas("under", -5);  // enabled later, drawn first
    Panel("o", over, {0, 0}, {200, 200})->AddComponent<PointerProbe>();
    Panel("u", under, {0, 0}, {200, 200})->AddComponent<PointerProbe>();
    Press({270, 480});
    EXPECT_EQ(PointerProbe::log, Log_{"o:down@270,480"});
}

TEST_F(Routing, PressBubblesFromAGraphicToTheNearestHandlerAbove) {
    // 50 units are 25 pixels, so the label spans about x 257..283 around the tapped point and is
    // hit before b.
    GameObject* label = Panel("label", b, {0, 0}, {50, 50});  // no handler of its own
    (void)label;
    Tap({270, 480});
    EXPECT_EQ(PointerProbe::log, (Log_{"b:down@270,480", "b:up@270,480", "b:click@270,480"}));
    // Raycast returns the graphic that was hit, not the handler that answers for it. Bubbling from
    // the label to b is a separate step after the hit.
    EXPECT_NE(UISystem::Get().Raycast({270, 480}), nullptr);
    EXPECT_EQ(UISystem::Get().Raycast({270, 480})->name, "label");
}

TEST_F(Routing, DragAndReleaseGoToThePressedElementWhereverThePointerIs) {
    Press({300, 480});
    MoveTo({320, 470});
    MoveTo({400, 200});  // off b, over nothing
    // The pointer is already at this place after the last move, so the release adds no further
    // drag.
    Release({400, 200});
    EXPECT_EQ(PointerProbe::log, (Log_{"b:down@300,480", "b:drag@320,470", "b:drag@400,200",
                                       "b:up@400,200"}));  // released outside: no click
    auto* probe = b->GetComponent<PointerProbe>();
    // Each delta runs from the previous position, not from the press: 320 - 300 = 20 and 470 - 480
    // = -10, then 400 - 320 = 80 and 200 - 470 = -270.
    EXPECT_EQ(probe->deltas, (std::vector<glm::vec2>{{20, -10}, {80, -270}}));
    // Read after the release: the press position stays that of the down event throughout the drag.
    EXPECT_EQ(probe->pressPosition, glm::vec2(300, 480));
    EXPECT_FLOAT_EQ(probe->canvasScale, 0.5f);
}

TEST_F(Routing, ReleasedOverAnotherHandlerIsNoClickForEither) {
    Press({300, 480});
    // The release is at a new position, so b first gets a drag to that place and then the up. No
    // click follows, since the press began on b and ended over a.
    Release({180, 480});  // over a
    EXPECT_EQ(PointerProbe::log, (Log_{"b:down@300,480", "b:drag@180,480", "b:up@180,480"}));
}

// Each pointer id keeps its own pressed element. In the second frame finger 1 drags b while finger
// 0 lets go of a, and a still gets its click. Only finger 1 remains captured, because it was not
// released.
TEST_F(Routing, TwoFingersKeepTheirOwnPresses) {
    Input::InjectPointerDown(0, {180, 480});
    Input::InjectPointerDown(1, {300, 480});
    engine->RunFrame();
    Input::InjectPointerMove(1, {310, 480});
    Input::InjectPointerUp(0, {180, 480});
    engine->RunFrame();
    EXPECT_EQ(PointerProbe::log, (Log_{"a:down@180,480", "b:down@300,480", "b:drag@310,480",
                                       "a:up@180,480", "a:click@180,480"}));
    EXPECT_TRUE(UISystem::Get().IsPointerCaptured(1));
    EXPECT_FALSE(UISystem::Get().IsPointerCaptured(0));
}

TEST_F(Routing, AHandlerDestroyedMidPressIsSkipped) {
    Press({300, 480});
    // Only the probe component goes; the object b and its image stay. The drag and the release
    // must notice that the pressed handler is gone and call nothing.
    DestroyImmediate(b->GetComponent<PointerProbe>());
    MoveTo({310, 480});
    Release({310, 480});
    EXPECT_EQ(PointerProbe::log, Log_{"b:down@300,480"});
}

}  // namespace
}  // namespace engine::test
