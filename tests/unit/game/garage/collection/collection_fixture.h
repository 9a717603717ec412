/*
 * Holds the set-up shared by the collection tests. Free functions read and write the saved state
 * of one model, and the fixture prepares the engine, catalogue, scene and stage. A test first
 * writes the coins, levels and states it wants, then calls OpenScreen, because the screen is built
 * from what is saved. The slot, text and sprite lookups work on that built screen, so they come
 * after it.
 */
#pragma once
// The collection screen on a headless engine with the shipped content and an in-memory
// store: the first launch's models, the coins and levels a test writes, then the screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "game/core/key_save.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/car_specifications.h"
#include "game/garage/collection/car_slot.h"
#include "game/garage/collection/collection_panel.h"
#include "game/garage/collection/collection_upgrade_panel.h"
#include "game/garage/collection/point_progress_bar.h"
#include "game/garage/collection/red_dot_indicator.h"
#include "sdk/analytics/analytics_sdk.h"
#include "support/collection_stage.h"
#include "support/headless_game.h"

namespace collection_test {

inline int UnlockState(int id) {
    return KeySave::GetInt(KeySave::PerSkin(KeySave::unlockSkin, id));
}
inline int Level(int id) {
    return KeySave::GetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, id));
}
inline void SetLevel(int id, int level) {
    KeySave::SetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, id), level);
}
inline void SetState(int id, int state) {
    KeySave::SetInt(KeySave::PerSkin(KeySave::unlockSkin, id), state);
}
inline int Price(int id) { return CarSpecifications::GetCarItem(id).price; }
// The level is the one the car has now, so 0 gives the price of reaching level 1. It must be below
// the number of listed prices; the index is not checked.
inline int StepPrice(int id, int level) {
    return CarSpecifications::GetCarItem(id).upgradePrice[static_cast<std::size_t>(level)];
}

class CollectionFixture : public ::testing::Test {
  protected:
    // The catalogue is loaded after the engine starts, since it is read from the engine's assets.
    // The handlers are added under this fixture as owner so that TearDown can remove them
    // together.
    void SetUp() override {
        CarSkinManager::ResetSkinLists();
        e = test_support::StartHeadlessGame(SM_ASSET_DIR, {});
        // The shipped catalogue, whatever an earlier test in this process loaded.
        CarSpecifications::LoadJson();
        e->CreateScene("Level 2", 2);
        stage = std::make_unique<test_support::CollectionStage>(*e);
        KeySave::SetInt(KeySave::level, 1);
        skinChanges = levelChanges = 0;
        CollectionPanel::OnPlayerSkinChange.Add([this] { ++skinChanges; }, this);
        CollectionPanel::OnPlayerLevelChange.Add([this] { ++levelChanges; }, this);
    }
    // The events are static and their handlers point at this fixture, so they go first. The stage
    // was built on the engine and has to be released before it.
    void TearDown() override {
        CollectionPanel::OnPlayerSkinChange.RemoveOwner(this);
        CollectionPanel::OnPlayerLevelChange.RemoveOwner(this);
        stage.reset();
        e.reset();
        engine::Prefs::Close();
        engine::Log::SetEcho(true);
    }

    // Builds and opens the screen on the saved state the test has written.
    CollectionPanel& OpenScreen() {
        CollectionPanel& panel = stage->Build();
        stage->Open();
        return panel;
    }
    CollectionPanel& panel() const { return stage->Panel(); }
    CarSlot& Slot(int id) const {
        CarSlot* slot = panel().SlotOf(id);
        EXPECT_NE(slot, nullptr) << "model " << id;
        return *slot;
    }
    // False both for a slot without a dot and for one whose dot is hidden.
    bool DotShown(int id) const { return Slot(id).RedDot() && Slot(id).RedDot()->Shown(); }
    std::string TextOf(const std::string& path) const {
        GameObject* o = stage->Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    std::string SpriteOf(const std::string& path) const {
        GameObject* o = stage->Find(path);
        auto* i = o ? o->GetComponent<engine::Image>() : nullptr;
        return i ? i->spritePath() : "<none>";
    }

    std::unique_ptr<engine::Engine> e;
    std::unique_ptr<test_support::CollectionStage> stage;
    int skinChanges = 0;
    int levelChanges = 0;
};

}  // namespace collection_test
