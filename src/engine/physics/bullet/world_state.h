/*
 * Pairs one Bullet scene with slot arrays of records, the world's settings and counters, and the
 * contact events and points. The helper methods translate between the two ways a record is named:
 * a handle (slot index plus generation) leads to its record, and a bare slot leads back to a
 * handle with the slot's current generation.
 */
#pragma once
// Everything one physics world holds; the systems (bodies, colliders, hinges, wheels,
// contacts, queries) each work on a part of it.
#include <cstdint>
#include <vector>

#include "engine/physics/bullet/bullet_scene.h"
#include "engine/physics/bullet/records.h"
#include "engine/physics/bullet/slot_array.h"
#include "engine/physics/contact_event.h"
#include "engine/physics/physics_layers.h"

namespace engine::physics::detail {

struct WorldState {
    // Declared first, so it is constructed before the records and destroyed after them.
    BulletScene scene;
    SlotArray<BodyRecord> bodies;
    SlotArray<ColliderRecord> colliders;
    SlotArray<WheelRecord> wheels;
    SlotArray<HingeRecord> hinges;

    PhysicsLayers layers;
    std::uint64_t appliedMatrixVersion = 0;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    float stepLength = 0.02f;  // of the step being run (or the last one)
    std::uint64_t stepCount = 0;
    std::uint64_t nextSerial = 1;

    std::vector<ContactEvent> events;
    std::vector<ContactPoint> contactPoints;

    BodyRecord* Body(BodyHandle h) const { return bodies.Get(h.index, h.generation); }
    ColliderRecord* Collider(ColliderHandle h) const {
        return colliders.Get(h.index, h.generation);
    }
    WheelRecord* Wheel(WheelHandle h) const { return wheels.Get(h.index, h.generation); }
    HingeRecord* Hinge(HingeHandle h) const { return hinges.Get(h.index, h.generation); }

    // An unused slot or kNoSlot gives an empty handle. kNoSlot is tested first, so At is not asked
    // about it.
    BodyHandle BodyHandleOf(std::uint32_t slot) const {
        if (slot == kNoSlot || !bodies.At(slot)) return {};
        return BodyHandle{slot, bodies.GenerationAt(slot)};
    }
    ColliderHandle ColliderHandleOf(std::uint32_t slot) const {
        if (slot == kNoSlot || !colliders.At(slot)) return {};
        return ColliderHandle{slot, colliders.GenerationAt(slot)};
    }
};

}  // namespace engine::physics::detail
