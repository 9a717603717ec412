#include "game/world/player_cam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/base/log.h"
#include "engine/core/scene_loader.h"
#include "game/core/key_save.h"
#include "game/game_components.h"
#include "game/garage/collection/collection_panel.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "unit/game/world/camera_rig_support.h"

namespace {

using camera_test::Euler;

constexpr float Offset = 8.0f;  // the rig's default distance behind the follow point

float Sin(float degrees) { return std::sin(glm::radians(degrees)); }
float Cos(float degrees) { return std::cos(glm::radians(degrees)); }

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles compared on the circle: 345 and -15 are the same yaw.
void ExpectAngle(float actual, float expected, float tolerance = 1e-3f) {
    float d = std::fmod(actual - expected, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    EXPECT_NEAR(d, 0.0f, tolerance) << "actual " << actual << ", expected " << expected;
}

// Where a rig with pitch `pitch` and yaw `yaw` sits behind a car at `car` whose nose
// points `carForwardX` across the track: up and back along its own backward axis.
glm::vec3 RigPlace(const glm::vec3& car, float pitch, float yaw, float carForwardX) {
    const glm::vec3 backward(-Cos(pitch) * Sin(yaw), Sin(pitch), -Cos(pitch) * Cos(yaw));
    return car + glm::vec3(-1.5f * carForwardX, 3.0f, 0.0f) + backward * Offset;
}

class PlayerCamTest : public ::testing::Test {
  protected:
    camera_test::CameraLevel level;
};

// ---- following the car ----

TEST_F(PlayerCamTest, TheFirstFrameSnapsTheRigBehindTheCarWithoutEasing) {
    const glm::vec3 carAt(4.0f, 1.0f, 30.0f);
    level.MakePlayer(carAt, Euler(0, 0));
    // Authored far away but already turned the way it will look.
    level.MakeRig(glm::vec3(-50.0f, 20.0f, -80.0f), Euler(30, 0));
    level.e.RunFrame();
    ExpectNear(level.RigTransform().position(), RigPlace(carAt, 30, 0, 0));
    EXPECT_EQ(level.rig->Target(), &level.driver->transform());
    EXPECT_EQ(level.rig->LensTransform(), &level.lens->transform());
    EXPECT_EQ(level.rig->ViewCamera(), level.camera);
}

struct PoseCase {
    const char* name;
    glm::vec3 carEuler;
    float rigPitch;
    float rigYaw;
};

class PlayerCamPoseTest : public PlayerCamTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PlayerCamPoseTest, TheRigSettlesAboveAndBehindLookingDownTheTrack) {
    const PoseCase& c = GetParam();
    const glm::vec3 carAt(-3.0f, 2.0f, 120.0f);
    level.MakePlayer(carAt, c.carEuler);
    level.MakeRig(glm::vec3(10.0f, 0.0f, 0.0f), Euler(0, 90));
    level.e.RunFrames(1500);  // 30 s: far longer than any of the easing rates need

