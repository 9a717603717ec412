// Smoke and skid marks running all race long must not touch the heap once warmed up:
// whole engine frames with a moving particle system and two trails, headless and on a GPU.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/particle_system.h"
#include "engine/render/components/render_system.h"
#include "engine/render/components/trail_renderer.h"
#include "support/heap_counter.h"

namespace engine {
namespace {

// Drives its object round a circle, like a wheel in a long drift.
class Circler : public Component {
    SM_COMPONENT(Circler, Component)
  public:
    void Update() override {
        // The angle grows by 2 radians per second of engine time, so the object's speed is twice
        // its radius: 8 units per second at radius 4.
        angle += Time::deltaTime() * 2.0f;
        transform().SetPosition({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
    }
    float angle = 0.0f;
    float radius = 4.0f;
};
SM_DEFINE_COMPONENT(Circler) {}

class EffectsSteadyFrame : public ::testing::TestWithParam<render::DeviceMode> {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        RenderSystem::Install({.mode = GetParam(), .width = 270, .height = 480});
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition({0.0f, 8.0f, -10.0f});
        eye->transform().LookAt({0.0f, 0.0f, 0.0f});
        eye->AddComponent<Camera>();

        // The object stays inactive until its fields are set, because the particle pool is sized
        // when the component wakes.
        GameObject* smoke = Hidden("Smoke");
        smoke->AddComponent<Circler>();
        particles = smoke->AddComponent<ParticleSystem>();
        particles->maxParticles = 80;
        // 120 births per second times a mean life of 0.5 s keeps about 60 particles alive: under
        // the cap of 80 and well over the 30 checked below.
        particles->rateOverTime = 120.0f;
        particles->startLifetime = {0.4f, 0.6f};
        particles->startSpeed = {0.5f, 1.5f};
        particles->simulationSpace = ParticleSpace::World;
        particles->sizeOverLifetime = {{0, 0.5f}, {1, 2}};
        particles->colorOverLifetime = {{1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 0}};
        smoke->SetActive(true);

        for (TrailAlignment alignment : {TrailAlignment::View, TrailAlignment::TransformUp}) {
            GameObject* mark = Hidden("Mark");
            // Radii 3 and 5 run the two trails on either side of the smoke, which keeps the
            // default of 4.
            mark->AddComponent<Circler>()->radius = alignment == TrailAlignment::View ? 3.0f : 5.0f;
            auto* trail = mark->AddComponent<TrailRenderer>();
            trail->alignment = alignment;
            trail->maxPoints = 48;  // the ring fills during warm-up and then wraps
            trail->minVertexDistance = 0.05f;
            trail->time = 10.0f;
            trail->startWidth = 0.3f;
            mark->SetActive(true);
        }
    }

    // Returns the object inactive, so components added to it do not wake yet. The caller must call
    // SetActive(true) once they are set up.
    GameObject* Hidden(const char* name) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        return o;
    }

    // Built with the fixture, so the engine exists before SetUp creates objects in it.
    Engine e;
    ParticleSystem* particles = nullptr;
};

TEST_P(EffectsSteadyFrame, AllocatesNothingAfterWarmUp) {
    e.RunFrames(120);
    heap_counter::Scope count;
    e.RunFrames(120);
    // The count is read into a local first, so that whatever the expectations allocate is not part
    // of it.
    const std::size_t allocations = count.Count();
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(particles->particleCount(), 30);
    const auto& stats = RenderSystem::Get().device().LastFrameStats();
    // One draw for the particle system and one for each of the two trails.
    EXPECT_EQ(stats.meshDraws, 3);
    // Two triangles per particle for 30 particles, plus two per segment for 40 segments on each of
    // two trails: 60 + 160 = 220. A full ring of 48 points has 47 segments, which leaves some
    // slack.
    EXPECT_GT(stats.triangles, 2 * 30 + 2 * 2 * 40);
}

INSTANTIATE_TEST_SUITE_P(Modes, EffectsSteadyFrame,
                         ::testing::Values(render::DeviceMode::Null, render::DeviceMode::Offscreen),
                         [](const auto& info) {
                             return info.param == render::DeviceMode::Null ? "Null" : "Offscreen";
                         });

}  // namespace
}  // namespace engine
