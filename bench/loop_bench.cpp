// Cost of one frame of the loop with 1,000 live components: frame updates that move
// transforms, a fixed step on most frames, idle routines and tweens.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "summary.h"

namespace {

class Spinner : public engine::Component {
    SM_COMPONENT(Spinner, engine::Component)
  public:
    void Update() override { transform().Rotate({0, 90.0f * engine::Time::deltaTime(), 0}); }
    void FixedUpdate() override { ++_steps; }

  private:
    int _steps = 0;
};

void BM_LoopFrame1000Components(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
    e.RunFrame();  // Start of every component happens here, outside the measurement
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) e.RunFrame();
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    char line[80];
    std::snprintf(line, sizeof line, "loop-bench ns_per_frame=%.0f",
                  elapsed.count() / static_cast<double>(state.iterations()));
    bench::Summary(line);
}
BENCHMARK(BM_LoopFrame1000Components)->Unit(benchmark::kMicrosecond);

}  // namespace

SM_DEFINE_COMPONENT(Spinner) {}
