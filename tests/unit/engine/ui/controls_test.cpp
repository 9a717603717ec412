// Buttons, sliders, drop-downs and the colour picker under a finger.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class Buttons : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        // Screen: x 220..320, y 455..505.
        GameObject* o = Panel("Start", canvas, {0, 0}, {200, 100});
        button = o->AddComponent<Button>();
        image = o->GetComponent<Image>();
        button->onClick.Add([this] { ++clicks; });
        engine->RunFrame();
    }
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;
    int clicks = 0;
};

TEST_F(Buttons, DownAndUpInsideClickOnce) {
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    Press({230, 460});
    MoveTo({300, 500});  // wanders about, still inside
    EXPECT_EQ(clicks, 1);
    Release({300, 500});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, NoClickWhenReleasedOutsideOrPressedOutside) {
    Press({270, 480});
    Release({270, 700});
    Press({270, 700});
    Release({270, 480});
    EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, NotInteractableItselfOrThroughAGroupDoesNotClick) {
    button->SetInteractable(false);
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->Press());

    button->SetInteractable(true);
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsInteractable());
    group->interactable = true;
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ColourTintShowsPressedAndDisabledWithoutTouchingTheColour) {
    image->color = {1.0f, 0.5f, 0.0f, 1.0f};
    Press({270, 480});
    EXPECT_EQ(image->tint(), button->pressedColor);
    Release({270, 480});
    EXPECT_EQ(image->tint(), button->normalColor);
    button->SetInteractable(false);
    engine->RunFrame();
    EXPECT_EQ(image->tint(), button->disabledColor);
    EXPECT_EQ(image->DrawColor(), image->color * button->disabledColor);
    EXPECT_EQ(image->color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
}

TEST_F(Buttons, SpriteSwapShowsPressedAndDisabledPicturesAndTintComesOff) {
    const Sprite normal{std::make_shared<render::Texture>(8, 8), {}};
    const Sprite pressed{std::make_shared<render::Texture>(8, 8), {}};
    const Sprite disabled{std::make_shared<render::Texture>(8, 8), {}};
    image->SetSprite(normal);
    button->SetPressedSprite(pressed);
    button->SetDisabledSprite(disabled);
    Press({270, 480});  // colour tint first: the tint is on
    EXPECT_EQ(image->tint(), button->pressedColor);
    button->SetTransition(Transition::SpriteSwap);
    engine->RunFrame();
    EXPECT_EQ(image->tint(), glm::vec4(1.0f));  // leaving the tint takes it off
    EXPECT_EQ(image->shownSprite().texture, pressed.texture);
    Release({270, 480});
    EXPECT_EQ(image->shownSprite().texture, normal.texture);
    button->SetInteractable(false);
    engine->RunFrame();
    EXPECT_EQ(image->shownSprite().texture, disabled.texture);
    // Interactable again with the tint, as the garage's buy button switches back.
    button->SetInteractable(true);
    button->SetTransition(Transition::ColorTint);
    engine->RunFrame();
    EXPECT_EQ(image->shownSprite().texture, normal.texture);
    EXPECT_EQ(image->tint(), button->normalColor);
}

TEST_F(Buttons, EnterPressesTheVisibleSubmitButtonButNotUnderACover) {
    button->shortcut = ButtonShortcut::Submit;
    Input::InjectKey(Key::Enter, true);
    engine->RunFrame();
    EXPECT_EQ(clicks, 1);
    Input::InjectKey(Key::Enter, false);
    engine->RunFrame();

    Panel("Cover", canvas, {0, 0}, {1080, 1920}, {0, 0, 0, 1});  // drawn over the button
    Input::InjectKey(Key::Enter, true);
    engine->RunFrame();
    EXPECT_EQ(clicks, 1);
    // Escape answers only a Back button.
    Input::InjectKey(Key::Escape, true);
    engine->RunFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, SliderFollowsThePressAndTheDragAndShowsItsFill) {
    GameObject* canvas = MakeCanvas();
    // Track: screen x 170..370 (400 canvas units wide), y 470..490.
    GameObject* track = Panel("Slider", canvas, {0, 0}, {400, 40});
    auto* slider = track->AddComponent<Slider>();
    GameObject* fill = Panel("Fill", track, {0, 0}, {0, 0});
    RectTransform::Of(*fill).SetAnchors({0, 0}, {1, 1});
    // The fill's parent is the track the value is read from.
    slider->fillRect = &RectTransform::Of(*fill);
    slider->minValue = 10;
    slider->maxValue = 20;
    std::vector<float> seen;
    slider->onValueChanged.Add([&](float v) { seen.push_back(v); });
    Press({220, 480});  // a quarter along
    EXPECT_NEAR(slider->value(), 12.5f, 1e-4f);
    MoveTo({320, 480});
    EXPECT_NEAR(slider->value(), 17.5f, 1e-4f);
    MoveTo({500, 480});  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 20.0f);
    Release({500, 480});
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(RectTransform::Of(*fill).anchorMax().x, 1.0f);

    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(13.4f);
    EXPECT_FLOAT_EQ(slider->value(), 13.0f);
    EXPECT_EQ(seen.size(), 3u);
    engine->RunFrame();
    EXPECT_NEAR(RectTransform::Of(*fill).anchorMax().x, 0.3f, 1e-5f);
    EXPECT_NEAR(RectTransform::Of(*fill).ScreenRect().width, 60.0f, 1e-3f);
}

