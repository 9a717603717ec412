#include <cmath>
#include <vector>

#include "car_fixture.h"
#include "engine/anim/animator.h"
#include "engine/physics/components/collision.h"
#include "engine/physics/components/physics.h"
#include "game/car/bot_car_control.h"
#include "game/car/car_math.h"
#include "game/car/i_car_triggerable.h"
#include "game/car/point.h"
#include "game/car/waypoints.h"
#include "game/race/game.h"
#include "game/world/booster.h"
#include "game/world/concrete_block.h"
#include "game/world/hammer.h"
#include "game/world/trampoline.h"

namespace car_test {
namespace {

// A track piece of a kind the car does not know by tag.
class Gate : public Component, public ICarTriggerable {
    SM_COMPONENT(Gate, Component)
  public:
    void OnCarTrigger(Car& car) override { cars.push_back(&car); }
    std::vector<Car*> cars;
};
SM_DEFINE_COMPONENT(Gate) {}

class CarBody : public CarWorld {
  protected:
    void SetUp() override {
        CarWorld::SetUp();
        game = GameObject::Create("Game")->AddComponent<Game>();
    }
    // A settled car that records its reset events.
    Car* Settled(glm::vec3 at = {0.0f, 0.05f, 0.0f}, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        Car* car = DrivenCar(at, rotation);
        Watch(car);
        Seconds(1.0);
        return car;
    }
    void Watch(Car* car) {
        car->OnDropInWorldBounds.Add([this] { drops.push_back(e.time().fixedTime); });
        car->OnResetOnTrack.Add([this](Navigation::Point* p) { resets.push_back(p); });
    }
    void StartRace() { Game::OnStartGameAction.Raise(); }
    engine::BoxCollider* Zone(const std::string& tag, glm::vec3 at = {0, -50, 0},
                              glm::vec3 size = {4, 4, 4}) {
        GameObject* o = GameObject::Create(tag + " Zone");
        o->tag = tag;
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->SetIsTrigger(true);
        return box;
    }
    // Keeps a body rolling at a set velocity, as if pushed along.
    void KeepRolling(Car* car, glm::vec3 velocity) {
        auto* hook = car->gameObject().AddComponent<StepHook>();
        engine::Rigidbody* rb = car->Rigidbody();
        hook->onStep = [rb, velocity] { rb->SetVelocity(velocity); };
    }
    Navigation::Waypoints* Graph(std::initializer_list<std::pair<glm::vec3, bool>> points,
                                 float band = 0.0f) {
        GameObject* root = GameObject::Create("Waypoints");
        for (const auto& [at, checkpoint] : points) {
            GameObject* o = GameObject::Create("Point");
            o->transform().SetParent(&root->transform());
            o->transform().SetPosition(at);
            auto* p = o->AddComponent<Navigation::Point>();
            p->SetIsCheckPoint(checkpoint);
            p->SetMaxOffset(band);
        }
        return root->AddComponent<Navigation::Waypoints>();
    }

    Game* game = nullptr;
    std::vector<double> drops;
    std::vector<Navigation::Point*> resets;
};

TEST_F(CarBody, OnItsRoofWithNoWheelOnTheGroundIsResetAfterMoreThanThreeAndAHalfSeconds) {
    Ground();
    // Upside down, resting on its roof.
    Car* car = Settled({0.0f, 1.8f, 0.0f}, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1)));
    ASSERT_LT(car->transform().up().y, -0.9f);
    const double start = e.time().fixedTime;
    StartRace();
    Seconds(3.4);
    EXPECT_TRUE(drops.empty());
    Seconds(0.3);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_NEAR(drops[0] - start, 3.52, 0.03);
    Seconds(0.6);  // the placement, 0.5 s of real time later
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_GT(car->transform().up().y, 0.99f);  // upright again
}

