/*
 * Answers ray, sphere-sweep and overlap questions by running Bullet's own tests with custom result
 * collectors. Each query checks its input, builds a filter from the layer mask and trigger policy,
 * and hands a collector to Bullet, which calls it back for every candidate. The collectors map
 * Bullet objects to collider records and drop those the filter refuses. For casts, Fill then turns
 * the surviving hit into the caller's RaycastHit, while overlaps return handles only.
 */
#include "engine/physics/bullet/world_queries.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_hooks.h"
#include "engine/physics/bullet/hit_resolver.h"

namespace engine::physics::detail {
namespace {

// Bullet needs a finite end point; nothing in a level is this far.
constexpr float kLongestCast = 1.0e5f;

// Filters in two stages. Object rejects whole Bullet objects by their tag before any shape is
// tested, and Collider then judges the collider really hit. Both are needed: with mask 0100, an
// object tagged 0110 passes the first stage, yet a hit on its 0010 collider must still be refused.
struct CastFilter {
    std::uint32_t mask;
    bool seeTriggers;

    bool Object(btBroadphaseProxy* proxy) const {
        const ObjectTag* tag = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!tag) return false;
        if (tag->trigger && !seeTriggers) return false;
        return (tag->layerBits & mask) != 0;
    }
    bool Collider(const ColliderRecord* c) const {
        return c && (LayerBit(c->desc.layer) & mask) != 0 && (seeTriggers || !c->desc.isTrigger);
    }
};

// Keeps the nearest hit that passes the filter, or every such hit.
class RayCollector : public btCollisionWorld::RayResultCallback {
  public:
    struct Hit {
        ColliderRecord* collider;
        int triangle;
        btScalar fraction;
        btVector3 normal;
    };

    // A null `all` selects nearest-hit mode; otherwise every accepted hit is appended to it in the
    // order Bullet reports them.
    RayCollector(const WorldState& s, CastFilter filter, const btVector3& from, const btVector3& to,
                 std::vector<Hit>* all)
        : _s(s), _filter(filter), _from(from), _to(to), _all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return _filter.Object(proxy); }

    // The returned fraction tells Bullet how far along the ray it should still look. Returning the
    // current one for a refused collider leaves the ray at full reach, so a filtered object never
    // hides what lies behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const btVector3 point = _from.lerp(_to, r.m_hitFraction);
        const ResolvedHit resolved = ResolveHit(_s, r.m_collisionObject, r.m_localShapeInfo, point);
        if (!_filter.Collider(resolved.collider)) return m_closestHitFraction;
        // Bullet may report the normal in the object's own frame, in which case only the rotation
        // is applied, since a normal has no position.
        btVector3 normal =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (normal.length2() > 1e-12f) normal.normalize();
        const Hit hit{resolved.collider, resolved.triangleIndex, r.m_hitFraction, normal};
        if (_all) {
            _all->push_back(hit);
            return m_closestHitFraction;  // keep going for every hit
        }
        // No comparison is needed, because Bullet reports only hits closer than
        // m_closestHitFraction, which shrinks with each one accepted here.
        nearest = hit;
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    Hit nearest{nullptr, -1, 1.0f, btVector3(0, 1, 0)};

  private:
    const WorldState& _s;
    CastFilter _filter;
    btVector3 _from, _to;
    std::vector<Hit>* _all;
};

// Keeps the nearest accepted hit of a moving shape. The base class stores fraction, point and
// normal, while this class adds the collider and triangle, updated together with them so that they
// describe the same hit.
class SweepCollector : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    SweepCollector(const WorldState& s, CastFilter filter, const btVector3& from,
                   const btVector3& to)
        : ClosestConvexResultCallback(from, to), _s(s), _filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return _filter.Object(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        // Despite its name, m_hitPointLocal is in world space here; the base class copies it
        // unchanged into m_hitPointWorld.
        const ResolvedHit resolved =
            ResolveHit(_s, r.m_hitCollisionObject, r.m_localShapeInfo, r.m_hitPointLocal);
        if (!_filter.Collider(resolved.collider)) return m_closestHitFraction;
        collider = resolved.collider;
        triangle = resolved.triangleIndex;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    ColliderRecord* collider = nullptr;
    int triangle = -1;

  private:
    const WorldState& _s;
    CastFilter _filter;
};

