/*
 * Attaches a wheel component to the nearest usable body above it and mirrors its settings and
 * inputs into the physics world. Attach does the central work: it drops the old wheel, walks up
 * the parents for a live Rigidbody, creates a simulated wheel there and hands it the stored
 * torques and steer angle. OnEnable calls it once, and FixedUpdate calls it again while no wheel
 * or body handle exists. The setters store their value first and forward it when a wheel exists,
 * so inputs may come before attachment. The codecs above these methods read and write the friction
 * curves and the spring as JSON.
 */
#include "engine/physics/components/wheel_collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/physics_system.h"
#include "engine/physics/components/rigidbody.h"

namespace engine {

// Motor torque, brake torque and steer angle are not listed here: they are inputs set while
// running, not settings of the component.
SM_DEFINE_COMPONENT(WheelCollider) {
    f("radius", &WheelCollider::radius);
    f("mass", &WheelCollider::mass);
    f("wheelDampingRate", &WheelCollider::wheelDampingRate);
    f("suspensionDistance", &WheelCollider::suspensionDistance);
    f("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
    f("center", &WheelCollider::center);
    f("suspensionSpring", &WheelCollider::suspensionSpring);
    f("forwardFriction", &WheelCollider::forwardFriction);
    f("sidewaysFriction", &WheelCollider::sidewaysFriction);
}

namespace {
// A missing key returns the fallback, but a key that is present with the wrong type is reported.
// is_number is false for null and booleans too, so "mass": null counts as an error and not as a
// missing value.
float Member(const Json& j, const char* key, float fallback, LoadContext& ctx) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) ctx.Fail(std::string("\"") + key + "\" must be a number");
    return j[key].get<float>();
}
// Rejects keys outside the given list, so a misspelt name such as "stifness" is reported instead
// of quietly leaving the old value in place. Missing keys are accepted.
void CheckKeys(const Json& j, std::initializer_list<const char*> keys, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) ctx.Fail("unknown key \"" + it.key() + "\"");
    }
}
}  // namespace

// Each member's present value is its own fallback, so a partial object changes only what it names:
// {"stiffness": 2} leaves both slips and both values as they were.
void FieldCodec<WheelFrictionCurve>::Read(WheelFrictionCurve& v, const Json& j, LoadContext& ctx) {
    CheckKeys(j, {"extremumSlip", "extremumValue", "asymptoteSlip", "asymptoteValue", "stiffness"},
              ctx);
    v.extremumSlip = Member(j, "extremumSlip", v.extremumSlip, ctx);
    v.extremumValue = Member(j, "extremumValue", v.extremumValue, ctx);
    v.asymptoteSlip = Member(j, "asymptoteSlip", v.asymptoteSlip, ctx);
    v.asymptoteValue = Member(j, "asymptoteValue", v.asymptoteValue, ctx);
    v.stiffness = Member(j, "stiffness", v.stiffness, ctx);
}
// The keys must stay the same as those in Read, since CheckKeys reports any name it doesn't know.
Json FieldCodec<WheelFrictionCurve>::Write(const WheelFrictionCurve& v, const SaveContext&) {
    return {{"extremumSlip", v.extremumSlip},
            {"extremumValue", v.extremumValue},
            {"asymptoteSlip", v.asymptoteSlip},
            {"asymptoteValue", v.asymptoteValue},
            {"stiffness", v.stiffness}};
}
// With v at its defaults, {"spring": 50000} gives spring 50000, damper 4500 and target position
// 0.5.
void FieldCodec<JointSpring>::Read(JointSpring& v, const Json& j, LoadContext& ctx) {
    CheckKeys(j, {"spring", "damper", "targetPosition"}, ctx);
    v.spring = Member(j, "spring", v.spring, ctx);
    v.damper = Member(j, "damper", v.damper, ctx);
    v.targetPosition = Member(j, "targetPosition", v.targetPosition, ctx);
}
Json FieldCodec<JointSpring>::Write(const JointSpring& v, const SaveContext&) {
    return {{"spring", v.spring}, {"damper", v.damper}, {"targetPosition", v.targetPosition}};
}

namespace {
// Callers reach this with a live wheel or body handle at hand. OnDisable goes through TryGet
// instead, because it must cope with a system that is no longer there.
physics::PhysicsWorld& W() { return PhysicsSystem::Get().world(); }
}  // namespace

// Leaves d.localPosition alone. ApplySettings depends on this to keep the mounting point that
// Attach worked out.
void WheelCollider::CopySettings(physics::WheelDesc& d) const {
    d.radius = radius;
    d.mass = mass;
    d.dampingRate = wheelDampingRate;
    d.suspensionDistance = suspensionDistance;
    d.forceAppPointDistance = forceAppPointDistance;
    d.spring = suspensionSpring.spring;
    d.damper = suspensionSpring.damper;
    d.targetPosition = suspensionSpring.targetPosition;
    d.forwardFriction = forwardFriction;
    d.sidewaysFriction = sidewaysFriction;
}

