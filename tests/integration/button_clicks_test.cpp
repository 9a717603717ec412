// Every button of a level's screens clicks when pressed: the shipped level, its screens
// as they come up, each usable button pressed in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/ui/button.h"
#include "game/core/key_save.h"
#include "game/world/sound_manager.h"
#include "support/headless_game.h"

namespace {

TEST(ButtonClicks, EveryUsableButtonOfALevelClicks) {
    auto e = test_support::StartHeadlessGame(SM_ASSET_DIR, {"Scenes/Level 2"});
    engine::AudioSystem::Install(engine::AudioConfig{});
    KeySave::Initialize();
    KeySave::SetInt(KeySave::level, 1);  // the second level: the garage button shows too
    e->RequestSceneLoad(0);
    e->RunFrames(30);
    SoundManager* sounds = SoundManager::Instance();
    ASSERT_NE(sounds, nullptr);

    std::vector<std::string> pressed;
    // Screens open and close as buttons are pressed; keep going while new ones appear.
    for (int round = 0; round < 6; ++round) {
        e->RunFrames(90);  // screens finish opening
        std::vector<engine::Ref<engine::Button>> buttons;
        for (engine::Button* b : e->FindObjectsOfType<engine::Button>()) buttons.emplace_back(b);
        for (auto& ref : buttons) {
            engine::Button* b = ref.Get();
            if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) continue;
            const std::string name = b->gameObject().name;
            if (std::find(pressed.begin(), pressed.end(), name) != pressed.end()) continue;
            e->RunFrames(6);  // the last click has ended
            sounds = SoundManager::Instance();
            ASSERT_NE(sounds, nullptr);
            const int before = sounds->PlainSource()->oneShotsPlaying();
            ASSERT_TRUE(b->Press()) << name;
            EXPECT_EQ(sounds->PlainSource()->oneShotsPlaying(), before + 1)
                << name << " did not click";
            pressed.push_back(name);
        }
    }
    EXPECT_GE(pressed.size(), 5u);  // the garage, the menu, the race and pause screens
}

}  // namespace
