// The headless race: how fast the whole game simulates, what our fixed step costs next to
// bare Bullet stepping the same bodies, shapes and wheel casts (and next to bare Bullet
// with plain ray tests for wheels, the cheapest probe it has), and how many heap
// allocations a race makes per fixed step from its start to the first finish (the target
// is none). SM_ALLOC_TRACE=1 arms the heap counter's trace during the counted steps: run
// under gdb with "break heap_counter::Traced" to see who allocates.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "race_run.h"
#include "summary.h"

namespace {

void BM_HeadlessRace(benchmark::State& state) {
    bench::RaceFigures f;
    for (auto _ : state) f = bench::RunRace({});
    state.counters["sim_speed"] = f.simSeconds / f.wallSeconds;
    state.counters["step_us"] = f.stepNs / 1000.0;
    state.counters["bare_step_us"] = f.bareSweepStepNs / 1000.0;
    state.counters["bare_ray_step_us"] = f.bareRayStepNs / 1000.0;
    const auto ratio = [&](double bare) { return bare > 0 ? f.stepNs / bare : 0.0; };
    char line[240];
    std::snprintf(line, sizeof line,
                  "race-bench sim_speed=%.0f step_ratio=%.2f ray_step_ratio=%.2f "
                  "allocs_per_step=%.3f allocs=%.0f",
                  f.simSeconds / f.wallSeconds, ratio(f.bareSweepStepNs), ratio(f.bareRayStepNs),
                  f.countedSteps > 0 ? f.allocations / f.countedSteps : 0.0, f.allocations);
    bench::Summary(line);
}
BENCHMARK(BM_HeadlessRace)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
