// One rendered frame of a real race, offscreen at 540 x 960: the level, three cars,
// the chase camera, the race screen with tricks. Reports CPU time per frame (the whole
// process, the software rasteriser's threads included), draw calls and heap
// allocations per steady frame (one where no label got new text).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/autopilot.h"
#include "engine/base/log.h"
#include "engine/render/components/render_system.h"
#include "engine/ui/text.h"
#include "game/game_session.h"
#include "game/race/game.h"
#include "game/ui/ui_controller.h"
#include "summary.h"
#include "support/headless_options.h"
#include "support/heap_counter.h"

namespace {

void BM_RaceFrameOffscreen(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Game::ResetFirstLaunch();
    GameSession session(test_support::HeadlessOptions());
    engine::render::DeviceConfig display;
    display.mode = engine::render::DeviceMode::Offscreen;
    auto& rs = engine::RenderSystem::Install(display);
    session.Start();
    auto& e = session.engine();
    Autopilot pilot;
    // Into the race: the level loads, the finger presses start, the cars get going.
    for (int i = 0; i < 60 * 8 && !(Game::Instance() && e.time().time > 6.0); ++i) {
        e.RunFrame();
        pilot.Tick();
    }
    for (int i = 0; i < 120; ++i) {  // four seconds of racing
        e.RunFrame();
        pilot.Tick();
    }
    // Frames where some label got new text (a trick score ticking, a pop-up appearing)
    // lay that text out and may allocate; the others are the steady frames.
    std::size_t frames = 0, drawCalls = 0;
    std::size_t steadyFrames = 0, steadyAllocations = 0, textFrameAllocations = 0;
    // SM_ALLOC_TRACE=1: break on heap_counter::Traced in gdb to see who allocates.
    const bool trace = std::getenv("SM_ALLOC_TRACE") != nullptr;
    const std::clock_t cpu0 = std::clock();
    for (auto _ : state) {
        const std::size_t before = heap_counter::HeapAllocations();
        const std::size_t textBefore = engine::Text::TextChanges();
        heap_counter::ArmTrace(trace);
        e.RunFrame();
        heap_counter::ArmTrace(false);
        // The game's frame only: the finger standing in for a player is not the game.
        const std::size_t allocations = heap_counter::HeapAllocations() - before;
        pilot.Tick();
        if (engine::Text::TextChanges() == textBefore) {
            steadyAllocations += allocations;
            ++steadyFrames;
        } else {
            textFrameAllocations += allocations;
        }
        drawCalls += rs.device().LastFrameStats().drawCalls;
        ++frames;
    }
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["text_frames"] = static_cast<double>(frames - steadyFrames);
    state.counters["allocs_in_text_frames"] = static_cast<double>(textFrameAllocations);
    char line[120];
    std::snprintf(line, sizeof line, "frame-bench cpu_ms=%.2f draw_calls=%zu allocs_per_frame=%.2f",
                  cpuMs / static_cast<double>(frames), drawCalls / frames,
                  steadyFrames
                      ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames)
                      : 0.0);
    bench::Summary(line);
}
BENCHMARK(BM_RaceFrameOffscreen)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
