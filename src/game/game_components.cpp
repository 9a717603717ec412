#include "game/game_components.h"

#include "engine/core/engine_components.h"
#include "engine/core/layers.h"
#include "engine/physics/components/physics_components.h"
#include "engine/render/components/render_components.h"
#include "game/car/car.h"
#include "game/car/player_car_control.h"
#include "game/car/bot_car_control.h"
#include "game/car/stand_in_drive.h"
#include "game/core/game.h"
#include "game/garage/car_render_manager.h"
#include "game/garage/car_skin.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/display_copy.h"
#include "game/services/ab_config.h"
#include "game/services/boot_loader.h"
#include "game/tricks/car_trick_manager.h"
#include "game/ui/ui_controller.h"

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    engine::RegisterEngineComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    ComponentRegistry::Register<Game>();
    ComponentRegistry::Register<Car>();
    ComponentRegistry::Register<PlayerCarControl>();
    ComponentRegistry::Register<BotCarControl>();
    ComponentRegistry::Register<StandInDrive>();
    ComponentRegistry::Register<CarTrickManager>();
    ComponentRegistry::Register<ABConfig>();
    ComponentRegistry::Register<BootLoader>();
    ComponentRegistry::Register<UIController>();
    ComponentRegistry::Register<CarSkin>();
    ComponentRegistry::Register<CarSkinManager>();
    ComponentRegistry::Register<CarRenderManager>();
    // Display copies sit on this layer; scenes name it in their viewer cameras.
    engine::Layers::Define(DisplayCopy::RenderCarLayer, "Render Car");
}
