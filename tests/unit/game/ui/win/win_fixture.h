#pragma once
// A level built in code for the win and reward screens: the game's components on a
// headless engine whose asset folder is the shipped Resources plus a row of empty
// level scenes (so a level load can be seen landing), a race of three cars with bot
// labels, a canvas to open the screens' layouts on, and a stand-in rewarded ad that
// the test grants or refuses.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/components/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/car/car.h"
#include "game/car/player_car_control.h"
#include "game/game_components.h"
#include "game/garage/car_skin_manager.h"
#include "game/race/game.h"
#include "game/tricks/car_trick_manager.h"
#include "game/ui/ui_controller.h"
#include "game/ui/win/reward_ad_request.h"
#include "game/world/bot_nickname_info.h"
#include "game/world/nicknaming.h"
#include "sdk/analytics/analytics_sdk.h"
#include "support/empty_levels.h"
#include "support/finish_list_car.h"
#include "support/headless_game.h"

namespace win_test {

// The shipped Resources beside empty scenes "Level 1".."Level 12".
using LevelAssets = test_support::EmptyLevelFolder<12>;

// Answers the screens' rewarded-ad requests; nothing is paid until the test says so.
struct StandInAd {
    struct Request {
        RewardAdRequest::Reward reward;
        AdsManager::AdPlacement placement;
    };
    std::vector<Request> requests;
    void Grant(std::size_t i = 0) { requests.at(i).reward(); }
};

class WinFixture : public ::testing::Test {
  protected:
    // Labels share one font while any of them lives; holding it for the whole run keeps
    // the big CJK font from being read again for every test's engine.
    static void SetUpTestSuite() {
        if (!_font) _font = engine::Text::SharedFont();
    }

    void SetUp() override {
        CarSkinManager::ResetSkinLists();
        e = test_support::StartHeadlessGame(assets.Root(), assets.BuildList());
        RewardAdRequest::SetHandler(
            [this](RewardAdRequest::Reward reward, AdsManager::AdPlacement p) {
                ad.requests.push_back({std::move(reward), p});
            });
    }
    void TearDown() override {
        RewardAdRequest::SetHandler({});
        e.reset();
        engine::Prefs::Close();
    }

    // The level's race: a Game, the screen flow, the nickname source with two known
    // names and flags, and three cars (player first) that register in their Start.
    void BuildRace() {
        game = GameObject::Create("Game")->AddComponent<Game>();
        ui = GameObject::Create("Screen Flow")->AddComponent<UIController>();
        auto* nicknaming = GameObject::Create("Nicknaming")->AddComponent<Nicknaming>();
        nicknaming->SetData(NicknameData({"Flags/DE", "Flags/BR"}, "", {"Speedy", "Bolt"}));
        player = MakeCar("Player Car", true);
        bot1 = MakeCar("Bot 1", false);
        bot2 = MakeCar("Bot 2", false);
        e->RunFrame();
    }
    Car* MakeCar(const char* name, bool isPlayer) {
        return test_support::MakeFinishListCar(name, isPlayer, 0.0f, tricks);
    }
    // Finishes the cars in the order given and lets the race pay the win.
    void FinishInOrder(std::initializer_list<Car*> cars) {
        for (Car* c : cars) c->Finish();
        e->RunFrames(10);
    }

    GameObject* Canvas() {
        if (!_canvas) {
            _canvas = GameObject::Create("Canvas");
            _canvas->AddComponent<engine::Canvas>();
        }
        return _canvas;
    }
    // A copy of a screen layout under the canvas, shown from the next frame on.
    GameObject* Open(const std::string& prefab) {
        GameObject* layout = engine::Resources::LoadPrefab(prefab);
        EXPECT_NE(layout, nullptr) << prefab;
        if (!layout) return nullptr;
        return engine::Instantiate(*layout, &Canvas()->transform());
    }
    template <typename T>
    static T* Find(GameObject* root, const std::string& path) {
        Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    // The name of the scene the engine has loaded since, or "" while none was.
    std::string LoadedScene() const {
        auto* s = e->activeScene();
        return s && s->buildIndex() >= 0 ? s->name() : "";
    }
    static std::string NameOf(Car* bot) {
        return BotNicknameInfo::FindOn(bot->gameObject())->Name();
    }
    static std::string FlagOf(Car* bot) {
        return BotNicknameInfo::FindOn(bot->gameObject())->Flag();
    }

    LevelAssets assets;
    std::unique_ptr<engine::Engine> e;
    StandInAd ad;
    Game* game = nullptr;
    UIController* ui = nullptr;
    Car *player = nullptr, *bot1 = nullptr, *bot2 = nullptr;
    CarTrickManager* tricks = nullptr;

  private:
    static inline std::shared_ptr<engine::render::Font> _font;
    GameObject* _canvas = nullptr;
};

}  // namespace win_test
