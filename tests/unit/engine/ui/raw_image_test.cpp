// A RawImage drawn by the GPU through an offscreen device: a texture named in a screen
// file shows the part its uv rect picks, and a camera's render target shows the picture
// of the frame being drawn, even from a camera that draws after the screen's. The
// picture is kept under the test output folder (ui/raw_image.png) to be looked at.
#include "engine/ui/raw_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/engine_components.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/render/components/camera.h"
#include "engine/ui/ui_components.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {
namespace fs = std::filesystem;

constexpr int Width = 270, Height = 480;  // canvas scale 0.25

int Distance(render::Color32 a, render::Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

const render::Color32 Red{230, 30, 30, 255}, Blue{30, 60, 230, 255};

class RawImageOnScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("sm-raw-image-" + std::to_string(::getpid()));
        fs::create_directories(root / "Resources/Textures");
        // Left half red, right half blue.
        render::Texture split(8, 1);
        for (int x = 0; x < 8; ++x) split.SetPixel(x, 0, x < 4 ? Red : Blue);
        ASSERT_TRUE(split.SavePng((root / "Resources/Textures/Split.png").string()));
        Log::SetEcho(false);
        engine = std::make_unique<Engine>(EngineOptions{true, root.string()});
        render::DeviceConfig c;
        c.mode = render::DeviceMode::Offscreen;
        c.width = Width;
        c.height = Height;
        ASSERT_EQ(RenderSystem::Install(c).device().Mode(), render::DeviceMode::Offscreen);
        RegisterEngineComponents();
        RegisterUiComponents();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        screenCamera = GameObject::Create("Screen Camera")->AddComponent<Camera>();
        screenCamera->clearFlags = CameraClear::SolidColor;
        screenCamera->backgroundColor = {0.08f, 0.1f, 0.14f, 1.0f};
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(root);
    }

    // One frame as the game draws it, then the screen as it was shown.
    render::Texture Frame(const std::string& file = "") {
        engine->RunFrame();
        render::Texture shot;
        EXPECT_TRUE(RenderSystem::Get().device().ReadScreenPixels(shot));
        if (!file.empty()) {
            const auto dir = fs::path(SM_TEST_OUT) / "ui";
            fs::create_directories(dir);
            EXPECT_TRUE(shot.SavePng((dir / file).string()));
        }
        return shot;
    }

    fs::path root;
    std::unique_ptr<Engine> engine;
    GameObject* canvas = nullptr;
    Camera* screenCamera = nullptr;
};

TEST_F(RawImageOnScreen, AFileTextureShowsThePartItsUvRectPicks) {
    std::ofstream(root / "Resources/Pictures.json") << R"({"objects": [
      {"id": "root", "name": "Pictures", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]},
      {"id": "whole", "name": "Whole", "parent": "root", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, 400], "sizeDelta": [800, 400]}},
        {"type": "RawImage", "fields": {"texture": "Textures/Split"}}]},
      {"id": "right", "name": "Right Half", "parent": "root", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, -400], "sizeDelta": [800, 400]}},
        {"type": "RawImage", "fields": {"texture": "Textures/Split", "uvRect": [0.5, 0, 0.5, 1]}}]}
    ]})";
    GameObject* prefab = Resources::LoadPrefab("Pictures");
    ASSERT_NE(prefab, nullptr);
    Instantiate(*prefab, &canvas->transform());
    const render::Texture shot = Frame();
    // Whole: x 35..235, y 290..390 on the screen; the colour changes at x 135.
    EXPECT_LE(Distance(shot.GetPixel(60, 340), Red), 3);
    EXPECT_LE(Distance(shot.GetPixel(210, 340), Blue), 3);
    // Right half: y 90..190, blue all along (the outermost pixels blend with their
    // neighbours in the texture, as bilinear sampling does).
    for (int x : {60, 100, 135, 170, 210}) EXPECT_LE(Distance(shot.GetPixel(x, 140), Blue), 3) << x;
}

TEST_F(RawImageOnScreen, ACameraPictureIsTheOneOfTheFrameBeingDrawn) {
    // The viewer draws after the screen camera by depth; its picture must still be
    // ready when the UI draws over the screen.
    auto* viewer = GameObject::Create("Viewer")->AddComponent<Camera>();
    viewer->depth = 5;
    viewer->cullingMask = 0;
    viewer->clearFlags = CameraClear::SolidColor;
    viewer->backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
    viewer->targetTexture = std::make_shared<render::RenderTarget>(32, 24);
    GameObject* view = GameObject::Create("View");
    view->transform().SetParent(&canvas->transform(), false);
    RectTransform::Of(*view).SetSizeDelta({600, 400});  // x 60..210, y 190..290
    auto* picture = view->AddComponent<RawImage>();
    picture->raycastTarget = false;

    const render::Texture empty = Frame();
    EXPECT_LE(Distance(empty.GetPixel(135, 240), {20, 26, 36, 255}), 2)
        << "no texture: nothing drawn";

    picture->SetTexture(viewer->targetTexture->ColorTexture());
    const render::Texture red = Frame();
    EXPECT_LE(Distance(red.GetPixel(135, 240), {255, 0, 0, 255}), 2);
    EXPECT_LE(Distance(red.GetPixel(55, 240), {20, 26, 36, 255}), 2) << "only in its rect";

    viewer->backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    const render::Texture green = Frame("raw_image.png");
    EXPECT_LE(Distance(green.GetPixel(135, 240), {0, 255, 0, 255}), 2) << "this frame's picture";

    // A tint multiplies the picture like any graphic's colour.
    picture->color = {0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_LE(Distance(Frame().GetPixel(135, 240), {0, 128, 0, 255}), 2);
}

}  // namespace
}  // namespace engine::test
