// The collection screen drawn by the GPU through the offscreen device: the strip of
// tiles with their icons, figures and red dots, the viewer's picture of the race car and
// the upgrade box with its pips; then a locked model with its price. The pictures are
// kept under the test output folder (render/) to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/render/components/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/key_save.h"
#include "game/game_components.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/collection/car_slot.h"
#include "game/garage/collection/collection_panel.h"
#include "game/garage/collection/collection_upgrade_panel.h"
#include "game/garage/collection/point_progress_bar.h"
#include "game/garage/collection/red_dot_indicator.h"
#include "game/race/game.h"
#include "support/collection_stage.h"
#include "support/offscreen_game.h"

using namespace engine;

namespace {

constexpr int Width = 540, Height = 960;

// Distinct colours (coarsely binned) inside an element's screen box.
int Colours(const render::Texture& shot, GameObject& element) {
    const render::Rect r = RectTransform::Of(element).ScreenRect();
    std::vector<int> seen;
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.y + r.height) - 1; ++y)
        for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.x + r.width) - 1; ++x) {
            const render::Color32 p = shot.GetPixel(x, y);
            const int key = (p.r / 32) << 16 | (p.g / 32) << 8 | (p.b / 32);
            if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
        }
    return static_cast<int>(seen.size());
}

// Pixels inside an element's screen box that are clearly red.
int RedPixels(const render::Texture& shot, GameObject& element) {
    const render::Rect r = RectTransform::Of(element).ScreenRect();
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const render::Color32 p = shot.GetPixel(x, y);
            if (p.r > 190 && p.g < 90 && p.b < 90) ++n;
        }
    return n;
}

class CollectionScreenShot : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Prefs::Close();
        Game::ResetFirstLaunch();
        CarSkinManager::ResetSkinLists();
        e = std::make_unique<Engine>(EngineOptions{true, SM_ASSET_DIR});
        RegisterGameComponents();
        ASSERT_EQ(test_support::InstallOffscreenDisplay(Width, Height).device().Mode(),
                  render::DeviceMode::Offscreen);
        e->CreateScene("Level 5", 5);
        stage = std::make_unique<test_support::CollectionStage>(*e);
    }
    void TearDown() override {
        stage.reset();
        e.reset();
        Prefs::Close();
    }
    GameObject& At(const std::string& path) const {
        GameObject* o = stage->Find(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    std::unique_ptr<Engine> e;
    std::unique_ptr<test_support::CollectionStage> stage;
};

TEST_F(CollectionScreenShot, TheStripWithIconsFiguresPipsAndRedDots) {
    KeySave::SetInt(KeySave::level, 4);
    // The race car Mustang at level 2, Citroen owned, BMW and the AE86 listed, and the
    // Porsche left as a declined reward car.
    KeySave::SetInt(KeySave::PerSkin(KeySave::unlockSkin, 1), CollectionPanel::Owned);
    KeySave::SetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, 1), 2);
    KeySave::SetInt(KeySave::selectedSkinId, 1);
    KeySave::SetInt(KeySave::lastNotGetRewardedSkinId, 4);
    KeySave::SetCoins(420);  // buys the BMW, not the AE86; upgrades the Citroen
    CollectionPanel& panel = stage->Build();
    stage->Open();
    stage->RunSeconds(0.5);
    const render::Texture shot = test_support::SaveShot(RenderSystem::Get(), "collection_strip");

    ASSERT_EQ(panel.Slots().size(), 5u) << "models 0 to 4";
    for (const auto& slot : panel.Slots()) {
        SCOPED_TRACE("model " + std::to_string(slot->Id()));
        GameObject& tile = slot->gameObject();
        GameObject& icon = tile.transform().Find("Icon")->gameObject();
        EXPECT_EQ(
            icon.GetComponent<Image>()->spritePath(),
            "Sprites/Cars/" + CarSkinManager::PlayerSkins()[static_cast<std::size_t>(slot->Id())]);
        if (RectTransform::Of(tile).ScreenRect().x + 20 < Width &&
            RectTransform::Of(tile).ScreenRect().x > -20)
            EXPECT_GE(Colours(shot, icon), 6) << "the model's icon is drawn";
        // Affordable: the Citroen's and the Mustang's next steps, the BMW; not the AE86,
        // and never the declined Porsche.
        const bool dot = slot->Id() <= 2;
        EXPECT_EQ(slot->RedDot()->Shown(), dot);
    }
    GameObject& citroenDot =
        panel.SlotOf(0)->gameObject().transform().Find("Red Dot")->gameObject();
    EXPECT_GT(RedPixels(shot, citroenDot), 100) << "a red dot on an affordable upgrade";
    EXPECT_EQ(panel.UpgradePanel()->ProgressBar()->LitPoints(), 3) << "level 2 lights three pips";
    EXPECT_TRUE(At("Upgrade Panel").activeInHierarchy());
    EXPECT_GE(Colours(shot, At("Car View")), 8) << "the viewer shows the race car";
    EXPECT_TRUE(
        panel.SlotOf(1)->gameObject().transform().Find("Chosen")->gameObject().activeSelf());
}

TEST_F(CollectionScreenShot, TheUpgradeBoxAfterAStepAndALockedModelWithItsPrice) {
    KeySave::SetCoins(5000);
    stage->Build();
    stage->Open();
    stage->Tap("Upgrade Panel/Upgrade Button");
    stage->Tap("Upgrade Panel/Upgrade Button");
    ASSERT_EQ(KeySave::GetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, 0)), 2);
    stage->RunSeconds(0.3);
    const render::Texture upgraded =
        test_support::SaveShot(RenderSystem::Get(), "collection_upgrade");
    EXPECT_EQ(stage->Panel().UpgradePanel()->ProgressBar()->LitPoints(), 3);
    EXPECT_GE(Colours(upgraded, At("Upgrade Panel/Upgrade Button")), 3) << "a caption and a price";

    stage->TapSlot(3);
    stage->RunSeconds(0.3);
    const render::Texture locked = test_support::SaveShot(RenderSystem::Get(), "collection_locked");
    EXPECT_TRUE(At("Buy Button").activeInHierarchy());
    EXPECT_FALSE(At("Upgrade Panel").activeInHierarchy());
    EXPECT_GE(Colours(locked, At("Car View")), 8) << "the locked model is on show";
    EXPECT_EQ(At("Car View/Car Name").GetComponent<Text>()->text(), "Toyota_AE86");
}

}  // namespace
