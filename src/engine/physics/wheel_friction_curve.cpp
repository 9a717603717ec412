/*
 * Shapes a slip's magnitude into grip, then restores its sign and applies the stiffness.
 */
#include "engine/physics/wheel_friction_curve.h"

#include <cmath>

namespace engine::physics {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float x = std::fabs(slip);
    float value = asymptoteValue;  // flat beyond the asymptote
    // Entering either branch proves its divisor positive. With Forward(), slips 0.2 and 0.6 both
    // give 0.75.
    if (x < extremumSlip) {
        const float u = x / extremumSlip;
        value = extremumValue * u * (2.0f - u);
    } else if (x < asymptoteSlip) {
        const float s = (x - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * s * s * (3.0f - 2.0f * s);
    }
    return (slip < 0.0f ? -value : value) * stiffness;
}

}  // namespace engine::physics
