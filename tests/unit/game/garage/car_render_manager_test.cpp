/*
 * Checks the garage's car viewer, which builds a column of display copies below the level and
 * moves two cameras to frame one of them. The first request for the main camera builds the copies
 * from the saved unlock states; later requests only move the camera, and the row is switched off
 * once neither camera is on. FixCar turns a full car into a display copy by removing what
 * simulates, collides or sounds. The tests write small car templates and a viewer prefab to an
 * asset folder and load them through the engine.
 */
#include "game/garage/car_render_manager.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/instantiate.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/hinge_joint.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/wheel_collider.h"
#include "engine/render/components/camera.h"
#include "game/core/key_save.h"
#include "game/game_components.h"
#include "game/garage/car_skin.h"
#include "game/garage/car_skin_manager.h"
#include "unit/game/garage/garage_assets.h"

// Stand-ins for the damage and sound components a car model carries, known to the
// display copy by their type names. Each notes when it goes.
namespace {
// Filled in order of destruction by the probes below, and cleared in SetUp because it is shared by
// all tests.
std::vector<std::string> g_destroyed;

#define SM_PROBE(Type)                                              \
    class Type : public Component {                                 \
        SM_COMPONENT(Type, Component)                               \
      public:                                                       \
        void OnDestroy() override { g_destroyed.push_back(#Type); } \
    };                                                              \
    SM_DEFINE_COMPONENT(Type) {}

// These are separate classes from the engine's, even where the name is equal, as with Rigidbody.
// ProbeCollider derives from plain Component, so its name is all that marks it as a collider.
// Keeper matches nothing and must survive.
SM_PROBE(AudioSource)
SM_PROBE(CarPart)
SM_PROBE(WheelEffects)
SM_PROBE(Rigidbody)
SM_PROBE(SpringJoint)
SM_PROBE(ProbeCollider)
SM_PROBE(Keeper)
#undef SM_PROBE

const glm::vec3 Down10{0, -10, 0};
// Equals the main camera's position in the prefab below. Camera checks add the step of the framed
// copy to it, so the two must change together.
const glm::vec3 CamOffset{0, 1.5f, -6};

class CarRenderManagerTest : public ::testing::Test {
  protected:
    // The skin lists are reset before their names are used for the templates, and component types
    // are registered before a prefab that names them is instantiated.
    void SetUp() override {
        engine::Prefs::Close();
        CarSkinManager::ResetSkinLists();
        engine::Log::ClearLines();
        engine::Log::SetEcho(false);
        g_destroyed.clear();
        RegisterGameComponents();
        for (const auto& name : CarSkinManager::PlayerSkins()) assets.WriteCarTemplate(name);
        // The viewer stage of a level: the row's container and two cameras.
        assets.Write("Resources/Prefabs/Car Viewer.json", R"({ "objects": [
            { "id": "stage", "name": "Car Viewer", "components": [ { "type": "CarRenderManager", "fields": {
                "_container": {"ref": "row"}, "_mainCam": {"ref": "main"}, "_secondCam": {"ref": "second"} } } ] },
            { "id": "row", "name": "Cars", "parent": "stage", "position": [2, 0, 0] },
            { "id": "main", "name": "Main Camera", "parent": "stage", "position": [0, 1.5, -6], "active": false },
            { "id": "second", "name": "Second Camera", "parent": "stage", "position": [0, 3, -6], "active": false }
        ] })");
    }
    void TearDown() override {
        // Echo is a global switch, so it is turned back on for the tests that follow.
        engine::Log::SetEcho(true);
        engine::Prefs::Close();
    }
    CarRenderManager* CreateViewer() {
        GameObject* stage =
            engine::Instantiate(*engine::Resources::LoadPrefab("Prefabs/Car Viewer"));
        return stage->GetComponent<CarRenderManager>();
    }
    // The path is relative to the viewer. A path that is not there gives no transform to
    // dereference, so the name must match the prefab.
    static GameObject& Child(CarRenderManager& m, const char* path) {
        return m.transform().Find(path)->gameObject();
    }
    static void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    static void Unlock(int id, int state) {
        KeySave::SetInt(KeySave::PerSkin(KeySave::unlockSkin, id), state);
    }

