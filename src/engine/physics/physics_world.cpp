/*
 * Forwards the public physics interface to the parts of a Bullet-based core, turning handles into
 * records on the way. Nearly every call that takes a handle looks up its record in the shared
 * state first: if nothing is found, setters do nothing and getters return a default. Simple values
 * are written straight into the record, while changes that involve Bullet objects go to the core's
 * bodies, colliders, hinges or wheels. Defaults can look like real values, so callers that must
 * tell the two apart need IsValid.
 */
#include "engine/physics/physics_world.h"

#include <cmath>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/hit_resolver.h"
#include "engine/physics/bullet/world_core.h"

namespace engine::physics {

using detail::kNoSlot;
using detail::ToBt;
using detail::ToGlm;

// Holds the whole core behind one pointer, so the Bullet types stay on this side of the interface.
struct PhysicsWorld::Impl {
    detail::WorldCore core;
};

namespace {
// One turn is 2 pi radians and a minute has 60 seconds, so 1 rad/s is about 9.549 turns per
// minute.
constexpr float kRpmPerRadian = 60.0f / 6.2831853f;
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// ---- World ---------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const glm::vec3& gravity) { _impl->core.SetGravity(gravity); }
glm::vec3 PhysicsWorld::Gravity() const { return _impl->core.state.gravity; }
// A live reference to this world's own layers: changes to the collision matrix are made through
// it, without a setter on the world.
PhysicsLayers& PhysicsWorld::Layers() { return _impl->core.state.layers; }
const PhysicsLayers& PhysicsWorld::Layers() const { return _impl->core.state.layers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { _impl->core.state.queriesHitTriggers = hit; }
bool PhysicsWorld::QueriesHitTriggers() const { return _impl->core.state.queriesHitTriggers; }

// At least one iteration is kept, so 0 or -3 becomes 1. The value lives in Bullet's solver
// settings, which is also where the getter reads it.
void PhysicsWorld::SetSolverIterations(int iterations) {
    _impl->core.state.scene.World().getSolverInfo().m_numIterations = std::max(iterations, 1);
}
int PhysicsWorld::SolverIterations() const {
    return _impl->core.state.scene.World().getSolverInfo().m_numIterations;
}

// ---- Stepping ------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) { _impl->core.Step(dt); }
std::uint64_t PhysicsWorld::StepCount() const { return _impl->core.state.stepCount; }
// A view of the world's own list, not a copy. Copy the events that must outlive the next Step.
std::span<const ContactEvent> PhysicsWorld::ContactEvents() const {
    return _impl->core.state.events;
}

// The event must come from the current list, because its range is an index into the current
// points. A range past the end gives an empty span: first 6 and count 4 need 10 points, so with 8
// in the list nothing is returned, while first 2 and count 4 gives points 2 to 5. An event without
// contacts gives an empty span too.
std::span<const ContactPoint> PhysicsWorld::ContactPoints(const ContactEvent& event) const {
    const auto& points = _impl->core.state.contactPoints;
    if (event.firstContact + event.contactCount > points.size()) return {};
    return std::span<const ContactPoint>(points).subspan(event.firstContact, event.contactCount);
}

// ---- Bodies --------------------------------------------------------------------------

void PhysicsWorld::SetAsideMemory() {
    // Counts the bodies that exist but are switched off, skipping empty slots, and stocks blocks
    // for that number. Call it after the waiting bodies have been made, since later ones aren't in
    // the count.
    const detail::WorldState& s = _impl->core.state;
    int waiting = 0;
    for (std::uint32_t i = 0; i < s.bodies.SlotCount(); ++i)
        if (const detail::BodyRecord* b = s.bodies.At(i); b && !b->active) ++waiting;
    detail::BulletScene::StockBlocks(waiting);
}

BodyHandle PhysicsWorld::CreateBody(const BodyDesc& desc) {
    return _impl->core.bodies.Create(desc);
}

void PhysicsWorld::DestroyBody(BodyHandle body) {
    // The lookup makes a null or stale handle harmless, so destroying the same body twice does
    // nothing the second time.
    if (auto* b = _impl->core.state.Body(body)) _impl->core.DestroyBody(*b);
}

// The way to tell a missing body from one whose values happen to equal the getters' defaults.
bool PhysicsWorld::IsValid(BodyHandle body) const {
    return _impl->core.state.Body(body) != nullptr;
}

void PhysicsWorld::SetBodyActive(BodyHandle body, bool active) {
    if (auto* b = _impl->core.state.Body(body)) _impl->core.SetBodyActive(*b, active);
}

// False for a missing body as well as for one that is switched off.
bool PhysicsWorld::IsBodyActive(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b && b->active;
}

void PhysicsWorld::SetBodyType(BodyHandle body, BodyType type) {
    if (auto* b = _impl->core.state.Body(body)) _impl->core.bodies.SetType(*b, type);
}
// A missing body reports Static, the one type that never moves on its own.
BodyType PhysicsWorld::GetBodyType(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b ? b->type : BodyType::Static;
}
void PhysicsWorld::SetMass(BodyHandle body, float mass) {
    if (auto* b = _impl->core.state.Body(body)) _impl->core.bodies.SetMass(*b, mass);
}
float PhysicsWorld::GetMass(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b ? b->mass : 0.0f;
}
// Negative drag would add speed instead of taking it away, so -0.5 is stored as 0. The value goes
// into the record and not into the Bullet body; the body isn't woken here.
void PhysicsWorld::SetDrag(BodyHandle body, float drag) {
    if (auto* b = _impl->core.state.Body(body)) b->drag = std::max(drag, 0.0f);
}
float PhysicsWorld::GetDrag(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b ? b->drag : 0.0f;
}
void PhysicsWorld::SetAngularDrag(BodyHandle body, float drag) {
    if (auto* b = _impl->core.state.Body(body)) b->angularDrag = std::max(drag, 0.0f);
}
float PhysicsWorld::GetAngularDrag(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b ? b->angularDrag : 0.0f;
}
void PhysicsWorld::SetUseGravity(BodyHandle body, bool use) {
    if (auto* b = _impl->core.state.Body(body)) _impl->core.bodies.SetUseGravity(*b, use);
}
bool PhysicsWorld::GetUseGravity(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b && b->useGravity;
}
void PhysicsWorld::SetCanSleep(BodyHandle body, bool canSleep) {
    if (auto* b = _impl->core.state.Body(body)) _impl->core.bodies.SetCanSleep(*b, canSleep);
}
bool PhysicsWorld::GetCanSleep(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b && b->canSleep;
}
// Only a dynamic body can report sleep. A body that Bullet merely marks as wanting to deactivate
// still counts as awake.
bool PhysicsWorld::IsSleeping(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b && b->type == BodyType::Dynamic &&
           b->rigidBody->getActivationState() == ISLAND_SLEEPING;
}
void PhysicsWorld::WakeUp(BodyHandle body) {
    if (auto* b = _impl->core.state.Body(body)) _impl->core.bodies.Wake(*b);
}
// Negative limits become 0. Like drag, the limit is only recorded here.
void PhysicsWorld::SetMaxAngularVelocity(BodyHandle body, float radiansPerSecond) {
    if (auto* b = _impl->core.state.Body(body))
        b->maxAngularVelocity = std::max(radiansPerSecond, 0.0f);
}
float PhysicsWorld::GetMaxAngularVelocity(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b ? b->maxAngularVelocity : 0.0f;
}

// The true flag marks the centre as chosen by the caller; ResetCenterOfMass makes the same call
// with false.
void PhysicsWorld::SetCenterOfMass(BodyHandle body, const glm::vec3& local) {
    if (auto* b = _impl->core.state.Body(body)) _impl->core.bodies.SetCenterOfMass(*b, true, local);
}
void PhysicsWorld::ResetCenterOfMass(BodyHandle body) {
    if (auto* b = _impl->core.state.Body(body))
        _impl->core.bodies.SetCenterOfMass(*b, false, glm::vec3(0.0f));
}
// In the object's own space, read from the mass frame. GetWorldCenterOfMass gives the same point
// in the world.
glm::vec3 PhysicsWorld::GetCenterOfMass(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b ? ToGlm(b->massFrame.getOrigin()) : glm::vec3(0.0f);
}
// Bullet puts a rigid body's origin at its centre of mass, so this needs no conversion.
glm::vec3 PhysicsWorld::GetWorldCenterOfMass(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b ? ToGlm(b->rigidBody->getCenterOfMassPosition()) : glm::vec3(0.0f);
}
// Zero for static and kinematic bodies, which don't turn in answer to torque.
glm::vec3 PhysicsWorld::GetInertiaTensor(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b && b->type == BodyType::Dynamic ? ToGlm(b->inertia) : glm::vec3(0.0f);
}

// Goes through ObjectTransform because Bullet's own transform sits at the centre of mass, while a
// Pose describes the object's origin. With an offset centre of mass the two differ.
Pose PhysicsWorld::GetPose(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b ? detail::ToPose(b->ObjectTransform()) : Pose{};
}
void PhysicsWorld::SetPose(BodyHandle body, const Pose& pose) {
    if (auto* b = _impl->core.state.Body(body)) _impl->core.bodies.Teleport(*b, pose);
}
// Records a target and moves nothing yet; SetPose is the immediate way. A second call before the
// target is used replaces the first. Position and rotation have separate flags, so either can be
// requested without the other.
void PhysicsWorld::MovePosition(BodyHandle body, const glm::vec3& position) {
    if (auto* b = _impl->core.state.Body(body)) {
        b->pending.movePosition = true;
        b->pending.targetPosition = position;
    }
}
void PhysicsWorld::MoveRotation(BodyHandle body, const glm::quat& rotation) {
    if (auto* b = _impl->core.state.Body(body)) {
        b->pending.moveRotation = true;
        // Callers may pass a quaternion that has drifted from unit length: (2, 0, 0, 0) is stored
        // as (1, 0, 0, 0). Unnormalized, it would not describe a pure rotation.
        b->pending.targetRotation = glm::normalize(rotation);
    }
}

// The speed of the centre of mass. Other points of a spinning body move differently; see
// GetPointVelocity.
glm::vec3 PhysicsWorld::GetVelocity(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b ? ToGlm(b->rigidBody->getLinearVelocity()) : glm::vec3(0.0f);
}
// Ignored for kinematic and static bodies, whose motion doesn't come from a velocity set here. The
// wake is needed because Bullet doesn't move a sleeping body, so the new speed would otherwise
// have no effect.
void PhysicsWorld::SetVelocity(BodyHandle body, const glm::vec3& velocity) {
    auto* b = _impl->core.state.Body(body);
    if (!b || b->type != BodyType::Dynamic) return;
    b->rigidBody->setLinearVelocity(ToBt(velocity));
    _impl->core.bodies.Wake(*b);
}
glm::vec3 PhysicsWorld::GetAngularVelocity(BodyHandle body) const {
    const auto* b = _impl->core.state.Body(body);
    return b ? ToGlm(b->rigidBody->getAngularVelocity()) : glm::vec3(0.0f);
}
// Follows the same rules as SetVelocity: dynamic bodies only, and the body is woken.
void PhysicsWorld::SetAngularVelocity(BodyHandle body, const glm::vec3& angularVelocity) {
    auto* b = _impl->core.state.Body(body);
    if (!b || b->type != BodyType::Dynamic) return;
    b->rigidBody->setAngularVelocity(ToBt(angularVelocity));
    _impl->core.bodies.Wake(*b);
}
// Adds the part due to spin to the linear velocity: v + w x r, with r measured from the centre of
// mass and not from the object's origin. With v = (0, 0, 10), w = (0, 2, 0) and r = (1, 0, 0), the
// spin adds (0, 0, -2) and the result is (0, 0, 8).
glm::vec3 PhysicsWorld::GetPointVelocity(BodyHandle body, const glm::vec3& worldPoint) const {
    const auto* b = _impl->core.state.Body(body);
    if (!b) return glm::vec3(0.0f);
    const btRigidBody& rb = *b->rigidBody;
    return ToGlm(rb.getVelocityInLocalPoint(ToBt(worldPoint) - rb.getCenterOfMassPosition()));
}

void PhysicsWorld::AddForce(BodyHandle body, const glm::vec3& force, ForceMode mode) {
    if (auto* b = _impl->core.state.Body(body)) _impl->core.bodies.AddForce(*b, force, mode);
}
// Turns the force from the object's axes into world axes, then follows the same path as AddForce.
// Only the basis is used, so the body's position plays no part. For a body turned 90 degrees about
// Y, a local (0, 0, 5) becomes (5, 0, 0).
void PhysicsWorld::AddRelativeForce(BodyHandle body, const glm::vec3& localForce, ForceMode mode) {
    if (auto* b = _impl->core.state.Body(body)) {
        const glm::vec3 force = ToGlm(b->ObjectTransform().getBasis() * ToBt(localForce));
        _impl->core.bodies.AddForce(*b, force, mode);
    }
}
// Both the force and the point are in world space. Unlike AddRelativeForce, nothing is rotated
// here.
void PhysicsWorld::AddForceAtPosition(BodyHandle body, const glm::vec3& force,
                                      const glm::vec3& worldPosition, ForceMode mode) {
    if (auto* b = _impl->core.state.Body(body))
        _impl->core.bodies.AddForceAtPosition(*b, force, worldPosition, mode);
}
void PhysicsWorld::AddTorque(BodyHandle body, const glm::vec3& torque, ForceMode mode) {
    if (auto* b = _impl->core.state.Body(body)) _impl->core.bodies.AddTorque(*b, torque, mode);
}
// Uses the object's axes as AddRelativeForce does, so a local torque keeps its meaning wherever
// the centre of mass lies.
void PhysicsWorld::AddRelativeTorque(BodyHandle body, const glm::vec3& localTorque,
                                     ForceMode mode) {
    if (auto* b = _impl->core.state.Body(body)) {
        const glm::vec3 torque = ToGlm(b->ObjectTransform().getBasis() * ToBt(localTorque));
        _impl->core.bodies.AddTorque(*b, torque, mode);
    }
}

// ---- Colliders -----------------------------------------------------------------------

ColliderHandle PhysicsWorld::CreateCollider(const ColliderDesc& desc, BodyHandle body) {
    // A null and a stale handle both give no record, so the handle itself must be checked to tell
    // them apart. Null is a valid request for a collider that stands in the world without a body.
    auto* b = _impl->core.state.Body(body);
    if (!body.IsNull() && !b) return {};  // a stale body: refuse rather than fix in the world
    return _impl->core.colliders.Create(desc, b);
}
void PhysicsWorld::DestroyCollider(ColliderHandle collider) {
    if (auto* c = _impl->core.state.Collider(collider)) _impl->core.colliders.Destroy(*c);
}
bool PhysicsWorld::IsValid(ColliderHandle collider) const {
    return _impl->core.state.Collider(collider) != nullptr;
}
void PhysicsWorld::SetColliderShape(ColliderHandle collider, const ColliderShape& shape) {
    if (auto* c = _impl->core.state.Collider(collider)) _impl->core.colliders.SetShape(*c, shape);
}
void PhysicsWorld::SetColliderPose(ColliderHandle collider, const Pose& pose) {
    if (auto* c = _impl->core.state.Collider(collider)) _impl->core.colliders.SetPose(*c, pose);
}
// The pose as described: relative to the body, or in the world when there is no body.
// GetColliderWorldPose works out the world pose in both cases.
Pose PhysicsWorld::GetColliderPose(ColliderHandle collider) const {
    const auto* c = _impl->core.state.Collider(collider);
    return c ? c->desc.pose : Pose{};
}
Pose PhysicsWorld::GetColliderWorldPose(ColliderHandle collider) const {
    const auto* c = _impl->core.state.Collider(collider);
    return c ? detail::ToPose(detail::ColliderWorldTransform(_impl->core.state, *c)) : Pose{};
}
void PhysicsWorld::SetColliderEnabled(ColliderHandle collider, bool enabled) {
    if (auto* c = _impl->core.state.Collider(collider))
        _impl->core.colliders.SetEnabled(*c, enabled);
}
// Reports the collider's own switch. It can be true while the body it belongs to is switched off.
bool PhysicsWorld::IsColliderEnabled(ColliderHandle collider) const {
    const auto* c = _impl->core.state.Collider(collider);
    return c && c->desc.enabled;
}
void PhysicsWorld::SetColliderLayer(ColliderHandle collider, int layer) {
    if (auto* c = _impl->core.state.Collider(collider)) _impl->core.colliders.SetLayer(*c, layer);
}
// A missing collider gives 0, which is also the default layer, so the result alone doesn't prove
// that the collider exists.
int PhysicsWorld::GetColliderLayer(ColliderHandle collider) const {
    const auto* c = _impl->core.state.Collider(collider);
    return c ? c->desc.layer : 0;
}
void PhysicsWorld::SetColliderTrigger(ColliderHandle collider, bool isTrigger) {
    if (auto* c = _impl->core.state.Collider(collider))
        _impl->core.colliders.SetTrigger(*c, isTrigger);
}
bool PhysicsWorld::IsColliderTrigger(ColliderHandle collider) const {
    const auto* c = _impl->core.state.Collider(collider);
    return c && c->desc.isTrigger;
}
void PhysicsWorld::SetColliderMaterial(ColliderHandle collider, float friction, float bounciness) {
    if (auto* c = _impl->core.state.Collider(collider))
        _impl->core.colliders.SetMaterial(*c, friction, bounciness);
}
// An opaque number for the caller, returned unchanged by the getter. The component layer uses it
// to get from a ground hit back to its collider component.
void PhysicsWorld::SetColliderUserValue(ColliderHandle collider, std::uint64_t value) {
    if (auto* c = _impl->core.state.Collider(collider)) c->desc.userValue = value;
}
std::uint64_t PhysicsWorld::GetColliderUserValue(ColliderHandle collider) const {
    const auto* c = _impl->core.state.Collider(collider);
    return c ? c->desc.userValue : 0;
}
// Records refer to bodies by slot; BodyHandleOf turns the slot into a full handle for the caller.
// A missing collider gives a null handle.
BodyHandle PhysicsWorld::GetColliderBody(ColliderHandle collider) const {
    const auto* c = _impl->core.state.Collider(collider);
    return c ? _impl->core.state.BodyHandleOf(c->body) : BodyHandle{};
}
// With no collider the query point itself comes back, so a distance measured to the result is 0,
// just as if the point were touching.
glm::vec3 PhysicsWorld::ClosestPoint(ColliderHandle collider, const glm::vec3& point) const {
    const auto* c = _impl->core.state.Collider(collider);
    return c ? _impl->core.colliders.ClosestPoint(*c, point) : point;
}

// ---- Queries -------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, std::uint32_t layerMask, QueryTriggers triggers) const {
    // Queries take no handle, so there is no lookup. Direction, distance and mask are passed on
    // exactly as given.
    return _impl->core.queries.Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}
int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             std::vector<RaycastHit>& hits, std::uint32_t layerMask,
                             QueryTriggers triggers) const {
    return _impl->core.queries.RaycastAll(origin, direction, maxDistance, hits, layerMask,
                                          triggers);
}
bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                              QueryTriggers triggers) const {
    return _impl->core.queries.SphereCast(origin, radius, direction, maxDistance, hit, layerMask,
                                          triggers);
}
int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                std::vector<ColliderHandle>& out, std::uint32_t layerMask,
                                QueryTriggers triggers) const {
    return _impl->core.queries.OverlapSphere(center, radius, out, layerMask, triggers);
}

