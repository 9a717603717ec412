#pragma once
// A pool of short-lived sprites (smoke, dust, sparks): emitted over time, over the
// distance the object travels, or in bursts, simulated every frame on game time and
// drawn as camera-facing quads in one dynamic mesh per system.
//
// The pool is sized once, when the component wakes (maxParticles); emission beyond it
// is dropped, so a steady effect never touches the heap. Random start values come from
// the system's own seeded generator: the same seed replays the same particles.
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/base/random_generator.h"
#include "engine/core/component.h"
#include "engine/render/components/pass_drawer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

enum class ParticleSpace { Local = 0, World = 1 };
// Point: from the origin in every direction. Cone: from a disc of `shapeRadius` in the
// local XY plane, along local +Z, spread by `shapeAngle`. Sphere: from inside a ball of
// `shapeRadius`, outward.
enum class ParticleShape { Point = 0, Cone = 1, Sphere = 2 };

struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;      // start size; the size curve scales it
    float rotation = 0.0f;  // radians, in the view plane
    glm::vec4 color{1.0f};  // start colour; the colour curve multiplies it
};

class ParticleSystem : public Component, public PassDrawer {
    SM_COMPONENT(ParticleSystem, Component)
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // --- settings (reflected) ---
    int maxParticles = 100;  // read once, when the component wakes
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.0f;  // seconds of emission per cycle
    // Random ranges: (min, max), a value drawn uniformly for each particle.
    glm::vec2 startLifetime{1.0f, 1.0f};
    glm::vec2 startSpeed{1.0f, 1.0f};
    glm::vec2 startSize{1.0f, 1.0f};
    glm::vec2 startRotation{0.0f, 0.0f};  // degrees
    glm::vec4 startColorMin{1.0f};        // each particle gets a blend of the two
    glm::vec4 startColorMax{1.0f};
    float gravityModifier = 0.0f;   // times world gravity; negative rises
    float rateOverTime = 10.0f;     // particles per second
    float rateOverDistance = 0.0f;  // particles per metre the object moves
    ParticleSpace simulationSpace = ParticleSpace::Local;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // cone half angle, degrees
    float shapeRadius = 1.0f;
    glm::vec3 shapeOffset{0.0f};               // where the shape sits in the object's local space
    std::vector<glm::vec2> sizeOverLifetime;   // (t, multiplier) keys; none: constant
    std::vector<glm::vec4> colorOverLifetime;  // evenly spread keys; none: white
    std::string texture;                       // resource path; "" plain white
    int shader = static_cast<int>(render::ShaderKind::Transparent);
    unsigned randomSeed = 0;  // 0: a seed drawn from the shared random sequence

    // --- control ---
    // Starts (or restarts) the emission cycle; live particles stay.
    void Play();
    // Ends emission; live particles run out their lives.
    void Stop();
    // Removes every live particle at once.
    void Clear();
    // Emits `count` particles now, whether or not the system plays.
    void Emit(int count);

    // Emission by rate is on: played, not stopped, within the duration or looping.
    bool isEmitting() const { return _emitting; }
    // Emitting, or done emitting with particles still alive after a play.
    bool isPlaying() const { return _emitting || (_played && !_particles.empty()); }
    // Seconds into the current cycle.
    float time() const { return _time; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    int capacity() const { return static_cast<int>(_particles.capacity()); }
    // Live particles, in the simulation space; the order changes as particles die.
    std::span<const Particle> particles() const { return _particles; }
    // A particle's position in the world.
    glm::vec3 WorldPosition(const Particle& p) const;

    // Advances the simulation by dt seconds of game time (Update does this each frame).
    void Simulate(float dt);

    // Writes the live particles as quads facing the given camera.
    void BuildMesh(const glm::vec3& cameraPosition, const glm::quat& cameraRotation);
    const render::Mesh& mesh() const { return _mesh; }
    const render::Material& material() const { return _material; }
    void DrawPass(render::RenderDevice& device, const Camera& camera) override;

  private:
    void EmitAlong(int count, const glm::vec3& from, const glm::vec3& to, float dt);
    void Spawn(const glm::vec3& origin, float preAge);
    void Age(float dt);

    RandomGenerator _random{1};
    std::vector<Particle> _particles;
    std::vector<std::uint32_t> _order;  // draw order, farthest first
    std::vector<float> _depth;
    render::Mesh _mesh{render::MeshUsage::Dynamic};
    render::Material _material;
    float _time = 0.0f;
    float _timeCarry = 0.0f;      // fraction of a particle owed by rate over time
    float _distanceCarry = 0.0f;  // and by rate over distance
    glm::vec3 _lastPosition{0.0f};
    bool _emitting = false;
    bool _played = false;
    bool _registered = false;
};

}  // namespace engine
