#pragma once
// A fresh headless engine for tests of the game's screens: a clean log, store,
// analytics and first-launch flag, a null 540 x 960 display, the game's components and
// the given build list. The display alone serves fixtures that build their own scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/render/components/render_system.h"
#include "game/game_components.h"
#include "game/race/game.h"
#include "sdk/analytics/analytics_sdk.h"

namespace test_support {

// The null renderer with the game's portrait screen size, on the running engine.
inline engine::RenderSystem& InstallNullDisplay() {
    engine::render::DeviceConfig c;
    c.mode = engine::render::DeviceMode::Null;
    c.width = 540;
    c.height = 960;
    return engine::RenderSystem::Install(c);
}

inline std::unique_ptr<engine::Engine> StartHeadlessGame(
    const std::string& assetRoot, const std::vector<std::string>& buildList) {
    engine::Log::SetEcho(false);
    engine::Log::ClearLines();
    engine::Prefs::Close();
    sdk::AnalyticsSdk::ClearRecent();
    Game::ResetFirstLaunch();
    auto e = std::make_unique<engine::Engine>(engine::EngineOptions{true, assetRoot});
    InstallNullDisplay();
    RegisterGameComponents();
    e->SetBuildList(buildList);
    return e;
}

}  // namespace test_support
