/*
 * Fills the table of component types that scenes and prefabs are loaded from. One function runs
 * straight through: the engine's families first, then the track triggers, then the game's types,
 * with the merge board's handled by a helper near the end. Last it names the layer for display
 * copies. The GameSession constructor calls it once its engine exists, and the first scene is
 * requested only later, in GameSession::Start, so types and layer are in place before a scene is
 * read. The long header list is needed because each type is passed to a template.
 */
#include "game/game_components.h"

#include "engine/anim/anim_components.h"
#include "engine/audio/audio_components.h"
#include "engine/core/engine_components.h"
#include "engine/core/layers.h"
#include "engine/physics/components/physics_components.h"
#include "engine/render/components/render_components.h"
#include "engine/ui/ui_components.h"
#include "game/car/bot_car_control.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/car/joystick.h"
#include "game/car/player_car_control.h"
#include "game/car/point.h"
#include "game/car/waypoints.h"
#include "game/debug/camera_rotation_beh.h"
#include "game/debug/debug_level_select.h"
#include "game/debug/debug_panel.h"
#include "game/debug/make_textures.h"
#include "game/debug/mesh_col_updater.h"
#include "game/debug/reset_button.h"
#include "game/debug/rotator.h"
#include "game/debug/slider_helper.h"
#include "game/garage/car_render_manager.h"
#include "game/garage/car_skin.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/collection/car_slot.h"
#include "game/garage/collection/car_strip_scroll.h"
#include "game/garage/collection/collection_open_button.h"
#include "game/garage/collection/collection_panel.h"
#include "game/garage/collection/collection_upgrade_panel.h"
#include "game/garage/collection/point_progress_bar.h"
#include "game/garage/collection/red_dot_indicator.h"
#include "game/garage/display_copy.h"
#include "game/garage/merge/merge_components.h"
#include "game/paint/cars_paint_manager.h"
#include "game/paint/color_manager.h"
#include "game/paint/color_manager_ui.h"
#include "game/race/game.h"
#include "game/services/ab_config.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_object.h"
#include "game/services/attribution_object.h"
#include "game/services/gaming_services.h"
#include "game/services/internet_checker.h"
#include "game/tricks/car_trick_manager.h"
#include "game/tricks/trick_panel.h"
#include "game/ui/animated_ui_panel.h"
#include "game/ui/coins_info.h"
#include "game/ui/collection_button.h"
#include "game/ui/joystick_touch_area.h"
#include "game/ui/level_progress.h"
#include "game/ui/settings/cmp_button_ui.h"
#include "game/ui/settings/gdpr_panel.h"
#include "game/ui/settings/rate_us_panel.h"
#include "game/ui/settings/settings_panel.h"
#include "game/ui/ui_controller.h"
#include "game/ui/win/award_bar.h"
#include "game/ui/win/award_button.h"
#include "game/ui/win/award_items.h"
#include "game/ui/win/reward_manager.h"
#include "game/ui/win/reward_panel.h"
#include "game/ui/win/reward_panel_opener.h"
#include "game/ui/win/trick_coins.h"
#include "game/ui/win/win_continue_button.h"
#include "game/ui/win/win_panel.h"
#include "game/world/biom_manager.h"
#include "game/world/booster.h"
#include "game/world/booster_spline.h"
#include "game/world/booster_spline_collider.h"
#include "game/world/bot_nickname.h"
#include "game/world/bot_nickname_info.h"
#include "game/world/camera_position_keeper.h"
#include "game/world/car_effects.h"
#include "game/world/car_part.h"
#include "game/world/car_sounds.h"
#include "game/world/concrete_block.h"
#include "game/world/finish_effects.h"
#include "game/world/hammer.h"
#include "game/world/mill.h"
#include "game/world/music_manager.h"
#include "game/world/nicknaming.h"
#include "game/world/particle_burst.h"
#include "game/world/particles.h"
#include "game/world/player_cam.h"
#include "game/world/pool_manager.h"
#include "game/world/pool_object.h"
#include "game/world/rotate_camera_panel.h"
#include "game/world/shake_cam.h"
#include "game/world/skid_trail_holder.h"
#include "game/world/sound_manager.h"
#include "game/world/spikes.h"
#include "game/world/springboard.h"
#include "game/world/springboard_trigger.h"
#include "game/world/track_triggers.h"
#include "game/world/trampoline.h"
#include "game/world/wheel_effects.h"
#include "game/world/world_position_keeper.h"

