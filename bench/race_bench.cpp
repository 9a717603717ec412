// One headless race on the test track (Level 1) with the autopilot at the player's stick:
// how fast the whole game simulates, what our fixed step costs next to bare Bullet
// stepping the same bodies, shapes and wheel casts, and how many heap allocations a
// steady race makes per fixed step (the target is none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/heap_counter.h"
#include "app/autopilot.h"
#include "engine/base/log.h"
#include "engine/core/mesh_data.h"
#include "engine/physics/bare_bullet_world.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/wheel_collider.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/core/game.h"
#include "game/core/game_session.h"
#include "game/garage/car_skin_manager.h"
#include "summary.h"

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

Figures RunRace() {
    engine::Log::SetEcho(false);
    Game::ResetFirstLaunch();
    CarSkinManager::ResetSkinLists();
    SessionOptions options;
    options.headless = true;
    options.persistentStore = false;
    options.seed = kSeed;
    GameSession session(options);
    Autopilot::Options fingerOptions;
    fingerOptions.pressContinue = false;
    Autopilot finger(fingerOptions);
    auto& e = session.engine();

    Figures f;
    double startedAt = -1;
    engine::EventHandle started = Game::OnStartGameAction.Add([&] { startedAt = e.time().time; });
    const auto wallStart = Clock::now();
    const double simStart = e.time().time;
    session.Start();
    // Frame costs split by how many fixed steps the frame ran: the difference between
    // frames with one step and frames with none is what one fixed step costs.
    double frameNs[3] = {0, 0, 0};
    int frames[3] = {0, 0, 0};
    std::size_t allocations = 0;
    double steadySteps = 0;
    std::unique_ptr<BareRace> bare;
    bool allFinished = false;
    while (!allFinished && e.time().time < 200.0) {
        const bool steady = startedAt >= 0 && e.time().time - startedAt >= kSteadyFrom &&
                            e.time().time - startedAt < kSteadyTo;
        if (steady && !bare) bare = std::make_unique<BareRace>(e);
        const double fixedBefore = e.time().fixedTime;
        const std::size_t allocsBefore = heap_counter::HeapAllocations();
        const auto t0 = Clock::now();
        e.RunFrame();
        const auto t1 = Clock::now();
        const std::size_t allocsAfter = heap_counter::HeapAllocations();
        finger.Tick();
        if (steady) {
            const double steps = (e.time().fixedTime - fixedBefore) / e.time().fixedDeltaTime + 0.5;
            const int k = std::min(2, static_cast<int>(steps));
            frameNs[k] += Ns(t1 - t0);
            ++frames[k];
            steadySteps += k;
            allocations += allocsAfter - allocsBefore;
            // SM_ALLOC_TRACE=1 lists the frames that allocated, to hunt them down.
            if (std::getenv("SM_ALLOC_TRACE") && allocsAfter != allocsBefore)
                std::printf("t=%.3f steps=%d allocs=%zu\n", e.time().time - startedAt, k,
                            allocsAfter - allocsBefore);
        }
        if (Game* game = Game::Instance())
            allFinished =
                startedAt >= 0 && !game->FinishedCars().empty() && game->NotFinishedCars().empty();
    }
    f.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    f.simSeconds = e.time().time - simStart;
    Game::OnStartGameAction.Remove(started);
    if (frames[0] > 0 && frames[1] > 0) f.stepNs = frameNs[1] / frames[1] - frameNs[0] / frames[0];
    f.steps = steadySteps;
    f.allocations = static_cast<double>(allocations);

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
