#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/render_settings.h"
#include "engine/render/components/render_system.h"
#include "engine/render/texture.h"
#include "game/game_components.h"
#include "support/offscreen_game.h"

using namespace engine;

namespace {

// Draws one car model on the palette from a three-quarter front-left view and keeps
// the picture; the car must cover a good part of the frame in its own colours.
TEST(CarModelLook, CitroenDrawsOnThePaletteFromTheFrontLeft) {
    Engine e(EngineOptions{true, SM_ASSET_DIR});
    RegisterGameComponents();
    auto& rs = test_support::InstallOffscreenDisplay(540, 540);
    ASSERT_EQ(rs.device().Mode(), render::DeviceMode::Offscreen);

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<RenderSettings>();
    sun->transform().SetEulerAngles({50, -30, 0});
    GameObject* car = GameObject::Create("Car");
    auto* mr = car->AddComponent<MeshRenderer>();
    mr->mesh = "Meshes/Cars/Citroen";
    mr->Refresh();
    ASSERT_TRUE(mr->sharedMesh());
    GameObject* cam = GameObject::Create("Camera");
    auto* c = cam->AddComponent<Camera>();
    c->fieldOfView = 40;
    cam->transform().SetPosition({-5.0f, 3.0f, 6.0f});  // in front of the car, on its left
    cam->transform().LookAt({0, 0.6f, 0});
    e.RunFrame();

    const render::Texture shot = test_support::SaveShot(rs, "car_citroen");
    const auto sky = shot.GetPixel(2, shot.Height() - 3);
    int differing = 0;
    for (int y = 0; y < shot.Height(); y += 4)
        for (int x = 0; x < shot.Width(); x += 4) {
            auto p = shot.GetPixel(x, y);
            if (std::abs(p.r - sky.r) + std::abs(p.g - sky.g) + std::abs(p.b - sky.b) > 60)
                ++differing;
        }
    const int samples = (shot.Width() / 4) * (shot.Height() / 4);
    EXPECT_GT(differing, samples / 10) << "the car should fill part of the frame";
}

}  // namespace
