/*
 * Ties a body to another body or to the world with a Bullet constraint that can be dropped and
 * remade at will. What lasts is the record: the settings, the hinge frame on each side, and the
 * slot lists kept by both bodies. Connect measures the far-side frame from where the bodies stand,
 * and Rebuild turns the frames into a constraint, which exists only while the hinge is enabled and
 * its bodies are active. ApplyDrives then refreshes motor strength and applies spring torque
 * within the step.
 */
#include "engine/physics/bullet/hinge_system.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/base/block_pool.h"
#include "engine/physics/bullet/bullet_convert.h"

namespace engine::physics::detail {
namespace {

constexpr float kDegrees = 57.29577951308232f;
constexpr float kRadians = 1.0f / kDegrees;

// A frame at the anchor whose Z axis is the hinge axis (Bullet hinges turn about Z).
btTransform HingeFrame(const glm::vec3& anchor, const glm::vec3& axis) {
    const float length = glm::length(axis);
    // An axis too short to normalise falls back to X, as dividing by a length near zero would
    // spoil the whole frame.
    const btVector3 z = length > 1e-6f ? ToBt(axis / length) : btVector3(1.0f, 0.0f, 0.0f);
    btVector3 x, y;
    btPlaneSpace1(z, x, y);
    // The constructor takes rows, so this order puts x, y and z in the columns; WorldAxis relies
    // on column 2 being the hinge axis.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBt(anchor));
}

void EraseSlot(std::vector<std::uint32_t>& list, std::uint32_t slot) {
    list.erase(std::remove(list.begin(), list.end(), slot), list.end());
}

}  // namespace

HingeSystem::HingeSystem(WorldState& state) : _s(state) {}

HingeHandle HingeSystem::Create(const HingeDesc& desc) {
    BodyRecord* body = _s.Body(desc.body);
    if (!body) return {};
    BodyRecord* connected = _s.Body(desc.connectedBody);
    // A body hinged to itself is held to the world instead, as is one whose connected handle finds
    // no body.
    if (connected == body) connected = nullptr;
    // Its constraint is made when it comes on: the memory for it is set aside now.
    if (!desc.enabled) block_pool::StockMore(sizeof(btHingeConstraint), 1);
    auto record = std::make_unique<HingeRecord>();
    record->desc = desc;
    record->body = body->slot;
    record->frameInBody = HingeFrame(desc.anchor, desc.axis);
    const auto [slot, generation] = _s.hinges.Add(std::move(record));
    HingeRecord& hinge = *_s.hinges.At(slot);
    hinge.slot = slot;
    body->hinges.push_back(slot);
    Connect(hinge, connected ? connected->slot : kNoSlot);
    return HingeHandle{slot, generation};
}

void HingeSystem::RemoveConstraint(HingeRecord& hinge) {
    if (!hinge.constraint) return;
    // The world keeps a raw pointer to the constraint, so it must let go before the constraint is
    // freed.
    _s.scene.World().removeConstraint(hinge.constraint.get());
    hinge.constraint.reset();
}

void HingeSystem::Destroy(HingeRecord& hinge) {
    RemoveConstraint(hinge);
    if (BodyRecord* body = _s.bodies.At(hinge.body)) {
        EraseSlot(body->hinges, hinge.slot);
        // A sleeping body would hang where it was, so it is woken to react to the lost hinge.
        body->rigidBody->activate(true);
    }
    if (BodyRecord* connected = _s.bodies.At(hinge.connected)) {
        EraseSlot(connected->connectedHinges, hinge.slot);
        connected->rigidBody->activate(true);
    }
    _s.hinges.Remove(hinge.slot);
}

void HingeSystem::Connect(HingeRecord& hinge, std::uint32_t connected) {
    BodyRecord* body = _s.bodies.At(hinge.body);
    // Unlinking comes first even when the far side stays the same, as on switching back on;
    // otherwise the slot would be listed twice.
    if (BodyRecord* old = _s.bodies.At(hinge.connected)) {
        EraseSlot(old->connectedHinges, hinge.slot);
        old->rigidBody->activate(true);
    }
    BodyRecord* other = connected == hinge.body ? nullptr : _s.bodies.At(connected);
    // Both frames coincide at the present pose, so the angle starts from 0 here. A door connected
    // while it stands 30 degrees open measures its limits and spring target from that position.
    const btTransform worldFrame = body->ObjectTransform() * hinge.frameInBody;
    if (other) {
        hinge.connected = other->slot;
        hinge.frameInConnected = other->ObjectTransform().inverse() * worldFrame;
        other->connectedHinges.push_back(hinge.slot);
    } else {
        hinge.connected = kNoSlot;
        hinge.frameInConnected = worldFrame;
    }
    hinge.desc.connectedBody = _s.BodyHandleOf(hinge.connected);
    Rebuild(hinge);
}

void HingeSystem::Rebuild(HingeRecord& hinge) {
    // Unlike Connect, this keeps the stored frames, so remaking the constraint does not move the
    // zero angle.
    RemoveConstraint(hinge);
    BodyRecord* body = _s.bodies.At(hinge.body);
    BodyRecord* other = _s.bodies.At(hinge.connected);
    // A switched-off hinge, or one with a side outside the world, holds nothing for now.
    if (!hinge.desc.enabled || !body->active || (other && !other->active)) return;
    // Bullet wants frames relative to the centre of mass. With an unrotated mass frame at (0, 1,
    // 0), an anchor at (0, 3, 0) in object space becomes (0, 2, 0).
    const btTransform frameA = body->massFrame.inverse() * hinge.frameInBody;
    if (other) {
        const btTransform frameB = other->massFrame.inverse() * hinge.frameInConnected;
        hinge.constraint = std::make_unique<btHingeConstraint>(*body->rigidBody, *other->rigidBody,
                                                               frameA, frameB, false);
        other->rigidBody->activate(true);
    } else {
        // With no far body the stored frame is already in world space, which is what Bullet's
        // fixed body needs.
        hinge.constraint =
            std::make_unique<btHingeConstraint>(*body->rigidBody, btTypedConstraint::getFixedBody(),
                                                frameA, hinge.frameInConnected, false);
    }
    ApplyLimitsAndMotor(hinge, _s.stepLength);
    // Bullet's second argument disables collision between the linked bodies, hence the negation.
    _s.scene.World().addConstraint(hinge.constraint.get(), !hinge.desc.enableCollision);
    body->rigidBody->activate(true);
}

void HingeSystem::ApplyLimitsAndMotor(HingeRecord& hinge, float dt) {
    if (!hinge.constraint) return;
    btHingeConstraint& c = *hinge.constraint;
    const HingeLimits& limits = hinge.desc.limits;
    if (limits.enabled) {
        // Limits given in the wrong order are sorted, so 45 and -45 mean the range -45 to 45;
        // setLimit reads lower above upper as no limit at all.
        c.setLimit(std::min(limits.minDegrees, limits.maxDegrees) * kRadians,
                   std::max(limits.minDegrees, limits.maxDegrees) * kRadians);
    } else {
        c.setLimit(1.0f, -1.0f);  // lower above upper: free
    }
    const HingeMotor& motor = hinge.desc.motor;
    // Bullet takes the largest impulse per step, not a force: 100 over a step of 0.02 s gives 2. A
    // negative force counts as zero.
    c.enableAngularMotor(motor.enabled, motor.targetVelocityDegrees * kRadians,
                         std::max(motor.force, 0.0f) * dt);
}

void HingeSystem::SetLimits(HingeRecord& hinge, const HingeLimits& limits) {
    hinge.desc.limits = limits;
    ApplyLimitsAndMotor(hinge, _s.stepLength);
    _s.bodies.At(hinge.body)->rigidBody->activate(true);
}

void HingeSystem::SetMotor(HingeRecord& hinge, const HingeMotor& motor) {
    hinge.desc.motor = motor;
    ApplyLimitsAndMotor(hinge, _s.stepLength);
    _s.bodies.At(hinge.body)->rigidBody->activate(true);
}

void HingeSystem::SetSpring(HingeRecord& hinge, const HingeSpring& spring) {
    hinge.desc.spring = spring;
    // Nothing goes to the constraint, since ApplyDrives reads the spring from the description; the
    // body only has to be awake to feel it.
    _s.bodies.At(hinge.body)->rigidBody->activate(true);
}

void HingeSystem::SetEnabled(HingeRecord& hinge, bool enabled) {
    if (hinge.desc.enabled == enabled) return;
    hinge.desc.enabled = enabled;
    if (enabled) {
        // Connecting again to the same far side measures the frames afresh, so the hinge does not
        // pull the bodies back to where they were when it was switched off.
        Connect(hinge, hinge.connected);
    } else {
        RemoveConstraint(hinge);
        if (BodyRecord* body = _s.bodies.At(hinge.body)) body->rigidBody->activate(true);
    }
}

float HingeSystem::AngleDegrees(const HingeRecord& hinge) const {
    // A hinge without a constraint reads 0, which cannot be told from a real angle of 0.
    if (!hinge.constraint) return 0.0f;
    return hinge.constraint->getHingeAngle() * kDegrees;
}

btVector3 HingeSystem::WorldAxis(const HingeRecord& hinge) const {
    const BodyRecord* body = _s.bodies.At(hinge.body);
    return body->ObjectTransform().getBasis() * hinge.frameInBody.getBasis().getColumn(2);
}

float HingeSystem::VelocityDegrees(const HingeRecord& hinge) const {
    const BodyRecord* body = _s.bodies.At(hinge.body);
    // The speed is the body's turning minus the far side's, along the hinge axis; two bodies
    // spinning together therefore read 0.
    btVector3 relative = body->rigidBody->getAngularVelocity();
    if (const BodyRecord* other = _s.bodies.At(hinge.connected))
        relative -= other->rigidBody->getAngularVelocity();
    return relative.dot(WorldAxis(hinge)) * kDegrees;
}

void HingeSystem::RebuildForBody(std::uint32_t bodySlot) {
    const BodyRecord* body = _s.bodies.At(bodySlot);
    if (!body) return;
    // Rebuild leaves these slot lists alone, so walking them here is sound; Connect would change
    // them during the loop.
    for (std::uint32_t slot : body->hinges) Rebuild(*_s.hinges.At(slot));
    for (std::uint32_t slot : body->connectedHinges) Rebuild(*_s.hinges.At(slot));
}

void HingeSystem::OnBodyDestroyed(std::uint32_t bodySlot) {
    BodyRecord* body = _s.bodies.At(bodySlot);
    // The body must still be in its store at this point, because the loops end only as Destroy and
    // Connect erase slots from its lists.
    if (!body) return;
    while (!body->hinges.empty()) Destroy(*_s.hinges.At(body->hinges.back()));
    while (!body->connectedHinges.empty())
        Connect(*_s.hinges.At(body->connectedHinges.back()), kNoSlot);
}

void HingeSystem::ApplyDrives(float dt) {
    const std::uint32_t count = _s.hinges.SlotCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        HingeRecord* hinge = _s.hinges.At(i);
        if (!hinge || !hinge->constraint) continue;
        // The motor's impulse depends on the step length, so it is set again for this dt.
        if (hinge->desc.motor.enabled) ApplyLimitsAndMotor(*hinge, dt);
        const HingeSpring& spring = hinge->desc.spring;
        if (!spring.enabled) continue;
        // Works in radians: with a target of 30 degrees, an angle of 10, no speed and a spring of
        // 100, the error is about 0.349 and the torque about 34.9.
        const float error = (spring.targetDegrees - AngleDegrees(*hinge)) * kRadians;
        const float speed = VelocityDegrees(*hinge) * kRadians;
        const btVector3 torque =
            WorldAxis(*hinge) * (spring.spring * error - spring.damper * speed);
        BodyRecord* body = _s.bodies.At(hinge->body);
        // The two sides get equal and opposite torques; a side that is not dynamic is skipped, as
        // torque cannot turn it.
        if (body->type == BodyType::Dynamic) body->rigidBody->applyTorque(torque);
        BodyRecord* other = _s.bodies.At(hinge->connected);
        if (other && other->type == BodyType::Dynamic) other->rigidBody->applyTorque(-torque);
    }
}

}  // namespace engine::physics::detail
