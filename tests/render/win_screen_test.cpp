// The win screens drawn by the GPU through the offscreen device: after a seeded race
// on the first level with the autopilot at the stick, and after a staged finish (a bot
// first, the player second, the other bot still racing). The finish list has three
// rows with "YOU" on one of them, drawn in the player's yellow, and the bots' flags on
// theirs. The pictures are kept under the test output folder (render/) to be looked at.
#include <gtest/gtest.h>

#include <string>

#include "app/autopilot.h"
#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/base/random.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/render_settings.h"
#include "engine/render/components/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/car/car.h"
#include "game/car/player_car_control.h"
#include "game/core/key_save.h"
#include "game/game_components.h"
#include "game/game_session.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/car_specifications.h"
#include "game/race/game.h"
#include "game/tricks/car_trick_manager.h"
#include "game/ui/ui_controller.h"
#include "game/ui/win/finish_list.h"
#include "game/ui/win/reward_panel.h"
#include "game/ui/win/win_panel.h"
#include "game/world/bot_nickname_info.h"
#include "game/world/nicknaming.h"
#include "support/finish_list_car.h"
#include "support/offscreen_game.h"

using namespace engine;

namespace {

constexpr int Width = 540, Height = 960;  // half the portrait reference canvas

// Pixels inside an element's screen box within `tolerance` of a colour.
int CountNear(const render::Texture& shot, GameObject& element, render::Color32 c, int tolerance) {
    const render::Rect r = RectTransform::Of(element).ScreenRect();
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const render::Color32 p = shot.GetPixel(x, y);
            if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
                std::abs(p.b - c.b) <= tolerance)
                ++n;
        }
    return n;
}

GameObject& At(GameObject& root, const std::string& path) {
    Transform* t = root.transform().Find(path);
    if (!t) throw std::runtime_error("no " + path);
    return t->gameObject();
}

TEST(WinScreenAfterARace, TheFirstLevelsSeededRaceEndsOnAListOfThreeWithYou) {
    CarSkinManager::ResetSkinLists();
    auto game = test_support::MakeOffscreenGame(Width, Height, 11);
    ASSERT_EQ(game.Mode(), render::DeviceMode::Offscreen);
    GameSession& session = *game.session;
    session.Start();
    Engine& e = session.engine();
    Autopilot::Options fingerOptions;
    fingerOptions.pressContinue = false;
    Autopilot finger(fingerOptions);
    const auto tick = [&] { finger.Tick(); };
    ASSERT_TRUE(test_support::RunUntil(
        e, [] { return Game::Instance() != nullptr; }, 30, tick));
    // The 3D picture is not needed until the end: the cameras draw nothing meanwhile,
    // which keeps a software GPU quick.
    std::vector<std::pair<Ref<Camera>, unsigned>> cameras;
    for (Camera* cam : e.FindObjectsOfType<Camera>(true)) {
        cameras.emplace_back(cam, cam->cullingMask);
        cam->cullingMask = 0;
    }
    ASSERT_TRUE(test_support::RunUntil(
        e, [] { return UIController::Instance() && UIController::Instance()->IsWinPanelShown(); },
        150, tick))
        << "the player should finish the first level";
    // The win screen opens a second later; its counter counts and settles.
    test_support::RunSeconds(e, 4.0, tick);
    for (auto& [cam, mask] : cameras)
        if (cam) cam->cullingMask = mask;
    e.RunFrame();
    const render::Texture shot = test_support::SaveShot(*game.render, "win_screen_after_race");

    auto* panel = e.FindObjectOfType<WinPanel>();
    ASSERT_NE(panel, nullptr) << "the plain win screen is open";
    GameObject& screen = panel->gameObject();
    const std::vector<Car*> order = FinishList::Order(*Game::Instance());
    ASSERT_EQ(order.size(), 3u);
    int you = 0;
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        GameObject& rowObject = At(screen, "Card/Row " + std::to_string(row));
        EXPECT_TRUE(rowObject.activeInHierarchy());
        GameObject& name = At(rowObject, "Name");
        const std::string text = name.GetComponent<Text>()->text();
        Car* car = order[static_cast<std::size_t>(row - 1)];
        if (FinishList::IsPlayer(*car)) {
            ++you;
            EXPECT_EQ(text, "YOU");
            EXPECT_GT(CountNear(shot, name, {243, 227, 33, 255}, 40), 60)
                << "the player's name in yellow";
            EXPECT_EQ(At(screen, "Card/Row 1/Crown").activeSelf(), row == 1);
        } else {
            // A bot's row shows its label's nickname (none while the level gives bots no label).
            const BotNicknameInfo* info = BotNicknameInfo::FindOn(car->gameObject());
            EXPECT_EQ(text, info ? info->Name() : "");
            EXPECT_NE(text, "YOU");
        }
    }
    EXPECT_EQ(you, 1);
    EXPECT_EQ(At(screen, "Card/Level").GetComponent<Text>()->text(), "关卡 1");
}

