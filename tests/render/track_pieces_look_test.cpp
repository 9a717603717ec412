// Pictures of the stunt courses drawn offscreen: every biome at the start line, and the
// pieces at work on the player's car (a curved booster, a trampoline throw, a hammer
// blow with flying panels and dust, a shattered concrete block, the lit finish). The
// pictures are kept under the test output folder for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/fracture.h"
#include "engine/anim/spline.h"
#include "engine/core/engine.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/render_settings.h"
#include "engine/render/components/render_system.h"
#include "engine/render/texture.h"
#include "game/car/car.h"
#include "game/car/player_car_control.h"
#include "game/core/key_save.h"
#include "game/game_session.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/merge/merge_panel.h"
#include "game/race/game.h"
#include "game/ui/ui_controller.h"
#include "game/world/biom_manager.h"
#include "game/world/booster_spline.h"
#include "game/world/car_part.h"
#include "game/world/concrete_block.h"
#include "game/world/finish_effects.h"
#include "game/world/hammer.h"
#include "game/world/player_cam.h"
#include "game/world/trampoline.h"
#include "support/offscreen_game.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

class TrackLook : public test_support::OffscreenGameTest {
  protected:
    void Open(int level) {
        CarSkinManager::ResetSkinLists();
        auto game = test_support::MakeOffscreenGame(Width, Height);
        session = std::move(game.session);
        render = game.render;
        ASSERT_EQ(game.Mode(), engine::render::DeviceMode::Offscreen);
        KeySave::SetInt(KeySave::level, level);
        session->Start();
        ASSERT_TRUE(
            RunUntil([] { return Game::Instance() && PlayerCarControl::Instance(); }, 10.0));
        RunSeconds(0.8);
        for (const auto& line : engine::Log::Lines())
            if (line.level != engine::LogLevel::Info) std::printf("LOG %s\n", line.text.c_str());
    }
    Car& PlayerCar() { return *PlayerCarControl::Instance()->gameObject().GetComponent<Car>(); }
    // From the second level on the level opens in the garage: the player leaves it for
    // the race first.
    void StartRace() {
        CarsMerge::MergePanel* garage = UIController::Instance()->MergePanel();
        if (garage && garage->isActiveAndEnabled()) garage->OnRace_BtnClick();
        UIController::Instance()->OnStart_BtnClick();
        RunSeconds(0.2);
    }
    // A race a few seconds old, as the pieces meet it: the steering hint of the start
    // has faded away.
    void RaceUnderWay() {
        StartRace();
        RunSeconds(UIController::TutorialHandFadeDelay + UIController::TutorialHandFadeTime);
    }
    // Puts the player's car on the road at `position`, heading down the track at `speed`.
    // The chase rig comes along and keeps its place behind the car, as if it had followed
    // the car there; a second of driving then settles it as a player would see it.
    void Place(const glm::vec3& position, float speed) {
        engine::Rigidbody* rb = PlayerCar().Rigidbody();
        if (PlayerCam* rig = First<PlayerCam>())
            rig->transform().SetPosition(rig->transform().position() + position - rb->position());
        rb->SetPosition(position);
        rb->SetRotation(glm::quat(1, 0, 0, 0));
        rb->SetVelocity({0, 0, speed});
        rb->SetAngularVelocity(glm::vec3(0.0f));
    }
    template <typename T>
    T* First() {
        auto all = E().FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    // Whether the chase camera has a world point in its picture.
    static bool InView(const glm::vec3& world) {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return false;
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return s.z > 0.0f && s.x >= 0.0f && s.x <= Width && s.y >= 0.0f && s.y <= Height;
    }
    bool CarInView() { return InView(PlayerCar().transform().position()); }
    static float Distance(const engine::render::Color32& a, const engine::render::Color32& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

TEST_F(TrackLook, EveryBiomeAtTheStartLine) {
    struct Case {
        int level;
        BiomType biome;
        const char* name;
    };
    std::vector<engine::render::Color32> skies;
    for (const Case& c :
         {Case{0, BiomType::Default, "start_default"}, Case{1, BiomType::Clouds, "start_clouds"},
          Case{2, BiomType::City, "start_city"}, Case{3, BiomType::Space, "start_space"}}) {
        Open(c.level);
        BiomManager* biome = First<BiomManager>();
        ASSERT_NE(biome, nullptr) << c.name;
        EXPECT_EQ(biome->Type(), c.biome) << c.name;
        ASSERT_NE(biome->Applied(), nullptr) << c.name;
        StartRace();
        RunSeconds(1.5);
        const auto shot = Shot(c.name);
        skies.push_back(shot.GetPixel(Width / 2, Height - 8));
        // The road ahead is in view: the middle of the picture is not sky.
        int road = 0;
        for (int y = Height / 4; y < Height / 2; y += 6)
            for (int x = Width / 4; x < Width * 3 / 4; x += 6)
                if (Distance(shot.GetPixel(x, y), skies.back()) > 60) ++road;
        EXPECT_GT(road, 150) << c.name;
        session.reset();
    }
    for (std::size_t i = 1; i < skies.size(); ++i)
        EXPECT_GT(Distance(skies[i], skies[i - 1]), 30) << "each biome has its own sky";
}

TEST_F(TrackLook, ACarFollowsACurvedBooster) {
    Open(0);
    RaceUnderWay();
    BoosterSpline* booster = First<BoosterSpline>();
    ASSERT_NE(booster, nullptr);
    auto* spline = booster->gameObject().GetComponent<engine::Spline>();
    ASSERT_NE(spline, nullptr);
    const glm::vec3 start = spline->transform().TransformPoint(spline->points.front());
    Place(start + glm::vec3(0, 0.6f, -25.0f), 22.0f);
    RunSeconds(1.9);
    const auto shot = Shot("curved_booster");
    const glm::vec3 v = PlayerCar().Rigidbody()->velocity();
    EXPECT_GT(std::fabs(v.x), 1.0f) << "the car swings with the curve";
    EXPECT_TRUE(CarInView());
    const engine::SplineSample next = spline->Project(spline->transform().InverseTransformPoint(
        PlayerCar().transform().position() + glm::vec3(0, 0, 30.0f)));
    EXPECT_TRUE(InView(spline->transform().TransformPoint(next.position)))
        << "the strip ahead of the car is in the picture";
}

TEST_F(TrackLook, ATrampolineThrowsTheCarUp) {
    Open(0);
    RaceUnderWay();
    Trampoline* pad = First<Trampoline>();
    ASSERT_NE(pad, nullptr);
    Place(pad->transform().position() + glm::vec3(0, 0.6f, -30.0f), 22.0f);
    const float padY = pad->transform().position().y;
    // Off the pad's far edge, on the way up.
    ASSERT_TRUE(RunUntil([&] { return PlayerCar().transform().position().y > padY + 1.5f; }, 3.0));
    Shot("trampoline_throw");
    EXPECT_TRUE(CarInView());
    EXPECT_TRUE(InView(pad->transform().position())) << "the pad under the car";
}

TEST_F(TrackLook, AHammerBlowKnocksPanelsLooseAndRaisesDust) {
    Open(0);
    RaceUnderWay();
    Hammer* hammer = First<Hammer>();
    ASSERT_NE(hammer, nullptr);
    auto* animator = hammer->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Under the gantry just before the head comes down through the middle.
    const glm::vec3 at = hammer->transform().position();
    Place(at + glm::vec3(0, 0.6f, -20.0f), 0.0f);
    RunSeconds(1.0);
    ASSERT_TRUE(RunUntil(
        [&] { return animator->CurrentState() == "Swing" && animator->StateTime() > 1.05f; }, 5.0));
    Place(at + glm::vec3(0, 0.6f, -2.0f), 2.0f);
    bool hit = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (CarPart* part :
                 PlayerCarControl::Instance()->gameObject().GetComponentsInChildren<CarPart>(true))
                hit = hit || part->GetState() != CarPart::State::fixedJoint;
            for (CarPart* part : E().FindObjectsOfType<CarPart>(true))
                hit = hit ||
                      (part->GetState() != CarPart::State::fixedJoint && part->Health() < 60.0f);
            return hit;
        },
        2.0));
    RunSeconds(0.12);
    Shot("hammer_hit");
    EXPECT_TRUE(CarInView());
}

