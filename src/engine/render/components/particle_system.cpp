/*
 * Simulates a fixed pool of particles and rebuilds them as camera-facing quads for each camera
 * that draws them. Each Update runs Simulate, which first ages the living, then works out how many
 * new particles the elapsed time and the distance travelled have earned, and spawns them along the
 * path since the last frame. Fractions of a particle are carried over between frames. DrawPass
 * later calls BuildMesh with the camera's pose and submits the result. Awake must run first,
 * because it sizes the pool and seeds the generator.
 */
#include "engine/render/components/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/lifetime_curve.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/render_system.h"

namespace engine {

SM_DEFINE_COMPONENT(ParticleSystem) {
    f("maxParticles", &ParticleSystem::maxParticles);
    f("playOnAwake", &ParticleSystem::playOnAwake);
    f("loop", &ParticleSystem::loop);
    f("duration", &ParticleSystem::duration);
    f("startLifetime", &ParticleSystem::startLifetime);
    f("startSpeed", &ParticleSystem::startSpeed);
    f("startSize", &ParticleSystem::startSize);
    f("startRotation", &ParticleSystem::startRotation);
    f("startColorMin", &ParticleSystem::startColorMin);
    f("startColorMax", &ParticleSystem::startColorMax);
    f("gravityModifier", &ParticleSystem::gravityModifier);
    f("rateOverTime", &ParticleSystem::rateOverTime);
    f("rateOverDistance", &ParticleSystem::rateOverDistance);
    f("simulationSpace", &ParticleSystem::simulationSpace);
    f("shape", &ParticleSystem::shape);
    f("shapeAngle", &ParticleSystem::shapeAngle);
    f("shapeRadius", &ParticleSystem::shapeRadius);
    f("shapeOffset", &ParticleSystem::shapeOffset);
    f("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    f("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    f("texture", &ParticleSystem::texture);
    f("shader", &ParticleSystem::shader);
    f("randomSeed", &ParticleSystem::randomSeed);
}

namespace {
constexpr glm::vec3 Gravity{0.0f, -9.81f, 0.0f};
}  // namespace

void ParticleSystem::Awake() {
    // Everything the simulation and the mesh will ever hold is taken here, once.
    const auto size = static_cast<std::size_t>(std::max(0, maxParticles));
    // Spawn uses this capacity as the pool's limit, so a negative maxParticles, clamped to 0
    // above, reserves nothing.
    _particles.reserve(size);
    _order.reserve(size);
    _depth.reserve(size);
    // One quad per particle, four vertices and six indices: 100 particles need 400 and 600.
    _mesh.Reserve(size * 4, size * 6);
    _mesh.name = "Particles of " + gameObject().name;
    ReserveGpuCopy(_mesh, size * 4, size * 6);
    _material.shader = static_cast<render::ShaderKind>(shader);
    _material.doubleSided = true;
    _material.name = _mesh.name;
    if (!texture.empty()) _material.mainTexture = LoadTexture(texture);
    _random.Reseed(randomSeed != 0 ? randomSeed : Random::NextUInt());
    _lastPosition = transform().position();
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    RenderSystem::Get().Add(static_cast<PassDrawer&>(*this));
    _registered = true;
}

void ParticleSystem::OnDisable() {
    // Makes a disable without a matching enable, or a second disable, do nothing.
    if (!_registered) return;
    _registered = false;
    if (auto* s = RenderSystem::TryGet()) s->Remove(static_cast<PassDrawer&>(*this));
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
    _emitting = true;
    _played = true;
    _time = 0.0f;
    // Dropping both remainders makes every play start its emission from the same state, with
    // nothing left over from an earlier cycle.
    _timeCarry = 0.0f;
    _distanceCarry = 0.0f;
    // Travel before the play is not owed as distance emission.
    _lastPosition = transform().position();
}

void ParticleSystem::Stop() { _emitting = false; }

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
    // A burst has no path or birth moment to spread over, so all of its particles start at the
    // object's present place with age 0. Those beyond the pool's limit are dropped in Spawn.
    const glm::vec3 here = transform().position();
    for (int i = 0; i < count; ++i) Spawn(here, 0.0f);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSpace::World) return p.position;
    return glm::vec3(transform().localToWorldMatrix() * glm::vec4(p.position, 1.0f));
}

