/*
 * Records where an object has been in a ring of points and turns them into a ribbon mesh.
 * LateUpdate samples the position and expires old points; DrawPass later builds the mesh from what
 * is left, in world space. Points stay in order of birth from _first on, which both the expiry and
 * the fading rely on. Awake must run first, as it gives the ring its size.
 */
#include "engine/render/components/trail_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/render_system.h"

namespace engine {

// maxPoints, texture and shader are read in Awake, so changing them later has no effect on a trail
// that is already awake. The other fields are read as the trail samples or builds.
SM_DEFINE_COMPONENT(TrailRenderer) {
    f("time", &TrailRenderer::time);
    f("minVertexDistance", &TrailRenderer::minVertexDistance);
    f("startWidth", &TrailRenderer::startWidth);
    f("endWidth", &TrailRenderer::endWidth);
    f("startColor", &TrailRenderer::startColor);
    f("endColor", &TrailRenderer::endColor);
    f("emitting", &TrailRenderer::emitting);
    f("maxPoints", &TrailRenderer::maxPoints);
    f("alignment", &TrailRenderer::alignment);
    f("alignmentNormal", &TrailRenderer::alignmentNormal);
    f("lift", &TrailRenderer::lift);
    f("texture", &TrailRenderer::texture);
    f("shader", &TrailRenderer::shader);
}

void TrailRenderer::Awake() {
    // The ring and the mesh are sized for a full ring plus the live end, once.
    const auto size = static_cast<std::size_t>(std::max(2, maxPoints));
    _ring.resize(size);
    // Two vertices per point and six indices per segment. With 256 points plus the live end that
    // is 514 vertices and 256 segments, or 1536 indices.
    _mesh.Reserve((size + 1) * 2, size * 6);
    _mesh.name = "Trail of " + gameObject().name;
    ReserveGpuCopy(_mesh, (size + 1) * 2, size * 6);
    _material.shader = static_cast<render::ShaderKind>(shader);
    _material.doubleSided = true;
    _material.name = _mesh.name;
    if (!texture.empty()) _material.mainTexture = LoadTexture(texture);
}

void TrailRenderer::OnEnable() {
    RenderSystem::Get().Add(static_cast<PassDrawer&>(*this));
    _registered = true;
}

void TrailRenderer::OnDisable() {
    if (!_registered) return;
    _registered = false;
    if (auto* s = RenderSystem::TryGet()) s->Remove(static_cast<PassDrawer&>(*this));
}

void TrailRenderer::LateUpdate() { Sample(); }

// The mesh keeps its old contents, but DrawPass draws nothing while _count is zero.
void TrailRenderer::Clear() {
    _first = 0;
    _count = 0;
}

// The index counts from the oldest point and must be below positionCount(). With capacity 4 and
// _first at 3, index 2 is slot (3 + 2) % 4 = 1.
const TrailPoint& TrailRenderer::GetPoint(int index) const {
    return _ring[static_cast<std::size_t>((_first + index) % capacity())];
}

glm::vec3 TrailRenderer::CurrentNormal() const {
    switch (alignment) {
        case TrailAlignment::TransformUp:
            return transform().up();
        case TrailAlignment::FixedNormal: {
            const float length = glm::length(alignmentNormal);
            // A normal too short to give a direction falls back to world up instead of dividing by
            // almost zero.
            return length > 1e-6f ? alignmentNormal / length : glm::vec3(0, 1, 0);
        }
        case TrailAlignment::View:
            break;
    }
    return glm::vec3(0, 1, 0);
}

void TrailRenderer::AddPoint(const glm::vec3& position) {
    if (_ring.empty()) return;
    // A full ring drops its oldest point first, which frees the very slot that is written next.
    // With capacity 4 and _first at 0, _first becomes 1, the count 3, and At(3) is slot 0.
    if (_count == capacity()) {
        _first = (_first + 1) % capacity();
        --_count;
    }
    TrailPoint& p = At(_count);
    p.position = position;
    // Stored with the point, so the ribbon already laid keeps its tilt when the object turns
    // later.
    p.normal = CurrentNormal();
    p.birth = Time::time();
    ++_count;
}

void TrailRenderer::Expire(double now) {
    // Stops at the first point still alive, since those after it are younger. With a time of 5, a
    // point born at 10 goes once the clock reaches 15.
    while (_count > 0 && now - GetPoint(0).birth >= static_cast<double>(time)) {
        _first = (_first + 1) % capacity();
        --_count;
    }
    if (_count == 0) _first = 0;
}

void TrailRenderer::Sample() {
    // Runs before the emitting test, so a stopped trail still fades out.
    Expire(Time::time());
    if (!emitting || _ring.empty()) return;
    const glm::vec3 here = transform().position();
    // Measured from the last kept point, not the last frame, so slow movement adds up: steps of
    // 0.04 with a distance of 0.1 keep a point on the third step.
    if (_count == 0 || glm::distance(here, GetPoint(_count - 1).position) >= minVertexDistance)
        AddPoint(here);
}

void TrailRenderer::BuildMesh(const glm::vec3& cameraPosition) {
    _mesh.Clear();
    if (_count == 0) return;
    const double now = Time::time();
    // The live end follows the object between kept points.
    const glm::vec3 here = transform().position();
    // The small threshold avoids a segment of no length when the object stands on its last point.
    // A single kept point plus the live end is enough for a ribbon.
    const bool head = emitting && glm::distance(here, GetPoint(_count - 1).position) > 1e-3f;
    const int n = _count + (head ? 1 : 0);
    if (n < 2) return;
    auto positionOf = [&](int i) { return i < _count ? GetPoint(i).position : here; };
    const bool flat = alignment != TrailAlignment::View;
    const glm::vec3 liveNormal = CurrentNormal();
    // Lives outside the loop so that a point with no usable direction takes the side of the one
    // before it; +X serves if the first point has none.
    glm::vec3 side{1.0f, 0.0f, 0.0f};
    for (int i = 0; i < n; ++i) {
        const glm::vec3 p = positionOf(i);
        const glm::vec3 normal = i < _count ? GetPoint(i).normal : liveNormal;
        const double birth = i < _count ? GetPoint(i).birth : now;
        // The direction runs from the previous point to the next, which smooths corners; the two
        // ends use their one neighbour.
        const glm::vec3 along = positionOf(std::min(i + 1, n - 1)) - positionOf(std::max(i - 1, 0));
        const glm::vec3 facing = flat ? normal : cameraPosition - p;
        const glm::vec3 across = glm::cross(facing, along);
        const float length = glm::length(across);
        if (length > 1e-6f) side = across / length;  // else keep the last good one
        // Age as a fraction of the lifetime. At 2.5 of 5 seconds t is 0.5, so widths 1 and 0 give
        // a half width of 0.25. The live end is born now and gets the start values, unless time is
        // zero or less, when all points take the end values.
        const float t =
            time > 0.0f ? std::clamp(static_cast<float>((now - birth) / time), 0.0f, 1.0f) : 1.0f;
        const float halfWidth = 0.5f * glm::mix(startWidth, endWidth, t);
        const render::Color32 color =
            render::ToColor32(glm::clamp(glm::mix(startColor, endColor, t), 0.0f, 1.0f));
        const glm::vec3 centre = flat ? p + normal * lift : p;
        const glm::vec3 faceNormal = flat ? normal : glm::normalize(facing);
        // Spread by point index and not by distance, so each segment covers an equal share of the
        // texture.
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        _mesh.AddVertex({centre - side * halfWidth, faceNormal, {u, 0.0f}, color});
        _mesh.AddVertex({centre + side * halfWidth, faceNormal, {u, 1.0f}, color});
    }
    // Point i owns vertices 2i and 2i + 1, so the first segment is triangles 0, 1, 3 and 0, 3, 2.
    for (int i = 0; i + 1 < n; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        _mesh.AddTriangle(a, a + 1, a + 3);
        _mesh.AddTriangle(a, a + 3, a + 2);
    }
}

void TrailRenderer::DrawPass(render::RenderDevice& device, const Camera& camera) {
    if (!(camera.cullingMask & (1u << gameObject().layer))) return;
    if (_count == 0) return;
    const bool flat = alignment != TrailAlignment::View;
    // A flat ribbon looks the same to every camera: once a frame is enough.
    if (!flat || _builtFrame != Time::frameCount()) {
        BuildMesh(camera.Params().position);
        _builtFrame = Time::frameCount();
    }
    // The vertices are already in world space, so the object's own matrix must not be applied
    // again.
    device.DrawMesh(_mesh, _material, glm::mat4(1.0f));
}

}  // namespace engine
