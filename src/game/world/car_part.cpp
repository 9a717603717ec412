/*
 * A breakable panel that moves through three states as its health drops: bolted to the car,
 * hanging on a hinge, broken off. Awake collects the body, hinge, colliders and mesh bounds, and
 * Start sets the health and ties the panel to its car. While bolted it gets hits from the car's
 * CarEffects, and once loose from its own collisions; both meet in OnHit. SetDamage alone decides
 * when the state advances, and Hammer is handed the panel when its trigger touches it.
 */
#include "game/world/car_part.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/maths.h"
#include "engine/base/random_generator.h"
#include "engine/core/mesh_data.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/hinge_joint.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/render/components/mesh_renderer.h"
#include "game/car/car.h"
#include "game/car/car_control.h"
#include "game/core/delayed_call.h"
#include "game/garage/car_skin.h"
#include "game/garage/car_specifications.h"
#include "game/world/car_effects.h"
#include "game/world/hammer.h"

SM_DEFINE_COMPONENT(CarPart) {
    f("_hp", &CarPart::_hp);
    f("_state", &CarPart::_state);
}

void CarPart::Awake() {
    _rb.Reset(gameObject().GetComponent<engine::Rigidbody>());
    // Kinematic until Loosen, so that physics doesn't pull the panel off the car.
    if (_rb) _rb->SetIsKinematic(true);
    _hingeJoint.Reset(gameObject().GetComponent<engine::HingeJoint>());
    // The hinge stays unconnected until Loosen gives it the car's body.
    if (_hingeJoint) _hingeJoint->connectedBody.Reset();
    for (auto* collider : gameObject().GetComponentsInChildren<engine::MeshCollider>(true))
        collider->convex = true;
    for (auto* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
        _colliders.emplace_back(collider);
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
        if (auto data = engine::LoadMesh(renderer->mesh)) {
            _localMin = data->boundsMin;
            _localMax = data->boundsMax;
        }
}

void CarPart::Start() {
    CarControl* driver = gameObject().GetComponentInParent<CarControl>();
    if (driver && driver->Identifier() != CarControlIdentifier::Player) {
        // A draw of the panel's own, so breakable panels leave the shared sequence (the
        // bots' lines and skins) as it was: seeded by where the car stands on the grid
        // and which panel this is.
        const glm::vec3 grid = driver->transform().position();
        std::uint64_t seed = 1469598103934665603ull;
        for (char c : gameObject().name)
            seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        // The grid position counts in tenths of a unit, so 12.34 enters as 123 and tiny
        // differences in placement don't change the draw.
        seed ^= static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(grid.x * 10.0f))) *
                0x9E3779B97F4A7C15ull;
        seed ^= static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(grid.z * 10.0f))) *
                0xC2B2AE3D27D4EB4Full;
        engine::RandomGenerator draw(seed);
        _hp = draw.Range(60.0f, 100.0f);
    } else {
        const CarSkin* skin = gameObject().GetComponentInParent<CarSkin>();
        const int level = skin ? CarSpecifications::GetCarUpgradeLevel(skin->Id()) : 0;
        // Each upgrade level adds 10 health: level 0 gives 60, level 2 gives 80, and level 4 or
        // above gives 100. A player's car without a skin counts as level 0.
        _hp = 60.0f + 40.0f * std::clamp(0.25f * static_cast<float>(level), 0.0f, 1.0f);
    }
    if (Car* car = gameObject().GetComponentInParent<Car>()) {
        _carRb.Reset(car->Rigidbody());
        // Without this the panel would get no hits from CarEffects while bolted.
        if (auto* effects = car->gameObject().GetComponent<CarEffects>()) effects->Register(*this);
    }
    _connectedBody = _carRb;
    _state = State::fixedJoint;
    // The loose panel's body, collider and hinge are made now, switched off, so that
    // coming loose in the middle of a race only switches them on.
    if (_rb) {
        _rb->Prepare();
        for (auto& collider : _colliders)
            if (collider) collider->Prepare();
        if (_hingeJoint) _hingeJoint->Prepare(_connectedBody.Get());
    }
}

