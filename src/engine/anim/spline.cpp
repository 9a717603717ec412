/*
 * Turns control points into a dense Catmull-Rom polyline and finds the sample nearest to a point.
 * SampleCurve lays down positions and running distances first and tangents in a second pass,
 * because a tangent needs the sample after it. Awake and Rebuild store its result and Project
 * scans only that stored list, so edited points count only after another Rebuild.
 */
#include "engine/anim/spline.h"

#include <algorithm>
#include <glm/geometric.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/spline.hpp>

namespace engine {

SM_DEFINE_COMPONENT(Spline) {
    f("points", &Spline::points);
    f("samplesPerSegment", &Spline::samplesPerSegment);
}

void Spline::Awake() { Rebuild(); }

void Spline::Rebuild() { _samples = SampleCurve(points, samplesPerSegment); }

std::vector<SplineSample> Spline::SampleCurve(const std::vector<glm::vec3>& p, int perSegment) {
    std::vector<SplineSample> out;
    if (p.empty()) return out;
    // At least one step per segment, which also keeps k / n from dividing by zero.
    const int n = std::max(perSegment, 1);
    auto at = [&](int i) {
        return p[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(p.size()) - 1))];
    };
    // The first point goes in once and k starts at 1, so joints are not doubled: 3 points at 16
    // per segment give 1 + 2 * 16 = 33 samples.
    out.push_back({p.front(), {}, 0.0f, 0});
    for (int seg = 0; seg + 1 < static_cast<int>(p.size()); ++seg) {
        // The end segments mirror their outer neighbour so the curve leaves the first
        // point and reaches the last one heading along the end chords.
        const glm::vec3 p1 = at(seg), p2 = at(seg + 1);
        const glm::vec3 p0 = seg == 0 ? p1 - (p2 - p1) : at(seg - 1);
        const glm::vec3 p3 = seg + 2 >= static_cast<int>(p.size()) ? p2 + (p2 - p1) : at(seg + 2);
        for (int k = 1; k <= n; ++k) {
            SplineSample s;
            s.position =
                glm::catmullRom(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(n));
            s.distance = out.back().distance + glm::distance(out.back().position, s.position);
            s.index = static_cast<int>(out.size());
            out.push_back(s);
        }
    }
    // Each tangent runs from the previous sample to the next, one-sided at both ends.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const glm::vec3 a = out[i == 0 ? 0 : i - 1].position;
        const glm::vec3 b = out[std::min(i + 1, out.size() - 1)].position;
        const float length = glm::length(b - a);
        out[i].tangent = length > 1e-6f ? (b - a) / length : glm::vec3(0.0f);
    }
    return out;
}

SplineSample Spline::Project(const glm::vec3& localPoint) const {
    SplineSample best;
    float bestDistance = 0.0f;
    for (const SplineSample& s : _samples) {
        const glm::vec3 d = s.position - localPoint;
        const float d2 = glm::dot(d, d);
        // On a tie the earlier sample stays.
        if (best.index < 0 || d2 < bestDistance) {
            best = s;
            bestDistance = d2;
        }
    }
    return best;
}

}  // namespace engine
