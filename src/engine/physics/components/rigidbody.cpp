/*
 * Gives an object a body in the physics world and passes settings, motion and forces to it.
 * Settings live in fields and are copied to the world on change or, through Desc, when the body is
 * created; velocities and forces exist only in the world and are dropped without a body. Enabling
 * and disabling also make the colliders below choose their body again. PhysicsSystem moves poses
 * between the transform and the body around each step.
 */
#include "engine/physics/components/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/physics_system.h"
#include "engine/physics/components/wheel_collider.h"

namespace engine {

SM_DEFINE_COMPONENT(Rigidbody) {
    f("mass", &Rigidbody::_mass);
    f("drag", &Rigidbody::_drag);
    f("angularDrag", &Rigidbody::_angularDrag);
    f("useGravity", &Rigidbody::_useGravity);
    f("isKinematic", &Rigidbody::_isKinematic);
    f("maxAngularVelocity", &Rigidbody::_maxAngularVelocity);
}

namespace {
// Creates the physics system on first use, so the teardown paths ask TryGet instead.
physics::PhysicsWorld& W() { return PhysicsSystem::Get().world(); }
}  // namespace

physics::BodyDesc Rigidbody::Desc() const {
    physics::BodyDesc d;
    d.type = _isKinematic ? physics::BodyType::Kinematic : physics::BodyType::Dynamic;
    d.pose = {transform().position(), transform().rotation()};
    d.mass = _mass;
    d.drag = _drag;
    d.angularDrag = _angularDrag;
    d.useGravity = _useGravity;
    d.maxAngularVelocity = _maxAngularVelocity;
    return d;
}

// Has to run before Prepare on the colliders below and on a hinge of this object, since both need
// this body's handle. It does nothing once the body exists or the component is on.
void Rigidbody::Prepare() {
    if (_handle || isActiveAndEnabled()) return;
    physics::BodyDesc d = Desc();
    d.active = false;
    _handle = W().CreateBody(d);
    PhysicsSystem::Get().Expect(*this);
}

void Rigidbody::OnEnable() {
    auto& system = PhysicsSystem::Get();
    if (_handle && !system.world().IsBodyActive(_handle)) {
        // Prepared: it joins the simulation where its object is now. Its settings went to
        // the world as they were set; colliders below that are already live join it.
        system.world().SetPose(_handle, {transform().position(), transform().rotation()});
        system.world().SetBodyActive(_handle, true);
        system.Add(*this);
        // Colliders prepared on this body already report it and are left alone; rebuilding them
        // would undo the work done ahead. Those that came on earlier as static, or on a body
        // further up, are rebuilt to join this one.
        gameObject().ForEachComponentInChildren<Collider>([this](Collider& c) {
            if (c.isLive() && c.attachedRigidbody() != this) c.Rebuild();
        });
        return;
    }
    _handle = W().CreateBody(Desc());
    system.Add(*this);
    // After the handle is set, because Collider::Rebuild looks for a body that has one and would
    // otherwise make the colliders static.
    RebuildShape();
}

void Rigidbody::OnDestroy() {
    // A prepared body that never came on has no OnDisable to take it away.
    if (!_handle) return;
    if (auto* sys = PhysicsSystem::TryGet()) sys->world().DestroyBody(_handle);
    _handle = {};
}

void Rigidbody::OnDisable() {
    auto* sys = PhysicsSystem::TryGet();
    if (!sys) return;
    sys->Remove(*this);
    sys->world().DestroyBody(_handle);
    // Cleared before the rebuild below, so that the search for a body passes over this one.
    _handle = {};
    // Colliders below become static (or join a body further up).
    for (auto* c : gameObject().GetComponentsInChildren<Collider>())
        if (c->isLive()) c->Rebuild();
}

void Rigidbody::RebuildShape() {
    for (auto* c : gameObject().GetComponentsInChildren<Collider>())
        if (c->isLive()) c->Rebuild();
    for (auto* w : gameObject().GetComponentsInChildren<WheelCollider>())
        if (w->isLive()) w->Attach();
    // Desc does not carry the centre of mass, so a custom one is applied here, after the colliders
    // and wheels have been attached.
    if (_hasCustomCenterOfMass && _handle) W().SetCenterOfMass(_handle, _centerOfMass);
}

// Like the setters below, this stores the value first: without a body it waits in the field for
// Desc, and with one it takes effect at once.
void Rigidbody::SetMass(float m) {
    _mass = m;
    if (_handle) W().SetMass(_handle, m);
}
void Rigidbody::SetDrag(float d) {
    _drag = d;
    if (_handle) W().SetDrag(_handle, d);
}
void Rigidbody::SetAngularDrag(float d) {
    _angularDrag = d;
    if (_handle) W().SetAngularDrag(_handle, d);
}
void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    if (_handle) W().SetUseGravity(_handle, use);
}
// Also changes which side leads: PushTransforms and PullTransforms test this flag, so a kinematic
// body follows its transform and a dynamic one drives it.
void Rigidbody::SetIsKinematic(bool k) {
    _isKinematic = k;
    if (_handle)
        W().SetBodyType(_handle, k ? physics::BodyType::Kinematic : physics::BodyType::Dynamic);
}
void Rigidbody::SetMaxAngularVelocity(float r) {
    _maxAngularVelocity = r;
    if (_handle) W().SetMaxAngularVelocity(_handle, r);
}