void WheelCollider::OnEnable() { Attach(); }

// The torques and the steer angle are kept, so enabling the component again gives them to the new
// wheel. Clearing the handle makes later setter calls store their value only.
void WheelCollider::OnDisable() {
    if (auto* sys = PhysicsSystem::TryGet()) sys->world().DestroyWheel(_handle);
    _handle = {};
    _body = nullptr;
}

// The body's handle is tested as well, so a body that lost its handle triggers a new search. With
// no usable body above, the search repeats at each call.
void WheelCollider::FixedUpdate() {
    // A wheel enabled before its body existed hangs itself on at the first step.
    if (!_handle || !_body || !_body->handle()) Attach();
}

// May be called again at any time. The old wheel is destroyed first, otherwise it would go on
// acting on its body beside the new one.
void WheelCollider::Attach() {
    if (_handle) W().DestroyWheel(_handle);
    _handle = {};
    _body = nullptr;
    // The search starts at the parent, so a Rigidbody on the wheel's own object is not considered.
    // A switched-off body, or one without a handle, is passed over: with a disabled parent and a
    // live grandparent, the wheel hangs on the grandparent.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* rb = p->gameObject().GetComponent<Rigidbody>())
            if (rb->isActiveAndEnabled() && rb->handle()) {
                _body = rb;
                break;
            }
    if (!_body) return;
    physics::WheelDesc d;
    const Transform& bt = _body->transform();
    // Removes the body's position and rotation but not its scale, so the offset stays in world
    // units. For an unrotated body at (10, 0, 0) and a mount at (11, -0.5, 2) it is (1, -0.5, 2).
    // It is measured only here, so moving the wheel's transform later has no effect until the next
    // Attach.
    d.localPosition =
        glm::inverse(bt.rotation()) * (transform().TransformPoint(center) - bt.position());
    CopySettings(d);
    _handle = W().CreateWheel(_body->handle(), d);
    // A new wheel knows nothing of inputs set earlier, so the stored ones are passed on.
    W().SetMotorTorque(_handle, _motorTorque);
    W().SetBrakeTorque(_handle, _brakeTorque);
    W().SetSteerAngle(_handle, _steerAngle);
}

// Starts from the wheel's present description so that the mounting point survives. For the same
// reason a changed `center` isn't picked up here; that takes Attach.
void WheelCollider::ApplySettings() {
    if (!_handle) return;
    physics::WheelDesc d = W().GetWheelDesc(_handle);
    CopySettings(d);
    W().SetWheelDesc(_handle, d);
}

// Stored even without a wheel, for Attach to pass on later. The getter returns this stored value
// and doesn't ask the simulation.
void WheelCollider::SetMotorTorque(float t) {
    _motorTorque = t;
    if (_handle) W().SetMotorTorque(_handle, t);
}
void WheelCollider::SetBrakeTorque(float t) {
    _brakeTorque = t;
    if (_handle) W().SetBrakeTorque(_handle, t);
}
void WheelCollider::SetSteerAngle(float deg) {
    _steerAngle = deg;
    if (_handle) W().SetSteerAngle(_handle, deg);
}

bool WheelCollider::isGrounded() const { return _handle && W().IsGrounded(_handle); }

// Returns false when unattached or off the ground, and then leaves `hit` as the caller passed it.
// The world knows colliders only by a user value, which the physics system turns back into a
// component.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    physics::WheelGroundHit g;
    if (!_handle || !W().GetGroundHit(_handle, g)) return false;
    hit.point = g.point;
    hit.normal = g.normal;
    hit.forwardDir = g.forwardDir;
    hit.sidewaysDir = g.sidewaysDir;
    hit.force = g.force;
    hit.forwardSlip = g.forwardSlip;
    hit.sidewaysSlip = g.sidewaysSlip;
    hit.collider = PhysicsSystem::Get().ColliderByUserValue(g.colliderUserValue);
    return true;
}

// Without a simulated wheel the pose falls back to the mounting point and the transform's own
// rotation, with no suspension travel, steering or spin in it.
void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    if (!_handle) {
        position = transform().TransformPoint(center);
        rotation = transform().rotation();
        return;
    }
    physics::Pose p = W().GetWheelWorldPose(_handle);
    position = p.position;
    rotation = p.rotation;
}

// Zero stands both for a wheel at rest and for one that isn't attached.
float WheelCollider::rpm() const { return _handle ? W().GetRpm(_handle) : 0.0f; }
float WheelCollider::sprungMass() const { return _handle ? W().GetSprungMass(_handle) : 0.0f; }

}  // namespace engine