void ParticleSystem::Simulate(float dt) {
    // An idle system has nothing to age and owes no emission: Play takes the place again.
    if (!_emitting && _particles.empty()) return;
    if (dt < 0.0f) dt = 0.0f;
    // Ageing comes before emission because new particles already receive their share of this frame
    // as preAge; the other order would age them twice.
    Age(dt);
    const glm::vec3 here = transform().position();
    if (_emitting) {
        float emitTime = dt;
        _time += dt;
        if (_time >= duration) {
            if (loop) {
                // The overshoot is kept so that cycles do not drift: with a duration of 5, a time
                // of 5.01 wraps to 0.01. A duration of 0 skips fmod, which would return NaN.
                _time = duration > 0.0f ? std::fmod(_time, duration) : 0.0f;
            } else {
                // Only the part of the frame inside the duration earns particles. Going from 4.99
                // to 5.01 with a duration of 5 and dt 0.02 leaves an emitTime of 0.01.
                emitTime = std::max(0.0f, dt - (_time - duration));
                _time = std::max(duration, 0.0f);
                _emitting = false;
            }
        }
        // At 10 particles per second and dt 0.016 each frame adds 0.16. The seventh frame reaches
        // 1.12, so one particle is emitted and 0.12 stays in the carry.
        _timeCarry += std::max(0.0f, rateOverTime) * emitTime;
        _distanceCarry += std::max(0.0f, rateOverDistance) * glm::length(here - _lastPosition);
        const float owed = std::floor(_timeCarry) + std::floor(_distanceCarry);
        _timeCarry -= std::floor(_timeCarry);
        _distanceCarry -= std::floor(_distanceCarry);
        EmitAlong(static_cast<int>(owed), _lastPosition, here, dt);
    }
    _lastPosition = here;
}

void ParticleSystem::EmitAlong(int count, const glm::vec3& from, const glm::vec3& to, float dt) {
    // Spread over the frame: each one born where the emitter was at its moment and
    // already that much older, so a fast emitter leaves an even stream, not clumps.
    for (int i = 0; i < count; ++i) {
        // With a count of 4 and dt 0.02, f runs 0.25, 0.5, 0.75, 1 and the ages are 0.015, 0.01,
        // 0.005, 0. The last one is born at the emitter's present position.
        const float f = static_cast<float>(i + 1) / static_cast<float>(count);
        Spawn(glm::mix(from, to, f), (1.0f - f) * dt);
    }
}

