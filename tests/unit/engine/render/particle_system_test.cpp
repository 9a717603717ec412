// Particle systems: the pool, emission by time, distance and bursts, lives, space,
// shapes, determinism, the billboard mesh, loading, cloning and culling.
#include "engine/render/components/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "effects_world.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_loader.h"
#include "engine/render/components/camera.h"

namespace engine {
namespace {

using Particles = test::EffectsWorld;

// Makes a system that emits nothing by itself: its particles sit still at one point for ten
// seconds, so a test sees just the effect it switches on. The callback runs last and can override
// each of these defaults.
ParticleSystem* Quiet(test::EffectsWorld& w, const std::function<void(ParticleSystem&)>& more) {
    return w.Make<ParticleSystem>([&](ParticleSystem& p) {
        p.playOnAwake = false;
        p.rateOverTime = 0.0f;
        p.startSpeed = {0.0f, 0.0f};
        p.startLifetime = {10.0f, 10.0f};
        p.shape = ParticleShape::Point;
        more(p);
    });
}

struct CycleCase {
    bool loop;
    int steps;  // of 1/8 s
    int expected;
    bool emitting;
};

class EmissionCycle : public test::EffectsWorld, public ::testing::WithParamInterface<CycleCase> {};

// At 16 per second each step of 1/8 s owes 2 particles and a one-second cycle holds 16. Four steps
// give 8. Twelve steps give 24 when looping, but 16 when not, because emission ends with the
// eighth step. The ten-second lifetime from Quiet keeps them all alive, so the live count equals
// the number emitted.
TEST_P(EmissionCycle, RateOverTimeFillsTheCycleAndANonLoopingSystemStopsAtItsEnd) {
    const CycleCase c = GetParam();
    ParticleSystem* ps = Quiet(*this, [&](ParticleSystem& p) {
        p.playOnAwake = true;
        p.rateOverTime = 16.0f;
        p.duration = 1.0f;
        p.loop = c.loop;
    });
    for (int i = 0; i < c.steps; ++i) ps->Simulate(0.125f);
    EXPECT_EQ(ps->particleCount(), c.expected);
    EXPECT_EQ(ps->isEmitting(), c.emitting);
    EXPECT_TRUE(ps->isPlaying());  // emitting, or its particles still live
}

INSTANTIATE_TEST_SUITE_P(Cycles, EmissionCycle,
                         ::testing::Values(CycleCase{false, 4, 8, true},
                                           CycleCase{false, 12, 16, false},
                                           CycleCase{true, 12, 24, true}));

TEST_F(Particles, BurstsLiveTheirLifetimeInAPoolThatNeverGrows) {
    ParticleSystem* ps = Quiet(*this, [](ParticleSystem& p) {
        p.maxParticles = 8;
        p.startLifetime = {0.5f, 0.5f};
    });
    // Kept to show that neither a full pool nor the reuse of slots moves the storage.
    const Particle* pool = ps->particles().data();
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_FALSE(ps->isPlaying()) << "a burst does not play the system";
    // Five are live in a pool of eight, so three of these ten find a slot.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 8) << "emission beyond the pool is dropped";
    EXPECT_EQ(ps->capacity(), 8);
    EXPECT_EQ(ps->particles().data(), pool);
    // The age reaches 0.45 s, short of the 0.5 s lifetime, and then 0.55 s, past it. Both steps
    // keep clear of the exact end, where rounding could decide the result.
    ps->Simulate(0.45f);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3) << "dead particles free their slots";
    EXPECT_EQ(ps->particles().data(), pool);
}

TEST_F(Particles, StopLetsParticlesRunOutClearRemovesThemAndPlayStartsAgain) {
    ParticleSystem* ps = Quiet(*this, [](ParticleSystem& p) {
        p.rateOverTime = 8.0f;
        p.startLifetime = {1.0f, 1.0f};
    });
    ps->Play();
    for (int i = 0; i < 4; ++i) ps->Simulate(0.125f);
    ASSERT_EQ(ps->particleCount(), 4);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    // Playing outlasts emitting: the four live particles keep the system going until they die.
    EXPECT_TRUE(ps->isPlaying());
    // The particles were born within the last half second, so none is older than 0.75 s after this
    // step, still under the one-second lifetime. The full second that follows outlives them all.
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 4) << "stopping makes no new ones and kills none";
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    // The 1.25 s simulated while stopped must not be owed now: half a second at 8 per second gives
    // 4 again, not a backlog.
    ps->Play();
    for (int i = 0; i < 4; ++i) ps->Simulate(0.125f);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting()) << "clearing leaves emission alone";
}