// ---- Hinges --------------------------------------------------------------------------

HingeHandle PhysicsWorld::CreateHinge(const HingeDesc& desc) {
    // The two body handles in the description are not looked up here but left to the hinge part.
    return _impl->core.hinges.Create(desc);
}
void PhysicsWorld::DestroyHinge(HingeHandle hinge) {
    if (auto* h = _impl->core.state.Hinge(hinge)) _impl->core.hinges.Destroy(*h);
}
bool PhysicsWorld::IsValid(HingeHandle hinge) const {
    return _impl->core.state.Hinge(hinge) != nullptr;
}
void PhysicsWorld::SetHingeEnabled(HingeHandle hinge, bool enabled) {
    if (auto* h = _impl->core.state.Hinge(hinge)) _impl->core.hinges.SetEnabled(*h, enabled);
}
bool PhysicsWorld::IsHingeEnabled(HingeHandle hinge) const {
    const auto* h = _impl->core.state.Hinge(hinge);
    return h && h->desc.enabled;
}
// A null or stale `connected` ends up as kNoSlot, which ties the hinge to the world. A stale
// handle is therefore not refused here as it is in CreateCollider, so check it first if holding to
// the world isn't wanted.
void PhysicsWorld::SetHingeConnectedBody(HingeHandle hinge, BodyHandle connected) {
    auto* h = _impl->core.state.Hinge(hinge);
    if (!h) return;
    const auto* b = _impl->core.state.Body(connected);
    _impl->core.hinges.Connect(*h, b ? b->slot : kNoSlot);
}
// A null handle can mean a missing hinge or one held to the world; IsValid tells them apart.
BodyHandle PhysicsWorld::GetHingeConnectedBody(HingeHandle hinge) const {
    const auto* h = _impl->core.state.Hinge(hinge);
    return h ? _impl->core.state.BodyHandleOf(h->connected) : BodyHandle{};
}
void PhysicsWorld::SetHingeLimits(HingeHandle hinge, const HingeLimits& limits) {
    if (auto* h = _impl->core.state.Hinge(hinge)) _impl->core.hinges.SetLimits(*h, limits);
}
void PhysicsWorld::SetHingeMotor(HingeHandle hinge, const HingeMotor& motor) {
    if (auto* h = _impl->core.state.Hinge(hinge)) _impl->core.hinges.SetMotor(*h, motor);
}
void PhysicsWorld::SetHingeSpring(HingeHandle hinge, const HingeSpring& spring) {
    if (auto* h = _impl->core.state.Hinge(hinge)) _impl->core.hinges.SetSpring(*h, spring);
}
// In degrees, like the limits and targets in the hinge description. A missing hinge reads as 0,
// the same as one at its zero angle.
float PhysicsWorld::GetHingeAngle(HingeHandle hinge) const {
    const auto* h = _impl->core.state.Hinge(hinge);
    return h ? _impl->core.hinges.AngleDegrees(*h) : 0.0f;
}
float PhysicsWorld::GetHingeVelocity(HingeHandle hinge) const {
    const auto* h = _impl->core.state.Hinge(hinge);
    return h ? _impl->core.hinges.VelocityDegrees(*h) : 0.0f;
}

