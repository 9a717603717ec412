#pragma once
// Runs the physics world inside the frame loop: pushes moved transforms into the
// world before each fixed step, steps it, writes body poses back to their transforms
// and delivers trigger and collision callbacks to the components of both objects.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/ref.h"
#include "engine/physics/components/collision.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;

class PhysicsSystem : public EngineSystem {
  public:
    // The running engine's physics (made on first use).
    static PhysicsSystem& Get();
    static PhysicsSystem* TryGet();

    physics::PhysicsWorld& world() { return _world; }

    void Simulate(float fixedDelta) override;
    void DispatchContacts() override;
    void OnSceneLoaded(Scene& scene) override;

    // Bookkeeping of the components.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // A body or collider made ahead, switched off: the room it will take when it comes on
    // is set aside now, so that moment allocates nothing.
    void Expect(Rigidbody& body);
    void Expect(Collider& collider);
    Collider* ColliderByUserValue(std::uint64_t value) const;

  private:
    void PushTransforms();
    void PullTransforms();
    void Deliver(Collider& self, Collider* other, const physics::ContactEvent& e, bool isA);

    physics::PhysicsWorld _world;
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _colliders;
    std::size_t _expectedBodies = 0, _expectedColliders = 0;
    std::unordered_map<std::uint64_t, Ref<Collider>> _byUserValue;
    Collision _collision;  // reused for every callback: no allocation per step
    bool _levelJustLoaded = false;
};

}  // namespace engine