    // Declared before the engine, whose options take the folder's path; members are also destroyed
    // in reverse, so the engine goes first.
    garage_test::GarageAssets assets;
    engine::Engine e{engine::EngineOptions{.assetDir = assets.Root()}};
};

TEST_F(CarRenderManagerTest, MainCameraBuildsTheListedModelsOnceAndFramesTheFirstCopy) {
    Unlock(0, 2);
    Unlock(3, 1);  // listed, locked
    Unlock(7, 2);
    // Model 12 has no unlock state, so this key alone brings it into the row.
    KeySave::SetInt(KeySave::lastNotGetRewardedSkinId, 12);  // the declined reward car
    CarRenderManager* viewer = CreateViewer();
    EXPECT_EQ(CarRenderManager::Instance(), viewer);
    // The prefab gives the stage no position; the viewer moves itself 100 units down, away from
    // the level.
    ExpectNear(viewer->transform().position(), {0, -100, 0});
    EXPECT_TRUE(viewer->SkinIds().empty());  // nothing until a camera asks

    viewer->ShowMainCam(7);
    EXPECT_EQ(viewer->SkinIds(), (std::vector<int>{0, 3, 7, 12}));
    Transform& row = Child(*viewer, "Cars").transform();
    ASSERT_EQ(row.childCount(), 4);
    for (int n = 0; n < 4; ++n) {
        GameObject& copy = row.GetChild(n)->gameObject();
        EXPECT_EQ(copy.name,
                  CarSkinManager::PlayerSkins()[static_cast<std::size_t>(viewer->SkinIds()[n])]);
        // Copy n hangs 10 x n units below the row: with the row at y = -100, the third copy is at
        // -120.
        ExpectNear(copy.transform().position(), row.position() + Down10 * static_cast<float>(n));
        EXPECT_EQ(copy.layer, engine::Layers::NameToLayer("Render Car"));
        EXPECT_TRUE(copy.GetComponentsInChildren<engine::WheelCollider>(true).empty());
        EXPECT_NE(copy.GetComponent<CarSkin>(), nullptr);  // the look stays
    }
    GameObject& main = Child(*viewer, "Main Camera");
    EXPECT_TRUE(main.activeSelf());
    EXPECT_TRUE(row.gameObject().activeSelf());
    // Model 7 is at index 2, so the camera's height is 1.5 - 20 = -18.5.
    ExpectNear(main.transform().localPosition(), CamOffset + Down10 * 2.0f);

    // A model with no copy frames the spot one step before the first copy.
    viewer->ShowMainCam(5);
    // A model that is not found counts as index -1, which gives 1.5 + 10 = 11.5.
    ExpectNear(main.transform().localPosition(), CamOffset - Down10);
    EXPECT_EQ(viewer->SkinIds().size(), 4u);  // built once

    // An explicit copy goes to the end of the row; the first copy of an id stays framed.
    viewer->SpawnCar(3);
    viewer->SpawnCar(19);
    EXPECT_EQ(viewer->SkinIds(), (std::vector<int>{0, 3, 7, 12, 3, 19}));
    ExpectNear(row.GetChild(5)->position(), row.position() + Down10 * 5.0f);
    viewer->ShowMainCam(3);
    // Model 3 now stands at indices 1 and 4; the search stops at 1, so the height is -8.5.
    ExpectNear(main.transform().localPosition(), CamOffset + Down10);
    viewer->ShowMainCam(19);
    ExpectNear(main.transform().localPosition(), CamOffset + Down10 * 5.0f);
}

TEST_F(CarRenderManagerTest, TheRowGoesOffWithTheLastCamera) {
    CarRenderManager* viewer = CreateViewer();
    GameObject& row = Child(*viewer, "Cars");
    GameObject& main = Child(*viewer, "Main Camera");
    GameObject& second = Child(*viewer, "Second Camera");

    // The second camera neither builds the row nor switches it on.
    row.SetActive(false);
    // The row was switched off by hand above, so a call that wrongly turned it on would show.
    viewer->ShowSecondCam(0);
    EXPECT_TRUE(second.activeSelf());
    EXPECT_FALSE(row.activeSelf());
    EXPECT_TRUE(viewer->SkinIds().empty());
    // The prefab puts this camera at height 3, but it ends at 1.5 + 10 = 11.5: its own height
    // plays no part, and with no copies built the index is -1.
    ExpectNear(second.transform().localPosition(),
               CamOffset - Down10);  // placed from the main camera's offset

    viewer->ShowMainCam(0);
    EXPECT_TRUE(row.activeSelf());
    viewer->HideMainCam();
    EXPECT_FALSE(main.activeSelf());
    EXPECT_TRUE(row.activeSelf());  // the second camera still looks
    viewer->HideSecondCam();
    EXPECT_FALSE(second.activeSelf());
    EXPECT_FALSE(row.activeSelf());

    // The same again with the cameras hidden in the other order: whichever goes last takes the row
    // with it.
    viewer->ShowMainCam(0);
    viewer->ShowSecondCam(0);
    viewer->HideSecondCam();
    EXPECT_TRUE(row.activeSelf());
    viewer->HideMainCam();
    EXPECT_FALSE(row.activeSelf());
}

TEST_F(CarRenderManagerTest, EachViewerCameraDrawsIntoAPictureOfItsOwnForTheScreens) {
    CarRenderManager* viewer = CreateViewer();
    // The prefab's camera objects carry no Camera, so the lenses are added before the Show calls
    // that give them their textures.
    auto* mainLens = Child(*viewer, "Main Camera").AddComponent<engine::Camera>();
    auto* secondLens = Child(*viewer, "Second Camera").AddComponent<engine::Camera>();
    viewer->ShowMainCam(0);
    viewer->ShowSecondCam(0);
    // The pointers are dereferenced just below, so a null one has to end the test here.
    ASSERT_NE(mainLens->targetTexture, nullptr);
    ASSERT_NE(secondLens->targetTexture, nullptr);
    EXPECT_EQ(viewer->MainCamTexture(), mainLens->targetTexture->ColorTexture());
    EXPECT_EQ(viewer->SecondCamTexture(), secondLens->targetTexture->ColorTexture());
    EXPECT_NE(viewer->MainCamTexture(), viewer->SecondCamTexture());
    EXPECT_EQ(engine::Camera::main(), nullptr) << "a viewer never draws onto the screen";
    viewer->HideMainCam();
    viewer->ShowMainCam(0);
    EXPECT_EQ(viewer->MainCamTexture(), mainLens->targetTexture->ColorTexture()) << "kept";
}

// Sound is added first but must go last, so the expected order can come only from FixCar and not
// from the order of adding.
TEST_F(CarRenderManagerTest, FixCarLeavesALifelessModelStrippedInOrder) {
    // A car whose parts are listed out of order, one of them switched off.
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<AudioSource>();
    car->AddComponent<Rigidbody>();
    car->AddComponent<Keeper>();
    GameObject* door = GameObject::Create("Door");
    door->transform().SetParent(&car->transform());
    door->AddComponent<CarPart>();
    door->AddComponent<SpringJoint>();
    door->AddComponent<ProbeCollider>();
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform().SetParent(&car->transform());
    wheel->AddComponent<WheelEffects>();
    wheel->AddComponent<engine::WheelCollider>();
    wheel->AddComponent<engine::SphereCollider>();
    GameObject* hidden = GameObject::Create("Spare");
    hidden->transform().SetParent(&wheel->transform());
    hidden->AddComponent<ProbeCollider>();
    // Switched off after it is parented and filled: a search that skips inactive objects would
    // leave its collider behind.
    hidden->SetActive(false);
    // Body carries the engine's own components. They leave no entry in g_destroyed, so the lookups
    // in the loop below are what prove their removal.
    GameObject* body = GameObject::Create("Body");
    body->transform().SetParent(&car->transform());
    body->AddComponent<engine::Rigidbody>();
    body->AddComponent<engine::BoxCollider>();
    body->AddComponent<engine::HingeJoint>();

    CarRenderManager::FixCar(*car);

    // Every collider first (the switched-off spare's too), then joints, bodies, wheel
    // effects, car parts and sound.
    EXPECT_EQ(g_destroyed,
              (std::vector<std::string>{"ProbeCollider", "ProbeCollider", "SpringJoint",
                                        "Rigidbody", "WheelEffects", "CarPart", "AudioSource"}));
    for (GameObject* o : {car, door, wheel, hidden, body}) {
        SCOPED_TRACE(o->name);
        // The layer must reach each object of the hierarchy, the root and the inactive one
        // included.
        EXPECT_EQ(o->layer, 8);
        EXPECT_EQ(o->GetComponent<engine::Collider>(), nullptr);
        EXPECT_EQ(o->GetComponent<engine::WheelCollider>(), nullptr);
        EXPECT_EQ(o->GetComponent<engine::HingeJoint>(), nullptr);
        EXPECT_EQ(o->GetComponent<engine::Rigidbody>(), nullptr);
    }
    EXPECT_NE(car->GetComponent<Keeper>(), nullptr);
    // A Rigidbody left on Body would let gravity pull it away from the origin during these frames.
    e.RunFrames(3);  // nothing is left to simulate or to fall
    ExpectNear(body->transform().position(), {0, 0, 0});
}

}  // namespace
