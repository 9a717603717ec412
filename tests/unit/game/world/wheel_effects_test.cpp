// Wheel effects: tyre smoke at the contact point, one skid trail per slide handed to the
// shared holder when the slide ends, and a wheel without a smoke template.
#include "game/world/wheel_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/components/particle_system.h"
#include "engine/render/components/trail_renderer.h"
#include "unit/game/car/car_fixture.h"
#include "world_test_support.h"

namespace {

using engine::ParticleSystem;
using engine::TrailRenderer;

class WheelEffectsTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearLines();
        GameObject* smokeTemplate = Template("Tyre Smoke");
        smoke = smokeTemplate->AddComponent<ParticleSystem>();
        smoke->rateOverTime = 50.0f;  // would smoke by itself if the copy were not stopped
        smoke->startSpeed = {0.0f, 0.0f};
        smoke->simulationSpace = engine::ParticleSpace::World;
        trail = Template("Skid Trail")->AddComponent<TrailRenderer>();
        trail->time = 20.0f;  // outlives the holder's 10 s

        wheelObject = GameObject::Create("Wheel FL");
        wheelObject->transform().SetPosition({1.0f, 0.3f, 5.0f});
        wheel = wheelObject->AddComponent<WheelEffects>();
        wheel->SkidTrailTemplate.Reset(&trail->transform());
        if (GetParam()) wheel->skidParticles.Reset(smoke);
        e.RunFrame();  // the wheel starts
    }
    // Templates wait switched off, as they do in a car's content.
    GameObject* Template(const char* name) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        return o;
    }
    int TrailsUnder(const Transform& parent) const {
        int count = 0;
        for (Transform* child : parent.children())
            if (child->gameObject().GetComponent<TrailRenderer>()) ++count;
        return count;
    }

    engine::Engine e;
    ParticleSystem* smoke = nullptr;
    TrailRenderer* trail = nullptr;
    GameObject* wheelObject = nullptr;
    WheelEffects* wheel = nullptr;
};

TEST_P(WheelEffectsTest, ASlideSmokesAtTheWheelAndLeavesOneTrailThatOutlivesItOnTheHolder) {
    const bool withSmoke = GetParam();
    const bool warned =
        world_test::Logged("Wheel FL no particle system found on car to generate smoke particles",
                           engine::LogLevel::Warning);
    EXPECT_EQ(warned, !withSmoke);
    ParticleSystem* own = wheel->skidParticles.Get();
    if (withSmoke) {
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, smoke) << "the wheel smokes through its own copy";
        EXPECT_EQ(own->transform().parent(), &wheelObject->transform());
        EXPECT_TRUE(own->gameObject().activeInHierarchy());
        EXPECT_FALSE(own->isEmitting());
        e.RunFrames(10);
        EXPECT_EQ(own->particleCount(), 0) << "no smoke until asked";
    } else {
        EXPECT_EQ(own, nullptr);
    }

    // A slide of several physics steps, the wheel moving on between them.
    std::set<Transform*> trails;
    for (int step = 0; step < 6; ++step) {
        wheelObject->transform().SetPosition({1.0f + 0.4f * static_cast<float>(step), 0.3f, 5.0f});
        wheel->EmitTyreSmoke();
        trails.insert(wheel->SkidTrail());
        e.RunFrame();
    }
    EXPECT_TRUE(wheel->skidding());
    EXPECT_EQ(trails.size(), 1u) << "one trail for the whole slide";
    ASSERT_NE(wheel->SkidTrail(), nullptr);
    EXPECT_EQ(TrailsUnder(wheelObject->transform()), 1);
    Transform* mark = wheel->SkidTrail();
    EXPECT_EQ(mark->parent(), &wheelObject->transform());
    EXPECT_TRUE(mark->gameObject().activeInHierarchy());
    if (withSmoke) {
        EXPECT_EQ(own->particleCount(), 6);
        EXPECT_EQ(glm::distance(own->transform().position(), wheelObject->transform().position()),
                  0.0f)
            << "no wheel collider: the contact point is the wheel's own position";
    }

    const glm::vec3 where = mark->position();
    const int points = mark->gameObject().GetComponent<TrailRenderer>()->positionCount();
    EXPECT_GE(points, 5);
    wheel->EndSkidTrail();
    EXPECT_FALSE(wheel->skidding());
    EXPECT_EQ(wheel->SkidTrail(), nullptr);
    Transform* holder = WheelEffects::DetachedParent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject().name, "Skid Trails - Detached");
    EXPECT_EQ(holder->parent(), nullptr);
    EXPECT_EQ(mark->parent(), holder);
    EXPECT_EQ(mark->position(), where) << "the mark stays where it was drawn";
    wheel->EndSkidTrail();  // nothing more to end
    EXPECT_EQ(mark->parent(), holder);

    // It stays on the road for 10 s, then goes.
    auto* keeper = holder->gameObject().GetComponent<SkidTrailHolder>();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->KeptCount(), 1);
    const int made = static_cast<int>(e.FindObjectsOfType<TrailRenderer>(true).size());
    EXPECT_EQ(made, WheelEffects::PreparedTrails + 1) << "ready ones, the template";
    EXPECT_EQ(keeper->SpareCount(), WheelEffects::PreparedTrails - 1);
    wheelObject->transform().SetPosition({20.0f, 0.3f, 5.0f});
    e.RunSeconds(9.8);
    EXPECT_TRUE(mark->gameObject().activeInHierarchy());
    EXPECT_EQ(mark->gameObject().GetComponent<TrailRenderer>()->positionCount(), points);
    e.RunSeconds(0.4);
    EXPECT_FALSE(mark->gameObject().activeInHierarchy()) << "gone from the road";
    EXPECT_EQ(keeper->KeptCount(), 0);
    EXPECT_EQ(keeper->SpareCount(), WheelEffects::PreparedTrails);

    // The next slide draws a fresh mark with a ready trail rather than a new object.
    wheel->EmitTyreSmoke();
    EXPECT_TRUE(wheel->skidding());
    Transform* next = wheel->SkidTrail();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->gameObject().activeInHierarchy());
    EXPECT_EQ(next->parent(), &wheelObject->transform());
    EXPECT_EQ(next->gameObject().GetComponent<TrailRenderer>()->positionCount(), 0);
    EXPECT_EQ(keeper->SpareCount(), WheelEffects::PreparedTrails - 1);
    EXPECT_EQ(static_cast<int>(e.FindObjectsOfType<TrailRenderer>(true).size()), made);
}

