// Screens are prefabs like any other: every UI component loads from a file, clones
// with its references remapped, and works at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/content_error.h"
#include "engine/core/engine_components.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/screen_animator.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {
namespace fs = std::filesystem;

// A whole screen in one file. References between components use ids, while the tests find objects
// by the path of their names, such as "Menu/Level". The slider refers to "fill" before that object
// is listed, so references have to be resolved after the objects are read.
constexpr const char* Menu = R"({"objects": [
  {"id": "canvas", "name": "Menu Canvas", "components": [
    {"type": "Canvas", "fields": {"sortOrder": 3}}]},
  {"id": "panel", "name": "Menu", "parent": "canvas", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "sizeDelta": [-80, -80]}},
    {"type": "Image", "fields": {"sprite": "Sprites/Test/Dots", "spriteRect": [0, 0, 2, 4],
                                 "color": [1, 1, 1, 1], "type": 1, "border": [1, 1, 1, 1]}},
    {"type": "CanvasGroup", "fields": {"alpha": 1}},
    {"type": "ScreenAnimator", "fields": {"defaultState": "", "clips": [
      {"name": "Open2", "duration": 0.5, "alpha": [0, 1], "offset": [[0, -200], [0, 0]],
       "ease": "OutBack"},
      {"name": "Close", "duration": 0.2, "alpha": [1, 0]}]}}]},
  {"id": "start", "name": "Start", "parent": "panel", "components": [
    {"type": "RectTransform", "fields": {"anchoredPosition": [0, -400], "sizeDelta": [500, 160]}},
    {"type": "Image", "id": "start.image", "fields": {"color": [0.2, 0.8, 0.3, 1]}},
    {"type": "Button", "fields": {"targetGraphic": {"ref": "start.image"}, "shortcut": 1,
                                  "pressedColor": [0.5, 0.5, 0.5, 1]}}]},
  {"id": "label", "name": "Level", "parent": "panel", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                         "pivot": [0.5, 1], "sizeDelta": [600, 120]}},
    {"type": "Text", "fields": {"text": "关卡 <color=#ffd400>1</color>", "fontSize": 80,
                                "alignment": 1}}]},
  {"id": "row", "name": "Row", "parent": "panel", "components": [
    {"type": "HorizontalLayoutGroup", "fields": {"spacing": 12, "childAlignment": 4}}]},
  {"id": "slider", "name": "Volume", "parent": "panel", "components": [
    {"type": "RectTransform", "fields": {"anchoredPosition": [0, 200], "sizeDelta": [600, 40]}},
    {"type": "Image"},
    {"type": "Slider", "fields": {"value": 0.25, "fillRect": {"ref": "fill"}}}]},
  {"id": "fill", "name": "Fill", "parent": "slider", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Image"}]}
]})";

// Loads screens from a temporary resource folder. It replaces the base SetUp and TearDown without
// calling them, because the engine must be created with this folder as its root.
class ScreenFiles : public UiFixture {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("sm-ui-" + std::to_string(::getpid()));
        fs::create_directories(root / "Resources/Prefabs/UI");
        fs::create_directories(root / "Resources/Sprites/Test");
        render::Texture dots(4, 4);
        dots.Fill({255, 0, 0, 255});
        ASSERT_TRUE(dots.SavePng((root / "Resources/Sprites/Test/Dots.png").string()));
        Log::SetEcho(false);
        engine = std::make_unique<Engine>(EngineOptions{true, root.string()});
        render::DeviceConfig c;
        // No picture is needed here; layout, references and input are checked without drawing.
        c.mode = render::DeviceMode::Null;
        RenderSystem::Install(c);
        // Component types are registered before a test loads a prefab, since the file names them
        // by their type strings.
        RegisterEngineComponents();
        RegisterUiComponents();
    }
    void TearDown() override {
        // The engine goes first, so nothing still running depends on the folder when it is
        // deleted.
        engine.reset();
        fs::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& text) {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the load that follows. The folder must already exist, as the stream does
        // not create one.
        std::ofstream(root / rel) << text;
    }
    fs::path root;
};

