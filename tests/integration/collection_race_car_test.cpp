// The collection changes the car the player races: a headless game with the autopilot
// at the stick wins the first level; on the second, a finger buys the Mustang in the
// collection and upgrades it once, through the screen's buttons. The car on the start
// line is rebuilt at once, and the next level's race car wears the Mustang with the
// power of its saved upgrade level.
#include <gtest/gtest.h>

#include <cmath>

#include "app/autopilot.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/car/car_controller.h"
#include "game/car/player_car_control.h"
#include "game/core/key_save.h"
#include "game/game_session.h"
#include "game/garage/car_skin.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/car_specifications.h"
#include "game/garage/collection/car_slot.h"
#include "game/garage/collection/collection_panel.h"
#include "game/race/game.h"
#include "support/headless_options.h"
#include "support/run_frames.h"

namespace {

constexpr int Mustang = 1;

// The drive model's pull for a model at an upgrade level.
float TorqueFor(int id, int level) {
    const float power =
        CarSpecifications::GetSpecificationValue(CarSpecifications::GetCarItem(id).power, level);
    return (6.0f + 14.0f * power) * 1000.0f;
}

struct PlayerCar {
    int skin = -1;
    float torque = 0;
};

PlayerCar ReadPlayerCar() {
    PlayerCar car;
    PlayerCarControl* player = PlayerCarControl::Instance();
    if (!player) return car;
    // The newest skin: a replaced one goes at the end of the frame.
    for (CarSkin* skin : player->gameObject().GetComponentsInChildren<CarSkin>())
        car.skin = skin->Id();
    if (auto* controller = player->gameObject().GetComponent<CarController>())
        car.torque = controller->Torque();
    return car;
}

class CollectionRaceCar : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        Game::ResetFirstLaunch();
        CarSkinManager::ResetSkinLists();
        session = std::make_unique<GameSession>(test_support::HeadlessOptions(5));
        session->Start();
    }
    engine::Engine& e() { return session->engine(); }
    bool RunUntil(const std::function<bool()>& done, double limit, Autopilot* pilot) {
        return test_support::RunUntil(e(), done, limit, [pilot] {
            if (pilot) pilot->Tick();
        });
    }
    void RunSeconds(double seconds) { test_support::RunSeconds(e(), seconds); }
    void Tap(engine::GameObject& element) {
        const glm::vec2 at = engine::RectTransform::Of(element).ScreenCenter();
        engine::Input::InjectPointerDown(6, at);
        e().RunFrame();
        engine::Input::InjectPointerUp(6, at);
        RunSeconds(0.3);
    }
    void Tap(CollectionPanel& panel, const char* path) {
        engine::Transform* t = panel.transform().Find(path);
        ASSERT_TRUE(t && t->gameObject().activeInHierarchy()) << path;
        Tap(t->gameObject());
    }
    std::unique_ptr<GameSession> session;
};

TEST_F(CollectionRaceCar, ABoughtAndUpgradedModelIsTheNextRaceCarWithItsUpgradedPower) {
    Autopilot pilot;
    ASSERT_TRUE(RunUntil([] { return Game::Instance() && KeySave::GetInt(KeySave::level) == 1; },
                         200, &pilot))
        << "the autopilot wins the first level";
    const std::uint64_t firstLevel = Game::Instance()->InstanceId();
    ASSERT_TRUE(RunUntil(
        [&] {
            return Game::Instance() && Game::Instance()->InstanceId() != firstLevel &&
                   PlayerCarControl::Instance();
        },
        30, &pilot));
    e().RunFrame();
    ASSERT_EQ(ReadPlayerCar().skin, 0);
    EXPECT_FLOAT_EQ(ReadPlayerCar().torque, TorqueFor(0, 0));

    // On the second level's menu, before the race: the collection.
    KeySave::SetCoins(CarSpecifications::GetCarItem(Mustang).price +
                      CarSpecifications::GetCarItem(Mustang).upgradePrice[0]);
    auto* panel = e().FindObjectOfType<CollectionPanel>(true);
    ASSERT_NE(panel, nullptr) << "every level carries the collection screen";
    panel->Open();
    RunSeconds(0.3);
    ASSERT_NE(panel->SlotOf(Mustang), nullptr);
    Tap(panel->SlotOf(Mustang)->gameObject());
    Tap(*panel, "Buy Button");
    ASSERT_EQ(KeySave::GetInt(KeySave::selectedSkinId), Mustang);
    Tap(*panel, "Upgrade Panel/Upgrade Button");
    ASSERT_EQ(KeySave::GetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, Mustang)), 1);
    EXPECT_EQ(KeySave::Coins(), 0) << "the price and the step's price were paid";
    Tap(*panel, "Close Button");
    EXPECT_FALSE(panel->IsOpen());
    // The car on the start line is the Mustang with its new power already.
    EXPECT_EQ(ReadPlayerCar().skin, Mustang);
    EXPECT_FLOAT_EQ(ReadPlayerCar().torque, TorqueFor(Mustang, 1));
    EXPECT_GT(TorqueFor(Mustang, 1), TorqueFor(Mustang, 0));

    // The autopilot races it, and the next level's race car is built from the saves.
    const std::uint64_t secondLevel = Game::Instance()->InstanceId();
    ASSERT_TRUE(RunUntil(
        [&] {
            return Game::Instance() && Game::Instance()->InstanceId() != secondLevel &&
                   PlayerCarControl::Instance();
        },
        200, &pilot))
        << "the autopilot wins the second level";
    e().RunFrame();
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 2);
    EXPECT_EQ(ReadPlayerCar().skin, Mustang);
    EXPECT_FLOAT_EQ(ReadPlayerCar().torque, TorqueFor(Mustang, 1));
}

TEST_F(CollectionRaceCar, TheAutopilotVisitsTheCollectionFromTheGarageScreensButton) {
    Autopilot pilot;
    ASSERT_TRUE(RunUntil([] { return Game::Instance() && KeySave::GetInt(KeySave::level) == 1; },
                         200, &pilot));
    // Rich, and done with the garage's lesson, before the second level opens in the garage.
    KeySave::SetInt(KeySave::carsMergeTutorialComplete, 1);
    KeySave::SetCoins(5000);
    const std::uint64_t firstLevel = Game::Instance()->InstanceId();
    ASSERT_TRUE(RunUntil(
        [&] {
            return Game::Instance() && Game::Instance()->InstanceId() != firstLevel &&
                   KeySave::GetInt(KeySave::levelStarted) == 1;
        },
        60, &pilot))
        << "the garage and the collection let the race start";
    EXPECT_EQ(pilot.collection().Visits(), 1);
    EXPECT_EQ(pilot.collection().Purchases() + pilot.collection().Upgrades(), 1);
    auto* panel = e().FindObjectOfType<CollectionPanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsOpen()) << "closed before the race";
    EXPECT_LT(KeySave::Coins(), 5000);
}

}  // namespace
