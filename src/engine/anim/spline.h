#pragma once
// A curve through control points in its object's local frame (Catmull-Rom, through
// every point), sampled densely once. Projection finds the sample nearest to a point
// and the unit tangent there, in the direction from the first point to the last.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"

namespace engine {

struct SplineSample {
    glm::vec3 position{0.0f};  // local
    glm::vec3 tangent{0.0f};   // local, unit (zero where the curve is degenerate)
    float distance = 0.0f;     // along the curve from its start, metres
    int index = -1;            // of the sample; -1 when the curve has no samples
};

class Spline : public Component {
    SM_COMPONENT(Spline, Component)
  public:
    void Awake() override;

    std::vector<glm::vec3> points;  // control points, local
    int samplesPerSegment = 16;

    // Rebuilds the samples after the points changed.
    void Rebuild();
    // The sample nearest to a local point.
    SplineSample Project(const glm::vec3& localPoint) const;
    const std::vector<SplineSample>& Samples() const { return _samples; }
    float Length() const { return _samples.empty() ? 0.0f : _samples.back().distance; }

    // The curve's sample points for any list of control points (what the component
    // builds, for tools and tests that need the same curve without an object).
    static std::vector<SplineSample> SampleCurve(const std::vector<glm::vec3>& points,
                                                 int samplesPerSegment);

  private:
    std::vector<SplineSample> _samples;
};

}  // namespace engine