// Gathers each collider that touches the probe. One collider may be added several times, once per
// contact point, so the caller has to remove repeats.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
  public:
    OverlapCollector(CastFilter filter, const btCollisionObject* probe,
                     std::vector<ColliderRecord*>& out)
        : _filter(filter), _probe(probe), _out(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return _filter.Object(proxy); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap: 0.01 is dropped, while 0 (just touching) and -0.02
        // (penetrating) count as overlap.
        if (cp.getDistance() > 0.0f) return 0.0f;
        // The probe can arrive on either side of the pair, so the other side is picked by
        // comparison.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == _probe ? w1 : w0;
        ColliderRecord* c = ColliderOfWrapper(other);
        if (_filter.Collider(c)) _out.push_back(c);
        return 0.0f;
    }

  private:
    CastFilter _filter;
    const btCollisionObject* _probe;
    std::vector<ColliderRecord*>& _out;
};

// Normalises the direction, so maxDistance is in world units whatever the vector's length: (0, 0,
// -2) with 50 gives (0, 0, -1) and 50. An infinite distance is cut to kLongestCast. Zero-length
// directions, non-positive distances and NaN return false, leaving the outputs unset.
bool CastDirection(const glm::vec3& direction, float maxDistance, glm::vec3& unit, float& length) {
    const float size = glm::length(direction);
    if (!(size > 1e-8f) || !(maxDistance > 0.0f)) return false;
    unit = direction / size;
    length = std::min(maxDistance, kLongestCast);
    return true;
}

}  // namespace

WorldQueries::WorldQueries(const WorldState& state) : _s(state) {}

bool WorldQueries::SeesTriggers(QueryTriggers triggers) const {
    switch (triggers) {
        case QueryTriggers::Ignore:
            return false;
        case QueryTriggers::Collide:
            return true;
        case QueryTriggers::UseGlobal:
            break;
    }
    return _s.queriesHitTriggers;
}

void WorldQueries::Fill(RaycastHit& hit, const ColliderRecord& collider, int triangle,
                        const btVector3& point, const btVector3& normal, float distance) const {
    // Clears results left in a reused hit, since the early returns below skip the triangle and
    // texture fields.
    hit = RaycastHit{};
    hit.point = ToGlm(point);
    hit.normal = ToGlm(normal);
    hit.distance = distance;
    hit.collider = _s.ColliderHandleOf(collider.slot);
    hit.body = _s.BodyHandleOf(collider.body);
    hit.colliderUserValue = collider.desc.userValue;
    if (!collider.mesh) return;
    hit.triangleIndex = triangle;
    const TriangleMeshData& mesh = *collider.mesh;
    const int triangles = static_cast<int>(mesh.indices.size() / 3);
    if (triangle < 0 || triangle >= triangles || mesh.cornerUvs.empty()) return;
    // Barycentric weights of the hit point on the triangle, in the collider's own frame.
    const btVector3 p = ColliderWorldTransform(_s, collider).invXform(point);
    // Indices come three per triangle and vertices as flat x, y, z floats: corner 2 of triangle 4
    // is index entry 14, and if that holds 7, its floats are 21 to 23.
    const auto vertex = [&](int corner) {
        const int v = mesh.indices[3 * triangle + corner];
        return btVector3(mesh.vertices[3 * v], mesh.vertices[3 * v + 1], mesh.vertices[3 * v + 2]);
    };
    const btVector3 a = vertex(0), e0 = vertex(1) - a, e1 = vertex(2) - a, ep = p - a;
    const btScalar d00 = e0.dot(e0), d01 = e0.dot(e1), d11 = e1.dot(e1);
    const btScalar d20 = ep.dot(e0), d21 = ep.dot(e1);
    const btScalar denominator = d00 * d11 - d01 * d01;
    // The denominator is the square of twice the triangle's area, so a sliver with almost none
    // would divide by nearly zero. Such a hit keeps its default texture coordinate.
    if (std::fabs(denominator) < 1e-20f) return;
    // With a at the origin, e0 = (2, 0, 0), e1 = (0, 2, 0) and p = (0.5, 1, 0), the denominator is
    // 16, w1 = 4 / 16 = 0.25, w2 = 8 / 16 = 0.5 and w0 is the remaining 0.25.
    const float w1 = (d11 * d20 - d01 * d21) / denominator;
    const float w2 = (d00 * d21 - d01 * d20) / denominator;
    const float w0 = 1.0f - w1 - w2;
    hit.textureCoord = w0 * mesh.cornerUvs[3 * triangle] + w1 * mesh.cornerUvs[3 * triangle + 1] +
                       w2 * mesh.cornerUvs[3 * triangle + 2];
}

