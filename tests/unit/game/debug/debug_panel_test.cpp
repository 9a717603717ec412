// The developer's panel, its tuning sliders, the level drop-down and the in-race
// restart, from the shipped layout.
#include "game/debug/debug_panel.h"

#include <gtest/gtest.h>

#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "game/car/car_controller.h"
#include "game/core/key_save.h"
#include "game/debug/debug_level_select.h"
#include "game/debug/reset_button.h"
#include "game/debug/slider_helper.h"
#include "game/garage/car_skin_manager.h"
#include "unit/game/services/ads_fixture.h"

namespace ads_test {
namespace {

// The sliders write to static defaults of CarController, which outlive the engine and the panel.
// The fixture saves all four values before a test and puts them back afterwards, so tuning in one
// test cannot change how cars drive in another.
class DebugPanelTest : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        saved = {CarController::DefaultTorque, CarController::DefaultInertiaPower,
                 CarController::DefaultMaxSpeed, CarController::DefaultBodySteeringPower};
    }
    void TearDown() override {
        CarController::DefaultTorque = saved[0];
        CarController::DefaultInertiaPower = saved[1];
        CarController::DefaultMaxSpeed = saved[2];
        CarController::DefaultBodySteeringPower = saved[3];
        AdsFixture::TearDown();
    }
    // Boots with the debugPanel setting equal to kept, then places the shipped prefab under a new
    // canvas in a scene with the given build index. The setting is in place before the panel's
    // first frame, which has already run when the root is returned. The reference stays valid only
    // while that scene lives.
    engine::GameObject& Panel(bool kept, int sceneIndex = 2) {
        ServiceSettings::Reset([kept](ServiceSettings& s) {
            QuickSettings(s);
            s.debugPanel = kept;
        });
        e->CreateScene("Level " + std::to_string(sceneIndex), sceneIndex);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* root = engine::Instantiate(
            *engine::Resources::LoadPrefab("Prefabs/UI/Debug Panel"), &canvas->transform());
        e->RunFrame();
        return *root;
    }
    std::array<float, 4> saved{};
};

// Only the panel component goes away; the menu button's object is still found under the root and
// is hidden through its CanvasGroup. Zero alpha alone would leave it catching touches, so
// blocksRaycasts is checked as well.
TEST_F(DebugPanelTest, AShippedBuildsPanelIsGoneAfterItsFirstFrameAndItsButtonIsHidden) {
    engine::GameObject& root = Panel(false);
    e->RunFrame();
    EXPECT_EQ(root.GetComponentInChildren<DebugPanel>(true), nullptr);
    auto* menu = root.transform()
                     .Find("Debug Menu Button")
                     ->gameObject()
                     .GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(menu->alpha, 0.0f);
    EXPECT_FALSE(menu->blocksRaycasts) << "an invisible button must not eat touches";
    EXPECT_FALSE(DebugPanel::AdsDisabled());
}

