// What a whole fixed step costs with more cars on the track: the level's three, and then
// bots on a grid around the start, 12 and 48 cars in all. The cost per car should stay
// flat; nothing in a step may grow with the square of the cars.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "race_run.h"
#include "summary.h"

namespace {

double g_perCarAtThree = 0.0;

void BM_CarCount(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    bench::RaceFigures f;
    for (auto _ : state) {
        bench::RaceRun run;
        run.cars = cars;
        run.untilAllFinish = false;
        run.bare = false;
        f = bench::RunRace(run);
    }
    const double us = f.stepNs / 1000.0;
    const double perCar = f.cars > 0 ? us / f.cars : 0.0;
    if (cars == 3) g_perCarAtThree = perCar;
    state.counters["cars"] = f.cars;
    state.counters["us_per_step"] = us;
    state.counters["us_per_car"] = perCar;
    char line[200];
    std::snprintf(line, sizeof line, "cars-bench cars=%d us_per_step=%.1f us_per_car=%.2f", f.cars,
                  us, perCar);
    std::string text = line;
    if (cars != 3 && g_perCarAtThree > 0) {
        std::snprintf(line, sizeof line, " per_car_vs_3=%.2f", perCar / g_perCarAtThree);
        text += line;
    }
    char key[32];
    std::snprintf(key, sizeof key, "cars-bench %03d", cars);
    bench::Summary(text, key);
}
BENCHMARK(BM_CarCount)->Arg(3)->Arg(12)->Arg(48)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