class WinScreenShot : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Prefs::Close();
        Game::ResetFirstLaunch();
        CarSkinManager::ResetSkinLists();
        Random::InitState(7);  // the bots' nicknames and flags
        e = std::make_unique<Engine>(EngineOptions{true, SM_ASSET_DIR});
        RegisterGameComponents();
        ASSERT_EQ(test_support::InstallOffscreenDisplay(Width, Height).device().Mode(),
                  render::DeviceMode::Offscreen);
        CarSpecifications::LoadJson();
    }
    void TearDown() override {
        e.reset();
        Prefs::Close();
    }

    // The level's race with real nicknames: two bots with labels and the player.
    void StageFinish() {
        KeySave::SetInt(KeySave::level, 4);
        KeySave::SetCoins(250);
        GameObject::Create("Game")->AddComponent<Game>();
        GameObject::Create("Screen Flow")->AddComponent<UIController>();
        GameObject::Create("Nicknaming")->AddComponent<Nicknaming>();
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->clearFlags = CameraClear::SolidColor;
        cam->backgroundColor = {0.35f, 0.55f, 0.8f, 1.0f};
        player = MakeCar("Player Car", true, 300);
        bot1 = MakeCar("Bot 1", false, 300);
        bot2 = MakeCar("Bot 2", false, 180);
        e->RunFrame();
        tricks->Drift().OnDeactivate.Raise(860.0f);
        bot1->Finish();
        player->Finish();
        e->RunFrames(10);  // the race pays the win
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    Car* MakeCar(const char* name, bool isPlayer, float z) {
        return test_support::MakeFinishListCar(name, isPlayer, z, tricks);
    }
    GameObject* Open(const std::string& prefab) {
        GameObject* layout = Resources::LoadPrefab(prefab);
        EXPECT_NE(layout, nullptr) << prefab;
        return layout ? Instantiate(*layout, &canvas->transform()) : nullptr;
    }
    static render::Texture Shot(const std::string& name) {
        return test_support::SaveShot(RenderSystem::Get(), name);
    }
    // Distinct colours in an element's box: a flag shows a few, an empty box one.
    static int Colours(const render::Texture& shot, GameObject& element) {
        const render::Rect r = RectTransform::Of(element).ScreenRect();
        std::vector<std::uint32_t> seen;
        for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.y + r.height) - 1; ++y)
            for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.x + r.width) - 1; ++x) {
                const render::Color32 p = shot.GetPixel(x, y);
                const std::uint32_t key = (p.r / 32) << 16 | (p.g / 32) << 8 | (p.b / 32);
                if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
            }
        return static_cast<int>(seen.size());
    }
    static GameObject& At(GameObject* root, const std::string& path) { return ::At(*root, path); }

    std::unique_ptr<Engine> e;
    Car *player = nullptr, *bot1 = nullptr, *bot2 = nullptr;
    CarTrickManager* tricks = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(WinScreenShot, TheFinishListShowsThreeRowsWithYouOnTheSecond) {
    StageFinish();
    GameObject* screen = Open("Prefabs/UI/Win Panel");
    ASSERT_NE(screen, nullptr);
    e->RunFrames(200);  // the counter has counted and the row has settled
    const render::Texture shot = Shot("win_screen");

    int you = -1;
    for (int row = 0; row < 3; ++row) {
        GameObject& name = At(screen, "Card/Row " + std::to_string(row + 1) + "/Name");
        const std::string text = name.GetComponent<Text>()->text();
        EXPECT_FALSE(text.empty()) << "row " << row + 1;
        if (text == "YOU") {
            EXPECT_EQ(you, -1) << "YOU twice";
            you = row;
        }
        GameObject& flag = At(screen, "Card/Row " + std::to_string(row + 1) + "/Flag");
        if (text == "YOU") {
            EXPECT_GT(CountNear(shot, name, {243, 227, 33, 255}, 40), 60)
                << "the player's name in yellow";
            EXPECT_FALSE(flag.activeSelf());
        } else {
            EXPECT_LT(CountNear(shot, name, {243, 227, 33, 255}, 40), 5) << "a bot's name is white";
            EXPECT_GT(CountNear(shot, name, {255, 255, 255, 255}, 40), 30) << "row " << row + 1;
            ASSERT_TRUE(flag.activeSelf());
            EXPECT_GE(Colours(shot, flag), 2) << "a flag is drawn on row " << row + 1;
        }
    }
    EXPECT_EQ(you, 1);
    EXPECT_EQ(At(screen, "Card/Level").GetComponent<Text>()->text(), "关卡 5");
    EXPECT_EQ(At(screen, "Card/Trick Coins/Coins").GetComponent<Text>()->text(), "86");
    EXPECT_FALSE(At(screen, "Card/Row 1/Crown").activeSelf());
}

