/*
 * Sweeps a sphere along a straight path through a Bullet world and reports what it meets to the
 * caller's callback. The broadphase offers the objects near the path; triangle meshes then get an
 * exact test per triangle in the mesh's own space, and other shapes go through Bullet's own sweep.
 * Hits are placed by fraction, 0 at the start and 1 at the end. Within a mesh, each hit lowers the
 * fraction that the next triangle has to beat, so one nearest hit is left to report.
 */
#include "engine/physics/bullet/sphere_sweep.h"

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <cmath>

namespace engine::physics::detail {
namespace {

// Lengths and squared lengths below this count as zero, which keeps them out of the divisions.
constexpr btScalar kTiny = 1e-12f;

// Tries corners, then edges, then the inside, returning at the first region that fits. For corners
// (0,0,0), (1,0,0), (0,1,0) and p = (0.25,0.25,1), va is 0.5 and vb and vc are 0.25, which gives
// (0.25,0.25,0).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                            const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// The sphere's centre moving along from + t motion first comes within `radius` of the
// line through p and q, with the nearest line point inside the segment.
bool SweepAgainstEdge(const btVector3& from, const btVector3& motion, btScalar radius,
                      const btVector3& p, const btVector3& q, btScalar& t, btVector3& touch) {
    const btVector3 e = q - p;
    const btScalar ee = e.dot(e);
    if (ee < kTiny) return false;
    const btVector3 m = from - p;
    const btScalar md = m.dot(e), dd = motion.dot(e);
    // Taking out the parts along the edge leaves the distance to the line, and a*t^2 + 2*halfB*t +
    // c = 0 where that equals the radius. Starting 3 above an edge, moving 4 straight down with
    // radius 1, a is 16, halfB is -12 and c is 8, so t is 0.5 and the centre is 1 above the edge.
    const btScalar a = motion.dot(motion) - dd * dd / ee;
    if (a < kTiny) return false;  // moving along the edge: its corners catch the sphere
    const btScalar halfB = m.dot(motion) - md * dd / ee;
    const btScalar c = m.dot(m) - md * md / ee - radius * radius;
    const btScalar disc = halfB * halfB - a * c;
    if (disc < 0.0f) return false;
    // The smaller root is the moment of arrival; the larger one is where the sphere would leave
    // again.
    t = (-halfB - std::sqrt(disc)) / a;
    if (t < 0.0f || t > 1.0f) return false;
    // s is the place along the edge, 0 at p and 1 at q; touches beyond either end are left to the
    // corner test.
    const btScalar s = (md + t * dd) / ee;
    if (s < 0.0f || s > 1.0f) return false;
    touch = p + e * s;
    return true;
}

// The same quadratic with the distance to a single point, so it fails only for a sphere that
// stands still, passes by, or meets the point outside the sweep.
bool SweepAgainstPoint(const btVector3& from, const btVector3& motion, btScalar radius,
                       const btVector3& v, btScalar& t) {
    const btVector3 m = from - v;
    const btScalar a = motion.dot(motion);
    if (a < kTiny) return false;
    const btScalar halfB = m.dot(motion);
    const btScalar c = m.dot(m) - radius * radius;
    const btScalar disc = halfB * halfB - a * c;
    if (disc < 0.0f) return false;
    t = (-halfB - std::sqrt(disc)) / a;
    return t >= 0.0f && t <= 1.0f;
}

// Runs the exact test over a mesh's triangles near the sweep, in the mesh's own space.
class TriangleSweep : public btTriangleCallback {
  public:
    TriangleSweep(const btVector3& from, const btVector3& motion, btScalar radius, btScalar before)
        : _from(from), _motion(motion), _radius(radius) {
        // Starting from the caller's best fraction drops triangles that could not improve on a hit
        // already found.
        hit.fraction = before;
    }

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        SphereHit h;
        if (!SweepSphereTriangle(_from, _motion, _radius, triangle[0], triangle[1], triangle[2],
                                 hit.fraction, h))
            return;
        hit = h;
        found = true;
        part = partId;
        index = triangleIndex;
    }

    SphereHit hit;
    bool found = false;
    int part = -1;
    int index = -1;