TEST_F(TrackLook, AConcreteBlockShatters) {
    Open(0);
    RaceUnderWay();
    ConcreteBlock* block = First<ConcreteBlock>();
    ASSERT_NE(block, nullptr);
    auto pieces = block->gameObject().GetComponentsInChildren<engine::BoxCollider>();
    ASSERT_FALSE(pieces.empty());
    Place(block->transform().position() + glm::vec3(0, 0.6f, -25.0f), 20.0f);
    auto broken = [&] {
        for (engine::BoxCollider* piece : pieces)
            if (!piece->enabled()) return true;
        return false;
    };
    ASSERT_TRUE(RunUntil(broken, 3.0));
    RunSeconds(0.08);
    Shot("block_shattered");
    EXPECT_TRUE(CarInView());
    ASSERT_NE(engine::FragmentPool::Instance(), nullptr);
    EXPECT_GT(engine::FragmentPool::Instance()->InFlight(), 5);
}

TEST_F(TrackLook, TheFinishLightsUpForThePlayer) {
    Open(0);
    RaceUnderWay();
    FinishEffects* arch = First<FinishEffects>();
    ASSERT_NE(arch, nullptr);
    Place(arch->transform().position() + glm::vec3(0, 0.6f, -20.0f), 24.0f);
    ASSERT_TRUE(RunUntil([&] { return PlayerCar().IsFinished(); }, 4.0));
    // Just over the line, the sparks up over the beam.
    RunSeconds(0.2);
    Shot("finish_lit");
    Transform* lights = arch->transform().Find("Finish Lights");
    ASSERT_NE(lights, nullptr);
    EXPECT_TRUE(lights->gameObject().activeSelf());
    EXPECT_TRUE(CarInView());
    ASSERT_GT(lights->childCount(), 1);
    for (int i = 0; i < lights->childCount(); ++i)
        EXPECT_TRUE(InView(lights->GetChild(i)->position()))
            << lights->GetChild(i)->gameObject().name << " is in the picture";
}

}  // namespace
