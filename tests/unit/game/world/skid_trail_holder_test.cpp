// The skid trail holder with many wheels' templates at once: each slide gets a trail made
// from its own wheel's template, gone trails come back to the template they were made
// from, and a trail that went with its wheel leaves nothing behind that could be handed
// out again.
#include "game/world/skid_trail_holder.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/render/components/trail_renderer.h"

namespace {

using engine::TrailRenderer;

class ManyWheels : public ::testing::Test {
  protected:
    void SetUp() override {
        holder = GameObject::Create("Skid Trails - Detached")->AddComponent<SkidTrailHolder>();
        for (int i = 0; i < kWheels; ++i) {
            GameObject* t = GameObject::Create("Skid Trail " + std::to_string(i));
            t->AddComponent<TrailRenderer>();
            t->SetActive(false);  // templates wait switched off
            templates.push_back(&t->transform());
            wheels.push_back(&GameObject::Create("Wheel " + std::to_string(i))->transform());
            holder->Prepare(*templates.back(), kPrepared);
        }
        e.RunFrame();  // the ready trails start, then wait as spares
        e.RunFrame();
    }
    static bool MadeFrom(const Transform& trail, const Transform& source) {
        return trail.gameObject().name.rfind(source.gameObject().name, 0) == 0;
    }

    static constexpr int kWheels = 40;
    static constexpr int kPrepared = 3;
    engine::Engine e;
    SkidTrailHolder* holder = nullptr;
    std::vector<Transform*> templates;
    std::vector<Transform*> wheels;
};

TEST_F(ManyWheels, EachSlideDrawsWithItsOwnTemplatesTrailsAndGivesThemBack) {
    EXPECT_EQ(holder->SpareCount(), kWheels * kPrepared);
    const auto objects = [&] { return e.FindObjectsOfType<TrailRenderer>(true).size(); };
    const std::size_t made = objects();
    // Every wheel slides twice at once (a skid and a landing streak).
    std::vector<Transform*> drawing;
    for (int i = kWheels - 1; i >= 0; --i)
        for (int k = 0; k < 2; ++k) {
            Transform* trail = holder->Take(*templates[i], *wheels[i]);
            ASSERT_NE(trail, nullptr);
            EXPECT_TRUE(MadeFrom(*trail, *templates[i])) << trail->gameObject().name;
            EXPECT_EQ(trail->parent(), wheels[i]);
            EXPECT_TRUE(trail->gameObject().activeInHierarchy());
            drawing.push_back(trail);
        }
    EXPECT_EQ(objects(), made) << "ready trails were used, none made";
    EXPECT_EQ(holder->SpareCount(), kWheels * (kPrepared - 2));
    for (Transform* trail : drawing) holder->Keep(*trail, 1.0f);
    EXPECT_EQ(holder->KeptCount(), 2 * kWheels);
    e.RunSeconds(1.1);
    EXPECT_EQ(holder->KeptCount(), 0);
    EXPECT_EQ(holder->SpareCount(), kWheels * kPrepared);
    // A wheel that runs out makes one more from its own template.
    for (int k = 0; k < kPrepared; ++k) holder->Take(*templates[7], *wheels[7]);
    Transform* extra = holder->Take(*templates[7], *wheels[7]);
    EXPECT_TRUE(MadeFrom(*extra, *templates[7]));
    EXPECT_EQ(objects(), made + 1);
}

TEST_F(ManyWheels, ATrailThatWentWithItsWheelIsNeverHandedOutAgain) {
    Transform* trail = holder->Take(*templates[3], *wheels[3]);
    holder->Keep(*trail, 0.5f);
    trail->SetParent(wheels[3], true);  // caught by the wheel again before it went
    engine::DestroyImmediate(&wheels[3]->gameObject());
    e.RunSeconds(0.6);
    EXPECT_EQ(holder->KeptCount(), 0);
    for (int k = 0; k < kPrepared; ++k) {
        Transform* next = holder->Take(*templates[3], *wheels[4]);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->gameObject().activeInHierarchy());
    }
}

}  // namespace
