#pragma once
// A fresh headless engine for tests of the game's screens: a clean log, store,
// analytics and first-launch flag, a null 540 x 960 display, the game's components and
// the given build list.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/render/components/render_system.h"
#include "game/core/game.h"
#include "game/game_components.h"
#include "sdk/analytics/analytics_sdk.h"

namespace test_support {

inline std::unique_ptr<engine::Engine> StartHeadlessGame(const std::string& assetRoot,
                                                         const std::vector<std::string>& buildList) {
    engine::Log::SetEcho(false);
    engine::Log::ClearLines();
    engine::Prefs::Close();
    sdk::AnalyticsSdk::ClearRecent();
    Game::ResetFirstLaunch();
    auto e = std::make_unique<engine::Engine>(engine::EngineOptions{true, assetRoot});
    engine::render::DeviceConfig c;
    c.mode = engine::render::DeviceMode::Null;
    c.width = 540;
    c.height = 960;
    engine::RenderSystem::Install(c);
    RegisterGameComponents();
    e->SetBuildList(buildList);
    return e;
}

}  // namespace test_support
