/*
 * Checks the car controller's drive model on a player car that has settled on flat ground. Many
 * tests set a speed, call Move themselves and read the wheel torques or body velocity at once,
 * with no physics step between. Where ground contact, falling or turning matters, they set the
 * TestDriver's inputs instead and run whole steps, in which the driver calls Move. The last tests
 * cover upgrade values, creation defaults and the change of car model.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "car_fixture.h"
#include "engine/base/log.h"
#include "engine/physics/components/wheel_collider.h"
#include "game/car/car_math.h"
#include "game/garage/car_skin.h"

namespace car_test {
namespace {

// The largest finite float, compared exactly: a rear wheel held by the handbrake must carry this
// very value, not merely a large one.
constexpr float Locked = std::numeric_limits<float>::max();

// A settled player car on flat ground, its drive model called directly.
class DriveModel : public CarWorld {
  protected:
    void SetUp() override {
        CarWorld::SetUp();
        Ground();
        car = DrivenCar();
        c = car->Controller();
        // Listens before the car settles, so the first landing is recorded and every test starts
        // with `grounded` holding a single true.
        c->OnGroundedStateChange.Add([this](bool g) { grounded.push_back(g); });
        Seconds(1.0);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a car that
        // is still in the air.
        ASSERT_TRUE(c->IsGrounded());
    }
    // Takes km/h and sets m/s along the car's own forward axis: 36 km/h becomes 10 m/s. A negative
    // value rolls the car backwards.
    void SetSpeed(float kmh) {
        car->Rigidbody()->SetVelocity(car->transform().forward() * (kmh / 3.6f));
    }
    engine::WheelCollider& W(int i) { return *c->WheelColliders()[static_cast<std::size_t>(i)]; }

    Car* car = nullptr;
    CarController* c = nullptr;
    // Grounded states in the order they were reported.
    std::vector<bool> grounded;
};

// The torque is split evenly over the driven wheels, then scaled by the distance to the cap over
// 10 km/h, at most 1. Four driven wheels at 7.5 km/h under the cap get 0.25 x 0.75 = 0.1875 of
// 8000 each, which is 1500.
TEST_F(DriveModel, DriveTorqueFollowsTheDriveTypeAndFadesOverTheLastTenKmh) {
    struct Case {
        CarDriveType type;
        float belowCap;  // km/h under the speed cap
        float share[4];  // of Torque, per wheel
    } cases[] = {
        {CarDriveType::RearWheelDrive, 25.0f, {0, 0, 0.5f, 0.5f}},
        {CarDriveType::RearWheelDrive, 10.0f, {0, 0, 0.5f, 0.5f}},
        {CarDriveType::RearWheelDrive, 5.0f, {0, 0, 0.25f, 0.25f}},
        {CarDriveType::RearWheelDrive, 0.0f, {0, 0, 0, 0}},
        {CarDriveType::FrontWheelDrive, 30.0f, {0.5f, 0.5f, 0, 0}},
        {CarDriveType::FrontWheelDrive, 2.0f, {0.1f, 0.1f, 0, 0}},
        {CarDriveType::FourWheelDrive, 40.0f, {0.25f, 0.25f, 0.25f, 0.25f}},
        {CarDriveType::FourWheelDrive, 7.5f, {0.1875f, 0.1875f, 0.1875f, 0.1875f}},
    };
    c->SetTorque(8000.0f);
    for (const auto& k : cases) {
        c->SetDriveType(k.type);
        // Speeds are set relative to the cap, so the cases hold whatever the default maximum speed
        // is.
        SetSpeed(c->MaxSpeed() - k.belowCap);
        c->Move({0.0f, 1.0f, 0.0f});
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(W(i).motorTorque(), 8000.0f * k.share[i], 1.0f)
                << "type " << static_cast<int>(k.type) << ", " << k.belowCap
                << " km/h under the cap, wheel " << i;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(W(i).brakeTorque(), 0.0f);
    }
}

TEST_F(DriveModel, CarThatMayNotDriveBrakesWhenRollingAndReversesWhenCrawling) {
    SetSpeed(30.0f);
    c->Move({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(W(0).brakeTorque(), 20000.0f);
    EXPECT_EQ(W(1).brakeTorque(), 20000.0f);
    EXPECT_EQ(W(2).brakeTorque(), Locked);  // the handbrake share of the full brake
    EXPECT_EQ(W(3).brakeTorque(), Locked);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(W(i).motorTorque(), 0.0f);

    // All three speeds count as crawling, even a fast backward roll, so the test is on signed
    // forward speed and not on its size.
    for (float kmh : {4.9f, 0.0f, -30.0f}) {  // crawling, standing, rolling backwards
        SetSpeed(kmh);
        c->Move({0.0f, 0.0f, 1.0f});
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(W(i).motorTorque(), -500.0f) << kmh << " km/h, wheel " << i;
        EXPECT_EQ(W(0).brakeTorque(), 0.0f) << kmh;
        EXPECT_EQ(W(1).brakeTorque(), 0.0f) << kmh;
        EXPECT_EQ(W(2).brakeTorque(), Locked) << kmh;
        EXPECT_EQ(W(3).brakeTorque(), Locked) << kmh;
    }
}

// Reversing puts torque on all four wheels, but rear-wheel drive powers two. Move has to write
// zero to the front pair too, or they would go on pulling backwards during the race.
TEST_F(DriveModel, DrivingAfterAStopLeavesNoReverseTorqueOnUndrivenWheels) {
    c->SetDriveType(CarDriveType::RearWheelDrive);
    SetSpeed(0.0f);
    c->Move({0.0f, 0.0f, 1.0f});  // waiting at the start line
    ASSERT_EQ(W(0).motorTorque(), -500.0f);
    c->Move({0.0f, 1.0f, 0.0f});  // the race starts
    EXPECT_EQ(W(0).motorTorque(), 0.0f);
    EXPECT_EQ(W(1).motorTorque(), 0.0f);
    EXPECT_GT(W(2).motorTorque(), 0.0f);
    EXPECT_EQ(W(2).brakeTorque(), 0.0f);  // the handbrake is off again
}

TEST_F(DriveModel, InTheAirTorquesKeepTheirLastGroundedValuesButTheRearLockStillFollows) {
    driver->accel = 1.0f;
    Steps(3);
    const float motor[4] = {W(0).motorTorque(), W(1).motorTorque(), W(2).motorTorque(),
                            W(3).motorTorque()};
    const float frontBrake = W(0).brakeTorque();
    // High enough that the car cannot land again within the few steps that follow.
    car->Rigidbody()->SetPosition(car->transform().position() + glm::vec3(0.0f, 20.0f, 0.0f));
    Steps(1);  // the wheels find no ground in this step
    // The inputs change only once the wheels have lost the ground. A step still counted as
    // grounded would store new torques and spoil the comparison with the saved ones.
    driver->accel = 0.0f;
    driver->footbrake = 1.0f;
    Steps(2);
    ASSERT_FALSE(c->IsGrounded());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(W(i).motorTorque(), motor[i]) << i;
    EXPECT_EQ(W(0).brakeTorque(), frontBrake);
    EXPECT_EQ(W(2).brakeTorque(), Locked);
    EXPECT_EQ(W(3).brakeTorque(), Locked);
    EXPECT_EQ(grounded, (std::vector<bool>{true, false}));
}

TEST_F(DriveModel, GroundEventsComeOnlyOnChangesAndTheTrackPositionOnlyFromTheGround) {
    EXPECT_EQ(grounded, std::vector<bool>{true});  // the first step on the ground
    const glm::vec3 onGround = car->transform().position();
    EXPECT_LT(glm::distance(c->LastTrackPosition(), onGround), 0.01f);
    car->Rigidbody()->SetPosition(onGround + glm::vec3(0.0f, 3.0f, 0.0f));
    Steps(2);
    ASSERT_EQ(grounded, (std::vector<bool>{true, false}));
    const glm::vec3 lastSeen = c->LastTrackPosition();
    Steps(10);  // falling: the track position stays where a wheel last touched
    EXPECT_EQ(c->LastTrackPosition(), lastSeen);
    // The car is still metres above the ground here, so this holds only if the track position was
    // last recorded after the lift, by a step that still counted the wheels as grounded.
    EXPECT_LT(car->transform().position().y, lastSeen.y - 0.1f);
    Seconds(2.0);
    // Landed (a hard landing may hop once more): each event is a change.
    ASSERT_GE(grounded.size(), 3u);
    for (std::size_t i = 1; i < grounded.size(); ++i) EXPECT_NE(grounded[i], grounded[i - 1]) << i;
    EXPECT_TRUE(grounded.back());
    EXPECT_TRUE(c->IsGrounded());
    EXPECT_LT(glm::distance(c->LastTrackPosition(), car->transform().position()), 0.01f);
}

TEST_F(DriveModel, SpeedCapPullsBackByTwiceTheStepLengthPerStep) {
    c->SetMaxSpeed(100.0f);
    SetSpeed(150.0f);
    c->Move({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(c->CurrentSpeed(), 148.0f, 0.02f);  // 150 - 50 x 2 x 0.02
    // Only a step of half a second or longer lands on the cap at once.
    e.time().fixedDeltaTime = 0.5f;
    // The pull is now 2 x 0.5 = 1 times the excess, so all 50 km/h go in one call. No frame runs
    // before the step length is put back.
    SetSpeed(150.0f);
    c->Move({0.0f, 0.0f, 0.0f});
    e.time().fixedDeltaTime = 0.02f;
    EXPECT_NEAR(c->CurrentSpeed(), 100.0f, 0.02f);
}

TEST_F(DriveModel, StandingStillNothingDividesByZero) {
    // Exactly zero, not the tiny velocity left from settling, so any division by speed would show
    // up as a non-finite result.
    car->Rigidbody()->SetVelocity(glm::vec3(0.0f));
    c->Move({1.0f, 1.0f, 1.0f});
    c->Move({-1.0f, 0.0f, -1.0f});
    const glm::vec3 v = car->Rigidbody()->velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(W(i).motorTorque()));
}

TEST_F(DriveModel, BodySteeringGrowsWithSpeedUpToTwentyKmh) {
    // Standing: full steering does not spin the car.
    driver->steering = 1.0f;
    Steps(25);
    EXPECT_LT(std::abs(car_math::SignedYaw(car->transform().eulerAngles().y)), 0.5f);
    // At 10 km/h half the body steering power in one step (the wheels add little in 0.02 s).
    driver->steering = 0.0f;
    Steps(2);
    const float before = car->transform().eulerAngles().y;
    SetSpeed(10.0f);
    driver->steering = 1.0f;
    // The body steering scales with speed / 20, so 10 km/h gives the factor 0.5 expected below.
    Steps(1);
    const float turned = car_math::SignedYaw(car->transform().eulerAngles().y - before);
    EXPECT_NEAR(turned, 0.5f * c->BodySteeringPower(), 0.3f);
}

// The value is clamped to 0..1 and then blends each range linearly: 0.5 gives 6000 + 0.5 x 14000 =
// 13000 torque. The speed cap is not part of the upgrade and must stay at 90.
TEST_F(DriveModel, UpgradeValueIsClampedAndLogged) {
    struct Case {
        float value, torque, steering, inertia;
    } cases[] = {{1.7f, 20000, 8, 0.5f}, {-1.0f, 6000, 2, 0}, {0.5f, 13000, 5, 0.25f}};
    c->SetMaxSpeed(90.0f);
    for (const auto& k : cases) {
        c->SetUpgradeValue(k.value);
        EXPECT_FLOAT_EQ(c->Torque(), k.torque);
        EXPECT_FLOAT_EQ(c->BodySteeringPower(), k.steering);
        EXPECT_FLOAT_EQ(c->InertiaPower(), k.inertia);
        EXPECT_EQ(c->MaxSpeed(), 90.0f);
    }
    EXPECT_TRUE(Log::Contains("Player Car - set torque 13000 / steering 5 / inertia 0.25",
                              engine::LogLevel::Info));
}

TEST_F(DriveModel, DefaultsAreTakenWhenACarIsCreated) {
    const float saved = CarController::DefaultMaxSpeed;
    CarController::DefaultMaxSpeed = 120.0f;
    GameObject* o = GameObject::Create("Tuned");
    CarController* tuned = o->AddComponent<CarController>();
    // Restored before the checks, so later tests see the usual default and a controller that read
    // the static late, not at creation, would fail.
    CarController::DefaultMaxSpeed = saved;
    EXPECT_EQ(tuned->MaxSpeed(), 120.0f);
    EXPECT_EQ(tuned->Torque(), CarController::DefaultTorque);
    EXPECT_EQ(c->MaxBodyAngle(), 75.0f);
}

TEST_F(DriveModel, SkinTakesTheWheelsOfTheLastModelUnderTheCar) {
    const engine::WheelCollider* oldWheel = &W(0);
    // The first model stays under the car, so SetSkin has two to choose from and must pick the
    // later one.
    GameObject* second = engine::Instantiate(*engine::Resources::LoadPrefab("Prefabs/Cars/Mustang"),
                                             &car->transform());
    c->SetSkin();
    EXPECT_EQ(c->WheelColliders()[0].Get(),
              second->GetComponent<CarSkin>()->WheelColliders()[0].Get());
    EXPECT_NE(c->WheelColliders()[0].Get(), oldWheel);
    // A car without any model has no wheels and still takes its steps.
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<engine::Rigidbody>();
    CarController* none = bare->AddComponent<CarController>();
    none->SetSkin();
    none->Move({1.0f, 1.0f, 0.0f});
    EXPECT_EQ(none->WheelColliders()[0].Get(), nullptr);
    // With no wheels, a plain "every wheel skids" test would be true of the empty set; the answer
    // here has to be false.
    EXPECT_FALSE(none->AllWheelsSkidding());
}

}  // namespace
}  // namespace car_test
