/*
 * Puts player and bot cars into a small physics world and checks how their drivers behave, from
 * waiting at the start to braking after the finish. One fixture supplies ground, a Game and a
 * UIController, and its tests lay out waypoints, spawn a car, advance the simulation by steps or
 * seconds, then read the wheels, speed or current target. Points are created and linked before the
 * Waypoints component joins their root, and bots come after that. A second fixture drops track and
 * wheels so that a push can be read directly from a body's velocity.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "car_fixture.h"
#include "engine/physics/components/wheel_collider.h"
#include "game/car/bot_car_control.h"
#include "game/car/joystick.h"
#include "game/car/player_car_control.h"
#include "game/car/point.h"
#include "game/car/waypoints.h"
#include "game/core/key_save.h"
#include "game/garage/car_skin.h"
#include "game/race/game.h"
#include "game/ui/ui_controller.h"
#include "game/world/finish_effects.h"

namespace car_test {
namespace {

// Brake torque expected on a held wheel. It is compared exactly, so the drive code has to set this
// very value, not merely a large one.
constexpr float Locked = std::numeric_limits<float>::max();

class Drivers : public CarWorld {
  protected:
    void SetUp() override {
        CarWorld::SetUp();
        Game::ResetFirstLaunch();
        Ground();
        game = GameObject::Create("Game")->AddComponent<Game>();
        ui = GameObject::Create("Canvas")->AddComponent<UIController>();
    }
    // Adds a waypoint under root but links it to nothing; tests that need a route call
    // SetNextPoints themselves. The default band of 0 lets a test expect the bot's target to equal
    // the point's position exactly.
    Navigation::Point* AddPoint(GameObject* root, glm::vec3 at, float band = 0.0f,
                                bool checkpoint = true) {
        GameObject* o = GameObject::Create("Point");
        o->transform().SetParent(&root->transform());
        o->transform().SetPosition(at);
        auto* p = o->AddComponent<Navigation::Point>();
        p->SetMaxOffset(band);
        p->SetIsCheckPoint(checkpoint);
        return p;
    }
    // The default rotation is the identity (glm takes w first), which leaves the nose along +Z,
    // the direction in which the waypoints are laid out.
    BotCarControl* Bot(glm::vec3 at, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        Car* car = RaceCar("Prefabs/Race Cars/Bot Car", at, rotation);
        return car->gameObject().GetComponent<BotCarControl>();
    }
    // Takes any Component on the car, so it serves player and bot alike. The index is not checked
    // and must be a valid wheel.
    engine::WheelCollider& Wheel(Component* driver, int i) {
        return *driver->gameObject()
                    .GetComponent<CarController>()
                    ->WheelColliders()[static_cast<std::size_t>(i)];
    }

    Game* game = nullptr;
    UIController* ui = nullptr;
    // Created while the fixture is being constructed, after the CarWorld base and before SetUp. It
    // stays an empty root until a test adds points.
    GameObject* graph = GameObject::Create("Waypoints");
};

TEST_F(Drivers, PlayerBrakesUntilTheStartDrivesUntilTheFinishAndThenWins) {
    GameObject* lights = GameObject::Create("Lights");
    // Switched off first, so finding it active later proves that the finish turned it on.
    lights->SetActive(false);
    GameObject* decoration = GameObject::Create("Finish Decoration");
    auto* effects = decoration->AddComponent<FinishEffects>();
    (void)effects;
    // The decoration's list is content: set it as a scene would.
    engine::LoadContext ctx;
    // Resolves every id to the same object, so the "l" in the JSON below is arbitrary.
    ctx.findById = [&](const std::string&) -> engine::Object* { return lights; };
    FinishEffects::StaticType()
        .Find("_activateObjects")
        ->read(*effects, engine::Json::parse(R"([{"ref":"l"}])"), ctx);
    // Runs the work that reading the list postponed; this has to happen before the finish uses the
    // list.
    for (auto& d : ctx.deferred) d();

    Car* car = RaceCar("Prefabs/Race Cars/Player Car", {0, 0.05f, 0});
    auto* player = car->gameObject().GetComponent<PlayerCarControl>();
    EXPECT_EQ(PlayerCarControl::Instance(), player);
    EXPECT_EQ(player->GetCar(), car);
    EXPECT_EQ(player->Identifier(), CarControlIdentifier::Player);
    Seconds(1.0);
    EXPECT_FALSE(player->CanControl());
    EXPECT_EQ(Wheel(player, 2).brakeTorque(), Locked);
    EXPECT_LT(player->Speed(), 1.0f);

    ui->OnStart_BtnClick();
    EXPECT_TRUE(player->CanControl());
    Seconds(2.0);
    EXPECT_GT(Wheel(player, 2).motorTorque(), 0.0f);  // always full throttle
    EXPECT_EQ(Wheel(player, 2).brakeTorque(), 0.0f);
    EXPECT_GT(player->Speed(), 20.0f);
    EXPECT_NEAR(player->Speed(), car->Controller()->CurrentSpeed(), 1e-4f);

    car->Finish();
    EXPECT_FALSE(player->CanControl());
    EXPECT_TRUE(lights->activeSelf());
    // Control is lost at once, but the brake and the win panel are checked after the simulation
    // has had time to run.
    Seconds(0.5);
    EXPECT_EQ(Wheel(player, 2).brakeTorque(), Locked);
    EXPECT_TRUE(ui->IsWinPanelShown());
    EXPECT_EQ(game->PlayerPlace(), 1);
}

TEST_F(Drivers, PlayerCarWearsTheSelectedModelWithItsPower) {
    KeySave::SetInt(KeySave::selectedSkinId, 1);  // "Mustang"
    // The key is the prefix followed by the skin id. Both values are saved before the car is
    // spawned, because the test expects the new car to pick them up.
    KeySave::SetInt(KeySave::skinUpgradeLevel + std::to_string(1), 4);
    Car* car = RaceCar("Prefabs/Race Cars/Player Car", {0, 0.05f, 0});
    auto skins = car->gameObject().GetComponentsInChildren<CarSkin>();
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_EQ(skins[0]->gameObject().name, "Mustang");
    const float power = CarSpecifications::GetCarPowerValue(1);
    EXPECT_GT(power, 0.0f);
    // Power scales the torque linearly above a base of 6000: a power of 0.5 would give 13000.
    EXPECT_NEAR(car->Controller()->Torque(), 6000.0f + 14000.0f * power, 0.5f);
    // Compares pointers: the controller must drive the model's own colliders, not equal ones
    // elsewhere.
    EXPECT_EQ(car->Controller()->WheelColliders()[0].Get(), skins[0]->WheelColliders()[0].Get());
}

TEST_F(Drivers, ANewTopCarOnTheBoardRebuildsTheCarOnTheStartLine) {
    Car* car = RaceCar("Prefabs/Race Cars/Player Car", {0, 0.05f, 0});
    Seconds(0.5);
    KeySave::SetInt(KeySave::selectedSkinId, 4);  // "Porsche911"
    car->gameObject().GetComponent<PlayerCarControl>()->CarsMergeManager_OnMainCarChanged();
    e.RunFrame();  // the old model goes at the end of the frame
    auto skins = car->gameObject().GetComponentsInChildren<CarSkin>();
    // Exactly one skin shows that the old model is gone as well as that the new one arrived.
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_EQ(skins[0]->gameObject().name, "Porsche911");
    EXPECT_EQ(skins[0]->Id(), 4);
    EXPECT_EQ(car->Controller()->WheelColliders()[3].Get(), skins[0]->WheelColliders()[3].Get());
    Seconds(1.0);
    EXPECT_TRUE(car->Controller()->IsGrounded());  // the new wheels carry it
    EXPECT_GT(car->transform().position().y, -0.05f);
}

// The request is the angle to the target divided by 15 degrees, and it is not clamped: 7.5 gives
// 0.5, while -20 gives about -1.33.
TEST_F(Drivers, BotSteersTowardItsTargetFullFromFifteenDegrees) {
    struct Case {
        float targetDegrees;  // + right of the nose
        float steering;
    } cases[] = {{-20.0f, -20.0f / 15.0f}, {7.5f, 0.5f}, {0.0f, 0.0f}, {15.0f, 1.0f}};
    for (const auto& k : cases) {
        // Each case gets its own root, destroyed at the end of the loop along with the bot, so no
        // earlier target is left to steer by.
        GameObject* root = GameObject::Create("Waypoints");
        const float a = glm::radians(k.targetDegrees);
        // Sine goes to x and cosine to z because the nose faces +Z: 15 degrees puts the point near
        // x 10.4, z 38.6.
        AddPoint(root, {40.0f * std::sin(a), 3.0f, 40.0f * std::cos(a)});
        root->AddComponent<Navigation::Waypoints>();
        BotCarControl* bot = Bot({0, 0.05f, 0});
        Steps(1);  // the target is chosen before the first frame
        EXPECT_NEAR(bot->CalculateSteering(), k.steering, 1e-3f) << k.targetDegrees;
        Game::OnStartGameAction.Raise();
        // With the race started, the request reaches the wheel: 0.5 becomes 15 degrees, and -1.33
        // is cut to the full -30.
        Steps(1);
        // The drive model clamps what the bot asks for.
        EXPECT_NEAR(Wheel(bot, 0).steerAngle(), 30.0f * std::clamp(k.steering, -1.0f, 1.0f), 0.5f)
            << k.targetDegrees;
        engine::DestroyImmediate(&bot->gameObject());
        engine::DestroyImmediate(root);
    }
}

TEST_F(Drivers, BotsPullHarderAndTopOutLowerThanTheBaseCar) {
    AddPoint(graph, {0, 0.5f, 30});
    graph->AddComponent<Navigation::Waypoints>();
    std::vector<CarController*> bots;
    for (int i = 0; i < 8; ++i)
        bots.push_back(Bot({6.0f * static_cast<float>(i) - 20.0f, 0.05f, 0})
                           ->gameObject()
                           .GetComponent<CarController>());
    Steps(1);
    for (CarController* c : bots) {
        EXPECT_GE(c->Torque(), 6000.0f * 1.05f - 0.5f);
        EXPECT_LE(c->Torque(), 6000.0f * 1.15f + 0.5f);
        EXPECT_GE(c->MaxSpeed(), 85.0f - 1e-3f);
        EXPECT_LE(c->MaxSpeed(), 95.0f + 1e-3f);
        EXPECT_EQ(c->BodySteeringPower(), 2.0f);
    }
    // The values must vary from bot to bot, not just fall within the range.
    EXPECT_NE(bots[0]->Torque(), bots[1]->Torque());
    EXPECT_NE(bots[0]->MaxSpeed(), bots[1]->MaxSpeed());
}

TEST_F(Drivers, BotPicksTheBranchNearestAcrossTheTrackAndStopsForGoodAtTheEnd) {
    auto* start = AddPoint(graph, {0, 0.5f, 10});
    auto* left = AddPoint(graph, {-4, 0.5f, 40});
    auto* right = AddPoint(graph, {4, 0.5f, 40});
    auto* end = AddPoint(graph, {0, 0.5f, 70});
    start->SetNextPoints({left, right});
    left->SetNextPoints({end});
    right->SetNextPoints({end});
    graph->AddComponent<Navigation::Waypoints>();
    struct Case {
        float x;
        Navigation::Point* branch;
    } cases[] = {{0.0f, left}, {3.0f, right}, {-1.0f, left}};
    for (const auto& k : cases) {
        BotCarControl* bot = Bot({k.x, 0.05f, 0});
        Steps(1);
        EXPECT_EQ(bot->CurrentPoint(), start);
        Game::OnStartGameAction.Raise();
        // Within 2.5 m of the start point's z: on to the nearer branch.
        bot->gameObject().GetComponent<engine::Rigidbody>()->SetPosition({k.x, 0.05f, 7.6f});
        // 7.6 is 2.4 m short of the start point at z = 10, just inside the reach.
        Steps(1);
        EXPECT_EQ(bot->CurrentPoint(), k.branch) << k.x;
        EXPECT_EQ(bot->TargetPosition(), k.branch->transform().position());  // band 0
        // Past the last point: it brakes for the rest of the race.
        bot->gameObject().GetComponent<engine::Rigidbody>()->SetPosition({0, 0.05f, 69.0f});
        // Two links remain, branch to end and end to nothing, and two steps are allowed for them.
        Steps(2);
        EXPECT_EQ(bot->CurrentPoint(), nullptr);
        EXPECT_FALSE(bot->CanControl());
        Steps(20);
        EXPECT_FALSE(bot->CanControl());
        EXPECT_EQ(Wheel(bot, 3).brakeTorque(), Locked);
        engine::DestroyImmediate(&bot->gameObject());
    }
}

TEST_F(Drivers, BotPutBackOnTheTrackHeadsForTheCheckpointsSuccessor) {
    auto* a = AddPoint(graph, {0, 0.5f, 10});
    auto* b = AddPoint(graph, {0, 0.5f, 40});
    auto* c = AddPoint(graph, {2, 0.5f, 70});
    a->SetNextPoints({b});
    b->SetNextPoints({c});
    graph->AddComponent<Navigation::Waypoints>();
    BotCarControl* bot = Bot({0, 0.05f, 0});
    Steps(1);
    // Raised by hand with no step afterwards, so the bot must change its target inside the handler
    // itself.
    bot->gameObject().GetComponent<Car>()->OnResetOnTrack.Raise(b);
    EXPECT_EQ(bot->CurrentPoint(), c);
    EXPECT_EQ(bot->TargetPosition(), c->transform().position());
}

// A floating bot body (no gravity, no drag, no wheels) to measure pushes on.
class Pushes : public CarWorld {
  protected:
    // Without gravity, drag or ground contact, only the push changes the velocity. The z argument
    // keeps two bots apart, and the step at the end lets the components start before a test
    // pushes.
    BotCarControl* FloatingBot(float z) {
        GameObject* o = GameObject::Create("Bot");
        o->transform().SetPosition({0, 50, z});
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->SetMass(1000.0f);
        rb->SetUseGravity(false);
        rb->SetDrag(0.0f);
        o->AddComponent<engine::BoxCollider>()->size = {2, 1, 4};
        o->AddComponent<CarController>();
        o->AddComponent<Car>();
        auto* bot = o->AddComponent<BotCarControl>();
        Steps(1);
        return bot;
    }
    float Vx(BotCarControl* bot) {
        return bot->gameObject().GetComponent<engine::Rigidbody>()->velocity().x;
    }
};

TEST_F(Pushes, ABumpPushesForHalfASecondAndANewBumpReplacesTheRunningOne) {
    const glm::vec3 force(2000.0f, 0.0f, 0.0f);  // 2 m/s^2 on a tonne at full strength
    BotCarControl* one = FloatingBot(0.0f);
    one->AddPushForce(force);
    // Ten steps are 0.2 s, so the 40 that follow bring the total to 1 s, well past the end of the
    // push.
    Steps(10);
    const float afterTwoTenths = Vx(one);
    Steps(40);
    const float single = Vx(one);
    Steps(25);
    EXPECT_EQ(Vx(one), single);  // over after 0.5 s
    // Fading from full strength to nothing: between a sixth and a half of full force for 0.5 s.
    EXPECT_GT(single, 2.0f * 0.5f / 6.0f);
    // Full force for the whole 0.5 s would give 1 m/s, so the bounds are about 0.17 and 0.5 m/s.
    EXPECT_LT(single, 2.0f * 0.5f / 2.0f);
    // The first 0.2 s gives more than half of the total speed, which shows that the push is
    // strongest at its start.
    EXPECT_GT(afterTwoTenths, 0.5f * single);

    BotCarControl* two = FloatingBot(50.0f);
    two->AddPushForce(force);
    Steps(10);
    two->AddPushForce(force);  // 0.2 s later: starts again from full strength
    Steps(50);
    // The first push counts for its 0.2 s only and the second in full. Had both run to their end,
    // the speed would be twice single.
    EXPECT_NEAR(Vx(two), afterTwoTenths + single, 0.03f);
}

}  // namespace
}  // namespace car_test
