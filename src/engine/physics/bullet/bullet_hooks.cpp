#include "engine/physics/bullet/bullet_hooks.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <LinearMath/btAlignedAllocator.h>

#include "engine/base/block_pool.h"

namespace engine::physics::detail {
namespace {

// Bullet makes and drops pair caches, contact algorithms and solver arrays whenever
// bodies start or stop touching; recycling those blocks keeps a running race off the heap.
void* AllocateForBullet(size_t size) { return block_pool::Allocate(size); }
void FreeForBullet(void* memory) { block_pool::Free(memory); }

bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                    const btCollisionObjectWrapper* wrap1, int partId1, int index1) {
    // Cars scraping along a track mesh would otherwise bump on the seams between
    // triangles. Bullet's fix expects the mesh on side B and as the object's own shape.
    if (wrap1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE &&
        wrap1->getCollisionObject()->getCollisionShape()->getShapeType() ==
            TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(
            point, wrap1, wrap0, partId1, index1,
            BT_TRIANGLE_CONVEX_DOUBLE_SIDED | BT_TRIANGLE_CONCAVE_DOUBLE_SIDED);
    }
    const ColliderRecord* c0 = ColliderOfWrapper(wrap0);
    const ColliderRecord* c1 = ColliderOfWrapper(wrap1);
    if (c0 && c1) {
        point.m_combinedFriction = 0.5f * (c0->desc.friction + c1->desc.friction);
        point.m_combinedRestitution = 0.5f * (c0->desc.bounciness + c1->desc.bounciness);
    }
    point.m_partId0 = kTaggedContactPart;
    point.m_partId1 = kTaggedContactPart;
    point.m_index0 = c0 ? static_cast<int>(c0->slot) : -1;
    point.m_index1 = c1 ? static_cast<int>(c1->slot) : -1;
    return false;
}

}  // namespace

void InstallBulletHooks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    btAlignedAllocSetCustom(&AllocateForBullet, &FreeForBullet);
    gContactAddedCallback = &OnContactAdded;
}

ColliderRecord* ColliderOfShape(const btCollisionShape* shape) {
    return shape ? static_cast<ColliderRecord*>(shape->getUserPointer()) : nullptr;
}

ColliderRecord* ColliderOfWrapper(const btCollisionObjectWrapper* wrapper) {
    for (const btCollisionObjectWrapper* w = wrapper; w; w = w->m_parent) {
        if (ColliderRecord* c = ColliderOfShape(w->getCollisionShape())) return c;
    }
    return nullptr;
}

}  // namespace engine::physics::detail
