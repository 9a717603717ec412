// A small screen drawn by the GPU through an offscreen device: a panel, a button and
// the label "关卡 1" land where their rects say, in their colours. The picture is kept
// under the test output folder (ui/canvas.png) to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/ui/button.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

constexpr int Width = 270, Height = 480;  // canvas scale 0.25

int Distance(render::Color32 a, render::Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class OffscreenDevice : public UiFixture {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        engine = std::make_unique<Engine>();
        render::DeviceConfig c;
        c.mode = render::DeviceMode::Offscreen;
        c.width = Width;
        c.height = Height;
        ASSERT_EQ(RenderSystem::Install(c).device().Mode(), render::DeviceMode::Offscreen)
            << "offscreen GL must work without a display";
    }

    // Draws the UI once more into the screen and reads it back before presenting.
    render::Texture Shot(const std::string& file) {
        render::RenderDevice& d = RenderSystem::Get().device();
        render::FrameParams p;
        p.clear = render::ClearMode::Color;
        p.clearColor = {0.08f, 0.1f, 0.14f, 1.0f};
        d.BeginFrame(p);
        UISystem::Get().DrawOverlay(d, d.DrawableSize());
        d.EndFrame();
        render::Texture shot;
        EXPECT_TRUE(d.ReadScreenPixels(shot));
        d.Present();
        const auto dir = std::filesystem::path(SM_TEST_OUT) / "ui";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(shot.SavePng((dir / file).string()));
        return shot;
    }
};

class OffscreenCanvas : public OffscreenDevice {
  protected:
    void SetUp() override {
        OffscreenDevice::SetUp();
        GameObject* canvas = MakeCanvas();
        GameObject* panel =
            Element("Panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -400}});
        panel->AddComponent<Image>()->color = {0.1f, 0.15f, 0.35f, 1.0f};
        GameObject* title =
            Element("Title", panel, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {800, 200}});
        label = title->AddComponent<Text>();
        label->fontSize = 120;  // 30 px
        label->SetText("关卡 1");
        // Screen: x 60..210, y 65..115.
        GameObject* b = Panel("Start", panel, {0, -600}, {600, 200}, {1.0f, 0.55f, 0.1f, 1.0f});
        button = b->AddComponent<Button>();
        Element("Caption", b, {.size = {600, 200}})->AddComponent<Text>()->SetText("开始");
        engine->RunFrames(2);
    }

    Text* label = nullptr;
    Button* button = nullptr;
};

