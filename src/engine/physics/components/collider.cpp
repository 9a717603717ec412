/*
 * Turns collider components into colliders of the physics world and keeps the two in step. When a
 * component comes on, it either switches on a collider made ahead by Prepare or goes through
 * Rebuild, which finds the nearest usable Rigidbody, fills a description with Desc, MakeShape and
 * PoseOn, and creates the world collider from it. The handle and the body pointer are the state
 * these steps share, and an empty handle means there is no world collider to update. A body needs
 * its own world handle before a collider can join it.
 */
#include "engine/physics/components/collider.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/mesh_data.h"
#include "engine/physics/components/physics_system.h"
#include "engine/physics/components/rigidbody.h"

namespace engine {

SM_DEFINE_COMPONENT(Collider) {
    f("isTrigger", &Collider::_isTrigger);
    f("friction", &Collider::_friction);
    f("bounciness", &Collider::_bounciness);
}
SM_DEFINE_COMPONENT(BoxCollider) {
    f("center", &BoxCollider::center);
    f("size", &BoxCollider::size);
}
SM_DEFINE_COMPONENT(SphereCollider) {
    f("center", &SphereCollider::center);
    f("radius", &SphereCollider::radius);
}
SM_DEFINE_COMPONENT(CapsuleCollider) {
    f("center", &CapsuleCollider::center);
    f("radius", &CapsuleCollider::radius);
    f("height", &CapsuleCollider::height);
    f("direction", &CapsuleCollider::direction);
}
SM_DEFINE_COMPONENT(MeshCollider) {
    f("mesh", &MeshCollider::mesh);
    f("convex", &MeshCollider::convex);
}

namespace {
// Starts at the object itself, so its own body wins over a parent's. A body that is switched off
// or has no world handle is passed over, and the search goes on upwards.
Rigidbody* NearestBody(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent())
        if (auto* rb = p->gameObject().GetComponent<Rigidbody>())
            if (rb->isActiveAndEnabled() && rb->handle()) return rb;
    return nullptr;
}
// A sphere has one radius, so under uneven scale it takes the largest axis; the absolute value
// keeps a mirrored scale from giving a negative radius.
float MaxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
}  // namespace

void Collider::OnEnable() {
    auto& system = PhysicsSystem::Get();
    system.Add(*this);
    // The prepared collider is reused only if the body it was made on is still the nearest one;
    // otherwise Rebuild replaces it. Its shape is not made again here, just its pose.
    if (_handle && !system.world().IsColliderEnabled(_handle) &&
        _body == NearestBody(transform())) {
        // Prepared: it comes on where its object sits on the body now.
        system.world().SetColliderPose(_handle, PoseOn(_body, ShapeOffset()));
        system.world().SetColliderEnabled(_handle, true);
        return;
    }
    Rebuild();
}

void Collider::Prepare() {
    if (_handle || isActiveAndEnabled()) return;
    Rigidbody* body = nullptr;
    // Unlike NearestBody, this accepts a body that is still switched off, as long as it has a
    // handle. A Rigidbody must therefore be prepared before the colliders below it, or they find
    // no body and stay unprepared.
    for (const Transform* p = &transform(); p && !body; p = p->parent())
        if (auto* rb = p->gameObject().GetComponent<Rigidbody>())
            body = rb->handle() ? rb : nullptr;
    if (!body) return;
    physics::ColliderDesc d = Desc(body);
    d.enabled = false;
    auto& system = PhysicsSystem::Get();
    _handle = system.world().CreateCollider(d, body->handle());
    _body = body;
    // Registers the id and sets room aside now, because OnEnable will add this collider to the
    // system's list.
    system.Expect(*this);
}

void Collider::OnDestroy() {
    // A prepared collider that never came on has no OnDisable to take it away.
    if (!_handle) return;
    // TryGet rather than Get: during shutdown the system may be gone, and Get would make a new
    // one.
    if (auto* sys = PhysicsSystem::TryGet()) sys->world().DestroyCollider(_handle);
    _handle = {};
    _body = nullptr;
}

void Collider::OnDisable() {
    auto* sys = PhysicsSystem::TryGet();
    if (!sys) return;
    sys->world().DestroyCollider(_handle);
    _handle = {};
    _body = nullptr;
    sys->Remove(*this);
}

// The stored pointer counts only while that body has a world handle, so a body that has just been
// disabled is reported as none.
Rigidbody* Collider::attachedRigidbody() const {
    return _body && _body->handle() ? _body : nullptr;
}

// With no world collider the flag just waits in the field, and Desc hands it over at creation.
void Collider::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
    if (_handle) PhysicsSystem::Get().world().SetColliderTrigger(_handle, trigger);
}

void Collider::Rebuild() {
    auto& world = PhysicsSystem::Get().world();
    if (_handle) world.DestroyCollider(_handle);
    _handle = {};
    // The old collider is already gone at this point, so calling this on a component that is
    // switched off leaves it without one, a prepared one included.
    if (!isActiveAndEnabled() || !isLive()) return;
    _body = NearestBody(transform());
    const physics::ColliderDesc d = Desc(_body);
    if (_body) {
        _handle = world.CreateCollider(d, _body->handle());
    } else {
        _handle = world.CreateCollider(d);
        // Built where the object is now: the next step must not build it again.
        transform().hasChanged = false;
    }
}

