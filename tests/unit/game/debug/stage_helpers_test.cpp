// The small helpers of the display and tool stages: the turntable, the camera turned by
// the A and D keys, and the mesh collider rebuilt from a first child's mesh.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input.h"
#include "engine/physics/components/collider.h"
#include "engine/render/components/mesh_renderer.h"
#include "game/debug/camera_rotation_beh.h"
#include "game/debug/mesh_col_updater.h"
#include "game/debug/rotator.h"
#include "support/headless_game.h"

namespace {

// Each test gets its own engine with an empty scene, where the objects it creates live until
// TearDown drops the engine.
class StageHelpers : public ::testing::Test {
  protected:
    void SetUp() override {
        e = test_support::StartHeadlessGame(SM_ASSET_DIR, {});
        e->CreateScene("Stage", 0);
    }
    void TearDown() override { e.reset(); }
    // One simulated second, as whole frames.
    void RunSecond() {
        // The end is measured on the engine's clock, not the wall clock. The small slack in the
        // loop keeps rounding in the summed frame times from adding one more frame.
        const double end = e->time().time + 1.0;
        while (e->time().time < end - 1e-6) e->RunFrame();
    }
    std::unique_ptr<engine::Engine> e;
};

// Folds the angle into the range above -180 up to 180, so a turn to the left reads as negative:
// 315 becomes -45.
float Yaw(GameObject& o) {
    float y = o.transform().localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

// The second turn starts from where the first ended: 45 - 90 = -45. The tolerances leave room for
// a frame more or less, and the second is wider because the speed doubles and the errors add up.
TEST_F(StageHelpers, ARotatorTurnsAtItsSpeedAboutItsOwnVerticalAxis) {
    GameObject* turntable = GameObject::Create("Turntable");
    auto* rotator = turntable->AddComponent<Rotator>();
    rotator->speed = 45.0f;
    RunSecond();
    EXPECT_NEAR(Yaw(*turntable), 45.0f, 1.0f);
    rotator->speed = -90.0f;
    RunSecond();
    EXPECT_NEAR(Yaw(*turntable), -45.0f, 2.0f);
}

TEST_F(StageHelpers, TheCameraTurnsWhileDOrAIsHeldAndBothCancel) {
    GameObject* eye = GameObject::Create("Eye");
    auto* beh = eye->AddComponent<CameraRotationBeh>();
    EXPECT_FLOAT_EQ(beh->sensitivity, 0.25f);
    // A turn of 30 degrees stands well clear of the 1 degree tolerance below, which the default
    // sensitivity would not.
    beh->sensitivity = 30.0f;
    struct Case {
        bool d, a;
        float turn;  // degrees over one second
    };
    for (const Case c : {Case{true, false, 30.0f}, Case{false, true, -30.0f},
                         Case{true, true, 0.0f}, Case{false, false, 0.0f}}) {
        // The yaw carries over between cases, so each one is measured from its own start. It goes
        // to 30 and back to 0, never near the fold at 180.
        const float before = Yaw(*eye);
        engine::Input::InjectKey(engine::Key::D, c.d);
        engine::Input::InjectKey(engine::Key::A, c.a);
        RunSecond();
        EXPECT_NEAR(Yaw(*eye) - before, c.turn, 1.0f) << "D " << c.d << " A " << c.a;
    }
    // Key state is set through static calls, so both keys are released here to keep them from
    // staying held for a later test.
    engine::Input::InjectKey(engine::Key::D, false);
    engine::Input::InjectKey(engine::Key::A, false);
}

TEST_F(StageHelpers, UpdateMeshColReplacesEveryMeshColliderWithOneOnTheFirstChild) {
    GameObject* root = GameObject::Create("Piece");
    root->AddComponent<engine::MeshCollider>();
    GameObject* first = GameObject::Create("Road");
    // Road is attached before Rail, which makes it the first child and so the one whose mesh is
    // used.
    first->transform().SetParent(&root->transform(), false);
    first->AddComponent<engine::MeshRenderer>()->mesh = "Meshes/Cars/Citroen";
    GameObject* second = GameObject::Create("Rail");
    second->transform().SetParent(&root->transform(), false);
    second->AddComponent<engine::MeshCollider>();
    auto* updater = root->AddComponent<MeshColUpdater>();
    updater->UpdateMeshCol();
    // No frame has run since the update, so the old colliders must be gone at once and not at the
    // end of a frame.
    EXPECT_EQ(root->GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_EQ(second->GetComponent<engine::MeshCollider>(), nullptr);
    auto* rebuilt = first->GetComponent<engine::MeshCollider>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->mesh, "Meshes/Cars/Citroen");
    EXPECT_EQ(root->GetComponentsInChildren<engine::MeshCollider>().size(), 1u);
}

}  // namespace