TEST_F(CarBody, FacingBackUpTheTrackSlowlyIsResetAfterTwoAndAHalfSeconds) {
    Ground();
    struct Case {
        float speed;        // m/s, rolling backwards (toward -Z)
        double resetAfter;  // s; < 0: not reset
    } cases[] = {{2.0f, 2.52}, {4.0f, -1.0}};
    for (const auto& k : cases) {
        drops.clear();
        Car* car = Settled({0.0f, 0.05f, 0.0f}, Yaw(180.0f));
        KeepRolling(car, {0.0f, 0.0f, -k.speed});
        Steps(1);
        const double start = e.time().fixedTime;
        StartRace();
        Seconds(4.0);
        if (k.resetAfter < 0) {
            EXPECT_TRUE(drops.empty()) << k.speed;
        } else {
            ASSERT_EQ(drops.size(), 1u) << k.speed;
            EXPECT_NEAR(drops[0] - start, k.resetAfter, 0.05) << k.speed;
        }
        engine::DestroyImmediate(&car->gameObject());
    }
}

TEST_F(CarBody, OneStuckTimerServesEveryStuckCase) {
    Ground();
    Car* car = Settled({0.0f, 0.05f, 0.0f}, Yaw(180.0f));
    StartRace();
    Seconds(2.0);  // facing backwards and standing: under its 2.5 s limit
    EXPECT_TRUE(drops.empty());
    EXPECT_NEAR(car->StuckTime(), 2.0f, 0.03f);
    car->Rigidbody()->SetRotation(glm::quat(1, 0, 0, 0));  // facing forward, still standing
    Seconds(0.95);
    EXPECT_TRUE(drops.empty());
    Seconds(0.2);  // 2 + 1.1 > 3: the standing limit counts the time already spent
    EXPECT_EQ(drops.size(), 1u);
}

TEST_F(CarBody, StuckCheckWaitsForTheStartAndEndsAtTheFinish) {
    Ground();
    Car* car = Settled();
    Seconds(5.0);
    EXPECT_TRUE(drops.empty());  // waiting on the start line
    StartRace();
    car->Finish();
    Seconds(5.0);
    EXPECT_TRUE(drops.empty());
    EXPECT_EQ(car->StuckTime(), 0.0f);
}

TEST_F(CarBody, WorldBoundsStartOneResetAtATimeAtAnyMoment) {
    Ground();
    Car* car = Settled();
    engine::BoxCollider* bounds = Zone(Car::WorldBoundsTag);
    car->OnTriggerEnter(*bounds);  // before the start
    Seconds(0.2);
    car->OnTriggerEnter(*bounds);  // within the half second of the first reset
    EXPECT_EQ(drops.size(), 1u);
    Seconds(0.4);
    EXPECT_EQ(resets.size(), 1u);
    StartRace();
    car->Finish();
    car->OnTriggerEnter(*bounds);  // after the finish
    Seconds(0.6);
    EXPECT_EQ(drops.size(), 2u);
    EXPECT_EQ(resets.size(), 2u);
}

TEST_F(CarBody, FallingIntoTheWorldBoundsResetsTheCar) {
    // No ground at all: the car falls into the trigger below.
    Zone(Car::WorldBoundsTag, {0.0f, -20.0f, 0.0f}, {100.0f, 4.0f, 100.0f});
    Car* car = DrivenCar({0.0f, 0.0f, 0.0f});
    Watch(car);
    ASSERT_GT(StepUntil([this] { return !drops.empty(); }, 5.0), 0.0);
}

TEST_F(CarBody, ADestroyedCarLeavesNothingBehindInThePhysicsWorld) {
    Ground();
    Car* car = Settled();
    engine::DestroyImmediate(&car->gameObject());
    Steps(1);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f));
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);  // the ground, not the car's body
}

