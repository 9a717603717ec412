/*
 * Connects a hinge component to a hinge in the physics world. Start either creates the hinge from
 * the public fields or, if Prepare made one ahead, points it at the current connected body, sends
 * the current settings and switches it on. Later edits to the fields reach the world when
 * ApplySettings or SetConnectedBody is called. The object's Rigidbody must already have a world
 * handle when the hinge is created, or none is made.
 */
#include "engine/physics/components/hinge_joint.h"

#include "engine/core/game_object.h"
#include "engine/physics/components/physics_system.h"
#include "engine/physics/components/rigidbody.h"

namespace engine {

SM_DEFINE_COMPONENT(HingeJoint) {
    f("connectedBody", &HingeJoint::connectedBody);
    f("anchor", &HingeJoint::anchor);
    f("axis", &HingeJoint::axis);
    f("useLimits", &HingeJoint::useLimits);
    f("minLimit", &HingeJoint::minLimit);
    f("maxLimit", &HingeJoint::maxLimit);
    f("useMotor", &HingeJoint::useMotor);
    f("motorTargetVelocity", &HingeJoint::motorTargetVelocity);
    f("motorForce", &HingeJoint::motorForce);
    f("useSpring", &HingeJoint::useSpring);
    f("springForce", &HingeJoint::springForce);
    f("springDamper", &HingeJoint::springDamper);
    f("springTargetPosition", &HingeJoint::springTargetPosition);
    f("enableCollision", &HingeJoint::enableCollision);
}

namespace {
// Makes the physics system if there is none yet, which is why the teardown methods below go
// through TryGet instead.
physics::PhysicsWorld& W() { return PhysicsSystem::Get().world(); }
}  // namespace

physics::HingeDesc HingeJoint::Desc(const Rigidbody& body) const {
    physics::HingeDesc d;
    d.body = body.handle();
    // An empty body handle ties the hinge to the world instead of to a second body.
    d.connectedBody = connectedBody ? connectedBody->handle() : physics::BodyHandle{};
    d.anchor = anchor;
    d.axis = axis;
    d.limits = {useLimits, minLimit, maxLimit};
    d.motor = {useMotor, motorTargetVelocity, motorForce};
    d.spring = {useSpring, springForce, springDamper, springTargetPosition};
    d.enableCollision = enableCollision;
    return d;
}

void HingeJoint::Prepare(Rigidbody* holdTo) {
    auto* body = gameObject().GetComponent<Rigidbody>();
    // Only before Start, and only once: the object's own body has to be prepared first, as its
    // handle goes into the description.
    if (_handle || started() || !body || !body->handle()) return;
    physics::HingeDesc d = Desc(*body);
    // Overrides the far side that Desc took from connectedBody, so the hinge can be made against
    // one body and moved to another in Start.
    d.connectedBody = holdTo ? holdTo->handle() : physics::BodyHandle{};
    d.enabled = false;
    _handle = W().CreateHinge(d);
}

void HingeJoint::Start() {
    auto* body = gameObject().GetComponent<Rigidbody>();
    if (_handle) {
        // Prepared: hold on from here, to the body named now.
        W().SetHingeConnectedBody(_handle,
                                  connectedBody ? connectedBody->handle() : physics::BodyHandle{});
        ApplySettings();
        // Switched on last, so the hinge never acts with the body or the settings it was prepared
        // with.
        W().SetHingeEnabled(_handle, true);
        return;
    }
    if (!body || !body->handle()) return;
    _handle = W().CreateHinge(Desc(*body));
}

void HingeJoint::OnDestroy() {
    // A prepared hinge that never came on has no OnDisable to take it away.
    if (!_handle) return;
    if (auto* sys = PhysicsSystem::TryGet()) sys->world().DestroyHinge(_handle);
    _handle = {};
}

void HingeJoint::OnDisable() {
    if (auto* sys = PhysicsSystem::TryGet()) sys->world().DestroyHinge(_handle);
    // Clearing the handle turns OnDestroy into a no-op afterwards and makes angle and velocity
    // answer 0.
    _handle = {};
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody = body;
    if (_handle) W().SetHingeConnectedBody(_handle, body ? body->handle() : physics::BodyHandle{});
}

// Covers limits, motor and spring. The anchor, the axis and enableCollision are read in Desc
// alone, when the hinge is created, so changing them later has no effect through this call.
void HingeJoint::ApplySettings() {
    if (!_handle) return;
    W().SetHingeLimits(_handle, {useLimits, minLimit, maxLimit});
    W().SetHingeMotor(_handle, {useMotor, motorTargetVelocity, motorForce});
    W().SetHingeSpring(_handle, {useSpring, springForce, springDamper, springTargetPosition});
}

float HingeJoint::angle() const { return _handle ? W().GetHingeAngle(_handle) : 0.0f; }
float HingeJoint::velocity() const { return _handle ? W().GetHingeVelocity(_handle) : 0.0f; }

}  // namespace engine