TEST_F(Particles, RateOverDistanceLaysAnEvenStreamAlongThePath) {
    ParticleSystem* ps = Quiet(*this, [](ParticleSystem& p) {
        p.rateOverDistance = 2.0f;
        p.simulationSpace = ParticleSpace::World;
    });
    ps->transform().SetPosition({3.0f, 0.0f, 0.0f});
    ps->Play();  // moving before the play owes nothing
    for (int i = 1; i <= 5; ++i) {
        ps->transform().SetPosition({3.0f + static_cast<float>(i), 0.0f, 0.0f});
        ps->Simulate(0.1f);
    }
    // Five moves of one unit at 2 per unit make 10. Counting the jump to x = 3 as well would give
    // more.
    ASSERT_EQ(ps->particleCount(), 10);
    std::vector<float> xs;
    for (const Particle& p : ps->particles()) {
        xs.push_back(p.position.x);
        EXPECT_NEAR(p.position.y, 0.0f, 1e-5f);
    }
    // The spacing is under test, not the order of the slots, so the positions are sorted first.
    std::sort(xs.begin(), xs.end());
    // The expected positions run from 3.5 in steps of 0.5 to 8.0, where the emitter ends. The two
    // particles of a step must therefore be spread along its move; placing both at the emitter's
    // new position would leave pairs at whole units.
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], 3.5f + 0.5f * static_cast<float>(i), 1e-4f);
}

TEST_F(Particles, WorldParticlesStayWhereTheyWereMadeLocalOnesFollowTheEmitter) {
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        // With a start speed of zero, any change in the particle's world position between emission
        // and the check comes from the emitter's move.
        ParticleSystem* ps = Quiet(*this, [&](ParticleSystem& p) { p.simulationSpace = space; });
        ps->transform().SetPosition({1.0f, 0.0f, 0.0f});
        ps->Emit(1);
        ps->transform().SetPosition({4.0f, 0.0f, 0.0f});
        ps->Simulate(0.1f);
        // Emitted at x = 1 before the emitter goes to x = 4: the world particle must still be at
        // 1, while the local one is carried along to 4.
        const glm::vec3 at = ps->WorldPosition(ps->particles()[0]);
        EXPECT_NEAR(at.x, space == ParticleSpace::World ? 1.0f : 4.0f, 1e-5f);
    }
}

TEST_F(Particles, GravityModifierScalesWorldGravityAndANegativeOneRises) {
    for (float modifier : {1.0f, -0.5f}) {
        ParticleSystem* ps = Quiet(*this, [&](ParticleSystem& p) {
            p.gravityModifier = modifier;
            p.simulationSpace = ParticleSpace::World;
        });
        ps->Emit(1);
        // A hundred steps of 0.01 s make the second. The expected height is -4.905 for modifier 1
        // and about +2.45 for -0.5. Adding velocity step by step misses the exact curve by about
        // 9.81 * 0.01 / 2 = 0.049 at modifier 1, inside the 0.06 allowed; the tolerance scales
        // with the modifier because the error does.
        for (int i = 0; i < 100; ++i) ps->Simulate(0.01f);
        // One second of fall from rest: half g t squared, give or take the stepping.
        EXPECT_NEAR(ps->particles()[0].position.y, -0.5f * 9.81f * modifier,
                    0.06f * std::fabs(modifier))
            << modifier;
    }
}

TEST_F(Particles, TheSameSeedReplaysTheSameParticles) {
    auto make = [&](unsigned seed) {
        return Quiet(*this, [&](ParticleSystem& p) {
            // The cone and the ranges below give the random numbers something to decide. With the
            // fixed values from Quiet, particles would match whatever the seed.
            p.randomSeed = seed;
            p.shape = ParticleShape::Cone;
            p.startSpeed = {1.0f, 3.0f};
            p.startSize = {0.2f, 0.8f};
            p.startLifetime = {0.5f, 1.5f};
            p.startColorMin = {0.5f, 0.5f, 0.5f, 0.2f};
        });
    };
    ParticleSystem* a = make(42);
    ParticleSystem* b = make(42);
    ParticleSystem* c = make(43);
    a->Emit(20);
    b->Emit(20);
    c->Emit(20);
    int differing = 0;
    for (int i = 0; i < 20; ++i) {
        const Particle& pa = a->particles()[static_cast<std::size_t>(i)];
        const Particle& pb = b->particles()[static_cast<std::size_t>(i)];
        const Particle& pc = c->particles()[static_cast<std::size_t>(i)];
        // Compared exactly and slot by slot: the same seed and the same calls must give the same
        // values in the same order, not merely similar ones.
        EXPECT_EQ(pa.position, pb.position);
        EXPECT_EQ(pa.velocity, pb.velocity);
        EXPECT_EQ(pa.size, pb.size);
        EXPECT_EQ(pa.lifetime, pb.lifetime);
        EXPECT_EQ(pa.color, pb.color);
        // Velocity mixes a random direction with a random speed, so a neighbouring seed is
        // expected to differ in all 20 slots.
        if (pa.velocity != pc.velocity) ++differing;
    }
    EXPECT_EQ(differing, 20);
}

