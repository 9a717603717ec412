#include "race_run.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/autopilot.h"
#include "bare_bullet_world.h"
#include "engine/base/log.h"
#include "engine/core/engine_system.h"
#include "engine/core/instantiate.h"
#include "engine/core/mesh_data.h"
#include "engine/core/resources.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/physics.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/wheel_collider.h"
#include "engine/render/components/render_system.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/game_session.h"
#include "game/garage/car_skin_manager.h"
#include "game/race/game.h"
#include "support/headless_options.h"
#include "support/heap_counter.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// The steady part of the race: after the start's wheelspin, before anyone finishes.
constexpr double kSteadyFrom = 3.0;
constexpr double kSteadyTo = 11.0;

double Ns(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

// The race's static track and its cars as they are at one moment, rebuilt on bare Bullet.
struct BareRace {
    BareBulletWorld world;
    int cars = 0;

    BareRace(engine::Engine& e, BareProbe probe) : world(probe) {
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

    double NsPerStep(int steps) {
        for (int i = 0; i < 50; ++i) world.Step(0.02f);  // warm up
        const auto t0 = Clock::now();
        for (int i = 0; i < steps; ++i) world.Step(0.02f);
        return Ns(Clock::now() - t0) / steps;
    }
};

// Sits in the engine's system list and brackets every whole fixed step (components'
// fixed updates, the physics step, contact callbacks) while the race is steady.
// Its timing covers the steady part; its allocation count covers the rest of the race too,
// until the first car is home (blocks shattering and panels coming loose late in the race
// count).
struct FixedStepProbe : engine::EngineSystem {
    bool measuring = false;
    bool counting = false;
    bool trace = std::getenv("SM_ALLOC_TRACE") != nullptr;
    double ns = 0;
    int steps = 0;
    int countedSteps = 0;
    std::size_t allocations = 0;

    void BeforeFixedStep() override {
        if (!counting) return;
        _allocs = heap_counter::HeapAllocations();
        if (trace) heap_counter::ArmTrace(true);
        _t0 = Clock::now();
    }
    void AfterFixedStep() override {
        if (!counting) return;
        const auto t1 = Clock::now();
        heap_counter::ArmTrace(false);
        // The step in which the first car crosses the line ends the race: the finish's own
        // show (lights, the win's bookkeeping) is not racing.
        const Game* game = Game::Instance();
        if (game && !game->FinishedCars().empty()) return;
        allocations += heap_counter::HeapAllocations() - _allocs;
        ++countedSteps;
        if (!measuring) return;
        ns += Ns(t1 - _t0);
        ++steps;
    }

  private:
    Clock::time_point _t0;
    std::size_t _allocs = 0;
};

// More bots on the flat ground around the start line, in rows of four between the
// level's own cars' places, then on up the first slope.
void AddBots(engine::Engine& e, int count) {
    GameObject* bot = engine::Resources::LoadPrefab("Prefabs/Race Cars/Bot Car");
    if (!bot) return;
    static constexpr float kLanes[] = {-5.25f, -1.75f, 1.75f, 5.25f};
    static constexpr float kRows[] = {-6, -12, -18, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60};
    int placed = 0;
    for (float z : kRows)
        for (float x : kLanes) {
            if (placed == count) return;
            engine::RaycastHit ground;
            if (!engine::Physics::Raycast({x, 60.0f, z}, {0.0f, -1.0f, 0.0f}, ground)) continue;
            engine::Instantiate(*bot, ground.point + glm::vec3(0.0f, 0.05f, 0.0f),
                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            ++placed;
        }
    (void)e;
}

}  // namespace

RaceFigures RunRace(const RaceRun& run) {
    engine::Log::SetEcho(false);
    Game::ResetFirstLaunch();
    CarSkinManager::ResetSkinLists();
    GameSession session(test_support::HeadlessOptions(run.seed));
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

    RaceFigures f;
    double startedAt = -1;
    engine::EventHandle started = Game::OnStartGameAction.Add([&] { startedAt = e.time().time; });
    const auto wallStart = Clock::now();
    const double simStart = e.time().time;
    session.Start();
    std::unique_ptr<BareRace> sweep, ray;
    Clock::duration benchOnly{};
    bool botsAdded = run.cars <= 3, done = false;
    while (!done && e.time().time < 200.0) {
        if (!botsAdded && Game::Instance()) {
            AddBots(e, run.cars - 3);
            botsAdded = true;
        }
        const double sinceStart = startedAt >= 0 ? e.time().time - startedAt : -1.0;
        const bool steady = sinceStart >= kSteadyFrom && sinceStart < kSteadyTo;
        if (steady && run.bare && !sweep) {
            // The comparison worlds are the benchmark's, not the game's: off the clock.
            const auto t0 = Clock::now();
            sweep = std::make_unique<BareRace>(e, BareProbe::SphereSweep);
            ray = std::make_unique<BareRace>(e, BareProbe::Ray);
            benchOnly += Clock::now() - t0;
        }
        probe.measuring = steady;
        const Game* running = Game::Instance();
        probe.counting = sinceStart >= kSteadyFrom && running && running->FinishedCars().empty();
        const bool traceFrame = steady && traceFrames;
        if (traceFrame) heap_counter::ArmTrace(true);
        e.RunFrame();
        if (traceFrame) heap_counter::ArmTrace(false);
        finger.Tick();
        if (!run.untilAllFinish) {
            done = sinceStart >= kSteadyTo;
        } else if (Game* game = Game::Instance()) {
            done =
                startedAt >= 0 && !game->FinishedCars().empty() && game->NotFinishedCars().empty();
        }
    }
    probe.measuring = probe.counting = false;
    e.RemoveSystem(&probe);
    f.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart - benchOnly).count();
    f.simSeconds = e.time().time - simStart;
    Game::OnStartGameAction.Remove(started);
    f.cars = static_cast<int>(e.FindObjectsOfType<Car>().size());
    if (probe.steps > 0) f.stepNs = probe.ns / probe.steps;
    f.steps = probe.steps;
    f.countedSteps = probe.countedSteps;
    f.allocations = static_cast<double>(probe.allocations);
    if (sweep && sweep->cars > 0) {
        f.bareSweepStepNs = sweep->NsPerStep(probe.steps);
        f.bareRayStepNs = ray->NsPerStep(probe.steps);
    }
    return f;
}

}  // namespace bench