// A new component needs SM_COMPONENT in its class, an SM_DEFINE_COMPONENT block for its fields and
// a line here, as Rotator shows. The compiler does not notice a forgotten line; it matters only
// when content that names the type is loaded. Each new GameSession runs the whole list again, so
// nothing here may count on running a single time per process.
void RegisterGameComponents() {
    using engine::ComponentRegistry;
    // The engine's types come in by family, each through its own function, so a new engine
    // component is added there and not in this list.
    engine::RegisterEngineComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    engine::RegisterAudioComponents();
    engine::RegisterAnimComponents();
    // The track triggers register through their own function, so a new trigger goes there rather
    // than below.
    RegisterTrackTriggers();
    // Levels depend on this type: when a level scene becomes active, GameSession throws
    // ContentError unless Game::Instance() exists and sits in that very scene.
    ComponentRegistry::Register<Game>();
    ComponentRegistry::Register<Car>();
    // SliderLevel reaches the running car from here: PlayerCarControl::Instance(), then its Car,
    // then that car's CarController, with a null check at each step.
    ComponentRegistry::Register<PlayerCarControl>();
    ComponentRegistry::Register<BotCarControl>();
    ComponentRegistry::Register<CarController>();
    ComponentRegistry::Register<GameCore::Joystick>();
    ComponentRegistry::Register<Navigation::Point>();
    ComponentRegistry::Register<Navigation::Waypoints>();
    ComponentRegistry::Register<Booster>();
    ComponentRegistry::Register<Trampoline>();
    ComponentRegistry::Register<Hammer>();
    ComponentRegistry::Register<ConcreteBlock>();
    ComponentRegistry::Register<FinishEffects>();
    ComponentRegistry::Register<BoosterSpline>();
    ComponentRegistry::Register<BoosterSplineCollider>();
    ComponentRegistry::Register<Springboard>();
    ComponentRegistry::Register<SpringboardTrigger>();
    ComponentRegistry::Register<Mill>();
    ComponentRegistry::Register<Spikes>();
    ComponentRegistry::Register<BiomManager>();
    ComponentRegistry::Register<CarPart>();
    ComponentRegistry::Register<CarEffects>();
    ComponentRegistry::Register<Particles>();
    ComponentRegistry::Register<ParticleBurst>();
    ComponentRegistry::Register<PoolManager>();
    ComponentRegistry::Register<PoolObject>();
    ComponentRegistry::Register<CarSounds>();
    ComponentRegistry::Register<WheelEffects>();
    ComponentRegistry::Register<SkidTrailHolder>();
    ComponentRegistry::Register<CarTrickManager>();
    // A scene can do without an ABConfig: CarSkinManager then takes the default first car name and
    // leaves the player car list as it is.
    ComponentRegistry::Register<ABConfig>();
    ComponentRegistry::Register<AdsManager>();
    ComponentRegistry::Register<AnalyticsObject>();
    ComponentRegistry::Register<AttributionObject>();
    ComponentRegistry::Register<GamingServices>();
    ComponentRegistry::Register<InternetChecker>();
    ComponentRegistry::Register<SettingsPanel>();
    ComponentRegistry::Register<SettingsPanelOpener>();
    ComponentRegistry::Register<RateUsPanel>();
    ComponentRegistry::Register<GDPRPanel>();
    ComponentRegistry::Register<CMPButtonUi>();
    // The debug tools are registered like the rest, with no build switch, so scenes and prefabs
    // may hold them in any build.
    ComponentRegistry::Register<DebugPanel>();
    ComponentRegistry::Register<DebugLevelSelect>();
    ComponentRegistry::Register<ResetButton>();
    // One line per concrete slider. Their base SliderHelper has none, because its Value and
    // SetValue are pure virtual and it cannot be instantiated.
    ComponentRegistry::Register<SliderAcceleration>();
    ComponentRegistry::Register<SliderInertia>();
    ComponentRegistry::Register<SliderMaxSpeed>();
    ComponentRegistry::Register<SliderRotatePower>();
    ComponentRegistry::Register<SliderLevel>();
    // This slider and the next three tune nothing, since their Value is 0 and their SetValue is
    // empty, but panel layouts that still hold them need the types to be known. Take the lines out
    // only together with those objects.
    ComponentRegistry::Register<SliderAirHorizontalForce>();
    ComponentRegistry::Register<SliderFov>();
    ComponentRegistry::Register<SliderMaxSteeringAngle>();
    ComponentRegistry::Register<SliderTorque>();
    ComponentRegistry::Register<UIController>();
    ComponentRegistry::Register<AnimatedUIPanel>();
    ComponentRegistry::Register<LevelProgress>();
    ComponentRegistry::Register<CoinsInfo>();
    ComponentRegistry::Register<JoystickTouchArea>();
    ComponentRegistry::Register<TrickPanel>();
    ComponentRegistry::Register<WinPanel>();
    ComponentRegistry::Register<TrickCoins>();
    ComponentRegistry::Register<AwardBar>();
    ComponentRegistry::Register<AwardItems>();
    ComponentRegistry::Register<AwardButton>();
    ComponentRegistry::Register<RewardPanel>();
    ComponentRegistry::Register<RewardManager>();
    ComponentRegistry::Register<RewardPanelOpener>();
    ComponentRegistry::Register<WinContinueButton>();
    // Belongs on the root of a car model's template. CarSkinManager::CreateSkin looks for it there
    // right after instantiating the model; without it, it logs an error and returns null, and
    // OnSkinChange is not raised.
    ComponentRegistry::Register<CarSkin>();
    // Player and bot cars share this type; which kind of model it creates depends on whether
    // SetPlayerSkin or SetBotRandomSkin is called.
    ComponentRegistry::Register<CarSkinManager>();
    ComponentRegistry::Register<CarRenderManager>();
    ComponentRegistry::Register<CollectionPanel>();
    ComponentRegistry::Register<CarSlot>();
    ComponentRegistry::Register<CarStripScroll>();
    ComponentRegistry::Register<CollectionUpgradePanel>();
    ComponentRegistry::Register<CollectionOpenButton>();
    // Not the same type as CollectionOpenButton above: this one comes from game/ui, the other from
    // game/garage/collection, and content has to name the right one.
    ComponentRegistry::Register<CollectionButton>();
    ComponentRegistry::Register<PointProgressBar>();
    ComponentRegistry::Register<RedDotIndicator>();
    ComponentRegistry::Register<MakeTextures>();
    ComponentRegistry::Register<CameraRotationBeh>();
    ComponentRegistry::Register<Rotator>();
    ComponentRegistry::Register<MeshColUpdater>();
    ComponentRegistry::Register<Nicknaming>();
    ComponentRegistry::Register<BotNickname>();
    ComponentRegistry::Register<BotNicknameInfo>();
    // SliderLevel finds this camera by its type and scales its field of view with the upgrade
    // level.
    ComponentRegistry::Register<PlayerCam>();
    ComponentRegistry::Register<ShakeCam>();
    ComponentRegistry::Register<CameraPositionKeeper>();
    ComponentRegistry::Register<WorldPositionKeeper>();
    ComponentRegistry::Register<RotateCameraPanel>();
    // The merge board's types register through their own function, so a new one goes there.
    RegisterMergeBoardComponents();
    ComponentRegistry::Register<SoundManager>();
    ComponentRegistry::Register<MusicManager>();
    ComponentRegistry::Register<ColorManager>();
    ComponentRegistry::Register<CarsPaintManager>();
    ComponentRegistry::Register<ColorManagerUI>();
    // Display copies sit on this layer; scenes name it in their viewer cameras.
    engine::Layers::Define(DisplayCopy::RenderCarLayer, "Render Car");
}
