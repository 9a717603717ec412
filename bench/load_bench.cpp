// How long a level takes to load in a running game: from the request to the end of the
// new level's first frame (its components started, its first physics steps run), the
// way the next level comes in after a win. Headless, the first level loaded again and
// again; the figure is the median of the loads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/render/components/render_system.h"
#include "game/game_session.h"
#include "game/garage/car_skin_manager.h"
#include "game/race/game.h"
#include "summary.h"
#include "support/headless_options.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLevelScene = 1;  // "Scenes/Level 1" in the build list

void BM_LevelLoad(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Game::ResetFirstLaunch();
    CarSkinManager::ResetSkinLists();
    GameSession session(test_support::HeadlessOptions());
    engine::render::DeviceConfig display;
    display.mode = engine::render::DeviceMode::Null;
    display.unwatched = true;
    engine::RenderSystem::Install(display);
    session.Start();
    auto& e = session.engine();
    for (int i = 0; i < 60 * 10 && !Game::Instance(); ++i) e.RunFrame();
    e.RunFrames(30);
    std::vector<double> ms;
    for (auto _ : state) {
        const Game* before = Game::Instance();
        const std::uint64_t beforeId = before ? before->InstanceId() : 0;
        const auto t0 = Clock::now();
        e.RequestSceneLoad(kLevelScene);
        bool loaded = false;
        for (int i = 0; i < 10 && !loaded; ++i) {
            e.RunFrame();
            loaded = Game::Instance() && Game::Instance()->InstanceId() != beforeId;
        }
        if (!loaded) {
            state.SkipWithError("the level did not load");
            return;
        }
        e.RunFrame();  // the new level's first frame
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    char line[80];
    std::snprintf(line, sizeof line, "load-bench ms=%.1f", median);
    bench::Summary(line);
}
BENCHMARK(BM_LevelLoad)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