// The cases share one panel and one store, so their order matters. Coins start at 50 to show that
// the button adds to the balance, giving 1050. Remove Ads is a toggle and is pressed twice, and
// Clear Saves comes last because it wipes what the others wrote.
TEST_F(DebugPanelTest, TheKeptPanelsActionsDoWhatTheySay) {
    engine::GameObject& root = Panel(true);
    ASSERT_NE(root.GetComponentInChildren<DebugPanel>(true), nullptr);
    ASSERT_TRUE(PressButton("Debug Menu Button"));
    e->RunFrame();
    struct Case {
        const char* button;
        std::function<void()> check;
    };
    const int skins = static_cast<int>(CarSkinManager::PlayerSkins().size());
    KeySave::SetCoins(50);
    const Case cases[] = {
        {"Get 1000 Coins", [] { EXPECT_EQ(KeySave::Coins(), 1050); }},
        {"Remove Ads",
         [&root] {
             EXPECT_TRUE(DebugPanel::AdsDisabled());
             EXPECT_TRUE(root.transform()
                             .Find("Debug Panel/Content/Remove Ads/Ads Disabled Icon")
                             ->gameObject()
                             .activeSelf());
             int paid = 0;
             // The count is read on the next line with no frame in between, so the reward callback
             // must run before ShowRewardedAd returns.
             AdsManager::ShowRewardedAd([&paid] { ++paid; }, AdsManager::AdPlacement::cars_merge);
             EXPECT_EQ(paid, 1) << "a reward is paid at once while ads are off";
         }},
        {"Remove Ads", [] { EXPECT_FALSE(DebugPanel::AdsDisabled()); }},
        {"Unlock All Cars",
         [skins] {
             for (int id = 0; id < skins; ++id)
                 EXPECT_EQ(KeySave::GetInt(KeySave::PerSkin(KeySave::unlockSkin, id)), 2);
         }},
        {"Clear Saves", [] { EXPECT_EQ(KeySave::Coins(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A button that cannot be pressed ends the test here, since the later checks build on the
        // state left by the earlier presses.
        ASSERT_TRUE(PressButton(c.button));
        c.check();
    }
}

// The torque starts out of range before the panel is built, so the slider meets it at its own
// start. It must write the clamped 12000 back to the default, otherwise the slider would show one
// figure and the cars would use another. The speed of 100 is in range and stays.
TEST_F(DebugPanelTest, SlidersShowAndTuneTheDriveModelDefaultsAndClampThemAtStart) {
    CarController::DefaultTorque = 20000.0f;  // above the slider's 12000
    CarController::DefaultMaxSpeed = 100.0f;
    engine::GameObject& root = Panel(true);
    root.transform().Find("Debug Panel/Content")->gameObject().SetActive(true);
    e->RunFrames(2);
    EXPECT_EQ(CarController::DefaultTorque, 12000.0f) << "written back clamped";
    auto* speed = root.transform()
                      .Find("Debug Panel/Content/Slider Max Speed/Track")
                      ->gameObject()
                      .GetComponent<engine::Slider>();
    auto* shown = root.transform()
                      .Find("Debug Panel/Content/Slider Max Speed/Value")
                      ->gameObject()
                      .GetComponent<engine::Text>();
    EXPECT_EQ(shown->text(), "100");
    // No frame runs after this call, so the change must reach both the default and the label at
    // once. The default keeps the full 123.456, while the label rounds to two decimals and drops
    // trailing zeros, as in 1.5 and 2.
    speed->SetValue(123.456f);
    EXPECT_FLOAT_EQ(CarController::DefaultMaxSpeed, 123.456f);
    EXPECT_EQ(shown->text(), "123.46");
    EXPECT_EQ(SliderHelper::Shown(1.5f), "1.5");
    EXPECT_EQ(SliderHelper::Shown(2.0f), "2");
}

// The boot scene has index 0 and is left out of the list, so option n stands for scene n + 1.
// Scene 2 on screen therefore means value 1, and choosing value 2 leads to Level 3.
TEST_F(DebugPanelTest, TheLevelDropDownListsTheLevelScenesAndJumpsStraightToOne) {
    engine::GameObject& root = Panel(true, 2);
    root.transform().Find("Debug Panel/Content")->gameObject().SetActive(true);
    e->RunFrames(2);
    auto* dropdown = root.transform()
                         .Find("Debug Panel/Content/Level Select")
                         ->gameObject()
                         .GetComponent<engine::Dropdown>();
    // Five scenes in the build: the boot scene and four levels.
    EXPECT_EQ(dropdown->options,
              (std::vector<std::string>{"关卡 1", "关卡 2", "关卡 3", "关卡 4"}));
    EXPECT_EQ(dropdown->value(), 1) << "the level on screen";
    e->RunFrame();
    EXPECT_EQ(e->activeScene()->name(), "Level 2") << "the first choice loads nothing";
    // The scene change is looked for only after the following frame, not directly after the
    // choice.
    dropdown->SetValue(2);
    e->RunFrame();
    EXPECT_EQ(e->activeScene()->name(), "Level 3");
}

// 0.455 and 0.445 come to 45.5 and 44.5 percent. Both go to the even neighbour, 46 and 44;
// rounding halves up would turn the second into 45.
TEST_F(DebugPanelTest, TheRestartReportsProgressAsAWholePercentHalvesToEven) {
    struct Case {
        float progress;
        int reported;
    };
    for (const Case c :
         {Case{0.25f, 25}, Case{0.455f, 46}, Case{0.445f, 44}, Case{1.0f, 100}, Case{0.0f, 0}})
        EXPECT_EQ(ResetButton::ReportedProgress(c.progress), c.reported) << c.progress;
}

}  // namespace
}  // namespace ads_test