TEST_F(UiFixture, DropdownOpensOverEverythingPicksAndCloses) {
    GameObject* canvas = MakeCanvas("Canvas", 10);
    GameObject* o = Panel("Level", canvas, {0, 400}, {400, 90});  // y 657.5..680 on screen
    auto* dropdown = o->AddComponent<Dropdown>();
    GameObject* caption = Element("Caption", o, {});
    dropdown->captionText = caption->AddComponent<Text>();
    dropdown->SetOptions({"Level 1", "Level 2", "Level 3"});
    int changed = -1;
    dropdown->onValueChanged.Add([&](int v) { changed = v; });
    EXPECT_EQ(dropdown->captionText->text(), "Level 1");

    Tap({270, 670});
    ASSERT_TRUE(dropdown->isExpanded());
    GameObject* item2 = dropdown->ListItem(2);
    ASSERT_NE(item2, nullptr);
    engine->RunFrame();
    const glm::vec2 at = RectTransform::Of(*item2).ScreenCenter();
    EXPECT_NEAR(at.x, 270.0f, 1e-3f);
    EXPECT_LT(at.y, 657.5f);  // opened below the dropdown
    Tap(at);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(dropdown->captionText->text(), "Level 3");
    engine->RunFrame();  // the list goes at the end of the frame
    EXPECT_FALSE(dropdown->isExpanded());

    // Opened again, a press beside the list closes it without a change.
    Tap({270, 670});
    ASSERT_TRUE(dropdown->isExpanded());
    changed = -1;
    Tap({20, 20});
    engine->RunFrame();
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(changed, -1);
}

TEST_F(UiFixture, ColorPickerPicksByPointerAndSetsSilentlyFromOutside) {
    GameObject* canvas = MakeCanvas();
    // 500 x 400 canvas units at the centre: screen x 145..395, y 380..580. The square
    // takes the left 82 % (x 145..350), the hue strip the right 14 % (x 360..395).
    GameObject* o = Element("Picker", canvas, {.size = {500, 400}});
    auto* picker = o->AddComponent<ColorPicker>();
    int changes = 0;
    picker->onColorChanged.Add([&] { ++changes; });

    picker->SetColorWithoutNotify({0.0f, 0.5f, 1.0f, 1.0f});
    EXPECT_EQ(changes, 0);
    EXPECT_NEAR(picker->hsv().x, 7.0f / 12.0f, 1e-5f);

    Press({145 + 205 * 0.5f, 380 + 200 * 0.25f});  // half saturation, quarter value
    EXPECT_EQ(changes, 1);
    const glm::vec3 hsv = picker->hsv();
    EXPECT_NEAR(hsv.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hsv.z, 0.25f, 1e-4f);
    const glm::vec4 c = picker->CurrentColor();
    EXPECT_NEAR(c.b, 0.25f, 1e-4f);   // the largest channel is the value
    EXPECT_NEAR(c.r, 0.125f, 1e-4f);  // the smallest is value * (1 - saturation)
    // Dragging into the strip keeps picking in the square (clamped at its edge).
    MoveTo({380, 580});
    EXPECT_NEAR(picker->hsv().y, 1.0f, 1e-4f);
    EXPECT_NEAR(picker->hsv().z, 1.0f, 1e-4f);
    EXPECT_NEAR(picker->hsv().x, 7.0f / 12.0f, 1e-5f);
    Release({380, 580});

    Press({377, 380 + 200 / 3.0f});  // a third up the strip: green
    EXPECT_NEAR(picker->hsv().x, 1.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(picker->CurrentColor().g, 1.0f, 1e-3f);
    EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace engine::test
