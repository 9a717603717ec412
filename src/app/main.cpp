// stunt-merge: the game. Windowed by default; --headless runs the same loop on a
// virtual clock with no window, for tests, benchmarks and balancing runs.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/autopilot.h"
#include "app/garage_reporter.h"
#include "app/icon_maker.h"
#include "app/race_reporter.h"
#include "app/service_screens_finger.h"
#include "engine/base/log.h"
#include "engine/core/content_error.h"
#include "engine/net/url_opener.h"
#include "engine/render/components/render_system.h"
#include "game/game_session.h"

int main(int argc, char** argv) {
    CLI::App cli{"Stunt Merge: a stunt racing game with a merge garage"};
    bool headless = false;
    bool autopilot = false;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string assetDir;
    double seconds = 0;
    int levels = 0;
    std::string recordAudio;
    cli.add_flag("--headless", headless, "run without a window on the virtual clock");
    cli.add_flag("--autopilot", autopilot, "let the autopilot finger play");
    cli.add_option("--seed", seed, "seed of the shared random sequence");
    cli.add_option("--data-dir", dataDir, "folder for saved progress (default: XDG data home)");
    cli.add_option("--assets", assetDir, "content folder (default: the shipped assets)");
    cli.add_option("--seconds", seconds, "stop after this many simulated seconds");
    cli.add_option("--levels", levels, "stop after this many won races");
    cli.add_option("--record-audio", recordAudio,
                   "write everything the game mixes to this WAV file");
    std::string iconFolder;
    cli.add_option("--make-icons", iconFolder,
                   "render every car model offscreen into DIR/<model>.png and quit");
    CLI11_PARSE(cli, argc, argv);

    if (!iconFolder.empty()) {
        try {
            return MakeIcons({iconFolder, assetDir});
        } catch (const engine::ContentError& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            return 2;
        }
    }

    engine::UrlOpener::SetHeadless(headless);
    try {
        SessionOptions options;
        options.headless = headless;
        options.seed = seed;
        options.assetDir = assetDir;
        options.recordAudio = recordAudio;
        if (!dataDir.empty()) options.dataDir = dataDir;
        GameSession session(options);
        engine::render::DeviceConfig display;
        display.mode =
            headless ? engine::render::DeviceMode::Null : engine::render::DeviceMode::Window;
        display.title = "Stunt Merge";
        display.unwatched = headless;  // no one sees a headless run's frames
        // A window that cannot open has said why; the game does not run unseen.
        if (engine::RenderSystem::Install(display).device().Mode() != display.mode) return 2;
        session.Start();
        auto& engine = session.engine();
        RaceReporter reporter([](const std::string& line) { std::cout << line << std::endl; });
        GarageReporter garageReporter(
            [](const std::string& line) { std::cout << line << std::endl; });
        // With the autopilot a finger plays. In a window without it the player does; a
        // headless run without it at least presses start and continue by itself.
        std::unique_ptr<Autopilot> finger;
        if (autopilot) {
            Autopilot::Options options;
            options.takeRewards = true;  // a player who likes free coins and cars
            options.handSeed = seed;     // each seed is another player's hand
            finger = std::make_unique<Autopilot>(options);
        }
        // Nobody else would answer the consent screen or close an ad in such a run.
        ServiceScreensFinger serviceScreens;
        while (!engine.quitRequested()) {
            engine.RunFrame();
            if (finger)
                finger->Tick();
            else if (headless)
                serviceScreens.Tick();
            reporter.Tick(!finger && headless);
            garageReporter.Tick();
            if (levels > 0 && reporter.wins() >= levels) break;
            if (seconds > 0 && engine.time().unscaledTime >= seconds) break;
        }
        return 0;
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        // A fault of the game itself: said in one line rather than an abort.
        std::fprintf(stderr, "error: unexpected failure: %s\n", e.what());
        return 1;
    }
}
