// One headless race on the test track (Level 1) with the autopilot at the player's stick:
// how fast the whole game simulates, what our fixed step costs next to bare Bullet
// stepping the same bodies, shapes and wheel casts, and how many heap allocations a
// steady race makes per fixed step (the target is none). SM_ALLOC_TRACE=1 arms the heap
// counter's trace during the measured steps: run under gdb with
// "break heap_counter::Traced" to see who allocates.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/autopilot.h"
#include "engine/base/log.h"
#include "engine/core/engine_system.h"
#include "engine/core/mesh_data.h"
#include "engine/physics/bare_bullet_world.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/wheel_collider.h"
#include "engine/render/components/render_system.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/core/game.h"
#include "game/core/game_session.h"
#include "game/garage/car_skin_manager.h"
#include "summary.h"
#include "support/headless_options.h"
#include "support/heap_counter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 7;
// The steady part of the race: after the start's wheelspin, before anyone finishes.
constexpr double kSteadyFrom = 3.0;
constexpr double kSteadyTo = 11.0;

double Ns(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

// The race's static track and its cars as they are at one moment, rebuilt on bare Bullet.
struct BareRace {
    engine::physics::BareBulletWorld world;
    int cars = 0;

    explicit BareRace(engine::Engine& e) {
        for (engine::MeshCollider* c : e.FindObjectsOfType<engine::MeshCollider>()) {
            auto data = engine::LoadMesh(c->mesh);
            if (!data || c->attachedRigidbody()) continue;
            engine::physics::TriangleMeshShape mesh;
            for (const glm::vec3& p : data->positions)
                mesh.vertices.push_back(c->transform().TransformPoint(p));
            mesh.indices = data->indices;
            world.AddStaticMesh(mesh);
        }
        for (Car* car : e.FindObjectsOfType<Car>()) {
            engine::Rigidbody* rb = car->Rigidbody();
            auto* box = car->gameObject().GetComponentInChildren<engine::BoxCollider>();
            if (!rb || !box) continue;
            const Transform& t = car->transform();
            const int body = world.AddBoxBody(
                rb->mass(), box->size * 0.5f,
                t.InverseTransformPoint(box->transform().TransformPoint(box->center)),
                rb->centerOfMass(), {t.position(), t.rotation()});
            for (const auto& ref : car->Controller()->WheelColliders()) {
                const engine::WheelCollider& w = *ref;
                world.AddWheelProbe(
                    body, t.InverseTransformPoint(w.transform().TransformPoint(w.center)), w.radius,
                    w.suspensionDistance, w.suspensionSpring.spring, w.suspensionSpring.damper);
            }
            world.SetDriveForce(body, 3000.0f);
            ++cars;
        }
    }
};

struct Figures {
    double simSeconds = 0, wallSeconds = 0;
    double stepNs = 0, bareStepNs = 0;
    double steps = 0, allocations = 0;
};

// Sits in the engine's system list and brackets every whole fixed step (components'
// fixed updates, the physics step, contact callbacks) while the race is steady.
struct FixedStepProbe : engine::EngineSystem {
    bool measuring = false;
    bool trace = std::getenv("SM_ALLOC_TRACE") != nullptr;
    double ns = 0;
    int steps = 0;
    std::size_t allocations = 0;

    void BeforeFixedStep() override {
        if (!measuring) return;
        _allocs = heap_counter::HeapAllocations();
        if (trace) heap_counter::ArmTrace(true);
        _t0 = Clock::now();
    }
    void AfterFixedStep() override {
        if (!measuring) return;
        const auto t1 = Clock::now();
        heap_counter::ArmTrace(false);
        ns += Ns(t1 - _t0);
        allocations += heap_counter::HeapAllocations() - _allocs;
        ++steps;
    }

  private:
    Clock::time_point _t0;
    std::size_t _allocs = 0;
};

Figures RunRace() {
    engine::Log::SetEcho(false);
    Game::ResetFirstLaunch();
    CarSkinManager::ResetSkinLists();
    GameSession session(test_support::HeadlessOptions(kSeed));
    // The display of `stunt-merge --headless`: nobody watches, nothing is drawn.
    engine::render::DeviceConfig display;
    display.mode = engine::render::DeviceMode::Null;
    display.unwatched = true;
    engine::RenderSystem::Install(display);
    Autopilot::Options fingerOptions;
    fingerOptions.pressContinue = false;
    Autopilot finger(fingerOptions);
    auto& e = session.engine();
    FixedStepProbe probe;
    e.AddSystem(&probe);
    // SM_ALLOC_TRACE=frame traces whole frames instead of the fixed steps alone.
    const bool traceFrames =
        probe.trace && std::string_view(std::getenv("SM_ALLOC_TRACE")) == "frame";

    Figures f;
    double startedAt = -1;
    engine::EventHandle started = Game::OnStartGameAction.Add([&] { startedAt = e.time().time; });
    const auto wallStart = Clock::now();
    const double simStart = e.time().time;
    session.Start();
    std::unique_ptr<BareRace> bare;
    bool allFinished = false;
    while (!allFinished && e.time().time < 200.0) {
        const bool steady = startedAt >= 0 && e.time().time - startedAt >= kSteadyFrom &&
                            e.time().time - startedAt < kSteadyTo;
        if (steady && !bare) bare = std::make_unique<BareRace>(e);
        probe.measuring = steady;
        const bool traceFrame = steady && traceFrames;
        if (traceFrame) heap_counter::ArmTrace(true);
        e.RunFrame();
        if (traceFrame) heap_counter::ArmTrace(false);
        finger.Tick();
        if (Game* game = Game::Instance())
            allFinished =
                startedAt >= 0 && !game->FinishedCars().empty() && game->NotFinishedCars().empty();
    }
    probe.measuring = false;
    e.RemoveSystem(&probe);
    f.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    f.simSeconds = e.time().time - simStart;
    Game::OnStartGameAction.Remove(started);
    const double steadySteps = probe.steps;
    if (probe.steps > 0) f.stepNs = probe.ns / probe.steps;
    f.steps = steadySteps;
    f.allocations = static_cast<double>(probe.allocations);

    if (bare && bare->cars > 0) {
        const int steps = static_cast<int>(steadySteps);
        for (int i = 0; i < 50; ++i) bare->world.Step(0.02f);  // warm up
        const auto t0 = Clock::now();
        for (int i = 0; i < steps; ++i) bare->world.Step(0.02f);
        f.bareStepNs = Ns(Clock::now() - t0) / steps;
    }
    return f;
}

void BM_HeadlessRace(benchmark::State& state) {
    Figures f;
    for (auto _ : state) f = RunRace();
    state.counters["sim_speed"] = f.simSeconds / f.wallSeconds;
    state.counters["step_us"] = f.stepNs / 1000.0;
    state.counters["bare_step_us"] = f.bareStepNs / 1000.0;
    char line[200];
    std::snprintf(line, sizeof line,
                  "race-bench sim_speed=%.0f step_ratio=%.2f allocs_per_step=%.2f",
                  f.simSeconds / f.wallSeconds, f.bareStepNs > 0 ? f.stepNs / f.bareStepNs : 0.0,
                  f.steps > 0 ? f.allocations / f.steps : 0.0);
    bench::Summary(line);
}
BENCHMARK(BM_HeadlessRace)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
