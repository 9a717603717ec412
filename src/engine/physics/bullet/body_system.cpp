/*
 * Turns engine body records into Bullet rigid bodies and keeps the two in step. The link between
 * them is the mass frame: Bullet's transform is the object's pose times that frame, so code that
 * sets or reads a pose has to go through it. RebuildShape works the frame out from the colliders,
 * and changes of mass, type or centre of mass run through it again. Forces and move targets are
 * only stored on the record when requested; ApplyMoves takes the targets before a step, and
 * ApplyPendingMotion turns the forces into velocity inside it.
 */
#include "engine/physics/bullet/body_system.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/hinge_system.h"
#include "engine/physics/bullet/shape_factory.h"

namespace engine::physics::detail {
namespace {

// Inertia of a body without solid colliders: a solid ball half a metre across.
btVector3 DefaultInertia(float mass) { return btVector3(1.0f, 1.0f, 1.0f) * (0.1f * mass); }

glm::vec3 Mul(const btMatrix3x3& m, const glm::vec3& v) { return ToGlm(m * ToBt(v)); }

}  // namespace

BodySystem::BodySystem(WorldState& state, HingeSystem& hinges) : _s(state), _hinges(hinges) {
    // Room for 32 solid colliders up front; a body with more makes the vectors grow once, and they
    // keep that capacity afterwards.
    _volumes.reserve(32);
    _masses.reserve(32);
}

// Builds the record first with a massless, shapeless Bullet body, then lets RebuildShape fill in
// mass and shape before the body enters the world. Starting velocities are used for dynamic bodies
// only.
BodyHandle BodySystem::Create(const BodyDesc& desc) {
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& body = *record;
    body.serial = _s.nextSerial++;
    body.type = desc.type;
    // Keeps the mass above zero: Bullet reads zero mass as immovable, and ApplyPendingMotion
    // divides by it.
    body.mass = std::max(desc.mass, 1e-6f);
    body.drag = std::max(desc.drag, 0.0f);
    body.angularDrag = std::max(desc.angularDrag, 0.0f);
    body.useGravity = desc.useGravity;
    body.canSleep = desc.canSleep;
    body.maxAngularVelocity = std::max(desc.maxAngularVelocity, 0.0f);

    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &body.emptyShape);
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    // Drag is ours (the usual 1 / (1 + drag dt) rule), not Bullet's damping.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    body.rigidBody = std::make_unique<btRigidBody>(info);
    body.rigidBody->setWorldTransform(ToBt(desc.pose));
    body.rigidBody->setInterpolationWorldTransform(ToBt(desc.pose));

    // Ownership moves into the slot table but the record itself stays at the same heap address, so
    // `body` remains usable, and so does the tag pointer given to Bullet below.
    const auto [slot, generation] = _s.bodies.Add(std::move(record));
    body.slot = slot;
    body.tag.kind = ObjectKind::Body;
    body.tag.index = slot;
    body.tag.ownerBody = slot;
    body.rigidBody->setUserPointer(&body.tag);

    body.active = desc.active;
    // Type flags come before RebuildShape, because UpdateTags copies the tag's dynamic and moving
    // values to the triggers.
    ApplyTypeFlags(body);
    RebuildShape(body);
    if (body.active) _s.scene.World().addRigidBody(body.rigidBody.get());
    // Gravity and activation follow addRigidBody, which sets both itself: it gives a dynamic body
    // the world's gravity and puts a static one to sleep.
    ApplyGravity(body);
    ApplyActivation(body);
    if (body.type == BodyType::Dynamic) {
        body.rigidBody->setLinearVelocity(ToBt(desc.linearVelocity));
        body.rigidBody->setAngularVelocity(ToBt(desc.angularVelocity));
    }
    return BodyHandle{slot, generation};
}

void BodySystem::Destroy(BodyRecord& body) {
    // Teardown runs from user to used: the world lets go of the body, the body goes before the
    // compound it points to, and the record goes last because that ends `body` itself.
    if (body.InWorld()) _s.scene.World().removeRigidBody(body.rigidBody.get());
    body.rigidBody.reset();
    body.compound.reset();
    _s.bodies.Remove(body.slot);
}