    const glm::vec3 forward = level.driver->transform().forward();
    const glm::vec3 euler = level.RigTransform().eulerAngles();
    ExpectAngle(euler.x, c.rigPitch);
    ExpectAngle(euler.y, c.rigYaw);
    ExpectAngle(euler.z, 0.0f);
    ExpectNear(level.RigTransform().position(), RigPlace(carAt, c.rigPitch, c.rigYaw, forward.x));
}

INSTANTIATE_TEST_SUITE_P(
    Headings, PlayerCamPoseTest,
    ::testing::Values(
        // Straight down the track: no sideways shift, no yaw.
        PoseCase{"Straight", Euler(0, 0), 30.0f, 0.0f},
        // Heading right across the track: 1.5 m to the left, yawed 15 degrees right.
        PoseCase{"FullRight", Euler(0, 90), 30.0f, 15.0f},
        PoseCase{"FullLeft", Euler(0, -90), 30.0f, -15.0f},
        // Nose 10 degrees down a slope and turned 30 degrees: the rig looks 40 down and
        // yaws by 15 times the nose's sideways part.
        PoseCase{"DownhillTurned", Euler(10, 30), 40.0f, 15.0f * Sin(30) * Cos(10)},
        // Facing back up the track the heading has no sideways part: no yaw.
        PoseCase{"Backwards", Euler(0, 180), 30.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerCamTest, EachStepTurnsPitchAndYawTheShortWayAtTheirOwnRatesAndNeverRolls) {
    level.MakePlayer(glm::vec3(0.0f), Euler(0, 90));  // wants pitch 30, yaw 15
    level.MakeRig();
    level.e.RunFrame();
    level.RigTransform().SetEulerAngles(Euler(50, 340, 20));
    const glm::vec3 before = level.RigTransform().position();
    level.e.RunFrame();

    const glm::vec3 euler = level.RigTransform().eulerAngles();
    ExpectAngle(euler.x, 50.0f - 20.0f * 0.02f * 1.0f);   // pitch at 1 per second
    ExpectAngle(euler.y, 340.0f + 35.0f * 0.02f * 5.0f);  // yaw at 5 per second, through 0
    ExpectAngle(euler.z, 0.0f);
    // The position eases a tenth of the way toward the place taken with the new rotation.
    const glm::vec3 place = RigPlace(glm::vec3(0.0f), euler.x, euler.y, 1.0f);
    ExpectNear(level.RigTransform().position(), before + (place - before) * 0.1f);
}

TEST_F(PlayerCamTest, TheRigMovesOnPhysicsStepsNotOnFrames) {
    level.MakePlayer(glm::vec3(0.0f), Euler(0, 0));
    level.MakeRig();
    level.e.RunFrame();
    level.RigTransform().SetPosition(glm::vec3(0.0f, 100.0f, 0.0f));
    // Frames at 100 per second with 0.02 s steps: a step every other frame.
    level.e.time().targetFrameRate = 100;
    level.e.RunFrame();
    EXPECT_FLOAT_EQ(level.RigTransform().position().y, 100.0f);
    level.e.RunFrame();
    const float afterOneStep = level.RigTransform().position().y;
    const float target = RigPlace(glm::vec3(0.0f), 30, 0, 0).y;
    EXPECT_NEAR(afterOneStep, 100.0f + (target - 100.0f) * 0.1f, 1e-3f);
}

// ---- field of view and lens ----

struct ViewCase {
    const char* name;
    float speedKmh;
    bool inBooster;
    int upgradeLevel;
    float fov;
    float approach;
};

class PlayerCamViewTest : public PlayerCamTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(PlayerCamViewTest, TheViewAndTheLensSettleForSpeedBoostAndModelLevel) {
    const ViewCase& c = GetParam();
    // The selected model's level counts, not model 0's.
    KeySave::SetInt(KeySave::selectedSkinId, 3);
    KeySave::SetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, 3), c.upgradeLevel);
    KeySave::SetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, 0), 2);
    level.MakePlayer(glm::vec3(0.0f), Euler(-5, 0), true, c.speedKmh);
    level.MakeRig();
    level.e.RunFrame();
    if (c.inBooster) level.car->OnFovChange.Raise(1.5f, 0.1f);
    level.e.RunFrames(300);

    ASSERT_NEAR(level.driver->Speed(), c.speedKmh, 0.01f);
    EXPECT_NEAR(level.camera->fieldOfView, c.fov, 1e-3f);
    ExpectNear(level.lens->transform().localPosition(), glm::vec3(0.0f, 0.0f, c.approach));
}