  private:
    btVector3 _from, _motion;
    btScalar _radius;
};

// The broadphase's candidates along the sweep, as Bullet's own sweep walks them.
class SweepCandidates : public btBroadphaseRayCallback {
  public:
    SweepCandidates(const btSphereShape& sphere, const btVector3& from, const btVector3& to,
                    btCollisionWorld::ConvexResultCallback& result)
        : _sphere(sphere), _from(from), _to(to), _result(result) {
        const btVector3 motion = to - from;
        // Normalizing a zero motion would divide by zero, so a sweep that goes nowhere gets a zero
        // direction.
        const btVector3 direction =
            motion.fuzzyZero() ? btVector3(0.0f, 0.0f, 0.0f) : motion.normalized();
        for (int i = 0; i < 3; ++i) {
            // These fields drive the broadphase's ray against box test. A motion of (0, -2, 0)
            // gives a direction of (0, -1, 0), a very large inverse on x and z, -1 on y with its
            // sign flag set, and a ray length of 2.
            m_rayDirectionInverse[i] =
                direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = direction.dot(motion);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can come before fraction 0, so further candidates are dropped untested.
        if (_result.m_closestHitFraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!_result.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            // Bullet's tree walk is not const, though it changes nothing.
            SweepMesh(*object, *static_cast<btBvhTriangleMeshShape*>(object->getCollisionShape()));
        } else {
            // A sphere looks the same however it is turned, so both ends can use the identity
            // rotation.
            const btTransform start(btQuaternion::getIdentity(), _from);
            const btTransform end(btQuaternion::getIdentity(), _to);
            btCollisionWorld::objectQuerySingle(&_sphere, start, end, object, shape,
                                                object->getWorldTransform(), _result, 0.0f);
        }
        return true;
    }

  private:
    void SweepMesh(const btCollisionObject& object, btBvhTriangleMeshShape& mesh) {
        const btTransform& world = object.getWorldTransform();
        // The transform only turns and shifts, so the radius and the hit fraction mean the same in
        // both spaces and need no conversion.
        const btTransform toLocal = world.inverse();
        const btVector3 from = toLocal * _from, to = toLocal * _to;
        const btScalar radius = _sphere.getRadius();
        TriangleSweep sweep(from, to - from, radius, _result.m_closestHitFraction);
        // A wheel's sweep is short: the triangles under its bounds are few, and the tree's
        // box test finds them for less than its ray walk does.
        const btVector3 reach(radius, radius, radius);
        // The box spans both ends of the path and is grown by the radius: from y = 1 to y = 0.5
        // with radius 0.3 it covers 0.2 to 1.3.
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        mesh.processAllTriangles(&sweep, lo - reach, hi + reach);
        if (!sweep.found) return;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = sweep.part;
        info.m_triangleIndex = sweep.index;
        // The normal is a direction and is only rotated, while the point takes the whole
        // transform. The true passed below tells the callback that the normal is already in world
        // space.
        btCollisionWorld::LocalConvexResult hit(&object, &info, world.getBasis() * sweep.hit.normal,
                                                world * sweep.hit.point, sweep.hit.fraction);
        _result.addSingleResult(hit, true);
    }

    const btSphereShape& _sphere;
    btVector3 _from, _to;
    btCollisionWorld::ConvexResultCallback& _result;
};

}  // namespace

// Returns true only for a hit earlier than `before`, and writes `hit` only then.
bool SweepSphereTriangle(const btVector3& from, const btVector3& motion, btScalar radius,
                         const btVector3& a, const btVector3& b, const btVector3& c,
                         btScalar before, SphereHit& hit) {
    // Already touching: a hit at once if the sphere presses on, none if it leaves.
    const btVector3 nearest = ClosestOnTriangle(from, a, b, c);
    // A triangle with no area has no usable normal, so it skips the face test, but its edges and
    // corners can still be hit.
    btVector3 face = (b - a).cross(c - a);
    const btScalar faceLength = face.length();
    if (faceLength > kTiny) face /= faceLength;
    const btVector3 away = from - nearest;
    const btScalar gap2 = away.length2();
    if (gap2 <= radius * radius) {
        // With the centre right on the triangle there is no direction away from it, so the face
        // normal stands in, turned against the motion.
        btVector3 normal = gap2 > kTiny ? away / std::sqrt(gap2) : face;
        if (gap2 <= kTiny && normal.dot(motion) > 0.0f) normal = -normal;
        if (normal.dot(motion) >= 0.0f || before <= 0.0f) return false;
        hit = {0.0f, normal, nearest};
        return true;
    }

    btScalar best = before;
    bool found = false;
    // The face: the sphere meets the plane; a touch inside the triangle comes first.
    if (faceLength > kTiny) {
        btVector3 normal = face;
        // The normal is turned to the side the sphere starts on, which makes triangles solid from
        // both sides.
        btScalar height = (from - a).dot(normal);
        if (height < 0.0f) {
            normal = -normal;
            height = -height;
        }
        const btScalar closing = -motion.dot(normal);
        if (closing > 0.0f) {
            // `closing` is the height lost over the whole motion: from height 3 with radius 1 and
            // closing 4, the touch comes at t = 0.5.
            const btScalar t = (height - radius) / closing;
            if (t >= 0.0f && t <= 1.0f && t < best) {
                const btVector3 touch = from + motion * t - normal * radius;
                // The signs are taken against `face`, not the turned normal, because the order of
                // the corners fits `face` whichever side the sphere comes from.
                const bool inside = (b - a).cross(touch - a).dot(face) >= 0.0f &&
                                    (c - b).cross(touch - b).dot(face) >= 0.0f &&
                                    (a - c).cross(touch - c).dot(face) >= 0.0f;
                if (inside) {
                    hit = {t, normal, touch};
                    return true;
                }
            }
        }
    }
    // Otherwise an edge or a corner.
    const btVector3* corners[3] = {&a, &b, &c};
    // Each pass tries one edge and the corner it starts from. The sweep call sets t, so it has to
    // stand before the comparison.
    for (int i = 0; i < 3; ++i) {
        btScalar t;
        btVector3 touch;
        if (SweepAgainstEdge(from, motion, radius, *corners[i], *corners[(i + 1) % 3], t, touch) &&
            t < best) {
            best = t;
            hit = {t, (from + motion * t - touch).normalized(), touch};
            found = true;
        }
        if (SweepAgainstPoint(from, motion, radius, *corners[i], t) && t < best) {
            best = t;
            hit = {t, (from + motion * t - *corners[i]).normalized(), *corners[i]};
            found = true;
        }
    }
    return found;
}

void SweepSphere(btCollisionWorld& world, const btSphereShape& sphere, const btVector3& from,
                 const btVector3& to, btCollisionWorld::ConvexResultCallback& result) {
    SweepCandidates candidates(sphere, from, to, result);
    const btScalar r = sphere.getRadius();
    const btVector3 reach(r, r, r);
    // The ray is the path of the centre alone; the reach on both sides widens the search by the
    // radius, so objects the sphere only grazes are offered too.
    world.getBroadphase()->rayTest(from, to, candidates, -reach, reach);
}

}  // namespace engine::physics::detail
