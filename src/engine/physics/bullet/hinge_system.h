#pragma once
// Hinges as Bullet hinge constraints. Each keeps its frames in the bodies' object spaces,
// so it can be rebuilt whenever a body's centre of mass moves or its far side changes.
#include <cstdint>

#include "engine/physics/bullet/world_state.h"
#include "engine/physics/hinge_desc.h"

namespace engine::physics::detail {

class HingeSystem {
  public:
    explicit HingeSystem(WorldState& state);

    HingeHandle Create(const HingeDesc& desc);
    void Destroy(HingeRecord& hinge);
    // The far side becomes `connected` (kNoSlot: the world), as the bodies are now.
    void Connect(HingeRecord& hinge, std::uint32_t connected);
    void SetLimits(HingeRecord& hinge, const HingeLimits& limits);
    void SetMotor(HingeRecord& hinge, const HingeMotor& motor);
    void SetSpring(HingeRecord& hinge, const HingeSpring& spring);
    // Off: the constraint leaves the world; on: it is made again from where the bodies are.
    void SetEnabled(HingeRecord& hinge, bool enabled);
    float AngleDegrees(const HingeRecord& hinge) const;
    float VelocityDegrees(const HingeRecord& hinge) const;

    // After a body's mass frame changed (compound rebuilt, type changed).
    void RebuildForBody(std::uint32_t bodySlot);
    // Hinges of the body go with it; hinges connected to it hold to the world instead.
    void OnBodyDestroyed(std::uint32_t bodySlot);

    // Inside the step, before the solver: motor strength for this step length, springs.
    void ApplyDrives(float dt);

  private:
    void Rebuild(HingeRecord& hinge);
    void RemoveConstraint(HingeRecord& hinge);
    void ApplyLimitsAndMotor(HingeRecord& hinge, float dt);
    btVector3 WorldAxis(const HingeRecord& hinge) const;

    WorldState& _s;
};

}  // namespace engine::physics::detail