TEST_F(WinScreenShot, TheBonusFormAndTheRewardCarScreen) {
    StageFinish();
    GameObject* bonus = Open("Prefabs/UI/Win Panel Reward");
    ASSERT_NE(bonus, nullptr);
    e->RunFrames(100);
    const render::Texture shot = Shot("win_screen_reward");
    const std::string label = At(bonus, "Card/Bonus/Label").GetComponent<Text>()->text();
    EXPECT_EQ(label.front(), '+');
    EXPECT_EQ(At(bonus, "Card/Decline/Label").GetComponent<Text>()->text(), "86 就够了");
    EXPECT_GT(CountNear(shot, At(bonus, "Card/Award Bar/Arrow"), {255, 255, 255, 255}, 10), 100);

    // The reward car screen over it, as a reward level shows it: under the level's sun,
    // with the level's car viewer.
    bonus->SetActive(false);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalEulerAngles({50, -30, 0});
    sun->AddComponent<RenderSettings>();
    ASSERT_NE(Instantiate(*Resources::LoadPrefab("Prefabs/Car Viewer")), nullptr);
    KeySave::SetInt(KeySave::level, 6);  // a level that offers a car
    GameObject* rewards = Open("Prefabs/UI/Reward Panel");
    ASSERT_NE(rewards, nullptr);
    Open("Prefabs/UI/Win Panel");  // a reward level's plain win screen opens the offer
    e->RunFrames(240);
    auto* panel = At(rewards, "Reward Screen").GetComponent<RewardPanel>();
    ASSERT_TRUE(panel->gameObject().activeSelf());
    const render::Texture offer = Shot("reward_screen");
    GameObject& name = At(rewards, "Reward Screen/Card/Car Name");
    EXPECT_FALSE(name.GetComponent<Text>()->text().empty());
    EXPECT_GT(CountNear(offer, name, {255, 255, 255, 255}, 40), 30);

    // The offered car in the viewer's picture: the backdrop round it, and the whole car
    // inside the frame (nothing but backdrop along the picture's edges).
    GameObject& picture = At(rewards, "Reward Screen/Card/Car View/Car Picture");
    const render::Rect box = RectTransform::Of(picture).ScreenRect();
    const int area = static_cast<int>(box.width) * static_cast<int>(box.height);
    const render::Color32 backdrop{133, 163, 209, 255};
    const int plain = CountNear(offer, picture, backdrop, 12);
    EXPECT_GT(plain, area * 3 / 10) << "the viewer's backdrop";
    EXPECT_GT(area - plain, area / 10) << "a car drawn on it";
    int carOnEdge = 0;
    const int x0 = static_cast<int>(box.x) + 2, x1 = static_cast<int>(box.x + box.width) - 3;
    const int y0 = static_cast<int>(box.y) + 2, y1 = static_cast<int>(box.y + box.height) - 3;
    const auto offBackdrop = [&](int x, int y) {
        const render::Color32 p = offer.GetPixel(x, y);
        return std::abs(p.r - backdrop.r) + std::abs(p.g - backdrop.g) +
                   std::abs(p.b - backdrop.b) >
               36;
    };
    for (int x = x0; x <= x1; ++x) carOnEdge += offBackdrop(x, y0) + offBackdrop(x, y1);
    for (int y = y0; y <= y1; ++y) carOnEdge += offBackdrop(x0, y) + offBackdrop(x1, y);
    EXPECT_EQ(carOnEdge, 0) << "the car fits the picture";
}

}  // namespace
