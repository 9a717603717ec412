#pragma once
// Our own wheels on Bullet: a swept-sphere ground probe per wheel, a spring-damper
// suspension that rests at its target position, and slip-curve tyres.
//
// Tyre forces are found per body by a few sequential-impulse passes over all its grounded
// wheels: each tyre pushes toward zero slip at its contact, but never harder than its
// friction curve allows for the current slip and load. At speed the curve decides (slides,
// drifts); at a standstill the same passes hold the car still without the stiff slip
// equation blowing up at 0.02 s steps.
//
// A slip curve alone gives no grip at zero slip, so a parked car would creep downhill (or
// away from a wheel pushing against the brakes) at the speed where its slip balances the
// pull. Below a walking pace each tyre therefore also holds its contact patch like static
// friction, up to the curve's peak grip times its load: sideways always, along the rolling
// direction when the brake locks the wheel, or when the car is not driven at all. The hold
// fades out smoothly with the patch's speed, so at driving speeds only the curve decides.
#include <vector>

#include "engine/physics/bullet/world_state.h"
#include "engine/physics/wheel_desc.h"

namespace engine::physics::detail {

class WheelSystem {
  public:
    explicit WheelSystem(WorldState& state);

    WheelHandle Create(BodyRecord& body, const WheelDesc& desc);
    void Destroy(WheelRecord& wheel);
    void SetDesc(WheelRecord& wheel, const WheelDesc& desc);
    Pose WorldPose(const WheelRecord& wheel) const;

    // Inside the step, before the solver.
    void Simulate(float dt);

  private:
    // One wheel of the body being simulated, as this step sees it.
    struct Contact {
        WheelRecord* wheel = nullptr;
        bool grounded = false;
        btVector3 up, normal, forward, side, point, appPoint, groundVelocity;
        BodyRecord* groundBody = nullptr;  // dynamic ground takes the reactions
        float load = 0.0f;
        float spin = 0.0f;  // rad/s while the tyre passes work on it
        float inertia = 1.0f;
        bool locked = false;     // the brake holds the wheel still
        float brakeLeft = 0.0f;  // rad/s of braking the lock has in hand
    };
    // One direction of one tyre in the sequential-impulse passes.
    struct TyreRow {
        int contact = 0;
        bool forward = false;
        // Stops the contact patch on the ground instead of matching the wheel's rolling
        // speed: the static hold of a free wheel, which leaves the wheel's spin alone.
        bool holdsPatch = false;
        btVector3 direction, arm, angular;  // arm: force point from the centre of mass
        btScalar inverseMass = 0.0f;        // body's (and wheel's, for a free forward row)
        btScalar limit = 0.0f;              // most impulse the friction curve allows
        btScalar impulse = 0.0f;
    };

    void SimulateBody(BodyRecord& body, float dt);
    void UpdateSprungMasses(BodyRecord& body);
    void Probe(const BodyRecord& body, WheelRecord& wheel, Contact& contact);
    void SolveTyres(BodyRecord& body, float dt);

    WorldState& _s;
    std::vector<Contact> _contacts;  // reused every step
    std::vector<TyreRow> _rows;
};

}  // namespace engine::physics::detail