TEST_F(CarBody, ResetPutsTheCarAtTheCheckpointBehindItFacingDownTheTrack) {
    Ground();
    // Checkpoints at 0 and 50, a non-checkpoint at 44 right next to the car.
    auto* waypoints = Graph({{{0, 0.5f, 0}, true}, {{0, 0.5f, 44}, false}, {{3, 0.5f, 50}, true}});
    Car* car = Settled({0.0f, 0.05f, 45.0f}, Yaw(-30.0f));
    ASSERT_NEAR(car->Controller()->LastTrackPosition().z, 45.0f, 0.1f);
    car->ResetOnTrack();
    Seconds(0.6);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0], waypoints->Points()[0].Get());  // behind it, though 50 is nearer
    EXPECT_LT(glm::distance(car->transform().position(), glm::vec3(0, 0.5f, 0)), 0.1f);
    EXPECT_GT(car->transform().forward().z, 0.999f);
    EXPECT_GT(car->transform().up().y, 0.999f);
    EXPECT_LT(glm::length(car->Rigidbody()->angularVelocity()), 0.5f);
}

TEST_F(CarBody, ResetUpVectorFollowsTheGroundOrIsWorldUpOverNothing) {
    Car* car = DrivenCar({0.0f, 50.0f, 0.0f});
    EXPECT_EQ(car->ResetOnTrackUpVector(), glm::vec3(0, 1, 0));  // nothing below within 10 m
    // A slope tilted 20 degrees about X under all three rays.
    GameObject* slope = GameObject::Create("Slope");
    slope->transform().SetPosition({0.0f, 45.0f, 0.0f});
    slope->transform().SetRotation(glm::angleAxis(glm::radians(-20.0f), glm::vec3(1, 0, 0)));
    auto* box = slope->AddComponent<engine::BoxCollider>();
    box->size = {10, 1, 20};
    box->Rebuild();
    const glm::vec3 up = car->ResetOnTrackUpVector();
    EXPECT_NEAR(up.y, std::cos(glm::radians(20.0f)), 1e-3f);
    EXPECT_NEAR(up.z, -std::sin(glm::radians(20.0f)), 1e-3f);
    // Two of the rays hit a small step only: the mean of the hits, not normalised.
    slope->transform().SetPosition({0.0f, -500.0f, 0.0f});
    GameObject* step = GameObject::Create("Step");
    step->transform().SetPosition({0.0f, 45.0f, -1.0f});
    auto* stepBox = step->AddComponent<engine::BoxCollider>();
    stepBox->size = {10, 1, 3};
    stepBox->Rebuild();
    Steps(1);
    EXPECT_NEAR(glm::length(car->ResetOnTrackUpVector() - glm::vec3(0, 1, 0)), 0.0f, 1e-3f);
}

TEST_F(CarBody, FinishIsReportedOnceOnTheFirstCrossing) {
    Ground();
    Car* car = Settled();
    int finishes = 0;
    car->OnFinish.Add([&] { ++finishes; });
    e.RunFrame();  // registered with the race in Start
    ASSERT_EQ(game->NotFinishedCars().size(), 1u);
    engine::BoxCollider* line = Zone(Car::FinishTag);
    car->OnTriggerEnter(*line);
    car->OnTriggerEnter(*line);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(game->FinishedCars(), std::vector<Car*>{car});
    EXPECT_TRUE(game->NotFinishedCars().empty());
}

