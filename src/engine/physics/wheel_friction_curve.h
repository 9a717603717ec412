#pragma once
// The tyre's grip as a function of its slip: from (0, 0) up to the extremum, down to the
// asymptote, flat beyond; odd in the slip (a negative slip gives the negative value).
// The value times the tyre's load is the friction force.
namespace engine::physics {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;  // scales the whole curve

    // The rise is 2u - u^2 for u = slip / extremumSlip (a Hermite piece starting with twice
    // the secant's slope and ending flat at the extremum); the fall is a smoothstep from
    // the extremum to the asymptote.
    float Evaluate(float slip) const;

    static WheelFrictionCurve Forward() { return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f}; }
    static WheelFrictionCurve Sideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};

}  // namespace engine::physics