// The pending call holds a raw pointer to this object, so it must not fire after the panel is
// destroyed.
void CarPart::OnDestroy() { _clearAway.Kill(); }

glm::vec3 CarPart::Middle() const {
    return transform().TransformPoint(0.5f * (_localMin + _localMax));
}

// Clamps the point into the mesh's box in local space and measures the gap in world space, so
// scale and rotation count. A point inside the box is at distance 0.
float CarPart::DistanceTo(const glm::vec3& worldPoint) const {
    const glm::vec3 local = transform().InverseTransformPoint(worldPoint);
    return glm::distance(transform().TransformPoint(glm::clamp(local, _localMin, _localMax)),
                         worldPoint);
}

void CarPart::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider) OnHit(collision.collider, collision.rigidbody);
}

void CarPart::OnHit(const engine::Collider* otherCollider, const engine::Rigidbody* otherBody) {
    // Panels don't damage each other, whether on the same car or on different ones.
    if (otherCollider && otherCollider->gameObject().GetComponent<CarPart>()) return;
    const float now = static_cast<float>(Time::time());
    // Hits closer together than CollisionGap count as one, so several contacts from a single crash
    // don't add up. A panel without a car body takes no damage here.
    if (now - _lastCollisionTime < CollisionGap || !_carRb) return;
    _lastCollisionTime = now;
    glm::vec3 v = _carRb->velocity();
    if (otherBody) v -= otherBody->velocity();
    // Ten points per m/s of relative speed, capped at 50: 3 m/s costs 30, and 5 m/s or more costs
    // 50. A panel at 60 or above therefore survives any single hit that comes this way.
    SetDamage(std::min(10.0f * glm::length(v), 50.0f));
}

void CarPart::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(Car::HammerTag)) return;
    if (Hammer* hammer = other.gameObject().GetComponentInParent<Hammer>())
        hammer->OnCarPartTrigger(*this);
}

void CarPart::SetDamage(float damage) {
    if (_state == State::broken) return;
    _hp -= damage;
    if (_hp <= LooseHealth && _state == State::fixedJoint) Loosen();
    // Tested after Loosen may have changed the state, so one heavy blow can loosen the panel and
    // break it off in the same call.
    if (_hp <= 0.0f && _state == State::hingeJoint) BreakOff();
}

void CarPart::Loosen() {
    _state = State::hingeJoint;
    // Its own body from now on: out of the car's hierarchy, so the car's moves no longer
    // carry it and only the hinge holds it.
    const glm::vec3 carried = _carRb ? _carRb->GetPointVelocity(Middle()) : glm::vec3(0.0f);
    transform().SetParent(nullptr, true);
    // A panel without a body still changes state and leaves the car's hierarchy, but gets no
    // physics.
    if (!_rb) return;
    _rb->SetIsKinematic(false);
    _rb->SetEnabled(true);
    for (auto& collider : _colliders)
        if (collider) collider->SetEnabled(true);
    // The panel starts with the speed the car had at its middle, spin included; from rest it would
    // be jerked along by the hinge.
    _rb->SetVelocity(carried);
    if (_hingeJoint) {
        _hingeJoint->connectedBody = _connectedBody;
        _hingeJoint->SetEnabled(true);
    }
}

void CarPart::BreakOff() {
    // From here SetDamage returns at once, so the panel can't break off a second time.
    _state = State::broken;
    // This switches off the component only; the object stays active until the delayed call.
    SetEnabled(false);
    transform().SetParent(nullptr, true);
    if (_hingeJoint) engine::Engine::Current().DestroyLater(*_hingeJoint);
    GameObject* self = &gameObject();
    _clearAway = DelayedCall(BrokenLifetime, [self] { self->SetActive(false); });
}
