// A steady UI frame allocates nothing: layout, drawing, a label set to the same text
// every frame, and a drag in progress.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/fade_cover.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/screen_animator.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "support/heap_counter.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Sets its label every frame, as a score display does, mostly to what it already says.
class ScoreLabel : public Component {
    SM_COMPONENT(ScoreLabel, Component)
  public:
    void Update() override { GetComponent().SetText(text); }
    const char* text = "<color=#ffd400>1250</color>";

  private:
    Text& GetComponent() { return *gameObject().GetComponent<Text>(); }
};
SM_DEFINE_COMPONENT(ScoreLabel) {}

// A stick-like drag handler: keeps the last position, as the on-screen stick does.
class StickProbe : public Component, public IPointerDownHandler, public IDragHandler {
    SM_COMPONENT(StickProbe, Component)
  public:
    void OnPointerDown(const PointerEventData& e) override { start = e.position; }
    void OnDrag(const PointerEventData& e) override { axis = (e.position - start) / 540.0f * 4.0f; }
    glm::vec2 start{0}, axis{0};
};
SM_DEFINE_COMPONENT(StickProbe) {}

class SteadyFrame : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* canvas = MakeCanvas();
        GameObject* panel = Panel("Panel", canvas, {0, 300}, {900, 700}, {0.1f, 0.2f, 0.3f, 0.9f});
        panel->AddComponent<CanvasGroup>()->alpha = 0.8f;
        panel->AddComponent<ScreenAnimator>();
        GameObject* row = Element("Row", panel, {.position = {0, 200}, .size = {800, 120}});
        auto* layout = row->AddComponent<HorizontalLayoutGroup>();
        layout->controlChildWidth = true;
        layout->childForceExpandWidth = false;
        for (const char* s : {"关卡 1", "<b>x3</b> ="})
            Element("Label", row, {})->AddComponent<Text>()->SetText(s);
        GameObject* score = Element("Score", panel, {.position = {0, 0}, .size = {600, 100}});
        score->AddComponent<Text>();
        score->AddComponent<ScoreLabel>();
        GameObject* button = Panel("Button", panel, {0, -200}, {400, 120});
        button->AddComponent<Button>();
        Element("Caption", button, {})->AddComponent<Text>()->SetText("开始");
        GameObject* bar = Panel("Progress", canvas, {0, -350}, {800, 40});
        bar->GetComponent<Image>()->type = ImageType::Filled;
        bar->GetComponent<Image>()->fillAmount = 0.4f;
        GameObject* slider = Panel("Slider", canvas, {0, -500}, {800, 60});  // y 215..245
        auto* s = slider->AddComponent<Slider>();
        GameObject* fill = Panel("Fill", slider, {0, 0}, {0, 0});
        RectTransform::Of(*fill).SetAnchors({0, 0}, {1, 1});
        s->fillRect = &RectTransform::Of(*fill);
        GameObject* stick = Element("Stick", canvas, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300}});
        stick->AddComponent<Image>()->color = {1, 1, 1, 0};
        probe = stick->AddComponent<StickProbe>();
        GameObject* cover = Element("Fading", canvas, {});
        cover->AddComponent<FadeCover>()->FadeOut(0.2f);
        for (int i = 0; i < 30; ++i) engine->RunFrame();  // warm-up: glyphs, tweens done
    }
    StickProbe* probe = nullptr;
};

TEST_F(SteadyFrame, IdleFramesAllocateNothing) {
    heap_counter::Scope scope;
    engine->RunFrames(60);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_GE(UISystem::Get().drawnGraphics(), 10);
    // Panel, button, bar, slider and its fill, and 12 glyphs of four labels; the clear
    // stick area and the clear cover draw nothing.
    EXPECT_GE(RenderSystem::Get().device().LastFrameStats().overlayQuads, 16);
}

TEST_F(SteadyFrame, DraggingTheStickAndASliderAllocatesNothing) {
    Input::InjectPointerDown(0, {270, 40});   // the stick along the bottom
    Input::InjectPointerDown(1, {100, 230});  // the slider
    engine->RunFrames(2);
    Input::InjectPointerMove(0, {280, 40});
    Input::InjectPointerMove(1, {110, 230});
    engine->RunFrames(2);  // the first moves may grow the event lists once
    heap_counter::Scope scope;
    for (int i = 0; i < 60; ++i) {
        Input::InjectPointerMove(0, {280.0f + static_cast<float>(i), 40.0f});
        Input::InjectPointerMove(1, {110.0f + static_cast<float>(i) * 2.0f, 230.0f});
        engine->RunFrame();
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_NEAR(probe->axis.x, 69.0f / 540.0f * 4.0f, 1e-5f);
    // The slider (x 70..470 on screen) followed its own finger.
    auto* slider = engine->FindObjectOfType<Slider>();
    EXPECT_NEAR(slider->value(), (228.0f - 70.0f) / 400.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