TEST_F(CarBody, TriggersReachTheTrackPiecesByTag) {
    Car* car = DrivenCar({0.0f, 20.0f, 0.0f});  // in the air, far from everything
    car->Rigidbody()->SetUseGravity(false);
    Steps(2);
    std::vector<std::pair<float, float>> fov;
    car->OnFovChange.Add([&](float m, float t) { fov.emplace_back(m, t); });
    engine::Rigidbody* rb = car->Rigidbody();

    // Booster: the view widens on entry, the push runs while inside, back on exit.
    engine::BoxCollider* boost = Zone(Car::BoosterTag);
    boost->gameObject().AddComponent<Booster>();
    car->OnTriggerEnter(*boost);
    rb->SetVelocity({0, 0, 10});
    car->OnTriggerStay(*boost);
    Steps(1);
    EXPECT_NEAR(rb->velocity().z, 10.0f + 100.0f * 0.02f, 0.2f);
    car->OnTriggerExit(*boost);
    EXPECT_EQ(fov, (std::vector<std::pair<float, float>>{{1.5f, 0.1f}, {1.0f, 1.0f}}));

    // Trampoline (found on the trigger's parent): thrown up once.
    GameObject* pad = GameObject::Create("Trampoline");
    pad->AddComponent<engine::Animator>();
    pad->AddComponent<Trampoline>();
    engine::BoxCollider* padTrigger = Zone(Car::TrampolineTag);
    padTrigger->transform().SetParent(&pad->transform());
    rb->SetVelocity({0, 0, 0});
    car->OnTriggerEnter(*padTrigger);
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, 2.0f, 0.1f);

    // Hammer: slowed to 70%.
    engine::BoxCollider* head = Zone(Car::HammerTag);
    head->gameObject().AddComponent<engine::Animator>();
    head->gameObject().AddComponent<Hammer>();
    rb->SetVelocity({0, 0, 10});
    car->OnTriggerEnter(*head);
    EXPECT_NEAR(rb->velocity().z, 7.0f, 1e-3f);

    // Concrete block: slowed once for pieces broken close together; each piece goes.
    GameObject* block = GameObject::Create("Block");
    block->AddComponent<ConcreteBlock>();
    engine::BoxCollider* piece1 = Zone(Car::ConcreteBlockTag);
    engine::BoxCollider* piece2 = Zone(Car::ConcreteBlockTag);
    piece1->transform().SetParent(&block->transform());
    piece2->transform().SetParent(&block->transform());
    rb->SetVelocity({0, 0, 10});
    car->OnTriggerEnter(*piece1);
    car->OnTriggerEnter(*piece2);
    EXPECT_NEAR(rb->velocity().z, 7.0f, 1e-3f);
    EXPECT_FALSE(piece1->enabled());
    EXPECT_FALSE(piece2->enabled());

    // Any other piece answers through its interface; a plain trigger does nothing.
    engine::BoxCollider* gateTrigger = Zone("Untagged");
    Gate* gate = gateTrigger->gameObject().AddComponent<Gate>();
    car->OnTriggerEnter(*gateTrigger);
    EXPECT_EQ(gate->cars, std::vector<Car*>{car});
    rb->SetVelocity({0, 0, 10});
    car->OnTriggerEnter(*Zone("Scenery"));
    EXPECT_EQ(rb->velocity(), glm::vec3(0, 0, 10));
    EXPECT_EQ(fov.size(), 2u);
}

class CarBumps : public CarBody {
  protected:
    engine::Collision Hit(engine::Collider* other, glm::vec3 relativeVelocity,
                          glm::vec3 normal = {0, 0, -1}) {
        engine::Collision c;
        c.collider = other;
        c.rigidbody = other ? other->attachedRigidbody() : nullptr;
        c.relativeVelocity = relativeVelocity;
        c.contacts.push_back({glm::vec3(1, 2, 3), normal, 0.0f, nullptr, other});
        c.contacts.push_back({glm::vec3(1, 2, 4), normal, 0.0f, nullptr, other});
        return c;
    }
    void Record(Car* car) {
        car->OnCarCollision.Add([this](float m) { impacts.push_back(m); });
        car->OnOtherCarCollision.Add([this](glm::vec3 p) { carHits.push_back(p); });
    }
    std::vector<float> impacts;
    std::vector<glm::vec3> carHits;
};