TEST_F(OffscreenCanvas, PanelButtonAndLabelLandWhereTheirRectsSay) {
    const render::Texture shot = Shot("canvas.png");
    ASSERT_EQ(shot.Width(), Width);
    const render::Color32 clear{20, 26, 36, 255}, panel{26, 38, 89, 255}, orange{255, 140, 26, 255};
    EXPECT_LE(Distance(shot.GetPixel(10, 10), clear), 2);    // outside the 25 px margin
    EXPECT_LE(Distance(shot.GetPixel(40, 300), panel), 2);   // inside the panel
    EXPECT_LE(Distance(shot.GetPixel(64, 104), orange), 2);  // the button's corner
    EXPECT_LE(Distance(shot.GetPixel(59, 104), panel), 2);   // just left of it

    // The title: bright glyph pixels within its rect (y 355..405, 25 px under the
    // panel's top), centred on the screen, and none above or below it.
    int lit = 0, minX = Width, maxX = 0;
    for (int y = 340; y < 420; ++y)
        for (int x = 0; x < Width; ++x) {
            const render::Color32 c = shot.GetPixel(x, y);
            if (c.r < 200 || c.g < 200 || c.b < 200) continue;
            EXPECT_GE(y, 355) << x;
            EXPECT_LT(y, 405) << x;
            ++lit;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
    EXPECT_GT(lit, 150);
    EXPECT_NEAR((minX + maxX) / 2.0f, Width / 2.0f, 4.0f);
    // The ink is a little narrower than the advances (side bearings).
    const float advance = label->TextSize().x * 0.25f;
    EXPECT_LE(maxX - minX, advance);
    EXPECT_GE(maxX - minX, advance * 0.8f);
}

TEST_F(OffscreenCanvas, APressedButtonDrawsWithItsPressedTint) {
    Input::InjectPointerDown(0, {200, 100});
    engine->RunFrame();
    ASSERT_TRUE(button->isPressed());
    const render::Texture shot = Shot("canvas_pressed.png");
    // Orange times the pressed tint 0.78.
    EXPECT_LE(Distance(shot.GetPixel(64, 104), render::Color32{199, 109, 20, 255}), 2);
}

TEST_F(OffscreenDevice, PickerFilledBarRichColoursAndATurnedLabel) {
    GameObject* canvas = MakeCanvas();
    // Picker: 800 x 600 units above the middle, screen x 35..235, y 265..415; the
    // square is x 35..199, the hue strip x 207..235.
    GameObject* p = Element("Picker", canvas, {.position = {0, 400}, .size = {800, 600}});
    auto* picker = p->AddComponent<ColorPicker>();
    picker->SetColorWithoutNotify({0.2f, 0.4f, 1.0f, 1.0f});
    // A bar filled 30 % from the left: screen x 35..235, y 230..250.
    GameObject* bar = Panel("Bar", canvas, {0, 0}, {800, 80}, {0.2f, 0.9f, 0.3f, 1.0f});
    bar->GetComponent<Image>()->type = ImageType::Filled;
    bar->GetComponent<Image>()->fillAmount = 0.3f;
    GameObject* t = Element("Rich", canvas, {.position = {0, -300}, .size = {1000, 160}});
    auto* rich = t->AddComponent<Text>();
    rich->fontSize = 100;
    rich->SetText("<color=#ff3030>+50</color> <size=60>x3</size>");
    GameObject* turned = Element("Turned", canvas, {.position = {0, -650}, .size = {600, 120}});
    turned->AddComponent<Text>()->SetText("关卡 12");
    turned->transform().SetLocalEulerAngles({0, 0, 20});
    turned->transform().SetLocalScale({1.5f, 1.5f, 1});
    engine->RunFrames(2);
    const render::Texture shot = Shot("controls.png");

    // The square: the picked hue at its upper-right, black along its bottom.
    const glm::vec3 hue = ColorPicker::HsvToRgb({picker->hsv().x, 1, 1});
    const render::Color32 hue32{render::ToByte(hue.r), render::ToByte(hue.g), render::ToByte(hue.b),
                                255};
    EXPECT_LE(Distance(shot.GetPixel(197, 413), hue32), 12);
    EXPECT_LE(Distance(shot.GetPixel(100, 266), render::Color32{0, 0, 0, 255}), 6);
    EXPECT_LE(Distance(shot.GetPixel(37, 413), render::Color32{255, 255, 255, 255}), 12);
    // The strip: red at the bottom, green a third of the way up.
    EXPECT_LE(Distance(shot.GetPixel(228, 266), render::Color32{255, 0, 0, 255}),
              20);  // a gradient: one pixel in
    EXPECT_LE(Distance(shot.GetPixel(228, 315), render::Color32{0, 255, 0, 255}), 12);
    // The bar shows its first 30 % only.
    EXPECT_LE(Distance(shot.GetPixel(60, 240), render::Color32{51, 230, 77, 255}), 2);
    EXPECT_LE(Distance(shot.GetPixel(120, 240), render::Color32{20, 26, 36, 255}), 2);
    // The rich label: red glyph pixels on the left part, white ones further right.
    int red = 0, white = 0;
    for (int y = 140; y < 190; ++y)
        for (int x = 0; x < Width; ++x) {
            const render::Color32 c = shot.GetPixel(x, y);
            if (c.r > 200 && c.g < 90 && c.b < 90) ++red;
            if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
        }
    EXPECT_GT(red, 40);
    EXPECT_GT(white, 15);
}

}  // namespace
}  // namespace engine::test
