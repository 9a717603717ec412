/*
 * Builds Bullet shapes from collider descriptions, and works out volumes and nearest points for
 * them. Building and volume each visit the description's variant, so the alternative it holds
 * picks the code that runs. An unusable mesh is logged and comes back with a null shape. Nearest
 * points of boxes, spheres and capsules come from the description alone, while meshes and hulls
 * need the shape data that was built earlier and is held by the collider record.
 */
#include "engine/physics/bullet/shape_factory.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/log.h"
#include "engine/physics/bullet/bullet_convert.h"

namespace engine::physics::detail {
namespace {

// Floor for half extents and radii, so a zero or negative size still gives Bullet a shape with
// some thickness.
constexpr float kMinSize = 1e-4f;
// Bullet rounds convex hulls by this much; small, so a hull is close to its points.
constexpr float kHullMargin = 0.01f;

// The points in their first order with repeats left out. Meshes repeat a corner for every
// face that meets there (a band along a curve has each one four times); the hull is the
// same without them, and every contact test walks the points.
std::vector<glm::vec3> DistinctPoints(const std::vector<glm::vec3>& points) {
    // Sorts indices rather than points, so equal points become neighbours while the input order is
    // kept for the result. The index is the last part of the key, so the earliest copy leads its
    // group and is the one that stays. For points B, A, B with A below B the order is 1, 0, 2;
    // index 2 is marked as a repeat and the result is B, A.
    std::vector<std::uint32_t> order(points.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto key = [&](std::uint32_t i) {
        return std::make_tuple(points[i].x, points[i].y, points[i].z, i);
    };
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    std::vector<bool> repeat(points.size(), false);
    for (std::size_t k = 1; k < order.size(); ++k)
        repeat[order[k]] = points[order[k]] == points[order[k - 1]];
    std::vector<glm::vec3> distinct;
    distinct.reserve(points.size());
    for (std::uint32_t i = 0; i < points.size(); ++i)
        if (!repeat[i]) distinct.push_back(points[i]);
    return distinct;
}

std::unique_ptr<btCollisionShape> BuildCapsule(const CapsuleShape& c) {
    const float radius = std::max(c.radius, kMinSize);
    // Bullet wants the length between the cap centres, while the description gives the full
    // height. Height 2 with radius 0.5 leaves 1; a height below twice the radius leaves 0, which
    // is a sphere.
    const float cylinder = std::max(c.height - 2.0f * radius, 0.0f);
    switch (c.axis) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        case Axis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

BuiltShape BuildTriangleMesh(const TriangleMeshShape& m, bool smoothInternalEdges) {
    BuiltShape built;
    const std::size_t vertexCount = m.vertices.size();
    if (m.indices.empty() || m.indices.size() % 3 != 0 || vertexCount == 0) {
        Log::Warning("physics: a triangle mesh collider needs whole triangles");
        return built;
    }
    // Every index is checked before use, because the uv copy below and Bullet's own reads look
    // vertices up without a bounds check.
    for (std::uint32_t index : m.indices) {
        if (index >= vertexCount) {
            Log::Warning("physics: a triangle mesh collider indexes past its vertices");
            return built;
        }
    }
    auto data = std::make_unique<TriangleMeshData>();
    data->vertices.reserve(vertexCount * 3);
    for (const glm::vec3& v : m.vertices) {
        data->vertices.push_back(v.x);
        data->vertices.push_back(v.y);
        data->vertices.push_back(v.z);
    }
    data->indices.assign(m.indices.begin(), m.indices.end());
    if (!m.uvs.empty()) {
        if (m.uvs.size() == vertexCount) {
            data->cornerUvs.reserve(m.indices.size());
            // Spreads uvs from one per vertex to one per triangle corner, so corner k of triangle
            // t is found at 3 * t + k without going through the indices.
            for (std::uint32_t index : m.indices) data->cornerUvs.push_back(m.uvs[index]);
        } else {
            Log::Warning("physics: triangle mesh uvs ignored (need one per vertex)");
        }
    }
    const int triangleCount = static_cast<int>(data->indices.size() / 3);
    // Bullet stores these raw pointers, so both vectors must be at their final size by now. Moving
    // the owning pointer into the result later leaves the arrays where they are.
    data->meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        triangleCount, data->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertexCount), data->vertices.data(),
        static_cast<int>(3 * sizeof(btScalar)));
    // The two flags ask for a compressed bounding box tree and for it to be built right away.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(data->meshInterface.get(), true, true);
    if (smoothInternalEdges) {
        data->edgeInfo = std::make_unique<btTriangleInfoMap>();
        // The shape keeps a plain pointer to this map, as it does to the mesh interface, so the
        // triangle data must live as long as the shape.
        btGenerateInternalEdgeInfo(shape.get(), data->edgeInfo.get());
    }
    built.shape = std::move(shape);
    built.mesh = std::move(data);
    return built;
}

// Visitor with one overload per kind of shape; the flag matters to triangle meshes alone.
struct ShapeBuilder {
    bool smoothInternalEdges;