TEST_F(ScreenFiles, AMenuPrefabLoadsClonesAndWorks) {
    Write("Resources/Prefabs/UI/Menu.json", Menu);
    GameObject* prefab = Resources::LoadPrefab("Prefabs/UI/Menu");
    // Fatal, because the prefab is dereferenced on the next line.
    ASSERT_NE(prefab, nullptr);
    // The rest of the test works on this clone, so a reference that still pointed into the prefab
    // would be caught by the pointer comparisons below.
    GameObject* menu = Instantiate(*prefab);
    // Placed through its Transform before it was ever laid out: the move holds.
    menu->transform().Find("Menu/Level")->SetPosition({100, 700, 0});
    engine->RunFrame();
    EXPECT_NEAR(
        RectTransform::Of(menu->transform().Find("Menu/Level")->gameObject()).ScreenPosition().x,
        100.0f, 1e-3f);
    EXPECT_NEAR(
        RectTransform::Of(menu->transform().Find("Menu/Level")->gameObject()).ScreenPosition().y,
        700.0f, 1e-3f);

    EXPECT_EQ(menu->GetComponent<Canvas>()->sortOrder, 3);
    Transform* panel = menu->transform().Find("Menu");
    ASSERT_NE(panel, nullptr);
    auto* image = panel->gameObject().GetComponent<Image>();
    ASSERT_TRUE(image->sprite());
    // The size is that of spriteRect, 2 x 4, not of the 4 x 4 image it is cut from.
    EXPECT_EQ(image->sprite().size(), glm::vec2(2, 4));
    EXPECT_EQ(image->type, ImageType::Sliced);
    // 540 x 960 window, scale 0.5: the panel keeps a 20 px margin.
    const render::Rect r = RectTransform::Of(panel->gameObject()).ScreenRect();
    EXPECT_NEAR(r.x, 20.0f, 1e-3f);
    // The anchors stretch the panel over its parent and sizeDelta takes off 80 units, which is 40
    // pixels at scale 0.5: 540 - 40 = 500, with half of the 40 on each side.
    EXPECT_NEAR(r.width, 500.0f, 1e-3f);

    // An untouched sibling sits where its anchoredPosition says (slider: 100 px above
    // the centre of the 540 x 960 window).
    EXPECT_NEAR(RectTransform::Of(panel->Find("Volume")->gameObject()).ScreenCenter().y, 580.0f,
                1e-3f);
    auto* label = panel->Find("Level")->gameObject().GetComponent<Text>();
    // The colour tags are parsed on loading and don't count as text.
    EXPECT_EQ(label->parsed().plain, "关卡 1");
    EXPECT_EQ(label->alignment, TextAnchor::UpperCenter);

    auto* slider = panel->Find("Volume")->gameObject().GetComponent<Slider>();
    // Compared by address: the slider must drive the Fill of this clone. Two Fill objects with
    // equal values would not do.
    EXPECT_EQ(slider->fillRect.Get(),
              panel->Find("Volume/Fill")->gameObject().GetComponent<RectTransform>());
    // The file gives the fill an anchorMax x of 1. The slider has pulled it to its value, 0.25,
    // with no call to set that value.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 0.25f);

    auto* button = panel->Find("Start")->gameObject().GetComponent<Button>();
    // The reference names the Image by the component's own id, "start.image", and not by the id of
    // its object.
    EXPECT_EQ(button->target(), panel->Find("Start")->gameObject().GetComponent<Image>());
    int clicks = 0;
    // Added before the key is injected, as the click is delivered during the next frame.
    button->onClick.Add([&] { ++clicks; });
    Input::InjectKey(Key::Enter, true);  // it is the screen's Submit button
    engine->RunFrame();
    EXPECT_EQ(clicks, 1);

    auto* animator = panel->gameObject().GetComponent<ScreenAnimator>();
    EXPECT_TRUE(animator->HasState("Open2"));
    // The clips in the file take the place of the built-in ones, so Open1 is unknown to this
    // screen.
    EXPECT_FALSE(animator->HasState("Open1"));
    animator->PlayOpen(2);
    // The panel has no anchoredPosition in the file, so the clip's first offset is the whole
    // value. Offset and alpha are both checked without a frame in between, because a state shows
    // its first values at once.
    EXPECT_NEAR(RectTransform::Of(panel->gameObject()).anchoredPosition().y, -200.0f, 1e-3f);
    EXPECT_FLOAT_EQ(panel->gameObject().GetComponent<CanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(panel->Find("Row")->gameObject().GetComponent<HorizontalLayoutGroup>()->spacing,
              12.0f);
}

// A mistake in a screen file must stop the load with a message that leads to it: the file, the
// index of the clip and the bad word itself.
TEST_F(ScreenFiles, ABadClipNamesTheFileAndThePlace) {
    Write("Resources/Prefabs/UI/Bad.json", R"({"objects": [{"id": "a", "components": [
        {"type": "ScreenAnimator", "fields": {"clips": [{"name": "Open1", "ease": "Wobbly"}]}}]}]})");
    try {
        Resources::LoadPrefab("Prefabs/UI/Bad");
        // Reached only if the load throws nothing. An exception of another type passes the handler
        // below and fails the test as well.
        FAIL() << "a bad ease must not load";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Bad.json"), std::string::npos) << what;
        // Clips are counted from 0, so this is the first and only one in the file.
        EXPECT_NE(what.find("clips[0]"), std::string::npos) << what;
        EXPECT_NE(what.find("unknown ease \"Wobbly\""), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace engine::test
