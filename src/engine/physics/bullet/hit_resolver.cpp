/*
 * Bullet names only the object it hit, so the object's tag decides the path: a tag for a collider
 * gives the record directly, while a tag for a body leads to its list of compound children.
 * ColliderWorldTransform places those children when a mesh hit has to be matched by position. An
 * object without a tag, or a slot with no record, gives an empty ResolvedHit.
 */
#include "engine/physics/bullet/hit_resolver.h"

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_hooks.h"

namespace engine::physics::detail {
namespace {

// Of the body's mesh children, the one whose bounds lie nearest to the point.
ColliderRecord* MeshChildUnder(const WorldState& state, const BodyRecord& body,
                               const btVector3& point) {
    ColliderRecord* best = nullptr;
    btScalar bestDistance = BT_LARGE_FLOAT;
    for (std::uint32_t slot : body.childColliders) {
        ColliderRecord* c = state.colliders.At(slot);
        if (!c->IsTriangleMesh()) continue;
        btVector3 lo, hi;
        c->shape->getAabb(ColliderWorldTransform(state, *c), lo, hi);
        // Clamping the point into the box gives the box's nearest point, so a point inside scores
        // 0; on a tie the earlier child stays.
        btVector3 clamped = point;
        clamped.setMax(lo);
        clamped.setMin(hi);
        const btScalar distance = (clamped - point).length2();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = c;
        }
    }
    return best;
}

}  // namespace

btTransform ColliderWorldTransform(const WorldState& state, const ColliderRecord& collider) {
    if (collider.object) return collider.object->getWorldTransform();
    // ObjectTransform takes the mass frame back out, since the pose is relative to the object's
    // origin and not to its centre of mass.
    if (const BodyRecord* body = state.bodies.At(collider.body))
        return body->ObjectTransform() * ToBt(collider.desc.pose);
    return ToBt(collider.desc.pose);
}

ResolvedHit ResolveHit(const WorldState& state, const btCollisionObject* object,
                       const btCollisionWorld::LocalShapeInfo* info, const btVector3& hitPoint) {
    ResolvedHit hit;
    const ObjectTag* tag = TagOf(object);
    if (!tag) return hit;
    if (tag->kind == ObjectKind::Collider) {
        hit.collider = state.colliders.At(tag->index);
        if (hit.collider && hit.collider->IsTriangleMesh() && info)
            hit.triangleIndex = info->m_triangleIndex;
        return hit;
    }
    const BodyRecord* body = state.bodies.At(tag->index);
    if (!body || body->childColliders.empty()) return hit;
    // Nothing tells the children apart here, so the first one stands for the body.
    if (!info) {
        hit.collider = state.colliders.At(body->childColliders.front());
        return hit;
    }
    // A negative part marks a compound child, whose index Bullet puts in m_triangleIndex; it must
    // not be passed on as a triangle.
    if (info->m_shapePart < 0) {
        const int child = info->m_triangleIndex;
        if (child >= 0 && child < static_cast<int>(body->childColliders.size()))
            hit.collider = state.colliders.At(body->childColliders[child]);
        return hit;
    }
    hit.collider = MeshChildUnder(state, *body, hitPoint);
    hit.triangleIndex = info->m_triangleIndex;
    return hit;
}

}  // namespace engine::physics::detail