TEST_F(Particles, ShapesPlaceAndAimTheirParticles) {
    const float speed = 2.0f;
    for (ParticleShape shape : {ParticleShape::Point, ParticleShape::Cone, ParticleShape::Sphere}) {
        ParticleSystem* ps = Quiet(*this, [&](ParticleSystem& p) {
            p.shape = shape;
            p.shapeAngle = 20.0f;
            p.shapeRadius = 0.5f;
            p.shapeOffset = {0.1f, -0.2f, 0.3f};
            p.startSpeed = {speed, speed};
            p.maxParticles = 200;
        });
        ps->Emit(200);
        for (const Particle& particle : ps->particles()) {
            // Works on a copy so that the pool stays as emitted. Taking the offset off leaves the
            // position relative to the shape's own centre. Nothing has been simulated, so these
            // are the birth positions.
            Particle p = particle;
            p.position -= ps->shapeOffset;
            EXPECT_NEAR(glm::length(p.velocity), speed, 1e-4f);
            const glm::vec3 dir = p.velocity / speed;
            switch (shape) {
                case ParticleShape::Point:
                    EXPECT_LT(glm::length(p.position), 1e-6f);
                    break;
                case ParticleShape::Cone:
                    // The cone's particles start on a flat disc of the shape's radius and leave
                    // along +Z, spread by at most the angle. The z of a unit direction is the
                    // cosine of its angle to that axis, so 20 degrees means at least about 0.94.
                    EXPECT_NEAR(p.position.z, 0.0f, 1e-6f);
                    EXPECT_LE(glm::length(glm::vec2(p.position)), 0.5f + 1e-5f);
                    EXPECT_GE(dir.z, std::cos(glm::radians(20.0f)) - 1e-5f);
                    break;
                case ParticleShape::Sphere:
                    EXPECT_LE(glm::length(p.position), 0.5f + 1e-5f);
                    // Sphere particles fly straight out from the centre. Very close to it the
                    // position has no dependable direction, and normalizing a zero vector would
                    // give NaN, so those are skipped.
                    if (glm::length(p.position) > 1e-3f) {
                        EXPECT_NEAR(glm::dot(glm::normalize(p.position), dir), 1.0f, 1e-4f);
                    }
                    break;
            }
        }
    }
}

TEST_F(Particles, BillboardsFaceTheCameraFarthestFirstAndFollowTheLifetimeCurves) {
    ParticleSystem* ps = Quiet(*this, [](ParticleSystem& p) {
        p.simulationSpace = ParticleSpace::World;
        p.startLifetime = {1.0f, 1.0f};
        // Pairs of time and value. Halfway through the one-second life the size factor is 2 and
        // alpha is one half, 127.5 of 255, which is why the check below allows 1 either side of
        // 128.
        p.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 3.0f}};
        p.colorOverLifetime = {{1, 1, 1, 1}, {1, 1, 1, 0}};
    });
    // Emitted near, far, then middle, so emission order cannot pass for sorted order. From the
    // camera at z = -10 the distances are 12, 18 and 15, and the quads must come out at z = 8, 5,
    // 2.
    for (float z : {2.0f, 8.0f, 5.0f}) {
        ps->transform().SetPosition({0.0f, 0.0f, z});
        ps->Emit(1);
    }
    ps->Simulate(0.5f);
    // A camera behind the particles, looking along +Z.
    ps->BuildMesh({0.0f, 0.0f, -10.0f}, glm::quat(1, 0, 0, 0));
    const auto v = ps->mesh().Vertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(ps->mesh().TriangleCount(), 6u);
    // Starts beyond every particle, so the first quad passes the ordering check.
    float lastZ = 1e9f;
    for (std::size_t q = 0; q < 3; ++q) {
        const auto quad = v.subspan(q * 4, 4);
        for (const auto& corner : quad) {
            EXPECT_EQ(corner.position.z, quad[0].position.z) << "flat to the camera";
            EXPECT_NEAR(corner.color.a, 128, 1);
        }
        // Corners 0 and 2 are diagonally opposite, so their difference gives the width here and
        // the height below.
        EXPECT_NEAR(quad[2].position.x - quad[0].position.x, 2.0f,
                    1e-4f);  // size 1 x 2 at half life
        EXPECT_NEAR(quad[2].position.y - quad[0].position.y, 2.0f, 1e-4f);
        EXPECT_LT(quad[0].position.z, lastZ) << "farthest first";
        lastZ = quad[0].position.z;
    }
}