    BuiltShape operator()(const BoxShape& b) const {
        const btVector3 half(std::max(b.halfExtents.x, kMinSize),
                             std::max(b.halfExtents.y, kMinSize),
                             std::max(b.halfExtents.z, kMinSize));
        // The margin is capped at half the thinnest half extent: a box 0.02 thick on that half
        // gets at most 0.01.
        auto box = std::make_unique<btBoxShape>(half);
        // Bullet's default margin would round a thin box's corners by more than its size.
        box->setMargin(std::min(box->getMargin(), 0.5f * half[half.minAxis()]));
        return {std::move(box), nullptr};
    }
    BuiltShape operator()(const SphereShape& s) const {
        return {std::make_unique<btSphereShape>(std::max(s.radius, kMinSize)), nullptr};
    }
    BuiltShape operator()(const CapsuleShape& c) const { return {BuildCapsule(c), nullptr}; }
    BuiltShape operator()(const ConvexMeshShape& m) const {
        if (m.points.empty()) {
            Log::Warning("physics: a convex mesh collider needs points");
            return {};
        }
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which would otherwise run again for each
        // point; one call after the loop does it for all of them.
        for (const glm::vec3& p : DistinctPoints(m.points)) hull->addPoint(ToBt(p), false);
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        return {std::move(hull), nullptr};
    }
    BuiltShape operator()(const TriangleMeshShape& m) const {
        return BuildTriangleMesh(m, smoothInternalEdges);
    }
};

// Works from the described sizes as they are, without the minimum size that building applies.
struct VolumeOf {
    float operator()(const BoxShape& b) const {
        return 8.0f * b.halfExtents.x * b.halfExtents.y * b.halfExtents.z;
    }
    float operator()(const SphereShape& s) const {
        return 4.0f / 3.0f * std::numbers::pi_v<float> * s.radius * s.radius * s.radius;
    }
    float operator()(const CapsuleShape& c) const {
        const float cylinder = std::max(c.height - 2.0f * c.radius, 0.0f);
        // The two half-sphere caps together make one sphere, folded in as 4/3 of a radius of extra
        // cylinder. Radius 0.5 and height 2 give pi * 0.25 * (1 + 0.667), about 1.31.
        return std::numbers::pi_v<float> * c.radius * c.radius *
               (cylinder + 4.0f / 3.0f * c.radius);
    }
    float operator()(const ConvexMeshShape& m) const {
        if (m.points.empty()) return 0.0f;
        glm::vec3 lo = m.points[0], hi = m.points[0];
        for (const glm::vec3& p : m.points) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const glm::vec3 size = hi - lo;
        // Points that all lie in one axis-aligned plane give a volume of zero.
        return size.x * size.y * size.z;
    }
    float operator()(const TriangleMeshShape&) const { return 0.0f; }
};

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of no length, as in a capsule that is really a sphere, would divide by zero; t = 0
    // then picks a.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// Nearest point of triangle abc to p (the standard region walk).
glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                            const glm::vec3& c) {
    // The dot products tell which corner, edge or the inside lies nearest, and the first region
    // that fits returns. For a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.5,-1,0), vc is -1
    // with d1 = 0.5 and d3 = -0.5, so the answer is halfway along ab.
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Inside the face, va, vb and vc are the weights of the three corners up to a common factor,
    // which dividing by their sum removes.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Walks every triangle, so the cost grows with the mesh. The answer is on the surface, since bare
// triangles have no inside; on a tie the earlier triangle wins, and with no triangles p itself
// comes back.
glm::vec3 ClosestOnMesh(const TriangleMeshData& mesh, const glm::vec3& p) {
    glm::vec3 best = p;
    float bestDistance2 = INFINITY;
    const auto vertex = [&](int i) {
        return glm::vec3(mesh.vertices[3 * i], mesh.vertices[3 * i + 1], mesh.vertices[3 * i + 2]);
    };
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 q = ClosestOnTriangle(
            p, vertex(mesh.indices[t]), vertex(mesh.indices[t + 1]), vertex(mesh.indices[t + 2]));
        const float d2 = glm::dot(q - p, q - p);
        if (d2 < bestDistance2) {
            bestDistance2 = d2;
            best = q;
        }
    }
    return best;
}

// Treats p as a sphere of radius zero and lets Bullet find the gap to the hull. The hull goes in
// second because the reported point lies on the second shape, and its identity transform keeps
// that point in the shape's own frame.
glm::vec3 ClosestOnHull(const btConvexShape& hull, const glm::vec3& p) {
    btSphereShape probe(0.0f);
    probe.setMargin(0.0f);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(&probe, &hull, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA.setIdentity();
    input.m_transformA.setOrigin(ToBt(p));
    input.m_transformB.setIdentity();
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    // No gap means p is inside the hull or within its margin, so p is its own nearest point.
    if (!result.m_hasResult || result.m_distance <= 0.0f) return p;
    return ToGlm(result.m_pointInWorld);
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& desc, bool smoothInternalEdges) {
    return std::visit(ShapeBuilder{smoothInternalEdges}, desc);
}

float ShapeVolume(const ColliderShape& desc) { return std::visit(VolumeOf{}, desc); }

glm::vec3 ClosestPointOnShape(const ColliderRecord& collider, const glm::vec3& p) {
    const ColliderShape& shape = collider.desc.shape;
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        // Clamping each axis leaves inside points alone: with half extents of 1, (3, 0.5, 0)
        // becomes (1, 0.5, 0).
        return glm::clamp(p, -box->halfExtents, box->halfExtents);
    }
    if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        const float length = glm::length(p);
        return length <= sphere->radius ? p : p * (sphere->radius / length);
    }
    if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        // A capsule is every point within the radius of a segment, so p is pulled towards its
        // nearest segment point. With height 2, radius 0.5 and the Y axis, the segment runs from
        // -0.5 to 0.5, and (2, 0, 0) lands on (0.5, 0, 0).
        const float half = 0.5f * std::max(capsule->height - 2.0f * capsule->radius, 0.0f);
        glm::vec3 axis(0.0f);
        axis[static_cast<int>(capsule->axis)] = 1.0f;
        const glm::vec3 centre = ClosestOnSegment(-axis * half, axis * half, p);
        const glm::vec3 away = p - centre;
        const float length = glm::length(away);
        return length <= capsule->radius ? p : centre + away * (capsule->radius / length);
    }
    if (collider.mesh) return ClosestOnMesh(*collider.mesh, p);
    // The cast to a convex shape holds only after this test; a collider with no built shape falls
    // through and gets p back.
    if (collider.shape && collider.shape->isConvex()) {
        return ClosestOnHull(*static_cast<const btConvexShape*>(collider.shape.get()), p);
    }
    return p;
}

}  // namespace engine::physics::detail