void BodySystem::ApplyTypeFlags(BodyRecord& body) {
    btRigidBody& rb = *body.rigidBody;
    int flags = rb.getCollisionFlags();
    // Both type bits are cleared first so that nothing of the former type survives a SetType. The
    // custom material flag makes Bullet call the contact-added callback for this body.
    flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (body.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (body.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    body.tag.dynamic = body.type == BodyType::Dynamic;
    body.tag.moving = body.type != BodyType::Static;
}

// Uses forceActivationState because Bullet's plain setter refuses to leave DISABLE_DEACTIVATION,
// which would leave a body awake for good after SetCanSleep(true).
void BodySystem::ApplyActivation(BodyRecord& body) {
    btRigidBody& rb = *body.rigidBody;
    switch (body.type) {
        case BodyType::Static:
            rb.forceActivationState(ISLAND_SLEEPING);
            break;
        case BodyType::Kinematic:
            rb.forceActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyType::Dynamic:
            rb.forceActivationState(body.canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
            rb.setDeactivationTime(0.0f);
            break;
    }
}

// The disable flag matters as much as the zero vector: without it Bullet would write the world's
// gravity back when the body is added or the world's gravity changes.
void BodySystem::ApplyGravity(BodyRecord& body) {
    btRigidBody& rb = *body.rigidBody;
    if (body.useGravity && body.type == BodyType::Dynamic) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBt(_s.gravity));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

// Gathers the enabled solid colliders into a new compound, derives the mass frame and inertia from
// them, moves the children into that frame and then swaps the shape on the live body. Triggers are
// only listed here, since they have Bullet objects of their own and add no mass.
void BodySystem::RebuildShape(BodyRecord& body) {
    btRigidBody& rb = *body.rigidBody;
    // Read before the mass frame changes, as it is what keeps the object in place. If the object
    // sits at x = 10 and the centre of mass moves from 0 to 0.5, Bullet's transform becomes 10.5
    // while the object stays at 10.
    const btTransform objectTransform = body.ObjectTransform();
    const bool dynamic = body.type == BodyType::Dynamic;

    body.childColliders.clear();
    body.triggerColliders.clear();
    auto compound =
        std::make_unique<btCompoundShape>(false, static_cast<int>(body.colliders.size()));
    std::vector<btScalar>& volumes = _volumes;
    volumes.clear();
    for (std::uint32_t slot : body.colliders) {
        ColliderRecord* c = _s.colliders.At(slot);
        if (!c) continue;
        // Stays -1 for a collider that ends up outside the compound: disabled, without a shape, a
        // trigger, or an exact mesh on a dynamic body.
        c->childIndex = -1;
        if (!c->desc.enabled || !c->shape) continue;
        if (c->desc.isTrigger) {
            body.triggerColliders.push_back(slot);
            continue;
        }
        if (c->IsTriangleMesh() && dynamic) {
            if (!c->warnedMeshOnDynamic) {
                Log::Warning(
                    "physics: an exact mesh collider on a dynamic body is left out; "
                    "make it convex or the body kinematic");
                c->warnedMeshOnDynamic = true;
            }
            continue;
        }
        // The compound's child number, childColliders and the volumes grow together, so index i
        // means the same collider in all three.
        c->childIndex = compound->getNumChildShapes();
        compound->addChildShape(ToBt(c->desc.pose), c->shape.get());
        body.childColliders.push_back(slot);
        volumes.push_back(ShapeVolume(c->desc.shape));
    }

    const int childCount = compound->getNumChildShapes();
    btTransform massFrame = btTransform::getIdentity();
    btVector3 inertia = DefaultInertia(body.mass);
    if (childCount > 0 && dynamic) {
        btScalar totalVolume = 0.0f;
        for (btScalar v : volumes) totalVolume += v;
        std::vector<btScalar>& masses = _masses;
        masses.assign(volumes.size(), 0.0f);
        for (std::size_t i = 0; i < volumes.size(); ++i) {
            // Mass is shared by volume: 12 kg over volumes 1 and 3 gives 3 kg and 9 kg. If the
            // volumes add up to zero, the children get equal shares instead of a division by zero.
            masses[i] = totalVolume > 0.0f ? body.mass * volumes[i] / totalVolume
                                           : body.mass / static_cast<btScalar>(childCount);
        }
        // Sets the mass frame's origin to the centre of mass and its axes to the principal axes,
        // which is why the inertia fits in one vector.
        compound->calculatePrincipalAxisTransform(masses.data(), massFrame, inertia);
        // Bullet takes a zero inertia component to mean that the body cannot turn about that axis,
        // so each component gets a tiny floor in proportion to the mass.
        const btScalar floor = 1e-6f * body.mass;
        inertia.setMax(btVector3(floor, floor, floor));
    } else if (childCount > 0) {
        // Kinematic and static bodies have no use for inertia; their centre is the
        // mean of their colliders' origins, so their pose maps the same way.
        btVector3 sum(0.0f, 0.0f, 0.0f);
        for (int i = 0; i < childCount; ++i) sum += compound->getChildTransform(i).getOrigin();
        massFrame.setOrigin(sum / static_cast<btScalar>(childCount));
    }
    // A centre chosen by the caller replaces only the origin; the frame's rotation and the inertia
    // computed above are kept. It also applies to a body with no solid colliders.
    if (body.userCenterOfMass) massFrame.setOrigin(ToBt(body.centerOfMass));
    // Children are re-expressed relative to the mass frame so they stay put on the object: a
    // collider at x = 2 with the centre at 0.5 becomes a child at 1.5. The `false` puts off the
    // bounds update, which is done once after the loop.
    const btTransform toMassFrame = massFrame.inverse();
    for (int i = 0; i < childCount; ++i) {
        compound->updateChildTransform(i, toMassFrame * compound->getChildTransform(i), false);
    }
    compound->recalculateLocalAabb();

    const bool inWorld = rb.getBroadphaseHandle() != nullptr;
    // Done before the swap, since child numbers and points local to the body mean something else
    // in the new compound.
    if (inWorld) _s.scene.ForgetContacts(rb);
    rb.setCollisionShape(childCount > 0 ? static_cast<btCollisionShape*>(compound.get())
                                        : &body.emptyShape);
    // This assignment frees the old compound, so it has to come after setCollisionShape has
    // pointed the body at the new shape or at the record's empty one.
    body.compound = childCount > 0 ? std::move(compound) : nullptr;
    body.massFrame = massFrame;
    body.inertia = inertia;
    if (dynamic) {
        rb.setMassProps(body.mass, inertia);
    } else {
        rb.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    }
    rb.updateInertiaTensor();
    const btTransform world = objectTransform * massFrame;
    rb.setWorldTransform(world);
    rb.setInterpolationWorldTransform(world);

    // Tags are brought up to date before RefreshPairs, so that pairs are looked at again with the
    // new layers.
    UpdateTags(body);
    if (inWorld) {
        _s.scene.World().updateSingleAabb(&rb);
        RefreshPairs(body);
    }
    body.sprungMassDirty = true;
    // Triggers are placed from the object's pose, which is right again only now that the mass
    // frame and Bullet's transform both hold their new values. Hinges come next, as Bullet keeps
    // their frames relative to the centre of mass.
    SyncTriggers(body);
    _hinges.RebuildForBody(body.slot);
}

// The body's tag holds the union over its solid colliders, so with colliders on two layers it
// carries both bits and cannot tell which child a given layer belongs to. Each trigger gets its
// own tag. Slots in both lists are used without a null check, so the lists must be rebuilt before
// a collider's record is removed.
void BodySystem::UpdateTags(BodyRecord& body) {
    std::uint32_t bits = 0, mask = 0;
    for (std::uint32_t slot : body.childColliders) {
        const ColliderRecord* c = _s.colliders.At(slot);
        bits |= LayerBit(c->desc.layer);
        mask |= _s.layers.CollisionMask(c->desc.layer);
    }
    body.tag.layerBits = bits;
    body.tag.collideMask = mask;
    for (std::uint32_t slot : body.triggerColliders) {
        ColliderRecord* c = _s.colliders.At(slot);
        c->tag.layerBits = LayerBit(c->desc.layer);
        c->tag.collideMask = _s.layers.CollisionMask(c->desc.layer);
        c->tag.dynamic = body.tag.dynamic;
        c->tag.moving = body.tag.moving;
        if (c->object) {
            c->object->forceActivationState(body.tag.moving ? DISABLE_DEACTIVATION
                                                            : ISLAND_SLEEPING);
        }
    }
}

void BodySystem::RefreshPairs(BodyRecord& body) {
    _s.scene.RefreshPairs(*body.rigidBody);
    for (std::uint32_t slot : body.triggerColliders) {
        ColliderRecord* c = _s.colliders.At(slot);
        if (c->object && c->objectInWorld) _s.scene.RefreshPairs(*c->object);
    }
}

// Takes the body out of the world and adds it again, because Bullet picks its internal list and
// collision filter from the type at the moment of adding. The velocities are saved first, and the
// shape is rebuilt under the new type, which decides whether exact meshes count and whether the
// body has mass.
void BodySystem::SetType(BodyRecord& body, BodyType type) {
    if (body.type == type) return;
    btDiscreteDynamicsWorld& world = _s.scene.World();
    const btVector3 velocity = body.rigidBody->getLinearVelocity();
    const btVector3 angular = body.rigidBody->getAngularVelocity();
    if (body.InWorld()) world.removeRigidBody(body.rigidBody.get());
    body.type = type;
    ApplyTypeFlags(body);
    RebuildShape(body);
    if (body.active) world.addRigidBody(body.rigidBody.get());
    ApplyGravity(body);
    ApplyActivation(body);
    if (type == BodyType::Dynamic) {
        // A part let go by its carrier keeps moving the way it was carried.
        body.rigidBody->setLinearVelocity(velocity);
        body.rigidBody->setAngularVelocity(angular);
    } else {
        body.rigidBody->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.rigidBody->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    body.rigidBody->setInterpolationWorldTransform(body.rigidBody->getWorldTransform());
    SyncTriggers(body);
    RefreshPairs(body);  // triggers pair differently once their body moves (or stops)
}

// Callers set `active` first; if the world already agrees, nothing happens.
void BodySystem::PlaceInWorld(BodyRecord& body) {
    btRigidBody& rb = *body.rigidBody;
    if (body.active == body.InWorld()) return;
    if (!body.active) {
        _s.scene.World().removeRigidBody(&rb);
        return;
    }
    // Drops any older step start, so a kinematic body moved while switched off does not come back
    // with a velocity spanning that whole move.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    _s.scene.World().addRigidBody(&rb);
    ApplyGravity(body);
    ApplyActivation(body);
}

void BodySystem::SetMass(BodyRecord& body, float mass) {
    body.mass = std::max(mass, 1e-6f);
    // A full rebuild, because the children's mass shares and the inertia depend on the total mass.
    RebuildShape(body);
}

void BodySystem::SetUseGravity(BodyRecord& body, bool use) {
    body.useGravity = use;
    ApplyGravity(body);
    // A sleeping body would otherwise hang where it is after gravity is switched on.
    Wake(body);
}

void BodySystem::SetCanSleep(BodyRecord& body, bool canSleep) {
    body.canSleep = canSleep;
    ApplyActivation(body);
}

// `local` is in the object's space. With `userSet` false it is stored but not used, and the centre
// computed from the colliders applies again.
void BodySystem::SetCenterOfMass(BodyRecord& body, bool userSet, const glm::vec3& local) {
    body.userCenterOfMass = userSet;
    body.centerOfMass = local;
    RebuildShape(body);
}

// Jumps without gaining speed: both of Bullet's transforms get the new pose, so no velocity is
// derived from the distance. Waiting move targets are dropped, or the next ApplyMoves would pull
// the body away again; stored forces and the current velocity are kept.
void BodySystem::Teleport(BodyRecord& body, const Pose& pose) {
    btRigidBody& rb = *body.rigidBody;
    const btTransform world = ToBt(pose) * body.massFrame;
    rb.setWorldTransform(world);
    rb.setInterpolationWorldTransform(world);
    body.pending.movePosition = false;
    body.pending.moveRotation = false;
    if (rb.getBroadphaseHandle()) _s.scene.World().updateSingleAabb(&rb);
    Wake(body);
    SyncTriggers(body);
}

void BodySystem::Wake(BodyRecord& body) {
    // Also restarts the sleep timer. A body that may not sleep keeps its DISABLE_DEACTIVATION
    // state, as activate goes through Bullet's plain setter.
    if (body.type == BodyType::Dynamic) body.rigidBody->activate(true);
}

// Only adds to the totals, so several calls before a step sum up. Waking the body is essential,
// since ApplyPendingMotion passes over sleeping ones.
void BodySystem::AddForce(BodyRecord& body, const glm::vec3& force, ForceMode mode) {
    if (body.type != BodyType::Dynamic) return;
    PendingMotion& p = body.pending;
    switch (mode) {
        case ForceMode::Force:
            p.force += force;
            break;
        case ForceMode::Acceleration:
            p.acceleration += force;
            break;
        case ForceMode::Impulse:
            p.impulse += force;
            break;
        case ForceMode::VelocityChange:
            p.velocityChange += force;
            break;
    }
    p.any = true;
    Wake(body);
}

void BodySystem::AddForceAtPosition(BodyRecord& body, const glm::vec3& force,
                                    const glm::vec3& point, ForceMode mode) {
    if (body.type != BodyType::Dynamic) return;
    // Bullet's body origin is the centre of mass, so this is the point the lever arm is measured
    // from.
    const glm::vec3 centre = ToGlm(body.rigidBody->getCenterOfMassPosition());
    AddForce(body, force, mode);
    const glm::vec3 torque = glm::cross(point - centre, force);
    // The turning part acts through the inertia whatever the mode; a mass-free mode is
    // scaled to what the same push would do to this body's mass.
    switch (mode) {
        case ForceMode::Force:
            AddTorque(body, torque, ForceMode::Force);
            break;
        case ForceMode::Acceleration:
            // Example: a push of (0, 3, 0) applied 2 m along x from the centre gives a torque of
            // (0, 0, 6); as an acceleration on a 4 kg body it is passed on as (0, 0, 24).
            AddTorque(body, torque * body.mass, ForceMode::Force);
            break;
        case ForceMode::Impulse:
            AddTorque(body, torque, ForceMode::Impulse);
            break;
        case ForceMode::VelocityChange:
            AddTorque(body, torque * body.mass, ForceMode::Impulse);
            break;
    }
}

void BodySystem::AddTorque(BodyRecord& body, const glm::vec3& torque, ForceMode mode) {
    if (body.type != BodyType::Dynamic) return;
    PendingMotion& p = body.pending;
    switch (mode) {
        case ForceMode::Force:
            p.torque += torque;
            break;
        case ForceMode::Acceleration:
            p.angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            p.angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            p.angularVelocityChange += torque;
            break;
    }
    p.any = true;
    Wake(body);
}

// A move may set position, rotation or both; the half not asked for comes from the object's
// current pose. Clearing the flags makes each target count once.
void BodySystem::ApplyMoves() {
    const std::uint32_t count = _s.bodies.SlotCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        BodyRecord* body = _s.bodies.At(i);
        if (!body || !(body->pending.movePosition || body->pending.moveRotation)) continue;
        PendingMotion& p = body->pending;
        btRigidBody& rb = *body->rigidBody;
        Pose target = ToPose(body->ObjectTransform());
        if (p.movePosition) target.position = p.targetPosition;
        if (p.moveRotation) target.rotation = p.targetRotation;
        p.movePosition = p.moveRotation = false;
        const btTransform world = ToBt(target) * body->massFrame;
        rb.setWorldTransform(world);
        // A kinematic body keeps its previous transform as the step's start, so Bullet
        // derives the velocity that carries it to the target (and pushes what is in the way).
        if (body->type != BodyType::Kinematic || !body->active)
            rb.setInterpolationWorldTransform(world);
        if (body->InWorld()) _s.scene.World().updateSingleAabb(&rb);
        Wake(*body);
    }
}

void BodySystem::PlaceTrigger(BodyRecord& body, ColliderRecord& trigger) {
    if (!trigger.object) return;
    // A trigger hangs from the object's pose directly, not from the mass frame as the compound's
    // children do, so a shift in the centre of mass leaves it in place.
    trigger.object->setWorldTransform(body.ObjectTransform() * ToBt(trigger.desc.pose));
    trigger.object->setInterpolationWorldTransform(trigger.object->getWorldTransform());
    if (trigger.objectInWorld) _s.scene.World().updateSingleAabb(trigger.object.get());
}

void BodySystem::SyncTriggers(BodyRecord& body) {
    for (std::uint32_t slot : body.triggerColliders) {
        if (ColliderRecord* c = _s.colliders.At(slot)) PlaceTrigger(body, *c);
    }
}

void BodySystem::SyncAllTriggers() {
    const std::uint32_t count = _s.bodies.SlotCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        BodyRecord* body = _s.bodies.At(i);
        // Static bodies are passed over to save work; RebuildShape and Teleport place their
        // triggers directly.
        if (body && body->type != BodyType::Static && !body->triggerColliders.empty())
            SyncTriggers(*body);
    }
}

// Works in a fixed order: stored pushes, then drag, then the spin limit, so drag already acts on
// what was added this step. Gravity is not part of it, as Bullet applies that itself.
void BodySystem::ApplyPendingMotion(float dt) {
    const std::uint32_t count = _s.bodies.SlotCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        BodyRecord* body = _s.bodies.At(i);
        if (!body) continue;
        btRigidBody& rb = *body->rigidBody;
        PendingMotion& p = body->pending;
        if (body->type != BodyType::Dynamic || !body->active) {
            // Discards what was stored, so that a push given while the body was switched off does
            // not fire when it comes back.
            p = PendingMotion{};
            body->stepStartVelocity = ToGlm(rb.getLinearVelocity());
            continue;
        }
        if (!rb.isActive()) {
            body->stepStartVelocity = glm::vec3(0.0f);
            continue;
        }
        glm::vec3 v = ToGlm(rb.getLinearVelocity());
        glm::vec3 w = ToGlm(rb.getAngularVelocity());
        if (p.any) {
            const float invMass = 1.0f / body->mass;
            const btMatrix3x3& invInertia = rb.getInvInertiaTensorWorld();
            // Impulses and velocity changes act in full, forces and accelerations over dt. For 2
            // kg and dt = 0.02, a value of 10 adds 0.1 m/s as a force, 0.2 as an acceleration, 5
            // as an impulse and 10 as a velocity change.
            v += p.velocityChange + p.impulse * invMass + (p.force * invMass + p.acceleration) * dt;
            w += p.angularVelocityChange + Mul(invInertia, p.angularImpulse) +
                 (Mul(invInertia, p.torque) + p.angularAcceleration) * dt;
            p = PendingMotion{};  // moves were taken before the step began
        }
        // Drag 0.5 with dt = 0.02 scales speed by 1 / 1.01, about 0.99. In this form even a huge
        // drag only brings the factor near zero and cannot reverse the motion.
        v *= 1.0f / (1.0f + body->drag * dt);
        w *= 1.0f / (1.0f + body->angularDrag * dt);
        const float spin = glm::length(w);
        // Shortens the spin without turning its axis: 14 rad/s under a limit of 7 is halved.
        if (spin > body->maxAngularVelocity && spin > 0.0f) w *= body->maxAngularVelocity / spin;
        rb.setLinearVelocity(ToBt(v));
        rb.setAngularVelocity(ToBt(w));
        // Recorded after pushes and drag but before the solver, so it does not include what
        // contacts do in this step.
        body->stepStartVelocity = v;
    }
}

}  // namespace engine::physics::detail
