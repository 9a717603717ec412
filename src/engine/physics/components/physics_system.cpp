/*
 * Keeps components and the physics world in step around each fixed step. Simulate sends moved
 * transforms in, steps the world and writes the poses of dynamic bodies back; DispatchContacts
 * then turns the world's contact events into callbacks on components. Bodies and colliders enter
 * the lists when they are enabled and leave when disabled, while a separate map from instance id
 * to collider lives longer, so late events can still be resolved.
 */
#include "engine/physics/components/physics_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/rigidbody.h"

namespace engine {

PhysicsSystem* PhysicsSystem::TryGet() {
    Engine* e = Engine::TryCurrent();
    return e ? e->FindSystem<PhysicsSystem>() : nullptr;
}

// Needs a current engine, and adds the system to it on the first call. Code that runs during
// teardown should use TryGet.
PhysicsSystem& PhysicsSystem::Get() {
    if (auto* s = TryGet()) return *s;
    return static_cast<PhysicsSystem&>(
        Engine::Current().OwnSystem(std::make_unique<PhysicsSystem>()));
}

void PhysicsSystem::Add(Rigidbody& body) {
    // The search keeps a body from being listed twice, which would push and pull it twice per
    // step.
    if (std::find(_bodies.begin(), _bodies.end(), &body) == _bodies.end()) _bodies.push_back(&body);
}
void PhysicsSystem::Remove(Rigidbody& body) { std::erase(_bodies, &body); }

void PhysicsSystem::Add(Collider& collider) {
    if (std::find(_colliders.begin(), _colliders.end(), &collider) == _colliders.end())
        _colliders.push_back(&collider);
    _byUserValue[collider.InstanceId()] = Ref<Collider>(&collider);
}

// The counter goes up with each call: with 3 bodies listed, the first call reserves 4 places and
// the second 5.
void PhysicsSystem::Expect(Rigidbody&) { _bodies.reserve(_bodies.size() + ++_expectedBodies); }

void PhysicsSystem::Expect(Collider& collider) {
    // Making the map entry now means Add later overwrites an existing one instead of allocating a
    // node.
    _byUserValue[collider.InstanceId()] = Ref<Collider>(&collider);
    _colliders.reserve(_colliders.size() + ++_expectedColliders);
}

void PhysicsSystem::Remove(Collider& collider) {
    std::erase(_colliders, &collider);
    // The id stays known until the exit events that name it have gone out.
}

// Returns null both for an id never registered and for one whose collider has since been
// destroyed.
Collider* PhysicsSystem::ColliderByUserValue(std::uint64_t value) const {
    auto it = _byUserValue.find(value);
    return it == _byUserValue.end() ? nullptr : it->second.Get();
}

void PhysicsSystem::PushTransforms() {
    for (Rigidbody* b : _bodies) {
        Transform& t = b->transform();
        if (!t.hasChanged || !b->_handle) continue;
        // A kinematic body is moved towards its new pose through the step, while a dynamic one is
        // set there at once.
        if (b->_isKinematic) {
            _world.MovePosition(b->_handle, t.position());
            _world.MoveRotation(b->_handle, t.rotation());
        } else {
            _world.SetPose(b->_handle, {t.position(), t.rotation()});
        }
        t.hasChanged = false;
    }
    for (Collider* c : _colliders) {
        // Colliders on a body move with it in the world, so only static ones are checked here.
        // Rebuild does not touch _colliders, which keeps this loop valid.
        if (c->_body || !c->_handle) continue;
        Transform& t = c->transform();
        if (!t.hasChanged) continue;
        c->Rebuild();  // a moved static collider (its scale may have changed too)
        t.hasChanged = false;
    }
}

void PhysicsSystem::PullTransforms() {
    for (Rigidbody* b : _bodies) {
        // The transform leads for kinematic bodies, so there is nothing to read back.
        if (!b->_handle || b->_isKinematic) continue;
        physics::Pose p = _world.GetPose(b->_handle);
        Transform& t = b->transform();
        t.SetPositionAndRotation(p.position, p.rotation);
        // Without this, the pose just read would look like a move by game code, and the next
        // PushTransforms would set it on the body again.
        t.hasChanged = false;
    }
}

void PhysicsSystem::OnSceneLoaded(Scene&) { _levelJustLoaded = true; }

void PhysicsSystem::Simulate(float fixedDelta) {
    if (_levelJustLoaded) {
        // The new scene's objects have started: what they took is taken, and the race
        // that follows gets its memory set aside now.
        _levelJustLoaded = false;
        _world.SetAsideMemory();
    }
    PushTransforms();
    _world.Step(fixedDelta);
    PullTransforms();
}

// Sends one event to one side of the contact. Receivers are the started, enabled components on the
// collider's object and, if it is a different object, on its body's object. The caller runs it
// once per side.
void PhysicsSystem::Deliver(Collider& self, Collider* other, const physics::ContactEvent& e,
                            bool isA) {
    GameObject& selfObject = self.gameObject();
    Rigidbody* selfBody = self.attachedRigidbody();
    GameObject* bodyObject = selfBody ? &selfBody->gameObject() : nullptr;
    auto sendTo = [&](GameObject& o, auto&& call) {
        // Index loop: a callback may add components to the object.
        for (std::size_t i = 0; i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            if (c->isActiveAndEnabled() && c->started()) call(*c);
        }
    };
    auto sendBoth = [&](auto&& call) {
        sendTo(selfObject, call);
        // The same-object test prevents double callbacks; the destroyed test comes after the first
        // round because those callbacks may have destroyed the body's object.
        if (bodyObject && bodyObject != &selfObject && !bodyObject->IsDestroyed())
            sendTo(*bodyObject, call);
    };
    if (e.kind == physics::ContactKind::Trigger) {
        if (!other) return;
        switch (e.phase) {
            case physics::ContactPhase::Enter:
                sendBoth([&](Component& c) { c.OnTriggerEnter(*other); });
                break;
            case physics::ContactPhase::Stay:
                sendBoth([&](Component& c) { c.OnTriggerStay(*other); });
                break;
            case physics::ContactPhase::Exit:
                sendBoth([&](Component& c) { c.OnTriggerExit(*other); });
                break;
        }
        return;
    }
    _collision.collider = other;
    _collision.rigidbody = other ? other->attachedRigidbody() : nullptr;
    _collision.thisCollider = &self;
    // The event is written from A's side, so B gets the opposite sign: (0, -3, 0) for A becomes
    // (0, 3, 0) for B. The contact normals are flipped the same way.
    _collision.relativeVelocity = isA ? e.relativeVelocity : -e.relativeVelocity;
    // clear keeps the vector's capacity. As _collision is refilled for the next event, a receiver
    // that wants to keep the data must copy it.
    _collision.contacts.clear();
    for (const auto& p : _world.ContactPoints(e))
        _collision.contacts.push_back(
            {p.point, isA ? p.normal : -p.normal, p.separation, &self, other});
    if (!other) return;
    switch (e.phase) {
        case physics::ContactPhase::Enter:
            sendBoth([&](Component& c) { c.OnCollisionEnter(_collision); });
            break;
        case physics::ContactPhase::Stay:
            sendBoth([&](Component& c) { c.OnCollisionStay(_collision); });
            break;
        case physics::ContactPhase::Exit:
            sendBoth([&](Component& c) { c.OnCollisionExit(_collision); });
            break;
    }
}

void PhysicsSystem::DispatchContacts() {
    if (_collision.contacts.capacity() < 16) _collision.contacts.reserve(16);
    for (const auto& e : _world.ContactEvents()) {
        // Held as Refs because callbacks for A may destroy either collider; the test on b then
        // sees it, and a.Get() is fetched afresh.
        Ref<Collider> a(ColliderByUserValue(e.userValueA));
        Ref<Collider> b(ColliderByUserValue(e.userValueB));
        if (a) Deliver(*a, b.Get(), e, true);
        if (b) Deliver(*b, a.Get(), e, false);
    }
    // Forget colliders that are gone once their exits have been delivered.
    if (_byUserValue.size() > _colliders.size() * 2 + 64)
        std::erase_if(_byUserValue, [](const auto& kv) { return !kv.second; });
}

GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }

}  // namespace engine
