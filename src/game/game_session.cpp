#include "game/game_session.h"

#include "engine/audio/audio_system.h"
#include "engine/base/data_folder.h"
#include "engine/base/prefs.h"
#include "engine/base/random.h"
#include "engine/core/content_error.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "game/core/key_save.h"
#include "game/core/level_loader.h"
#include "game/game_components.h"
#include "game/garage/car_specifications.h"
#include "game/race/game.h"
#include "game/services/analytics.h"
#include "game/services/internet_checker.h"
#include "game/services/service_settings.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/attribution/attribution_sdk.h"
#include "sdk/base/service_files.h"
#include "sdk/gaming/gaming_services_sdk.h"

GameSession::GameSession(const SessionOptions& options) {
    if (options.dataDir) engine::DataFolder::SetPath(*options.dataDir);
    if (options.persistentStore) {
        engine::Prefs::Open();
        sdk::AnalyticsSdk::Start(engine::DataFolder::Path());
        sdk::ServiceFiles::SetFolder(engine::DataFolder::Path());
    } else {
        engine::Prefs::Close();
        sdk::ServiceFiles::SetFolder(std::nullopt);
    }
    // Every run starts its services afresh.
    ServiceSettings::Reset(options.serviceSettings);
    sdk::AttributionSdk::Reset();
    sdk::GamingServicesSdk::Reset();
    Analytics::ResetThrottle();
    engine::Random::InitState(options.seed);
    engine::EngineOptions eo;
    eo.virtualClock = options.headless;
    eo.assetDir = options.assetDir;
    _engine = std::make_unique<engine::Engine>(eo);
    // Headless runs mix on the virtual clock through the loopback device; a window plays
    // on the sound card (or silently without one).
    engine::AudioConfig audio;
    audio.output = options.headless ? engine::AudioOutput::Loopback : engine::AudioOutput::Device;
    audio.recordPath = options.recordAudio;
    engine::AudioSystem::Install(audio);
    RegisterGameComponents();
}

GameSession::~GameSession() {
    _engine.reset();
    sdk::AnalyticsSdk::Stop();
    sdk::ServiceFiles::SetFolder(std::nullopt);
}

void GameSession::Start() {
    // Every garage screen and race car reads the catalogue; nothing may start without it.
    CarSpecifications::LoadJson();
    auto doc = engine::Resources::LoadJsonFile("build.json", "build.json");
    auto scenes = engine::SceneLoader::ReadBuildList(doc, "build.json");
    if (static_cast<int>(scenes.size()) <= LevelLoader::_scenesBeforeLevels)
        throw engine::ContentError(
            "build.json", "scenes",
            "the build list needs the start scene and at least one level scene");
    _engine->SetBuildList(std::move(scenes));
    // A level scene without a race would leave the player looking at nothing forever.
    _levelCheckHandle =
        _engine->activeSceneChanged.Add([this](const std::string&, engine::Scene& scene) {
            if (scene.buildIndex() < LevelLoader::_scenesBeforeLevels) return;
            const Game* game = Game::Instance();
            if (game && game->gameObject().scene() == &scene) return;
            throw engine::ContentError(
                _engine->buildList()[static_cast<std::size_t>(scene.buildIndex())] + ".json",
                "objects", "a level scene needs an object with a Game component");
        });
    // Saved defaults are set once the first scene is in.
    _firstSceneHandle = _engine->activeSceneChanged.Add([this](const std::string&, engine::Scene&) {
        KeySave::Initialize();
        InternetChecker::Initialize();
        _engine->activeSceneChanged.Remove(_firstSceneHandle);
    });
    _engine->RequestSceneLoad(0);
}
