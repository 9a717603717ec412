/*
 * Builds a box-section band along a spline when the component wakes and hangs it under this object
 * as separate child pieces. Awake finds the spline, samples it, divides the samples among the
 * pieces and fills one mesh per piece through Quad. Each mesh is registered under a generated path
 * first, and the child's renderer and collider then refer to it by that path. The band is built
 * once, so later changes to the spline or the fields do not reach it.
 */
#include "engine/anim/spline_mesh.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/anim/spline.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/mesh_data.h"
#include "engine/core/transform.h"
#include "engine/physics/components/collider.h"
#include "engine/render/components/mesh_renderer.h"

namespace engine {

SM_DEFINE_COMPONENT(SplineMesh) {
    f("width", &SplineMesh::width);
    f("height", &SplineMesh::height);
    f("lift", &SplineMesh::lift);
    f("pieces", &SplineMesh::pieces);
    f("uv", &SplineMesh::uv);
    f("color", &SplineMesh::color);
    f("shader", &SplineMesh::shader);
    f("convex", &SplineMesh::convex);
    f("collider", &SplineMesh::collider);
}

namespace {

// Corners go round the face so that cross(b - a, c - a) points outward; reversing them flips both
// normal and winding. Each quad has four vertices of its own, which keeps the box edges hard. A
// face with no area gets an upward normal instead of a division by zero.
void Quad(MeshData& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
          const glm::vec3& d, const glm::vec2& uv) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    n = length > 1e-9f ? n / length : glm::vec3(0, 1, 0);
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const glm::vec3& p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back(uv);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

}  // namespace

void SplineMesh::Awake() {
    const Spline* spline = gameObject().GetComponent<Spline>();
    if (!spline && transform().parent())
        spline = transform().parent()->gameObject().GetComponent<Spline>();
    if (!spline) {
        Log::Warning("SplineMesh on \"" + gameObject().name +
                     "\": no Spline on the object or its parent.");
        return;
    }
    // Sampled afresh from the control points, so it does not matter whether the spline has already
    // built its own samples.
    const auto samples = Spline::SampleCurve(spline->points, spline->samplesPerSegment);
    if (samples.size() < 2) return;
    // The curve is in the spline object's frame; the band is built in this object's.
    const Transform& curveFrame = spline->transform();
    auto local = [&](const glm::vec3& p) {
        return transform().InverseTransformPoint(curveFrame.TransformPoint(p));
    };
    // A piece needs at least one step between samples, so there are never more pieces than steps.
    const int count = std::clamp(pieces, 1, static_cast<int>(samples.size()) - 1);
    const std::size_t last = samples.size() - 1;
    for (int piece = 0; piece < count; ++piece) {
        // Integer division spreads the steps evenly: 32 steps in 5 pieces cut at 0, 6, 12, 19, 25
        // and 32. One piece's end is the next one's start, so no gap opens.
        const std::size_t from =
            last * static_cast<std::size_t>(piece) / static_cast<std::size_t>(count);
        const std::size_t to =
            last * static_cast<std::size_t>(piece + 1) / static_cast<std::size_t>(count);
        auto data = std::make_shared<MeshData>();
        auto section = [&](std::size_t i, glm::vec3 corners[4]) {
            const SplineSample& s = samples[i];
            // The side is horizontal, so the band never banks. A vertical or zero tangent has no
            // such side and takes the x axis.
            glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), s.tangent);
            side = glm::length(side) > 1e-6f ? glm::normalize(side) : glm::vec3(1, 0, 0);
            const glm::vec3 up(0, 1, 0);
            const glm::vec3 c = s.position + up * lift;
            const float w = 0.5f * width;
            corners[0] = local(c - side * w);
            corners[1] = local(c + side * w);
            corners[2] = local(c + side * w + up * height);
            corners[3] = local(c - side * w + up * height);
        };
        glm::vec3 a[4], b[4];
        section(from, a);
        // The start cap, the four sides along the way, the end cap (each wound outward).
        Quad(*data, a[0], a[3], a[2], a[1], uv);
        for (std::size_t i = from; i < to; ++i) {
            section(i, a);
            section(i + 1, b);
            Quad(*data, a[3], b[3], b[2], a[2], uv);  // top
            Quad(*data, a[0], a[1], b[1], b[0], uv);  // bottom
            Quad(*data, a[1], a[2], b[2], b[1], uv);  // one side
            Quad(*data, a[0], b[0], b[3], a[3], uv);  // the other
        }
        section(to, b);
        Quad(*data, b[0], b[1], b[2], b[3], uv);
        // Bounds start from a real vertex; starting from zero would stretch them to the origin.
        data->boundsMin = data->boundsMax = data->positions.front();
        for (const glm::vec3& p : data->positions) {
            data->boundsMin = glm::min(data->boundsMin, p);
            data->boundsMax = glm::max(data->boundsMax, p);
        }
        // The instance id keeps the paths of two bands apart.
        const std::string path =
            "Generated/Spline " + std::to_string(InstanceId()) + "/" + std::to_string(piece);
        data->name = path;
        RegisterMesh(path, data);

        GameObject* child =
            GameObject::Create("Piece " + std::to_string(piece), gameObject().scene());
        // Inactive while it is put together, so it becomes active only once mesh, shader and
        // collider settings are in place.
        child->SetActive(false);
        child->layer = gameObject().layer;
        child->tag = gameObject().tag;
        child->transform().SetParent(&transform(), false);
        auto* renderer = child->AddComponent<MeshRenderer>();
        renderer->mesh = path;
        renderer->color = color;
        renderer->shader = shader;
        if (collider) {
            auto* meshCollider = child->AddComponent<MeshCollider>();
            meshCollider->mesh = path;
            meshCollider->convex = convex;
        }
        child->SetActive(true);
    }
    _built = count;
}

}  // namespace engine
