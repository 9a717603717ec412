// The race progress bar: the share of the way from where the player's car stood at
// the start to the nearest point of the finish line's box, along the ground only.
#include "game/ui/level_progress.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/components/collider.h"
#include "engine/render/components/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/car/car.h"
#include "game/car/player_car_control.h"
#include "game/game_components.h"

namespace {

TEST(ProgressRule, OneMinusTheShareLeftKeptWithinTheBar) {
    EXPECT_FLOAT_EQ(LevelProgress::ProgressFor(100.0f, 100.0f), 0.0f);
    EXPECT_FLOAT_EQ(LevelProgress::ProgressFor(25.0f, 100.0f), 0.75f);
    EXPECT_FLOAT_EQ(LevelProgress::ProgressFor(0.0f, 100.0f), 1.0f);
    EXPECT_FLOAT_EQ(LevelProgress::ProgressFor(150.0f, 100.0f), 0.0f);  // backwards past the start
    // A car that starts on the finish line has nothing left to cover (no division by 0).
    EXPECT_FLOAT_EQ(LevelProgress::ProgressFor(0.0f, 0.0f), 1.0f);
}

// A level with the player's car at the start and a finish line 100 m down the track.
class ProgressBar : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::ClearLines();
        engine::Prefs::Close();
        engine::render::DeviceConfig c;
        c.mode = engine::render::DeviceMode::Null;
        engine::RenderSystem::Install(c);
        RegisterGameComponents();
    }
    void Build(bool withFinish = true) {
        e.CreateScene("Level 1", 1);
        car = GameObject::Create("Player");
        car->transform().SetPosition({3.0f, 40.0f, 0.0f});
        car->AddComponent<Car>();
        car->AddComponent<PlayerCarControl>();
        if (withFinish) {
            GameObject* finish = GameObject::Create("Finish Line");
            finish->tag = "Finish";
            finish->transform().SetPosition({0.0f, 20.0f, 101.0f});
            auto* box = finish->AddComponent<engine::BoxCollider>();
            box->size = {30.0f, 8.0f, 2.0f};  // spans z 100..102 and x -15..15
            box->SetIsTrigger(true);
        }
        // The bar as a scene file lays it out: its fill's minimum anchor is the designer's.
        const auto doc = engine::Json::parse(R"({"objects": [
          {"id": "canvas", "name": "Canvas", "components": [
            {"type": "Canvas"}, {"type": "LevelProgress", "fields": {"_line": {"ref": "fill"}}}]},
          {"id": "fill", "name": "Fill", "parent": "canvas", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0.2], "anchorMax": [0.6, 1]}}]}]})");
        engine::Engine::ActivationBatch batch(e);
        const auto roots = engine::SceneLoader::Build(doc, "bar", *e.activeScene(), nullptr);
        progress = roots.front()->GetComponent<LevelProgress>();
        line = roots.front()
                   ->transform()
                   .Find("Fill")
                   ->gameObject()
                   .GetComponent<engine::RectTransform>();
    }
    void Start() { e.RunFrame(); }
    void MoveCar(const glm::vec3& p) {
        car->transform().SetPosition(p);
        e.RunFrame();
    }

    engine::Engine e;
    GameObject* car = nullptr;
    engine::RectTransform* line = nullptr;
    LevelProgress* progress = nullptr;
};

TEST_F(ProgressBar, FollowsTheCarAlongTheGroundAndStaysWithinTheBar) {
    Build();
    Start();
    EXPECT_EQ(LevelProgress::Instance(), progress);
    EXPECT_FLOAT_EQ(progress->Progress(), 0.0f);
    EXPECT_FLOAT_EQ(line->anchorMax().x, 0.0f);
    EXPECT_FLOAT_EQ(line->anchorMin().y, 0.2f);  // the minimum anchor stays as designed

    struct Case {
        glm::vec3 at;
        float expected;
    };
    // The point of the box nearest the car's start is (3, _, 100), 100 m away; the bar
    // measures to that point all race long.
    const Case cases[] = {
        {{3.0f, 40.0f, 50.0f}, 0.5f},
        {{3.0f, 10.0f, 75.0f}, 0.75f},    // lower on the track: height does not count
        {{3.0f, 24.0f, 100.0f}, 1.0f},    // level with the point
        {{-4.0f, 30.0f, 100.0f}, 0.93f},  // across the line from it
        {{3.0f, 20.0f, 140.0f}, 0.6f},    // past the finish the way back counts again
        {{3.0f, 20.0f, 300.0f}, 0.0f},    // ... but never below the bar's start
        {{3.0f, 45.0f, -60.0f}, 0.0f},    // backwards past the start
    };
    for (const Case& c : cases) {
        MoveCar(c.at);
        EXPECT_NEAR(progress->Progress(), c.expected, 1e-4f) << c.at.x << " " << c.at.z;
        EXPECT_NEAR(line->anchorMax().x, c.expected, 1e-4f);
        EXPECT_FLOAT_EQ(line->anchorMax().y, 1.0f);
        EXPECT_FLOAT_EQ(line->anchorMin().y, 0.2f);
    }
}

TEST_F(ProgressBar, WithoutAFinishLineTheBarStaysEmptyAndSaysWhy) {
    Build(false);
    Start();
    MoveCar({3.0f, 40.0f, 50.0f});
    EXPECT_FLOAT_EQ(progress->Progress(), 0.0f);
    EXPECT_FLOAT_EQ(line->anchorMax().x, 0.0f);
    EXPECT_TRUE(engine::Log::Contains(
        "LevelProgress: no finish line in the scene, the progress bar stays empty",
        engine::LogLevel::Warning));
}

TEST(ClosestPoint, OfAWorldBoxToAPoint) {
    const glm::vec3 lo(-1.0f, 0.0f, 10.0f), hi(1.0f, 2.0f, 12.0f);
    EXPECT_EQ(LevelProgress::ClosestPointOnBox(lo, hi, {0.5f, 1.0f, 11.0f}),
              glm::vec3(0.5f, 1.0f, 11.0f));
    EXPECT_EQ(LevelProgress::ClosestPointOnBox(lo, hi, {5.0f, -3.0f, 0.0f}),
              glm::vec3(1.0f, 0.0f, 10.0f));
}

}  // namespace