TEST_F(Particles, FieldsLoadFromJsonAndAnInstantiatedCopyOwnsItsPool) {
    // Enums are written as numbers: space 1 loads as World, shape 2 as Sphere and shader 3 as
    // Additive. Reordering the enumerators would change what such a document means.
    const nlohmann::json doc = nlohmann::json::parse(R"({"objects": [{
        "id": "smoke", "name": "Smoke", "components": [{"type": "ParticleSystem", "fields": {
            "maxParticles": 12, "playOnAwake": false, "startLifetime": [0.5, 2],
            "simulationSpace": 1, "shape": 2, "sizeOverLifetime": [[0, 1], [1, 2]],
            "colorOverLifetime": [[1, 1, 1, 1], [0.5, 0.5, 0.5, 0]], "shader": 3,
            "gravityModifier": -0.1, "randomSeed": 7}}]}]})");
    std::vector<GameObject*> roots;
    {
        // The batch has a block of its own so that it has ended before the loaded component is
        // inspected.
        Engine::ActivationBatch batch(e);
        roots = SceneLoader::Build(doc, "smoke.json", *e.activeScene(), nullptr);
    }
    ASSERT_EQ(roots.size(), 1u);
    auto* original = roots[0]->GetComponent<ParticleSystem>();
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->capacity(), 12);
    EXPECT_EQ(original->simulationSpace, ParticleSpace::World);
    EXPECT_EQ(original->shape, ParticleShape::Sphere);
    EXPECT_EQ(original->startLifetime, glm::vec2(0.5f, 2.0f));
    EXPECT_EQ(original->colorOverLifetime.size(), 2u);
    EXPECT_EQ(original->material().shader, render::ShaderKind::Additive);
    EXPECT_FALSE(original->isEmitting());

    // Gives the original live particles, so that an empty copy shows they were left out of the
    // cloning.
    original->Emit(3);
    ParticleSystem* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->capacity(), 12);
    EXPECT_EQ(copy->sizeOverLifetime, original->sizeOverLifetime);
    EXPECT_EQ(copy->gravityModifier, original->gravityModifier);
    EXPECT_EQ(copy->randomSeed, 7u);
    EXPECT_EQ(copy->particleCount(), 0) << "live particles are not content";
    // Emission in the copy must leave the original's three alone; a shared pool would show in that
    // count or in the address.
    copy->Emit(5);
    EXPECT_EQ(original->particleCount(), 3);
    EXPECT_NE(copy->particles().data(), original->particles().data());
}

TEST_F(Particles, DrawnInEachCameraPassOnlyWhereTheCameraSeesTheLayer) {
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = eye->AddComponent<Camera>();
    ParticleSystem* ps = Quiet(*this, [](ParticleSystem&) {});
    // A layer is a bit number in the camera's mask, so layer 3 is the bit that the second case
    // clears.
    ps->gameObject().layer = 3;
    ps->Emit(4);
    struct Case {
        unsigned mask;
        int draws;
    };
    for (const Case c : {Case{0xFFFFFFFFu, 1}, Case{~(1u << 3), 0}}) {
        camera->cullingMask = c.mask;
        // Quiet's ten-second lifetime keeps the four particles alive through both frames, so only
        // the mask can change the counts.
        e.RunFrame();
        const auto& stats = RenderSystem::Get().device().LastFrameStats();
        EXPECT_EQ(stats.meshDraws, c.draws);
        // Four particles make 8 triangles, so the totals are 9 when the layer is seen and 1, the
        // sky alone, when it is masked.
        EXPECT_EQ(stats.triangles, 1 + 8 * c.draws);  // the sky and two per particle
    }
}

}  // namespace
}  // namespace engine
