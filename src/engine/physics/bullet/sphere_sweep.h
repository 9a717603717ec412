#pragma once
// A sphere swept along a segment through the world: what Bullet's convexSweepTest does
// for a sphere, with triangle meshes tested exactly and in closed form (face, edges,
// corners) instead of by Bullet's iterative convex cast per triangle, which made a
// wheel's ground probe cost most of a physics step. Other shapes still go through
// Bullet's own cast. The nearest hit goes to the callback as Bullet would report it.
#include <btBulletDynamicsCommon.h>

namespace engine::physics::detail {

struct SphereHit {
    btScalar fraction = 1.0f;  // along from -> to
    btVector3 normal;          // from the surface toward the sphere's centre
    btVector3 point;           // where the sphere touches the surface
};

// The first touch of a sphere of `radius` moving from `from` by `motion` (t in [0, 1])
// with triangle abc (either face), if it comes before `before`. A sphere that already
// touches the triangle and moves further in hits at 0; one moving out does not hit.
bool SweepSphereTriangle(const btVector3& from, const btVector3& motion, btScalar radius,
                         const btVector3& a, const btVector3& b, const btVector3& c,
                         btScalar before, SphereHit& hit);

// Every object whose bounds the sweep crosses and that the callback accepts
// (needsCollision), nearest hit reported through addSingleResult.
void SweepSphere(btCollisionWorld& world, const btSphereShape& sphere, const btVector3& from,
                 const btVector3& to, btCollisionWorld::ConvexResultCallback& result);

}  // namespace engine::physics::detail