// Writes `hit` only when returning true; after a miss or bad input it still holds what the caller
// had in it.
bool WorldQueries::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, std::uint32_t layerMask, QueryTriggers triggers) const {
    glm::vec3 unit;
    float length;
    if (!CastDirection(direction, maxDistance, unit, length)) return false;
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    RayCollector collector(_s, {layerMask, SeesTriggers(triggers)}, from, to, nullptr);
    _s.scene.World().rayTest(from, to, collector);
    if (!collector.nearest.collider) return false;
    const auto& n = collector.nearest;
    Fill(hit, *n.collider, n.triangle, from.lerp(to, n.fraction), n.normal, n.fraction * length);
    return true;
}

int WorldQueries::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             std::vector<RaycastHit>& hits, std::uint32_t layerMask,
                             QueryTriggers triggers) const {
    hits.clear();
    glm::vec3 unit;
    float length;
    if (!CastDirection(direction, maxDistance, unit, length)) return 0;
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    std::vector<RayCollector::Hit> all;
    RayCollector collector(_s, {layerMask, SeesTriggers(triggers)}, from, to, &all);
    _s.scene.World().rayTest(from, to, collector);
    // Nearest first, which the duplicate check below depends on. Equal fractions fall back to the
    // collider's serial, so ties do not depend on Bullet's reporting order.
    std::sort(all.begin(), all.end(), [](const RayCollector::Hit& a, const RayCollector::Hit& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->serial < b.collider->serial;
    });
    for (const RayCollector::Hit& h : all) {
        // One hit per collider, its nearest (a mesh can be crossed more than once).
        const bool seen = std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& r) {
            return r.collider == _s.ColliderHandleOf(h.collider->slot);
        });
        if (seen) continue;
        hits.emplace_back();
        Fill(hits.back(), *h.collider, h.triangle, from.lerp(to, h.fraction), h.normal,
             h.fraction * length);
    }
    return static_cast<int>(hits.size());
}

// The reported distance is how far the centre travels, not how far away the contact point is. A
// sphere of radius 0.5 dropped from height 3 onto a floor at 0 with maxDistance 10 stops at a
// fraction of about 0.25, giving a distance of about 2.5.
bool WorldQueries::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                              QueryTriggers triggers) const {
    glm::vec3 unit;
    float length;
    if (!CastDirection(direction, maxDistance, unit, length) || !(radius > 0.0f)) return false;
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    btSphereShape sphere(radius);
    SweepCollector collector(_s, {layerMask, SeesTriggers(triggers)}, from, to);
    _s.scene.World().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                     btTransform(btQuaternion::getIdentity(), to), collector);
    if (!collector.hasHit() || !collector.collider) return false;
    btVector3 normal = collector.m_hitNormalWorld;
    if (normal.length2() > 1e-12f) normal.normalize();
    Fill(hit, *collector.collider, collector.triangle, collector.m_hitPointWorld, normal,
         collector.m_closestHitFraction * length);
    return true;
}

int WorldQueries::OverlapSphere(const glm::vec3& center, float radius,
                                std::vector<ColliderHandle>& out, std::uint32_t layerMask,
                                QueryTriggers triggers) const {
    out.clear();
    if (!(radius > 0.0f)) return 0;
    btSphereShape sphere(radius);
    // The probe is never added to the world; it lives on the stack for this one test, as does the
    // shape it points to.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    std::vector<ColliderRecord*> found;
    OverlapCollector collector({layerMask, SeesTriggers(triggers)}, &probe, found);
    // contactTest only reads the world, but Bullet does not mark it const.
    const_cast<btDiscreteDynamicsWorld&>(_s.scene.World()).contactTest(&probe, collector);
    // Sorting brings repeats of a collider together, as std::unique requires, and gives the caller
    // an order independent of Bullet's.
    std::sort(found.begin(), found.end(), [](const ColliderRecord* a, const ColliderRecord* b) {
        return a->serial < b->serial;
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (const ColliderRecord* c : found) out.push_back(_s.ColliderHandleOf(c->slot));
    return static_cast<int>(out.size());
}

}  // namespace engine::physics::detail
