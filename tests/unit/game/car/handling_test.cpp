// Headless handling checks: a real race car (the shipped prefab and model) driven on
// flat ground and parked on a slope by fixed inputs, once for each drive type, with
// tolerances.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "car_fixture.h"
#include "engine/physics/components/wheel_collider.h"
#include "game/car/car_math.h"

namespace car_test {
namespace {

class Handling : public CarWorld, public ::testing::WithParamInterface<CarDriveType> {
  protected:
    void SetUp() override {
        CarWorld::SetUp();
        Ground();
        car = DrivenCar({0.0f, 0.05f, 0.0f});
        c = car->Controller();
        c->SetDriveType(GetParam());
        c->OnSkiddingStateChange.Add([this](bool s) { skidding.push_back(s); });
        c->OnGroundedStateChange.Add([this](bool g) { grounded.push_back(g); });
    }
    float Speed() const { return c->CurrentSpeed(); }
    float Heading() const { return car_math::SignedYaw(car->transform().eulerAngles().y); }
    // Full throttle until the car is within 3 km/h of its cap; the seconds it took.
    double RunUpToCap(double limit = 10.0) {
        driver->accel = 1.0f;
        return StepUntil([this] { return Speed() >= c->MaxSpeed() - 3.0f; }, limit);
    }

