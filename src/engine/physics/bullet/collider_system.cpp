/*
 * Keeps each collider record and its Bullet counterpart in step. Creation builds a shape or takes
 * a shelved mesh, stores the record, then goes through Reform: Place settles whether the collider
 * has a collision object of its own, and the owning body, if there is one, rebuilds its shape
 * afterwards. Changes of shape, trigger state or enabling take the same route, while pose, layer
 * and material changes touch less. Bullet holds raw pointers to the objects made here, so an
 * object leaves the world before it is freed.
 */
#include "engine/physics/bullet/collider_system.h"

#include <algorithm>

#include "engine/physics/bullet/body_system.h"
#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/hit_resolver.h"
#include "engine/physics/bullet/shape_factory.h"

namespace engine::physics::detail {

ColliderSystem::ColliderSystem(WorldState& state, BodySystem& bodies)
    : _s(state), _bodies(bodies) {}

ColliderHandle ColliderSystem::Create(const ColliderDesc& desc, BodyRecord* body) {
    // Meshes fixed in the world get seam smoothing; moving ones do not need it as much.
    BuiltShape built;
    // Only a mesh without a body is looked for on the shelf; when nothing comes back, built.shape
    // is still null and the mesh is built like any other shape.
    if (const auto* mesh = std::get_if<TriangleMeshShape>(&desc.shape); mesh && !body)
        built = MeshShelf::Shared().Take(*mesh);
    if (!built.shape) built = BuildShape(desc.shape, body == nullptr);
    // A shape that cannot be built gives an empty handle, before any record or body list has
    // changed.
    if (!built.shape) return {};
    auto record = std::make_unique<ColliderRecord>();
    record->desc = desc;
    record->desc.layer = std::clamp(desc.layer, 0, kLayerCount - 1);
    // Serials order contact pairs; one made switched off takes its place when it comes on.
    record->serial = desc.enabled ? _s.nextSerial++ : 0;
    record->body = body ? body->slot : kNoSlot;
    record->shape = std::move(built.shape);
    record->mesh = std::move(built.mesh);
    const auto [slot, generation] = _s.colliders.Add(std::move(record));
    ColliderRecord& c = *_s.colliders.At(slot);
    c.slot = slot;
    // Contacts find their collider through this pointer, so a shape taken from the shelf must be
    // pointed at its new record too.
    c.shape->setUserPointer(&c);
    if (body) {
        body->colliders.push_back(slot);
        // Room for every collider to be solid or a trigger, so switching one on later
        // re-forms the body without growing its lists.
        body->childColliders.reserve(body->colliders.size());
        body->triggerColliders.reserve(body->colliders.size());
    }
    Reform(c);
    return ColliderHandle{slot, generation};
}

void ColliderSystem::Reform(ColliderRecord& collider) {
    Place(collider);
    if (BodyRecord* body = _s.bodies.At(collider.body)) _bodies.RebuildShape(*body);
}

void ColliderSystem::Place(ColliderRecord& c) {
    const BodyRecord* body = _s.bodies.At(c.body);
    // An enabled collider without a body has its own object, and so does an enabled trigger on an
    // active body. A solid collider on a body gets none, because it lives in the body's compound.
    const bool own = c.desc.enabled && (!body || (c.desc.isTrigger && body->active));
    if (!own) {
        RemoveObject(c);
        return;
    }
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *c.object;
    // Bullet calls the contact-added callback only for objects with this flag; without it contacts
    // would miss the averaged material and the collider slots.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.desc.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object.setCollisionFlags(flags);
    object.setFriction(c.desc.friction);
    object.setRestitution(c.desc.bounciness);
    // Cached pair algorithms were made for the old shape, so they are dropped before the new one
    // goes in.
    if (object.getCollisionShape() != c.shape.get()) {
        if (c.objectInWorld) _s.scene.ForgetContacts(object);
        object.setCollisionShape(c.shape.get());
    }
    c.tag.kind = ObjectKind::Collider;
    c.tag.index = c.slot;
    c.tag.ownerBody = c.body;
    c.tag.trigger = c.desc.isTrigger;
    c.tag.dynamic = body && body->type == BodyType::Dynamic;
    c.tag.moving = body && body->type != BodyType::Static;
    UpdateStandaloneTag(c);
    // The pair filter reads the tag as soon as the object enters the broadphase. With no tag set
    // it would take the object for a query's probe and let it pair with everything.
    object.setUserPointer(&c.tag);
    object.setWorldTransform(body ? body->ObjectTransform() * ToBt(c.desc.pose)
                                  : ToBt(c.desc.pose));
    object.setInterpolationWorldTransform(object.getWorldTransform());
    // The world refreshes bounds of active objects only, so a trigger on a moving body is kept
    // awake. Forcing is needed because the plain setter will not leave DISABLE_DEACTIVATION.
    object.forceActivationState(c.tag.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (!c.objectInWorld) {
        _s.scene.World().addCollisionObject(&object);
        c.objectInWorld = true;
    } else {
        _s.scene.World().updateSingleAabb(&object);
        _s.scene.RefreshPairs(object);
    }
}

void ColliderSystem::UpdateStandaloneTag(ColliderRecord& c) {
    c.tag.layerBits = LayerBit(c.desc.layer);
    c.tag.collideMask = _s.layers.CollisionMask(c.desc.layer);
}

void ColliderSystem::RemoveObject(ColliderRecord& c) {
    if (c.object && c.objectInWorld) _s.scene.World().removeCollisionObject(c.object.get());
    c.objectInWorld = false;
    c.object.reset();
}

void ColliderSystem::Destroy(ColliderRecord& c) {
    RemoveObject(c);
    // Only meshes without a body go back to the shelf; this empties c.shape, which is why the
    // object is removed first.
    if (c.mesh && c.body == kNoSlot)
        MeshShelf::Shared().Put({std::move(c.shape), std::move(c.mesh)});
    if (BodyRecord* body = _s.bodies.At(c.body)) {
        auto& list = body->colliders;
        list.erase(std::remove(list.begin(), list.end(), c.slot), list.end());
        // The body lets go of the shape before the shape goes.
        _bodies.RebuildShape(*body);
    }
    _s.colliders.Remove(c.slot);
}

// Leaves the slot in the body's own list, so the caller must not look the collider up through it
// afterwards.
void ColliderSystem::DestroyWithBody(ColliderRecord& c) {
    RemoveObject(c);
    _s.colliders.Remove(c.slot);
}

void ColliderSystem::SetShape(ColliderRecord& c, const ColliderShape& shape) {
    BuiltShape built = BuildShape(shape, c.body == kNoSlot);
    // A failed build leaves the old shape and description in force.
    if (!built.shape) return;
    // The old shape lives until Bullet has let go of it.
    std::unique_ptr<btCollisionShape> oldShape = std::move(c.shape);
    std::unique_ptr<TriangleMeshData> oldMesh = std::move(c.mesh);
    c.shape = std::move(built.shape);
    c.mesh = std::move(built.mesh);
    c.desc.shape = shape;
    c.shape->setUserPointer(&c);
    Reform(c);
}

void ColliderSystem::SetPose(ColliderRecord& c, const Pose& pose) {
    c.desc.pose = pose;
    // A compound child moves by rebuilding the body, an own object directly. With neither, the
    // pose just waits in the description until Place next uses it.
    if (c.childIndex >= 0) {
        if (BodyRecord* body = _s.bodies.At(c.body)) _bodies.RebuildShape(*body);
    } else if (c.object) {
        const BodyRecord* body = _s.bodies.At(c.body);
        c.object->setWorldTransform(body ? body->ObjectTransform() * ToBt(pose) : ToBt(pose));
        c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
        if (c.objectInWorld) _s.scene.World().updateSingleAabb(c.object.get());
    }
}

void ColliderSystem::SetEnabled(ColliderRecord& c, bool enabled) {
    if (c.desc.enabled == enabled) return;
    c.desc.enabled = enabled;
    // The serial is given once: a collider first switched on when nextSerial is 7 keeps 7 through
    // later switching.
    if (enabled && c.serial == 0) c.serial = _s.nextSerial++;
    Reform(c);
}

void ColliderSystem::SetTrigger(ColliderRecord& c, bool trigger) {
    if (c.desc.isTrigger == trigger) return;
    c.desc.isTrigger = trigger;
    Reform(c);
}

void ColliderSystem::SetLayer(ColliderRecord& c, int layer) {
    layer = std::clamp(layer, 0, kLayerCount - 1);
    if (c.desc.layer == layer) return;
    c.desc.layer = layer;
    // A trigger on a body needs both branches, since its object carries a tag separate from the
    // body's.
    if (BodyRecord* body = _s.bodies.At(c.body)) {
        _bodies.UpdateTags(*body);
        _bodies.RefreshPairs(*body);
    }
    if (c.object) {
        UpdateStandaloneTag(c);
        if (c.objectInWorld) _s.scene.RefreshPairs(*c.object);
    }
}

void ColliderSystem::SetMaterial(ColliderRecord& c, float friction, float bounciness) {
    // The contact callback averages these record values, so 0.6 against 0.2 gives 0.4, and
    // compound children need no rebuild.
    c.desc.friction = std::max(friction, 0.0f);
    c.desc.bounciness = std::clamp(bounciness, 0.0f, 1.0f);
    if (c.object) {
        c.object->setFriction(c.desc.friction);
        c.object->setRestitution(c.desc.bounciness);
    }
}

glm::vec3 ColliderSystem::ClosestPoint(const ColliderRecord& c, const glm::vec3& point) const {
    // The transform is rigid, so the nearest point in local space is also the nearest in the
    // world.
    const btTransform t = ColliderWorldTransform(_s, c);
    const glm::vec3 local = ToGlm(t.invXform(ToBt(point)));
    return ToGlm(t * ToBt(ClosestPointOnShape(c, local)));
}

}  // namespace engine::physics::detail
