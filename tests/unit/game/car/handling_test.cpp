// Headless handling checks: a real race car (the shipped prefab and model) driven on
// flat ground by fixed inputs, once for each drive type, with tolerances.
#include <cmath>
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

INSTANTIATE_TEST_SUITE_P(DriveTypes, Handling,
                         ::testing::Values(CarDriveType::FrontWheelDrive,
                                           CarDriveType::RearWheelDrive,
                                           CarDriveType::FourWheelDrive),
                         [](const auto& info) {
                             switch (info.param) {
                                 case CarDriveType::FrontWheelDrive:
                                     return std::string("Front");
                                 case CarDriveType::RearWheelDrive:
                                     return std::string("Rear");
                                 default:
                                     return std::string("FourWheel");
                             }
                         });

}  // namespace
}  // namespace car_test