TEST_F(CarBumps, BumpingABotPushesItAndSoundsFromHalfTheSpeedOfAWallHit) {
    Ground();
    Car* car = Settled({0.0f, 0.05f, 0.0f});
    Car* bot = RaceCar("Prefabs/Race Cars/Bot Car", {5.0f, 0.05f, 0.0f});
    Seconds(1.0);
    Record(car);
    auto* botSkin = bot->gameObject().GetComponentInChildren<engine::BoxCollider>();
    ASSERT_TRUE(botSkin && botSkin->gameObject().CompareTag(Car::BotTag));
    const glm::vec3 botAt = bot->transform().position();
    car->OnCollisionEnter(Hit(botSkin, {3, 0, 0}, {-1, 0, 0}));
    EXPECT_EQ(impacts.size(), 1u);  // 3 m/s > 2.5 against a bot
    ASSERT_EQ(carHits.size(), 1u);  // and it is a race car
    EXPECT_EQ(carHits[0], glm::vec3(1, 2, 3));
    Seconds(1.0);
    // Pushed away from the car (toward +X) by 100 N per kg of the bumping car.
    EXPECT_GT(bot->transform().position().x - botAt.x, 1.0f);
    EXPECT_LT(std::abs(bot->transform().position().z - botAt.z), 0.5f);

    // The same bump against a wall is silent.
    engine::BoxCollider* wall = Zone("Untagged", {0, 0, 30});
    car->OnCollisionEnter(Hit(wall, {3, 0, 0}));
    car->OnCollisionEnter(Hit(wall, {0, 0, 5}));  // exactly 5 m/s: still nothing
    EXPECT_EQ(impacts.size(), 1u);
    car->OnCollisionEnter(Hit(wall, {0, 0, 6}));
    ASSERT_EQ(impacts.size(), 2u);
    EXPECT_NEAR(impacts[1], -6.0f, 1e-4f);  // along the mean contact normal
    EXPECT_EQ(carHits.size(), 1u);          // a wall is not a race car

    // After the finish bots are not pushed any more.
    Seconds(4.0);  // the first push has run out and the bot has stopped
    car->Finish();
    const glm::vec3 botNow = bot->transform().position();
    car->OnCollisionEnter(Hit(botSkin, {1, 0, 0}, {-1, 0, 0}));
    Seconds(1.0);
    EXPECT_LT(glm::distance(bot->transform().position(), botNow), 0.2f);
}

TEST_F(CarBumps, DrivingIntoAWallRaisesTheImpact) {
    Ground();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({0.0f, 1.0f, 30.0f});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->size = {20, 2, 1};
    box->Rebuild();
    Car* car = Settled();
    Record(car);
    driver->accel = 1.0f;
    ASSERT_GT(StepUntil([&] { return !impacts.empty(); }, 8.0), 0.0);
    EXPECT_GT(std::abs(impacts[0]), 5.0f);
    EXPECT_TRUE(carHits.empty());
}

TEST_F(CarBody, LandingReportsTheVerticalSpeed) {
    Ground();
    Car* car = Settled();
    std::vector<float> landings;
    car->OnWheelCollision.Add([&](float vy) { landings.push_back(vy); });
    car->Rigidbody()->SetPosition(car->transform().position() + glm::vec3(0, 1.0f, 0));
    ASSERT_GT(StepUntil([&] { return !landings.empty(); }, 2.0), 0.0);
    // About the free-fall speed from the wheels' drop (1 m less the suspension's reach).
    EXPECT_GT(landings[0], 3.0f);
    EXPECT_LT(landings[0], 4.6f);
}

TEST(CarSound, VolumeGrowsWithTheImpactAndFallsWithPower) {
    struct Case {
        float force, power, volume;
    } cases[] = {{5, 1, 0.4f}, {20, 2, 0.8f}, {100, 1, 0.8f}, {10, 2, 0.4f}, {0, 1, 0}};
    for (const auto& k : cases)
        EXPECT_NEAR(Car::CollisionSoundVolume(k.force, k.power), k.volume, 1e-6f)
            << k.force << " " << k.power;
}

TEST_F(CarBody, SpringboardRaisesItsEvent) {
    Car* car = DrivenCar();
    int jumps = 0;
    car->OnSpringboardTrigger.Add([&] { ++jumps; });
    car->SpringboardTrigger();
    EXPECT_EQ(jumps, 1);
}

}  // namespace
}  // namespace car_test