INSTANTIATE_TEST_SUITE_P(
    SpeedToView, PlayerCamViewTest,
    ::testing::Values(ViewCase{"Standstill", 0.0f, false, 0, 60.0f, 0.0f},
                      // The model scale widens the top end only.
                      ViewCase{"StandstillTopModel", 0.0f, false, 4, 60.0f, 0.0f},
                      ViewCase{"HalfSpeed", 50.0f, false, 0, 70.0f, 5.0f},
                      ViewCase{"TopSpeed", 100.0f, false, 0, 80.0f, 10.0f},
                      // Past the reference speed the view holds while the lens keeps going.
                      ViewCase{"TwiceTopSpeed", 200.0f, false, 0, 80.0f, 20.0f},
                      ViewCase{"BoosterHalfSpeed", 50.0f, true, 0, 75.0f, 5.0f},
                      ViewCase{"BoosterTopSpeed", 100.0f, true, 0, 90.0f, 10.0f},
                      ViewCase{"TopModelTopSpeed", 100.0f, false, 4, 88.0f, 11.0f},
                      ViewCase{"TopModelTwiceTopSpeed", 200.0f, false, 4, 88.0f, 22.0f},
                      ViewCase{"LevelTwoTopSpeed", 100.0f, false, 2, 84.0f, 10.5f},
                      ViewCase{"TopModelInBoosterTopSpeed", 100.0f, true, 4, 99.0f, 11.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerCamTest, TheViewFollowsTheTuningPanelsReferenceSpeed) {
    const float saved = CarController::DefaultMaxSpeed;
    level.MakePlayer(glm::vec3(0.0f), Euler(-5, 0), true, 100.0f);
    level.MakeRig();
    CarController::DefaultMaxSpeed = 200.0f;
    level.e.RunFrames(300);
    EXPECT_NEAR(level.camera->fieldOfView, 70.0f, 1e-3f);
    // A slider pulled to 0 must not blow the view up: the car reads as standing.
    CarController::DefaultMaxSpeed = 0.0f;
    level.e.RunFrames(300);
    CarController::DefaultMaxSpeed = saved;
    EXPECT_NEAR(level.camera->fieldOfView, 60.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(level.lens->transform().localPosition().z));
}

TEST_F(PlayerCamTest, EachStepTheViewClosesAFifthOfItsGapPerSecond) {
    level.MakePlayer(glm::vec3(0.0f), Euler(-5, 0), true, 100.0f);
    level.MakeRig();
    level.camera->fieldOfView = 40.0f;
    level.e.RunFrame();  // the multiplier reaches 1 in this first step
    EXPECT_NEAR(level.camera->fieldOfView, 40.0f + (80.0f - 40.0f) * 0.1f, 1e-4f);
    EXPECT_NEAR(level.lens->transform().localPosition().z, 10.0f * 0.1f, 1e-4f);
}

TEST_F(PlayerCamTest, TheBoostMultiplierRampsAtOneOverItsChangeTime) {
    level.MakePlayer(glm::vec3(0.0f), Euler(0, 0));
    level.MakeRig();
    EXPECT_EQ(level.rig->FovMultiplier(), 0.0f);
    level.e.RunFrame();
    EXPECT_FLOAT_EQ(level.rig->FovMultiplier(), 1.0f);

    // Entering a booster: 1 -> 1.5 in 0.05 s, landing exactly on the target.
    level.car->OnFovChange.Raise(1.5f, 0.1f);
    const float entering[] = {1.2f, 1.4f, 1.5f, 1.5f};
    for (float expected : entering) {
        level.e.RunFrame();
        EXPECT_NEAR(level.rig->FovMultiplier(), expected, 1e-5f);
    }
    // Leaving it: back to 1 in 0.5 s.
    level.car->OnFovChange.Raise(1.0f, 1.0f);
    level.e.RunFrames(24);
    EXPECT_NEAR(level.rig->FovMultiplier(), 1.02f, 1e-4f);
    level.e.RunFrame();
    EXPECT_FLOAT_EQ(level.rig->FovMultiplier(), 1.0f);
}

TEST_F(PlayerCamTest, AChangeTimeBelowTheFloorUsesTheFloor) {
    level.MakePlayer(glm::vec3(0.0f), Euler(0, 0));
    level.MakeRig();
    level.e.RunFrame();
    for (float changeTime : {0.0f, -1.0f, 0.005f}) {
        level.rig->SetFovMultiplier(1.5f, changeTime);
        EXPECT_FLOAT_EQ(level.rig->ChangeFovMultiplierTime(), 0.01f) << changeTime;
        level.e.RunFrame();  // 0.02 s at 100 per second: there at once, not running away
        EXPECT_FLOAT_EQ(level.rig->FovMultiplier(), 1.5f) << changeTime;
        level.rig->SetFovMultiplier(1.0f, 0.0f);
        level.e.RunFrame();
    }
    level.rig->SetFovMultiplier(1.5f, 0.25f);
    EXPECT_FLOAT_EQ(level.rig->ChangeFovMultiplierTime(), 0.25f);
    EXPECT_FLOAT_EQ(level.rig->TargetFovMultiplier(), 1.5f);
}

// ---- model level ----

TEST_F(PlayerCamTest, FovScaleClampsItsValueAndLogsTheNewScale) {
    level.MakePlayer(glm::vec3(0.0f), Euler(0, 0));
    level.MakeRig();
    level.e.RunFrame();
    struct Case {
        float value;
        float scale;
        const char* line;
    };
    const Case cases[] = {
        {-1.0f, 1.0f, "Fov scale change 1"},       {0.0f, 1.0f, "Fov scale change 1"},
        {0.25f, 1.025f, "Fov scale change 1.025"}, {0.5f, 1.05f, "Fov scale change 1.05"},
        {1.0f, 1.1f, "Fov scale change 1.1"},      {3.0f, 1.1f, "Fov scale change 1.1"}};
    for (const Case& c : cases) {
        engine::Log::ClearLines();
        level.rig->SetFovScale(c.value);
        EXPECT_FLOAT_EQ(level.rig->FovScale(), c.scale) << c.value;
        const auto lines = engine::Log::Lines();
        ASSERT_EQ(lines.size(), 1u) << c.value;
        EXPECT_EQ(lines[0].text, c.line);
    }
}

TEST_F(PlayerCamTest, TheSelectedModelsUpgradeLevelSetsTheScale) {
    KeySave::SetInt(KeySave::selectedSkinId, 7);
    level.MakePlayer(glm::vec3(0.0f), Euler(0, 0));
    level.MakeRig();
    level.e.RunFrame();
    const std::string key = KeySave::PerSkin(KeySave::skinUpgradeLevel, 7);
    const std::pair<int, float> cases[] = {{0, 1.0f}, {1, 1.025f}, {2, 1.05f}, {3, 1.075f},
                                           {4, 1.1f}, {6, 1.1f},   {-2, 1.0f}};
    for (auto [upgradeLevel, scale] : cases) {
        KeySave::SetInt(key, upgradeLevel);
        level.rig->CollectionPanel_OnPlayerLevelChange();
        EXPECT_FLOAT_EQ(level.rig->FovScale(), scale) << upgradeLevel;
    }
    // The collection tells the camera when the race car's level changes.
    KeySave::SetInt(key, 3);
    CollectionPanel::OnPlayerLevelChange.Raise();
    EXPECT_FLOAT_EQ(level.rig->FovScale(), 1.075f);
    // So does the merge board when its new top car becomes the race model.
    KeySave::SetInt(KeySave::selectedSkinId, 8);
    KeySave::SetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, 8), 1);
    CarsMergeManager::OnMainCarChanged.Raise();
    EXPECT_FLOAT_EQ(level.rig->FovScale(), 1.025f);
}