// ---- Wheels --------------------------------------------------------------------------

WheelHandle PhysicsWorld::CreateWheel(BodyHandle body, const WheelDesc& desc) {
    // A wheel can't exist without a body, so here null and stale handles alike give a null wheel,
    // unlike CreateCollider, which accepts null.
    auto* b = _impl->core.state.Body(body);
    return b ? _impl->core.wheels.Create(*b, desc) : WheelHandle{};
}
void PhysicsWorld::DestroyWheel(WheelHandle wheel) {
    if (auto* w = _impl->core.state.Wheel(wheel)) _impl->core.wheels.Destroy(*w);
}
bool PhysicsWorld::IsValid(WheelHandle wheel) const {
    return _impl->core.state.Wheel(wheel) != nullptr;
}
// Takes a whole description. To change a few settings, read the current one with GetWheelDesc,
// edit it and pass it back, or the mounting point is replaced along with the rest.
void PhysicsWorld::SetWheelDesc(WheelHandle wheel, const WheelDesc& desc) {
    if (auto* w = _impl->core.state.Wheel(wheel)) _impl->core.wheels.SetDesc(*w, desc);
}
// Returns a copy, so editing it changes nothing until SetWheelDesc. A missing wheel gives a
// default description.
WheelDesc PhysicsWorld::GetWheelDesc(WheelHandle wheel) const {
    const auto* w = _impl->core.state.Wheel(wheel);
    return w ? w->desc : WheelDesc{};
}
BodyHandle PhysicsWorld::GetWheelBody(WheelHandle wheel) const {
    const auto* w = _impl->core.state.Wheel(wheel);
    return w ? _impl->core.state.BodyHandleOf(w->body) : BodyHandle{};
}
// Stored with its sign, since a negative torque drives the wheel the other way.
void PhysicsWorld::SetMotorTorque(WheelHandle wheel, float torque) {
    if (auto* w = _impl->core.state.Wheel(wheel)) w->motorTorque = torque;
}
float PhysicsWorld::GetMotorTorque(WheelHandle wheel) const {
    const auto* w = _impl->core.state.Wheel(wheel);
    return w ? w->motorTorque : 0.0f;
}
// A brake has no direction, so -50 is stored as 0. Written as a comparison, the test also turns
// NaN into 0, because NaN > 0 is false.
void PhysicsWorld::SetBrakeTorque(WheelHandle wheel, float torque) {
    if (auto* w = _impl->core.state.Wheel(wheel)) w->brakeTorque = torque > 0.0f ? torque : 0.0f;
}
float PhysicsWorld::GetBrakeTorque(WheelHandle wheel) const {
    const auto* w = _impl->core.state.Wheel(wheel);
    return w ? w->brakeTorque : 0.0f;
}
// Infinity and NaN become 0, straight ahead. Either would otherwise spread through the
// trigonometry into the wheel's directions and forces.
void PhysicsWorld::SetSteerAngle(WheelHandle wheel, float degrees) {
    if (auto* w = _impl->core.state.Wheel(wheel))
        w->steerDegrees = std::isfinite(degrees) ? degrees : 0.0f;
}
float PhysicsWorld::GetSteerAngle(WheelHandle wheel) const {
    const auto* w = _impl->core.state.Wheel(wheel);
    return w ? w->steerDegrees : 0.0f;
}
bool PhysicsWorld::IsGrounded(WheelHandle wheel) const {
    const auto* w = _impl->core.state.Wheel(wheel);
    return w && w->grounded;
}
// `hit` is written only on success. A missing wheel and one in the air both return false and leave
// it unchanged.
bool PhysicsWorld::GetGroundHit(WheelHandle wheel, WheelGroundHit& hit) const {
    const auto* w = _impl->core.state.Wheel(wheel);
    if (!w || !w->grounded) return false;
    hit = w->hit;
    return true;
}
Pose PhysicsWorld::GetWheelWorldPose(WheelHandle wheel) const {
    const auto* w = _impl->core.state.Wheel(wheel);
    return w ? _impl->core.wheels.WorldPose(*w) : Pose{};
}
// Spin is kept in radians per second: 50 rad/s reads as about 477.5 rpm. The sign is kept, so a
// wheel rolling backwards gives the opposite sign.
float PhysicsWorld::GetRpm(WheelHandle wheel) const {
    const auto* w = _impl->core.state.Wheel(wheel);
    return w ? w->spin * kRpmPerRadian : 0.0f;
}
float PhysicsWorld::GetSprungMass(WheelHandle wheel) const {
    const auto* w = _impl->core.state.Wheel(wheel);
    return w ? w->sprungMass : 0.0f;
}
// Zero for a missing wheel too, so it doesn't show by itself that a suspension is fully extended.
float PhysicsWorld::GetSuspensionCompression(WheelHandle wheel) const {
    const auto* w = _impl->core.state.Wheel(wheel);
    return w ? w->compression : 0.0f;
}

}  // namespace engine::physics