INSTANTIATE_TEST_SUITE_P(SmokeTemplate, WheelEffectsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Set" : "Missing"; });

// The shipped race car sliding through a full-steer turn under the drive model.
class WheelEffectsOnACar : public car_test::CarWorld {};

TEST_F(WheelEffectsOnACar, ADriftSmokesAndMarksTheRoadUnderEachTyre) {
    Ground();
    Car* car = DrivenCar({0.0f, 0.05f, 0.0f});
    CarController* controller = car->Controller();
    Seconds(1.0);
    driver->accel = 1.0f;
    ASSERT_GT(StepUntil([&] { return controller->CurrentSpeed() > 70.0f; }, 10.0), 0.0);
    auto wheels = car->gameObject().GetComponentsInChildren<WheelEffects>();
    ASSERT_EQ(wheels.size(), 4u);
    for (WheelEffects* w : wheels) EXPECT_FALSE(w->skidding());

    driver->steering = 1.0f;
    std::set<Transform*> marks;
    bool checked = false;
    const double took = StepUntil(
        [&] {
            for (WheelEffects* w : wheels) {
                if (!w->skidding()) continue;
                marks.insert(w->SkidTrail());
                engine::WheelHit hit;
                auto* collider = w->gameObject().GetComponent<engine::WheelCollider>();
                if (!collider->GetGroundHit(hit)) continue;
                // The newest puff was made where the tyre met the road in this step (the
                // hit is the one the step's cast found), and the mark lies on the road,
                // not up in the wheel arch.
                const auto puffs = w->skidParticles->particles();
                if (puffs.empty()) {
                    ADD_FAILURE() << "a sliding wheel without smoke";
                    continue;
                }
                const auto newest =
                    std::min_element(puffs.begin(), puffs.end(),
                                     [](const auto& a, const auto& b) { return a.age < b.age; });
                // Puffs start anywhere on the emitter's small flat disc (set a little
                // above the road) and rise.
                ParticleSystem* smoke = w->skidParticles.Get();
                const glm::vec3 off =
                    newest->position -
                    (hit.point + smoke->transform().rotation() * smoke->shapeOffset);
                EXPECT_NEAR(off.y, 0.0f, 0.04f);
                EXPECT_LT(glm::length(glm::vec2(off.x, off.z)),
                          w->skidParticles->shapeRadius + 0.1f);
                EXPECT_NEAR(w->SkidTrail()->position().y, 0.0f, 0.05f);
                checked = true;
            }
            return controller->AllWheelsSkidding();
        },
        2.5);
    ASSERT_GT(took, 0.0) << "no drift";
    EXPECT_TRUE(checked);
    Steps(10);
    int smoking = 0;
    for (WheelEffects* w : wheels) {
        if (w->skidding()) marks.insert(w->SkidTrail());
        smoking += w->skidParticles->particleCount() > 0;
    }
    EXPECT_EQ(smoking, 4);
    // A wheel that slid, gripped and slid again may have laid two; never one per step.
    EXPECT_GE(marks.size(), 4u);
    EXPECT_LE(marks.size(), 8u);
}

}  // namespace