// ---- falling out and the reset onto the track ----

TEST_F(PlayerCamTest, AResetFadesOutThenSnapsTheRigOntoThePlacedCarAndFadesBackIn) {
    const glm::vec3 carAt(5.0f, 0.0f, 40.0f);
    level.MakeUI();
    level.MakePlayer(carAt, Euler(0, 90));
    level.MakeRig();
    level.e.RunFrames(1500);  // settled behind the car: pitch 30, yaw 15
    ExpectAngle(level.RigTransform().eulerAngles().y, 15.0f);

    level.car->ResetOnTrack();
    EXPECT_TRUE(level.ui->IsScreenCovered());
    EXPECT_FLOAT_EQ(level.ui->LastFadeTime(), 0.3f);

    // The car is put back facing down the track once the cover is up.
    int frames = 0;
    while (level.ui->IsScreenCovered() && frames < 100) {
        level.e.RunFrame();
        ++frames;
    }
    ASSERT_FALSE(level.ui->IsScreenCovered());
    EXPECT_FLOAT_EQ(level.ui->LastFadeTime(), 0.3f);
    ExpectNear(level.driver->transform().forward(), glm::vec3(0.0f, 0.0f, 1.0f));

    // The place is taken with the rig's rotation from before the snap (still yawed 15),
    // without the sideways shift of the new heading; then the rig turns straight.
    ExpectNear(level.RigTransform().position(), RigPlace(carAt, 30, 15, 0));
    const glm::vec3 euler = level.RigTransform().eulerAngles();
    ExpectAngle(euler.x, 30.0f);
    ExpectAngle(euler.y, 0.0f);
    ExpectAngle(euler.z, 0.0f);
}

