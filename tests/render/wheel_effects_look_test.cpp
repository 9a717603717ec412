// The shipped race car drifting on a plain road: dark skid marks must show behind its
// tyres and a light grey cloud of tyre smoke around them. The picture is kept under
// the test output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/base/random.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/lifetime_curve.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/particle_system.h"
#include "engine/render/components/render_settings.h"
#include "engine/render/components/render_system.h"
#include "engine/render/components/trail_renderer.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/texture.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/game_components.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/car_specifications.h"
#include "game/world/wheel_effects.h"
#include "support/offscreen_game.h"

using namespace engine;

namespace {

constexpr int Size = 540;

// Full throttle, then half steer into a long drift once the car is near its top speed.
class DriftDriver : public Component {
    SM_COMPONENT(DriftDriver, Component)
  public:
    void FixedUpdate() override {
        auto* c = gameObject().GetComponent<CarController>();
        if (!c) return;
        if (c->CurrentSpeed() > 95.0f) turning = true;
        c->Move({turning ? 0.5f : 0.0f, 1.0f, 0.0f});
    }
    bool turning = false;
};
SM_DEFINE_COMPONENT(DriftDriver) {}

int Brightness(render::Color32 c) { return (c.r + c.g + c.b) / 3; }
int Greyness(render::Color32 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

TEST(WheelEffectsLook, ADriftLeavesDarkSkidMarksAndALightSmokeCloud) {
    Log::SetEcho(false);
    Prefs::Close();
    Random::InitState(Random::DefaultSeed);  // the same puffs whatever ran before
    Engine e(EngineOptions{true, SM_ASSET_DIR});
    RegisterGameComponents();
    CarSkinManager::ResetSkinLists();
    if (!CarSpecifications::IsLoaded()) CarSpecifications::LoadJson();
    auto& rs = test_support::InstallOffscreenDisplay(Size, Size);
    ASSERT_EQ(rs.device().Mode(), render::DeviceMode::Offscreen);

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<RenderSettings>();
    sun->transform().SetEulerAngles({50, -30, 0});
    // Asphalt: a wide flat box whose top is the plane y = 0.
    const glm::vec3 roadSize{400.0f, 1.0f, 2000.0f};
    GameObject* road = GameObject::Create("Road");
    road->transform().SetPosition({0.0f, -0.5f, 400.0f});
    auto* box = road->AddComponent<BoxCollider>();
    box->size = roadSize;
    box->Rebuild();
    auto* look = road->AddComponent<MeshRenderer>();
    look->texture = "";
    look->color = {0.36f, 0.36f, 0.38f, 1.0f};
    look->Refresh();
    look->SetMesh(std::make_shared<render::Mesh>(render::MakeBox(roadSize)));

    GameObject* prefab = Resources::LoadPrefab("Prefabs/Race Cars/Player Car");
    ASSERT_NE(prefab, nullptr);
    GameObject* car = Instantiate(*prefab, glm::vec3(0.0f, 0.05f, 0.0f), glm::quat(1, 0, 0, 0));
    for (const auto& c : car->components())
        if (TypeName(*c) == "PlayerCarControl") c->SetEnabled(false);
    car->AddComponent<DriftDriver>();
    auto* driver = car->GetComponent<DriftDriver>();

    // Drive without drawing: the picture is taken once the drift has gone on a while.
    const double limit = e.time().time + 12.0;
    double driftStart = -1.0;
    while (e.time().time < limit) {
        e.RunFrame();
        if (driver->turning && driftStart < 0.0) driftStart = e.time().time;
        // Well into the slide: the first marks are older than any smoke.
        if (driftStart >= 0.0 && e.time().time > driftStart + 2.9) break;
    }
    ASSERT_GE(driftStart, 0.0) << "the car never got up to drifting speed";
    const auto wheels = car->GetComponentsInChildren<WheelEffects>();
    ASSERT_EQ(wheels.size(), 4u);

    int sliding = 0;
    for (WheelEffects* w : wheels) sliding += w->skidding();
    EXPECT_GE(sliding, 2) << "the car should still be sliding";

    // Chase-camera like: behind and above the sliding car, along the way it came, so
    // its marks lead up to it through the smoke.
    const Transform& body = car->transform();
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    glm::vec3 back = -car->GetComponent<Rigidbody>()->velocity();
    back.y = 0.0f;
    back = glm::normalize(back);
    eye->transform().SetPosition(body.position() + back * 9.0f + glm::vec3(0.0f, 6.0f, 0.0f));
    eye->transform().LookAt(body.position() + back * 2.5f);
    e.RunFrame();

    const render::Texture shot = test_support::SaveShot(rs, "wheel_effects_drift");

    auto pixelAt = [&](const glm::vec3& world, render::Color32& out) {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        if (s.z <= 0.0f || x < 2 || y < 2 || x >= Size - 2 || y >= Size - 2) return false;
        out = shot.GetPixel(x, y);
        return true;
    };

    // Every point of every mark, kept and finished.
    std::vector<glm::vec3> marks;
    for (TrailRenderer* t : e.FindObjectsOfType<TrailRenderer>())
        for (int i = 0; i < t->positionCount(); ++i) marks.push_back(t->GetPoint(i).position);
    ASSERT_GT(marks.size(), 20u) << "the drift laid no skid marks";
    auto nearestMark = [&](const glm::vec3& p) {
        float best = 1e9f;
        for (const glm::vec3& m : marks)
            best = std::min(best, glm::distance(glm::vec2(m.x, m.z), glm::vec2(p.x, p.z)));
        return best;
    };
    // Where the smoke puffs cover the picture (their sprite fades out before the quad's
    // edge): the marks are judged outside them. The
    // car's own body is kept out by distance.
    struct Puff {
        glm::vec2 centre;
        float radius;
    };
    std::vector<Puff> puffs;
    const glm::vec3 right = eye->transform().right();
    for (WheelEffects* w : wheels)
        if (ParticleSystem* smoke = w->skidParticles.Get())
            for (const Particle& p : smoke->particles()) {
                const float t = p.age / p.lifetime;
                if (p.color.a * EvaluateGradient(smoke->colorOverLifetime, t).a < 0.08f) continue;
                const float half =
                    0.5f * p.size * EvaluateCurve(smoke->sizeOverLifetime, p.age / p.lifetime);
                const glm::vec3 c = camera->WorldToScreenPoint(p.position);
                const glm::vec3 edge = camera->WorldToScreenPoint(p.position + right * half);
                if (c.z > 0.0f)
                    puffs.push_back({glm::vec2(c), glm::distance(glm::vec2(c), glm::vec2(edge))});
            }
    auto underSmoke = [&](const glm::vec3& world) {
        const glm::vec2 s = glm::vec2(camera->WorldToScreenPoint(world));
        return std::any_of(puffs.begin(), puffs.end(), [&](const Puff& p) {
            return glm::distance(s, p.centre) < p.radius * 0.8f;
        });
    };
    const glm::vec3 carAt = body.position();
    auto clearOfCar = [&](const glm::vec3& p) { return glm::distance(p, carAt) > 3.5f; };

    // The road itself: the plain asphalt a little way off the marks, in view.
    std::vector<int> asphalt;
    for (float x = -12.0f; x <= 12.0f; x += 1.0f)
        for (float z = -12.0f; z <= 12.0f; z += 1.0f) {
            const glm::vec3 p = carAt + glm::vec3(x, 0.0f, z);
            render::Color32 c;
            if (!clearOfCar(p) || nearestMark(p) < 1.5f || underSmoke({p.x, 0.0f, p.z}) ||
                !pixelAt({p.x, 0.0f, p.z}, c))
                continue;
            asphalt.push_back(Brightness(c));
        }
    ASSERT_GT(asphalt.size(), 20u);
    std::sort(asphalt.begin(), asphalt.end());
    const int roadBrightness = asphalt[asphalt.size() / 2];

    // A mark against the road beside it, a little more than a tyre's width off to either
    // side (smoke drifts over both alike).
    int markSamples = 0, darker = 0;
    for (TrailRenderer* t : e.FindObjectsOfType<TrailRenderer>())
        for (int i = 1; i + 1 < t->positionCount(); ++i) {
            const glm::vec3 at = t->GetPoint(i).position;
            const glm::vec3 along = t->GetPoint(i + 1).position - t->GetPoint(i - 1).position;
            const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0, 1, 0), along));
            render::Color32 mark;
            if (!clearOfCar(at) || !pixelAt(at, mark)) continue;
            int beside = 0, sum = 0;
            for (float offset : {-0.55f, 0.55f}) {
                const glm::vec3 p = at + across * offset;
                render::Color32 c;
                if (nearestMark(p) < 0.35f || !pixelAt(p, c)) continue;
                ++beside;
                sum += Brightness(c);
            }
            if (beside == 0) continue;
            ++markSamples;
            if (Brightness(mark) < sum / beside - 20) ++darker;
        }
    ASSERT_GT(markSamples, 20) << "no skid mark in view";
    // A puff over the mark and not beside it may even the two out here and there.
    EXPECT_GT(darker, markSamples * 2 / 3)
        << "skid marks should read darker than the road beside them";

    int smokeSamples = 0, lighter = 0;
    for (WheelEffects* w : wheels) {
        ParticleSystem* smoke = w->skidParticles.Get();
        ASSERT_NE(smoke, nullptr);
        for (const Particle& p : smoke->particles()) {
            const float life = p.age / p.lifetime;
            render::Color32 c;
            if (life < 0.2f || life > 0.6f || !pixelAt(p.position, c)) continue;
            ++smokeSamples;
            if (Brightness(c) > roadBrightness + 25 && Greyness(c) < 40) ++lighter;
        }
    }
    ASSERT_GT(smokeSamples, 10) << "no smoke in view";
    EXPECT_GT(lighter, smokeSamples / 2) << "tyre smoke should read as a light grey cloud";
}

}  // namespace
