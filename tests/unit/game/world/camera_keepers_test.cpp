#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/components/camera.h"
#include "engine/render/components/render_system.h"
#include "engine/ui/canvas.h"
#include "game/world/camera_position_keeper.h"
#include "game/world/rotate_camera_panel.h"
#include "game/world/world_position_keeper.h"
#include "unit/game/world/camera_rig_support.h"

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraKeepersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* o = GameObject::Create("Main Camera");
        o->tag = "MainCamera";
        o->transform().SetPosition({2.0f, 5.0f, -10.0f});
        o->transform().SetEulerAngles({20.0f, 30.0f, 0.0f});
        camera = o->AddComponent<engine::Camera>();
        // Another screen camera that is not the main one.
        GameObject::Create("Other Camera")->AddComponent<engine::Camera>();
    }
    Transform& View() const { return camera->transform(); }

    camera_test::CameraLevel level;  // the engine and a quiet log
    engine::Camera* camera = nullptr;
};

TEST_F(CameraKeepersTest, AnEffectKeepsItsPlaceInFrontOfTheMainCameraAsItMovesAndTurns) {
    GameObject* effect = GameObject::Create("Wreckage");
    const glm::vec3 spawn = View().position() + View().forward() * 5.0f + glm::vec3(0.5f, 0, 0);
    effect->transform().SetPosition(spawn);
    auto* keeper = effect->AddComponent<CameraPositionKeeper>();
    keeper->SetOffset(spawn - View().position());
    const glm::vec3 seenFromCamera = View().InverseTransformPoint(spawn);

    level.e.RunFrame();
    ExpectNear(effect->transform().position(), spawn);

    View().SetPosition({-7.0f, 1.0f, 40.0f});
    View().SetEulerAngles({-10.0f, 200.0f, 15.0f});
    level.e.RunFrame();
    ExpectNear(View().InverseTransformPoint(effect->transform().position()), seenFromCamera);
    ExpectNear(keeper->Offset(), spawn - glm::vec3(2.0f, 5.0f, -10.0f));
}

TEST_F(CameraKeepersTest, AnEffectKeepsUpWithTheCameraShakingInTheSameFrame) {
    // The chase rig moves in the physics step and tilts in a routine; the keeper must
    // place the effect after both.
    camera->gameObject().tag = "Untagged";  // the rig's camera is the main one here
    level.MakePlayer(glm::vec3(0.0f), camera_test::Euler(0, 0), true, 100.0f);
    level.MakeRig();
    level.e.RunFrames(5);
    Transform& rigView = level.camera->transform();
    GameObject* effect = GameObject::Create("Wreckage");
    const glm::vec3 offset = rigView.forward() * 5.0f;
    effect->transform().SetPosition(rigView.position() + offset);
    effect->AddComponent<CameraPositionKeeper>()->SetOffset(offset);
    const glm::vec3 seenFromCamera = rigView.InverseTransformPoint(rigView.position() + offset);
    level.car->OnCarCollision.Raise(20.0f);
    for (int i = 0; i < 6; ++i) {
        level.e.RunFrame();
        ExpectNear(rigView.InverseTransformPoint(effect->transform().position()), seenFromCamera);
    }
}

TEST_F(CameraKeepersTest, ALabelHoversOverItsWorldPointOnScreen) {
    const glm::vec2 screen(engine::RenderSystem::Get().ScreenSize());
    GameObject* label = GameObject::Create("Label");
    auto* keeper = label->AddComponent<WorldPositionKeeper>();
    const glm::vec3 point = View().position() + View().forward() * 12.0f;
    keeper->SetPosition(point);
    level.e.RunFrame();
    // Straight ahead: the middle of the screen, 12 m in front.
    ExpectNear(label->transform().position(), glm::vec3(screen * 0.5f, 12.0f));

    // The camera slides right: the point drifts left on screen, same distance.
    View().SetPosition(View().position() + View().right() * 2.0f);
    level.e.RunFrame();
    const glm::vec3 p = label->transform().position();
    EXPECT_LT(p.x, screen.x * 0.5f - 1.0f);
    EXPECT_NEAR(p.y, screen.y * 0.5f, 1e-2f);
    EXPECT_NEAR(p.z, 12.0f, 1e-3f);
    EXPECT_EQ(keeper->WorldPosition(), point);
}

class RotateCameraPanelTest : public CameraKeepersTest {
  protected:
    void SetUp() override {
        CameraKeepersTest::SetUp();
        stage = GameObject::Create("Stage Camera");
        stage->transform().SetEulerAngles({25.0f, 10.0f, 0.0f});
        panel = GameObject::Create("Rotate Panel")->AddComponent<RotateCameraPanel>();
        const engine::FieldInfo* field = RotateCameraPanel::StaticType().Find("_camera");
        ASSERT_NE(field, nullptr);
        // Wire the panel to the stage camera the way scene content does.
        engine::LoadContext ctx;
        ctx.findById = [this](const std::string&) -> engine::Object* { return stage; };
        field->read(*panel, nlohmann::json{{"ref", "stage"}}, ctx);
        for (auto& deferred : ctx.deferred) deferred();
        width = engine::Canvas::CurrentScreenSize().x;
        startForward = stage->transform().forward();
    }
    // The stage camera's forward axis turned about the world's up axis.
    glm::vec3 Turned(float degrees) const {
        return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * startForward;
    }

    GameObject* stage = nullptr;
    RotateCameraPanel* panel = nullptr;
    float width = 0.0f;
    glm::vec3 startForward{0.0f};
};

TEST_F(RotateCameraPanelTest, HalfAScreenWidthOfDragTurnsFiftyDegreesAboutWorldUp) {
    ASSERT_GT(width, 0.0f);
    panel->OnPointerDown({100.0f, 300.0f});
    panel->OnDrag({100.0f + width * 0.25f, 320.0f});
    panel->OnDrag({100.0f + width * 0.5f, 280.0f});  // vertical movement does not count
    ExpectNear(stage->transform().forward(), Turned(50.0f));
    // Dragging back to the left turns back.
    panel->OnDrag({100.0f + width * 0.1f, 280.0f});
    ExpectNear(stage->transform().forward(), Turned(10.0f));
    panel->OnPointerUp({100.0f + width * 0.1f, 280.0f});
    // The camera's own tilt is kept: the turn is about the world's up axis.
    EXPECT_NEAR(stage->transform().eulerAngles().x, 25.0f, 1e-3f);
}

TEST_F(RotateCameraPanelTest, OnlyMovementSinceTheLastEventCounts) {
    panel->OnPointerDown({500.0f, 0.0f});
    panel->OnPointerUp({500.0f, 0.0f});
    // A new press far away starts the movement afresh.
    panel->OnPointerDown({0.0f, 0.0f});
    panel->OnDrag({width * 0.2f, 0.0f});
    ExpectNear(stage->transform().forward(), Turned(20.0f));
    panel->OnPointerUp({width * 0.2f, 0.0f});
    // A drag that arrives without its press turns nothing by itself.
    panel->OnDrag({width * 0.9f, 0.0f});
    ExpectNear(stage->transform().forward(), Turned(20.0f));
    panel->OnDrag({width * 0.8f, 0.0f});
    ExpectNear(stage->transform().forward(), Turned(10.0f));
}

TEST_F(RotateCameraPanelTest, AScreenWithoutWidthTurnsNothing) {
    panel->Turn(300.0f, 0.0f);
    ExpectNear(stage->transform().forward(), startForward);
    panel->Turn(-300.0f, 600.0f);
    ExpectNear(stage->transform().forward(), Turned(-50.0f));
}

}  // namespace