TEST_F(PlayerCamTest, FallingWithoutAScreenFlowDoesNothingButFollow) {
    level.MakePlayer(glm::vec3(0.0f), Euler(0, 0));
    level.MakeRig();
    level.e.RunFrame();
    level.car->OnDropInWorldBounds.Raise();
    level.car->OnResetOnTrack.Raise(nullptr);
    level.e.RunFrame();
    ExpectNear(level.RigTransform().position(), RigPlace(glm::vec3(0.0f), 30, 0, 0));
}

// ---- lifetime ----

TEST_F(PlayerCamTest, ADestroyedRigLeavesTheCarsEventsAndTheCarGoesOn) {
    level.MakeUI();
    level.MakePlayer(glm::vec3(0.0f), Euler(0, 0));
    level.MakeRig(glm::vec3(0.0f), glm::vec3(0.0f), false);
    level.e.RunFrame();
    // The rig follows the view changes and the resets; the screen flow covers the resets.
    EXPECT_EQ(level.car->OnFovChange.Count(), 1u);
    EXPECT_EQ(level.car->OnDropInWorldBounds.Count(), 1u);
    EXPECT_EQ(level.car->OnResetOnTrack.Count(), 2u);

    engine::Destroy(level.rigRoot);
    level.e.RunFrame();
    EXPECT_EQ(level.car->OnFovChange.Count(), 0u);
    EXPECT_EQ(level.car->OnDropInWorldBounds.Count(), 1u);
    EXPECT_EQ(level.car->OnResetOnTrack.Count(), 1u);
    level.car->OnFovChange.Raise(1.5f, 0.1f);
    level.car->OnDropInWorldBounds.Raise();
    EXPECT_TRUE(level.ui->IsScreenCovered());
    level.car->OnResetOnTrack.Raise(nullptr);

    // Without the screen flow the car's resets are nobody's business.
    engine::Destroy(&level.ui->gameObject());
    level.e.RunFrame();
    EXPECT_EQ(level.car->OnDropInWorldBounds.Count(), 0u);
    EXPECT_EQ(level.car->OnResetOnTrack.Count(), 0u);
}

TEST_F(PlayerCamTest, WithoutAPlayerCarTheRigStaysWhereItWasPutAndSaysWhy) {
    level.MakeRig(glm::vec3(1.0f, 2.0f, 3.0f), Euler(10, 20));
    level.e.RunFrames(10);
    ExpectNear(level.RigTransform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(engine::Log::Contains("PlayerCam: no player car in the scene to follow",
                                      engine::LogLevel::Warning));
}

// ---- scene content ----

TEST_F(PlayerCamTest, ARigFromSceneDataTakesItsSettings) {
    RegisterGameComponents();
    level.MakePlayer(glm::vec3(0.0f), Euler(-5, 0), true, 100.0f);
    const auto doc = nlohmann::json::parse(R"({ "objects": [
        { "id": "rig", "name": "Camera Rig", "components": [
            { "type": "PlayerCam", "fields": { "_offset": 4, "_startFov": 50, "_maxFov": 70,
                                               "_maxApproach": 2, "_lerpValue": 50 } } ] },
        { "id": "lens", "name": "Lens", "parent": "rig" },
        { "id": "cam", "name": "Camera", "parent": "lens", "tag": "MainCamera",
          "components": [ { "type": "Camera" } ] } ] })");
    std::vector<GameObject*> roots;
    {
        engine::Engine::ActivationBatch batch(level.e);
        roots = engine::SceneLoader::Build(doc, "rig.json", *level.e.activeScene(), nullptr);
    }
    ASSERT_EQ(roots.size(), 1u);
    level.e.RunFrames(300);
    auto* camera = roots[0]->GetComponentInChildren<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->fieldOfView, 70.0f, 1e-3f);
    Transform* lens = roots[0]->transform().GetChild(0);
    EXPECT_NEAR(lens->localPosition().z, 2.0f, 1e-3f);
    // 4 m back along a rig pitched 30 degrees down behind a car 5 degrees nose-up, snapped
    // onto the car's pose of the step before (the car moves after the rig in a step).
    const glm::vec3 carBefore = level.driver->transform().position() -
                                level.driver->transform().forward() * (100.0f / 3.6f * 0.02f);
    const glm::vec3 expected = carBefore + glm::vec3(0.0f, 3.0f + 4.0f * Sin(25), -4.0f * Cos(25));
    ExpectNear(roots[0]->transform().position(), expected, 1e-2f);
}

}  // namespace
