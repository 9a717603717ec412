#pragma once
// The shipped game drawing into an offscreen window of the given size: a session on the
// virtual clock (the same frames on every run) with an in-memory store, not yet
// started. Mode() tells whether the offscreen surface could be had.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/render/components/render_system.h"
#include "engine/render/texture.h"
#include "game/game_session.h"
#include "game/race/game.h"
#include "support/headless_options.h"
#include "support/run_frames.h"

namespace test_support {

struct OffscreenGame {
    std::unique_ptr<GameSession> session;
    engine::RenderSystem* render = nullptr;
    engine::render::DeviceMode Mode() const { return render->device().Mode(); }
};

// An offscreen window of the given size on the running engine; its device's Mode()
// tells whether the offscreen surface could be had. gamepads: the window reads game
// controllers (a test plugs in a virtual one).
inline engine::RenderSystem& InstallOffscreenDisplay(int width, int height, bool gamepads = false) {
    engine::render::DeviceConfig config;
    config.mode = engine::render::DeviceMode::Offscreen;
    config.width = width;
    config.height = height;
    config.offscreenGamepads = gamepads;
    return engine::RenderSystem::Install(config);
}

inline OffscreenGame MakeOffscreenGame(int width, int height,
                                       std::uint64_t seed = SessionOptions{}.seed,
                                       bool gamepads = false) {
    engine::Log::SetEcho(false);
    Game::ResetFirstLaunch();
    OffscreenGame game;
    game.session = std::make_unique<GameSession>(HeadlessOptions(seed));
    game.render = &InstallOffscreenDisplay(width, height, gamepads);
    return game;
}

// Saves a picture as test-output/render/<name>.png, for a person to look at.
inline void SavePicture(const engine::render::Texture& picture, const std::string& name) {
    std::filesystem::create_directories(std::string(SM_TEST_OUT) + "/render");
    EXPECT_TRUE(picture.SavePng(std::string(SM_TEST_OUT) + "/render/" + name + ".png")) << name;
}

// What the window shows now, also saved as test-output/render/<name>.png.
inline engine::render::Texture SaveShot(engine::RenderSystem& render, const std::string& name) {
    engine::render::Texture shot;
    EXPECT_TRUE(render.device().ReadScreenPixels(shot));
    SavePicture(shot, name);
    return shot;
}

// A test with the shipped game in an offscreen window: SetUp makes the session (most
// through MakeOffscreenGame) and starts it; the helpers run its frames and save pictures.
class OffscreenGameTest : public ::testing::Test {
  protected:
    void TearDown() override { session.reset(); }

    engine::Engine& E() { return session->engine(); }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return test_support::RunUntil(E(), done, seconds);
    }
    void RunSeconds(double seconds) { test_support::RunSeconds(E(), seconds); }
    engine::render::Texture Shot(const std::string& name) { return SaveShot(*render, name); }

    std::unique_ptr<GameSession> session;
    engine::RenderSystem* render = nullptr;
};

}  // namespace test_support
