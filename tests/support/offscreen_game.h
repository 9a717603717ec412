#pragma once
// The shipped game drawing into an offscreen window of the given size: a session on the
// virtual clock (the same frames on every run) with an in-memory store, not yet
// started. Mode() tells whether the offscreen surface could be had.
#include <cstdint>
#include <memory>

#include "engine/base/log.h"
#include "engine/render/components/render_system.h"
#include "game/race/game.h"
#include "game/game_session.h"
#include "support/headless_options.h"

namespace test_support {

struct OffscreenGame {
    std::unique_ptr<GameSession> session;
    engine::RenderSystem* render = nullptr;
    engine::render::DeviceMode Mode() const { return render->device().Mode(); }
};

// gamepads: the window reads game controllers (a test plugs in a virtual one).
inline OffscreenGame MakeOffscreenGame(int width, int height,
                                       std::uint64_t seed = SessionOptions{}.seed,
                                       bool gamepads = false) {
    engine::Log::SetEcho(false);
    Game::ResetFirstLaunch();
    OffscreenGame game;
    game.session = std::make_unique<GameSession>(HeadlessOptions(seed));
    engine::render::DeviceConfig config;
    config.mode = engine::render::DeviceMode::Offscreen;
    config.width = width;
    config.height = height;
    config.offscreenGamepads = gamepads;
    game.render = &engine::RenderSystem::Install(config);
    return game;
}

}  // namespace test_support