void ParticleSystem::Spawn(const glm::vec3& origin, float preAge) {
    // Compared with capacity so that the push_back below can never reallocate. A dropped particle
    // draws no random numbers.
    if (_particles.size() >= _particles.capacity()) return;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    switch (shape) {
        case ParticleShape::Point:
            direction = _random.OnUnitSphere();
            break;
        case ParticleShape::Cone: {
            const glm::vec2 disc = _random.InsideUnitCircle();
            const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
            position = glm::vec3(disc * shapeRadius, 0.0f);
            // The same disc point sets both start and direction, so particles fan outward from the
            // axis. At the rim with a 25 degree angle, spread is 0.466 and the direction leans
            // exactly 25 degrees; at the centre it is straight along +Z. The clamp to 89 keeps the
            // tangent finite.
            direction = glm::normalize(glm::vec3(disc * spread, 1.0f));
            break;
        }
        case ParticleShape::Sphere: {
            const glm::vec3 inside = _random.InsideUnitSphere();
            const glm::vec3 away = _random.OnUnitSphere();
            position = inside * shapeRadius;
            // A point almost at the centre has no usable outward direction, and normalizing a zero
            // vector would give NaN, so a random direction stands in.
            direction = glm::length(inside) > 1e-4f ? glm::normalize(inside) : away;
            break;
        }
    }
    position += shapeOffset;
    Particle p;
    // The lower bound keeps lifetime above zero, since BuildMesh divides by it.
    p.lifetime = std::max(1e-4f, _random.Range(startLifetime.x, startLifetime.y));
    const float speed = _random.Range(startSpeed.x, startSpeed.y);
    p.size = _random.Range(startSize.x, startSize.y);
    p.rotation = glm::radians(_random.Range(startRotation.x, startRotation.y));
    p.color = glm::mix(startColorMin, startColorMax, _random.Value());
    // World particles take the emitter's rotation once, at birth, and then move independently of
    // it. Local ones ignore origin and follow the object, because WorldPosition applies its
    // current matrix whenever they are drawn.
    if (simulationSpace == ParticleSpace::World) {
        const glm::quat turn = transform().rotation();
        p.position = origin + turn * position;
        p.velocity = turn * direction * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    // A particle that would already have died within this frame is not stored, so stored particles
    // have an age below their lifetime.
    if (p.lifetime <= preAge) return;
    p.age = preAge;
    p.position += p.velocity * preAge;
    _particles.push_back(p);
}

void ParticleSystem::Age(float dt) {
    glm::vec3 gravity = Gravity * gravityModifier;
    // Local velocities are in the object's axes, so world gravity is turned into them; otherwise a
    // tilted object would make its particles fall sideways.
    if (simulationSpace == ParticleSpace::Local && gravityModifier != 0.0f)
        gravity = transform().InverseTransformDirection(gravity);
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the rest but changes their
            // order. The index stays put because the particle moved in has not been aged yet.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::BuildMesh(const glm::vec3& cameraPosition, const glm::quat& cameraRotation) {
    const glm::vec3 right = cameraRotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = cameraRotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = cameraRotation * glm::vec3(0, 0, 1);
    const std::size_t count = _particles.size();
    _order.resize(count);
    _depth.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        _order[i] = static_cast<std::uint32_t>(i);
        // Distance along the view direction, not straight-line distance. It is indexed by
        // particle, so sorting _order leaves it valid.
        _depth[i] = glm::dot(WorldPosition(_particles[i]) - cameraPosition, forward);
    }
    // Alpha-blended puffs paint over each other: farthest first. Added light does not
    // care about order.
    if (_material.shader == render::ShaderKind::Transparent)
        std::sort(_order.begin(), _order.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return _depth[a] > _depth[b]; });
    _mesh.Clear();
    for (std::uint32_t index : _order) {
        const Particle& p = _particles[index];
        const float t = p.age / p.lifetime;
        const float half = 0.5f * p.size * EvaluateCurve(sizeOverLifetime, t);
        const render::Color32 color = render::ToColor32(
            glm::clamp(p.color * EvaluateGradient(colorOverLifetime, t), 0.0f, 1.0f));
        const float c = std::cos(p.rotation);
        const float s = std::sin(p.rotation);
        // Turns the quad within the view plane: at 90 degrees, across points along the camera's up
        // and along points to its left. Both have half the particle's size as length, so the full
        // edge equals the size.
        const glm::vec3 across = (right * c + up * s) * half;
        const glm::vec3 along = (up * c - right * s) * half;
        const glm::vec3 centre = WorldPosition(p);
        const glm::vec3 normal = -forward;
        _mesh.AddQuad({centre - across - along, normal, {0, 0}, color},
                      {centre + across - along, normal, {1, 0}, color},
                      {centre + across + along, normal, {1, 1}, color},
                      {centre - across + along, normal, {0, 1}, color});
    }
}

void ParticleSystem::DrawPass(render::RenderDevice& device, const Camera& camera) {
    // A set bit in the mask means the layer is drawn; layer 3 tests the value 8. Testing before
    // BuildMesh spares cameras that cannot see the object the sort and rebuild.
    if (!(camera.cullingMask & (1u << gameObject().layer))) return;
    if (_particles.empty()) return;
    const render::CameraParams view = camera.Params();
    BuildMesh(view.position, view.rotation);
    // Vertices are in the world already.
    device.DrawMesh(_mesh, _material, glm::mat4(1.0f));
}

}  // namespace engine
