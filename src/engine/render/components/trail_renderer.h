#pragma once
// A ribbon left behind a moving object: skid marks, landing streaks, boost streaks.
// The object's world position is sampled every frame; a new point is kept once it is
// minVertexDistance from the last one, and each point lives `time` seconds of game
// time. Width and colour blend from their start to their end values over a point's
// life, so a trail thins and fades from its newest end to its oldest.
//
// Points sit in a fixed ring sized once when the component wakes (maxPoints); when it
// is full the oldest point gives way. A trail that stops emitting keeps its points
// until they expire, which is how a finished skid mark stays on the road.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/components/pass_drawer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

// View: the ribbon turns its face to the camera. TransformUp: it lies flat in the plane
// whose normal is the object's up axis when the point was laid (a wheel's up is the
// road's normal). FixedNormal: flat in the plane of `alignmentNormal` (world space).
enum class TrailAlignment { View = 0, TransformUp = 1, FixedNormal = 2 };

struct TrailPoint {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    double birth = 0.0;  // game time it was laid
};

class TrailRenderer : public Component, public PassDrawer {
    SM_COMPONENT(TrailRenderer, Component)
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // --- settings (reflected) ---
    float time = 5.0f;  // seconds a point lives
    float minVertexDistance = 0.1f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;
    int maxPoints = 256;  // read once, when the component wakes
    TrailAlignment alignment = TrailAlignment::View;
    glm::vec3 alignmentNormal{0.0f, 1.0f, 0.0f};
    // Flat ribbons float this far along their normal, clear of the surface they mark.
    float lift = 0.0f;
    std::string texture;  // resource path; "" plain white
    int shader = static_cast<int>(render::ShaderKind::Transparent);

    // Forgets every point.
    void Clear();
    // Samples the object's position and drops expired points (LateUpdate does this).
    void Sample();

    // Kept points, oldest first (the live end at the object is not among them).
    int positionCount() const { return _count; }
    const TrailPoint& GetPoint(int index) const;
    int capacity() const { return static_cast<int>(_ring.size()); }

    // Writes the ribbon; the camera position only matters for View alignment.
    void BuildMesh(const glm::vec3& cameraPosition);
    const render::Mesh& mesh() const { return _mesh; }
    const render::Material& material() const { return _material; }
    void DrawPass(render::RenderDevice& device, const Camera& camera) override;

  private:
    TrailPoint& At(int index) {
        return _ring[static_cast<std::size_t>((_first + index) % capacity())];
    }
    glm::vec3 CurrentNormal() const;
    void AddPoint(const glm::vec3& position);
    void Expire(double now);

    std::vector<TrailPoint> _ring;
    int _first = 0;
    int _count = 0;
    render::Mesh _mesh{render::MeshUsage::Dynamic};
    render::Material _material;
    long long _builtFrame = -1;  // flat ribbons are written once per frame
    bool _registered = false;
};

}  // namespace engine