    Car* car = nullptr;
    CarController* c = nullptr;
    std::vector<bool> skidding;
    std::vector<bool> grounded;
};

TEST_P(Handling, SettlesAtItsSuspensionTarget) {
    Seconds(4.0);
    for (const auto& ref : c->WheelColliders()) {
        const engine::WheelCollider& w = *ref;
        EXPECT_TRUE(w.isGrounded());
        // The top of the travel sits the unused share of the travel plus the radius above
        // the ground: the spring rests exactly at its target position.
        const float top = w.transform().position().y;
        const float resting =
            w.suspensionDistance * (1.0f - w.suspensionSpring.targetPosition) + w.radius;
        EXPECT_NEAR(top, resting, 0.01f) << w.gameObject().name;
    }
    EXPECT_LT(Speed(), 0.1f);
    EXPECT_GT(car->transform().up().y, 0.999f);
    const glm::vec3 rest = car->transform().position();
    Seconds(2.0);
    EXPECT_LT(glm::distance(car->transform().position(), rest), 0.005f);  // no roll-away, no jitter
}

TEST_P(Handling, ReachesTheSpeedCapOnTheFlatAndHoldsIt) {
    Seconds(1.0);
    const double took = RunUpToCap();
    ASSERT_GT(took, 0.0) << "never got within 3 km/h of " << c->MaxSpeed();
    EXPECT_LT(took, 8.0);
    float lowest = Speed(), highest = Speed();
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        lowest = std::min(lowest, Speed());
        highest = std::max(highest, Speed());
    }
    EXPECT_GT(lowest, c->MaxSpeed() - 4.5f);
    EXPECT_LT(highest, c->MaxSpeed() + 1.0f);
    EXPECT_LT(std::abs(car->transform().position().x), 0.5f);  // straight on
    EXPECT_LT(std::abs(Heading()), 1.0f);
}

TEST_P(Handling, StopsUnderFullBrake) {
    Seconds(1.0);
    ASSERT_GT(RunUpToCap(), 0.0);
    const glm::vec3 from = car->transform().position();
    driver->accel = 0.0f;
    driver->footbrake = 1.0f;
    const double took = StepUntil([this] { return Speed() < 1.0f; }, 6.0);
    ASSERT_GT(took, 0.0);
    EXPECT_LT(took, 4.0);
    EXPECT_LT(glm::distance(car->transform().position(), from), 50.0f);
    EXPECT_LT(std::abs(Heading()), 5.0f);
    const glm::vec3 stopped = car->transform().position();
    Seconds(2.0);
    EXPECT_LT(glm::distance(car->transform().position(), stopped), 0.3f);  // held, not creeping
}

TEST_P(Handling, FullSteerAtSpeedSlidesAllFourWheelsAndTheSlideClearsAfter) {
    Seconds(1.0);
    ASSERT_GT(RunUpToCap(), 0.0);
    ASSERT_TRUE(skidding.empty());
    driver->steering = 1.0f;
    const double took = StepUntil([this] { return c->AllWheelsSkidding(); }, 2.5);
    EXPECT_GT(took, 0.0) << "no drift in a full-steer turn at " << Speed() << " km/h";
    ASSERT_FALSE(skidding.empty());
    EXPECT_TRUE(skidding.front());
    driver->steering = 0.0f;
    Seconds(5.0);
    EXPECT_FALSE(c->AllWheelsSkidding());
    ASSERT_FALSE(skidding.empty());
    EXPECT_FALSE(skidding.back());
    // Raised only on changes.
    for (std::size_t i = 1; i < skidding.size(); ++i) EXPECT_NE(skidding[i], skidding[i - 1]) << i;
}

TEST_P(Handling, LandsARampJumpOnItsWheels) {
    // A 10 degree kicker of 8 m starting at z = 80, its lip 1.4 m above the ground.
    const float angle = glm::radians(10.0f), length = 8.0f, thickness = 1.0f, start = 80.0f;
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform().SetRotation(glm::angleAxis(-angle, glm::vec3(1, 0, 0)));
    ramp->transform().SetPosition(
        {0.0f, 0.5f * length * std::sin(angle) - 0.5f * thickness * std::cos(angle),
         start + 0.5f * thickness * std::sin(angle) + 0.5f * length * std::cos(angle)});
    auto* box = ramp->AddComponent<engine::BoxCollider>();
    box->size = {8.0f, thickness, length};
    box->Rebuild();
    Seconds(1.0);
    driver->accel = 1.0f;
    const float lip = start + length * std::cos(angle);
    ASSERT_GT(StepUntil([&] { return car->transform().position().z > lip - 2.0f; }, 10.0), 0.0);
    const float takeOffSpeed = Speed();
    // Past the lip with the rear wheels too (they may brush its edge on the way).
    ASSERT_GT(StepUntil([&] { return car->transform().position().z > lip + 3.0f; }, 1.0), 0.0);
    ASSERT_FALSE(c->IsGrounded()) << "never left the ground";
    const double flight = StepUntil([this] { return c->IsGrounded(); }, 4.0);
    ASSERT_GT(flight, 0.3) << "a real jump, not a hop over the lip";
    Seconds(2.0);
    EXPECT_GT(car->transform().up().y, 0.98f);
    for (const auto& w : c->WheelColliders()) EXPECT_TRUE(w->isGrounded());
    EXPECT_TRUE(c->IsGrounded());
    EXPECT_LT(std::abs(Heading()), 10.0f);
    EXPECT_GT(Speed(), 0.6f * takeOffSpeed);  // drove on instead of crashing
    EXPECT_FALSE(car->IsResettingOnTrack());
}

std::string DriveTypeName(CarDriveType type) {
    switch (type) {
        case CarDriveType::FrontWheelDrive:
            return "Front";
        case CarDriveType::RearWheelDrive:
            return "Rear";
        default:
            return "FourWheel";
    }
}

INSTANTIATE_TEST_SUITE_P(DriveTypes, Handling,
                         ::testing::Values(CarDriveType::FrontWheelDrive,
                                           CarDriveType::RearWheelDrive,
                                           CarDriveType::FourWheelDrive),
                         [](const auto& info) { return DriveTypeName(info.param); });

// The car parked on a 7 degree hill, about the grade of the levels' first drop after the
// start line, facing down it (the way the tracks fall away) or up it.
class HandlingOnASlope : public CarWorld,
                         public ::testing::WithParamInterface<std::tuple<CarDriveType, bool>> {
  protected:
    void SetUp() override {
        CarWorld::SetUp();
        // Tilted about X so the hill falls away along +Z; its top face passes through the
        // origin.
        const glm::quat tilt = glm::angleAxis(glm::radians(7.0f), glm::vec3(1, 0, 0));
        GameObject* hill = GameObject::Create("Hill");
        hill->transform().SetRotation(tilt);
        hill->transform().SetPosition(tilt * glm::vec3(0.0f, -0.5f, 0.0f));
        auto* box = hill->AddComponent<engine::BoxCollider>();
        box->size = {60.0f, 1.0f, 400.0f};
        box->Rebuild();
        downhill = std::get<1>(GetParam());
        car = DrivenCar(tilt * glm::vec3(0.0f, 0.05f, 0.0f), tilt * Yaw(downhill ? 0.0f : 180.0f));
        c = car->Controller();
        c->SetDriveType(std::get<0>(GetParam()));
    }
    glm::vec3 Position() const { return car->transform().position(); }
    // How far the car has gone along its own nose since `from`.
    float Ahead(const glm::vec3& from) const {
        return glm::dot(Position() - from, car->transform().forward());
    }

    bool downhill = true;
    Car* car = nullptr;
    CarController* c = nullptr;
};

TEST_P(HandlingOnASlope, ParkedCarStandsStillWithNoInputAndWithTheStartLineBrake) {
    struct Input {
        const char* name;
        float footbrake;
    };
    // No input at all leaves every wheel free; before the start the drivers hold the brake,
    // which locks the rear wheels and pushes the others backwards.
    for (const Input input : {Input{"no input", 0.0f}, Input{"start-line brake", 1.0f}}) {
        driver->footbrake = input.footbrake;
        Seconds(2.0);  // settled on the springs under this input
        const float pitch = std::sin(glm::radians(7.0f));
        ASSERT_NEAR(car->transform().forward().y, downhill ? -pitch : pitch, 0.01f)
            << "on the hill";
        EXPECT_LT(c->CurrentSpeed(), 0.01f) << input.name;
        const glm::vec3 parked = Position();
        Seconds(10.0);
        EXPECT_LT(glm::distance(Position(), parked), 0.003f) << input.name;
    }
}

TEST_P(HandlingOnASlope, FullThrottlePullsAwayAtOnce) {
    Seconds(2.0);
    const glm::vec3 parked = Position();
    driver->accel = 1.0f;
    Seconds(0.5);
    // Uphill or down, a quarter of a metre on its way within half a second: no hold left on.
    EXPECT_GT(Ahead(parked), 0.25f);
    if (!downhill) return;
    const double took =
        StepUntil([this] { return c->CurrentSpeed() >= c->MaxSpeed() - 3.0f; }, 10.0);
    ASSERT_GT(took, 0.0) << "never got within 3 km/h of " << c->MaxSpeed();
    EXPECT_LT(took, 8.0);
}

INSTANTIATE_TEST_SUITE_P(DriveTypes, HandlingOnASlope,
                         ::testing::Combine(::testing::Values(CarDriveType::FrontWheelDrive,
                                                              CarDriveType::RearWheelDrive,
                                                              CarDriveType::FourWheelDrive),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return DriveTypeName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "Downhill" : "Uphill");
                         });

}  // namespace
}  // namespace car_test
