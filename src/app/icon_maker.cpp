#include "app/icon_maker.h"

#include <cmath>
#include <iostream>

#include "engine/core/game_object.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/render_settings.h"
#include "engine/render/components/render_system.h"
#include "game/debug/make_textures.h"
#include "game/game_session.h"
#include "game/garage/car_render_manager.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/display_copy.h"

namespace {

// The stage: the model's bounds centred on the origin, seen from the front right and a
// little above, as the garage's viewer shows it, close enough to fill the square.
constexpr float Distance = 9.5f;
constexpr float Yaw = 40.0f;        // degrees round from the car's nose toward its right
constexpr float Elevation = 20.0f;  // degrees above the horizon
constexpr float FieldOfView = 30.0f;
constexpr int Supersample = 4;
constexpr float Deg2Rad = 3.14159265f / 180.0f;

void BuildStage(MakeTextures*& maker, const IconOptions& options) {
    GameObject* sun = GameObject::Create("Sun");
    auto* look = sun->AddComponent<engine::RenderSettings>();
    look->ambient = glm::vec3(0.55f);
    look->sunIntensity = 1.1f;
    sun->transform().SetLocalEulerAngles({50.0f, -150.0f, 0.0f});

    GameObject* eye = GameObject::Create("Icon Camera");
    const float across = Distance * std::cos(Elevation * Deg2Rad);
    eye->transform().SetPosition({across * std::sin(Yaw * Deg2Rad),
                                  Distance * std::sin(Elevation * Deg2Rad),
                                  across * std::cos(Yaw * Deg2Rad)});
    eye->transform().SetLocalEulerAngles({Elevation, Yaw + 180.0f, 0.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = FieldOfView;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 40.0f;
    camera->cullingMask = 1u << DisplayCopy::RenderCarLayer;
    camera->clearFlags = engine::CameraClear::SolidColor;
    camera->backgroundColor = glm::vec4(0.0f);  // icons sit on any tile colour
    maker = eye->AddComponent<MakeTextures>();
    maker->SetTextureSize({static_cast<float>(options.size), static_cast<float>(options.size)});
    maker->SetSupersample(Supersample);
    maker->SetCenteringByBounds(true);
    maker->SetOutputFolder(options.folder);
    std::vector<std::string> models;
    for (const std::string& name : CarSkinManager::PlayerSkins())
        models.push_back("Prefabs/Cars/" + name);
    maker->SetObjects(std::move(models));
    // A model on stage is a lifeless display copy, on the layer the camera sees.
    maker->OnObjectPlaced.Add([](GameObject& car) { CarRenderManager::FixCar(car); });
}

}  // namespace

int MakeIcons(const IconOptions& options) {
    SessionOptions session;
    session.headless = true;
    session.persistentStore = false;
    session.assetDir = options.assetDir;
    GameSession game(session);
    engine::render::DeviceConfig display;
    display.mode = engine::render::DeviceMode::Offscreen;
    display.width = options.size;
    display.height = options.size;
    auto& render = engine::RenderSystem::Install(display);
    if (render.device().Mode() != engine::render::DeviceMode::Offscreen) {
        std::cerr
            << "error: --make-icons needs an offscreen GPU surface (Mesa's EGL), none was found\n";
        return 1;
    }
    auto& engine = game.engine();
    engine.CreateScene("Make Textures");
    MakeTextures* maker = nullptr;
    BuildStage(maker, options);
    maker->StartRendering();
    // Half a second per model on the virtual clock, with room to spare.
    const double timeBudget =
        CarSkinManager::PlayerSkinCount * MakeTextures::SettleTime * 4.0 + 5.0;
    while (maker->IsRendering() && engine.time().unscaledTime < timeBudget) engine.RunFrame();
    const auto& written = maker->WrittenFiles();
    for (const std::string& file : written) std::cout << "icon " << file << "\n";
    if (maker->IsRendering() ||
        static_cast<int>(written.size()) != CarSkinManager::PlayerSkinCount) {
        std::cerr << "error: wrote " << written.size() << " of " << CarSkinManager::PlayerSkinCount
                  << " icons\n";
        return 1;
    }
    return 0;
}