physics::ColliderDesc Collider::Desc(const Rigidbody* body) const {
    const Transform& t = transform();
    glm::vec3 offset(0.0f);
    physics::ColliderDesc d;
    d.shape = MakeShape(t.lossyScale(), offset);
    d.layer = gameObject().layer;
    d.isTrigger = _isTrigger;
    d.friction = _friction;
    d.bounciness = _bounciness;
    // The link back from the world: contact events and ray hits carry this id, and
    // PhysicsSystem::ColliderByUserValue turns it into the component again.
    d.userValue = InstanceId();
    d.pose = PoseOn(body, offset);
    return d;
}

// Expresses the shape's centre and rotation in the body's frame, without the body's scale, as
// scale is already baked into the shape. With the body at (10, 0, 0) turned 90 degrees about Y and
// the centre at (10, 0, -2) in the world, the result is (2, 0, 0).
physics::Pose Collider::PoseOn(const Rigidbody* body, const glm::vec3& offset) const {
    const Transform& t = transform();
    const glm::vec3 worldCenter = t.TransformPoint(offset);
    const glm::quat worldRot = t.rotation();
    if (!body) return {worldCenter, worldRot};
    const Transform& bt = body->transform();
    glm::quat inv = glm::inverse(bt.rotation());
    return {inv * (worldCenter - bt.position()), inv * worldRot};
}

namespace {
// Nearest point of a local box to a world point, through the object's transform.
glm::vec3 ClosestOnLocalBox(const Transform& t, const glm::vec3& lo, const glm::vec3& hi,
                            const glm::vec3& p) {
    const glm::vec3 local = t.InverseTransformPoint(p);
    // A negative size makes lo larger than hi, and clamp needs its bounds in order, so they are
    // sorted per axis first.
    return t.TransformPoint(glm::clamp(local, glm::min(lo, hi), glm::max(lo, hi)));
}
}  // namespace

glm::vec3 Collider::ClosestPoint(const glm::vec3& worldPoint) const {
    // Without a shape of its own to ask, the object's mesh bounds stand in.
    const Transform& t = transform();
    if (const auto* m = dynamic_cast<const MeshCollider*>(this))
        if (auto data = LoadMesh(m->mesh))
            return ClosestOnLocalBox(t, data->boundsMin, data->boundsMax, worldPoint);
    return t.position();
}

glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& worldPoint) const {
    return ClosestOnLocalBox(transform(), center - size * 0.5f, center + size * 0.5f, worldPoint);
}

glm::vec3 SphereCollider::ClosestPoint(const glm::vec3& worldPoint) const {
    const glm::vec3 c = transform().TransformPoint(center);
    const float r = radius * MaxAbs(transform().lossyScale());
    const glm::vec3 d = worldPoint - c;
    const float length = glm::length(d);
    // The inside test also covers a point exactly at the centre, where dividing by the length
    // would be a division by zero. With radius 0.5 and scale (1, 2, 3), r is 1.5, so a point 3
    // units away maps to one halfway to it.
    return length <= r ? worldPoint : c + d / length * r;
}

physics::ColliderShape BoxCollider::MakeShape(const glm::vec3& scale, glm::vec3& offset) const {
    offset = center;
    // Half extents, kept positive under mirrored scale: size (2, 1, 1) with scale (-3, 1, 1) gives
    // (3, 0.5, 0.5).
    return physics::BoxShape{glm::abs(size * scale) * 0.5f};
}

physics::ColliderShape SphereCollider::MakeShape(const glm::vec3& scale, glm::vec3& offset) const {
    offset = center;
    return physics::SphereShape{radius * MaxAbs(scale)};
}

physics::ColliderShape CapsuleCollider::MakeShape(const glm::vec3& scale, glm::vec3& offset) const {
    offset = center;
    physics::CapsuleShape c;
    // Out-of-range directions fall to the nearest valid axis, which also keeps the index into s
    // below within bounds.
    const int axis = std::clamp(direction, 0, 2);
    c.axis = axis == 0 ? physics::Axis::X : axis == 1 ? physics::Axis::Y : physics::Axis::Z;
    glm::vec3 s = glm::abs(scale);
    float across = axis == 0   ? std::max(s.y, s.z)
                   : axis == 1 ? std::max(s.x, s.z)
                               : std::max(s.x, s.y);
    c.radius = radius * across;
    // The height includes both round ends, so it can't be less than the diameter. Radius 0.5 and
    // height 2 along Y with scale (3, 1, 1) give radius 1.5 and height max(2, 3) = 3, which is a
    // sphere.
    c.height = std::max(height * s[axis], 2.0f * c.radius);
    return c;
}

physics::ColliderShape MeshCollider::MakeShape(const glm::vec3& scale, glm::vec3& offset) const {
    offset = glm::vec3(0.0f);
    auto data = LoadMesh(mesh);
    if (!data) {
        Log::Warning("MeshCollider on \"" + gameObject().name + "\": mesh \"" + mesh +
                     "\" not found.");
        // A tiny box stands in, so the caller still gets a valid shape to create a collider from.
        return physics::BoxShape{glm::vec3(0.01f)};
    }
    if (convex) {
        physics::ConvexMeshShape c;
        c.points.reserve(data->positions.size());
        // Scale goes into the points themselves, so a later change of scale needs a Rebuild to
        // show.
        for (const auto& p : data->positions) c.points.push_back(p * scale);
        return c;
    }
    physics::TriangleMeshShape m;
    m.vertices.reserve(data->positions.size());
    for (const auto& p : data->positions) m.vertices.push_back(p * scale);
    m.indices = data->indices;
    m.uvs = data->uvs;
    return m;
}

}  // namespace engine