glm::vec3 Rigidbody::velocity() const { return _handle ? W().GetVelocity(_handle) : glm::vec3(0); }
// Not stored in the component, so a velocity set before the body exists is lost.
void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (_handle) W().SetVelocity(_handle, v);
}
glm::vec3 Rigidbody::angularVelocity() const {
    return _handle ? W().GetAngularVelocity(_handle) : glm::vec3(0);
}
void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (_handle) W().SetAngularVelocity(_handle, w);
}
glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& p) const {
    return _handle ? W().GetPointVelocity(_handle, p) : glm::vec3(0);
}

glm::vec3 Rigidbody::centerOfMass() const {
    return _handle ? W().GetCenterOfMass(_handle) : _centerOfMass;
}
void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    // The flag lets RebuildShape apply the value again when a new body is created after a disable.
    _hasCustomCenterOfMass = true;
    _centerOfMass = local;
    if (_handle) W().SetCenterOfMass(_handle, local);
}
void Rigidbody::ResetCenterOfMass() {
    _hasCustomCenterOfMass = false;
    if (_handle) W().ResetCenterOfMass(_handle);
}
glm::vec3 Rigidbody::worldCenterOfMass() const {
    return _handle ? W().GetWorldCenterOfMass(_handle) : transform().position();
}

// Reads the world's pose, which can differ from the transform until the next push or pull.
glm::vec3 Rigidbody::position() const {
    return _handle ? W().GetPose(_handle).position : transform().position();
}
glm::quat Rigidbody::rotation() const {
    return _handle ? W().GetPose(_handle).rotation : transform().rotation();
}
void Rigidbody::SetPosition(const glm::vec3& p) {
    transform().SetPosition(p);
    if (_handle) W().SetPose(_handle, {p, transform().rotation()});
    // The body already has the pose. Left set, the flag would make PushTransforms send it again,
    // for a kinematic body as a move instead of a jump.
    transform().hasChanged = false;
}
void Rigidbody::SetRotation(const glm::quat& r) {
    transform().SetRotation(r);
    // SetPose takes a whole pose, so the position half comes from the transform, not from the
    // body.
    if (_handle) W().SetPose(_handle, {transform().position(), r});
    transform().hasChanged = false;
}
void Rigidbody::MovePosition(const glm::vec3& p) {
    if (_handle) W().MovePosition(_handle, p);
}
void Rigidbody::MoveRotation(const glm::quat& r) {
    if (_handle) W().MoveRotation(_handle, r);
}

// Forces, like velocities, need a live handle; without one the call has no effect and nothing is
// queued for later.
void Rigidbody::AddForce(const glm::vec3& f, ForceMode m) {
    if (_handle) W().AddForce(_handle, f, m);
}
void Rigidbody::AddRelativeForce(const glm::vec3& f, ForceMode m) {
    if (_handle) W().AddRelativeForce(_handle, f, m);
}
void Rigidbody::AddForceAtPosition(const glm::vec3& f, const glm::vec3& p, ForceMode m) {
    if (_handle) W().AddForceAtPosition(_handle, f, p, m);
}
void Rigidbody::AddTorque(const glm::vec3& t, ForceMode m) {
    if (_handle) W().AddTorque(_handle, t, m);
}
void Rigidbody::AddRelativeTorque(const glm::vec3& t, ForceMode m) {
    if (_handle) W().AddRelativeTorque(_handle, t, m);
}
void Rigidbody::WakeUp() {
    if (_handle) W().WakeUp(_handle);
}

}  // namespace engine
