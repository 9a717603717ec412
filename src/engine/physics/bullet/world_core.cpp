/*
 * Runs one physics world: owns the tick order, and carries changes that span several systems. Step
 * clears the last tick's results, applies a changed layer matrix and the queued moves, then
 * advances Bullet once; Bullet calls back into BeforeSolver during that advance, and contacts are
 * collected afterwards. The systems work on the one shared state, so the order of calls decides
 * what each of them sees.
 */
#include "engine/physics/bullet/world_core.h"

#include <cmath>
#include <vector>

#include "engine/physics/bullet/bullet_convert.h"

namespace engine::physics::detail {

WorldCore::WorldCore() {
    state.events.reserve(256);
    state.contactPoints.reserve(512);
    // The final true makes this a pre-tick callback, and this becomes the world's user info, which
    // BeforeSolver casts back.
    state.scene.World().setInternalTickCallback(&WorldCore::BeforeSolver, this, true);
}

WorldCore::~WorldCore() {
    // Constraints and objects leave the Bullet world before it goes.
    for (std::uint32_t i = 0; i < state.hinges.SlotCount(); ++i)
        if (HingeRecord* h = state.hinges.At(i)) hinges.Destroy(*h);
    for (std::uint32_t i = 0; i < state.bodies.SlotCount(); ++i)
        if (BodyRecord* b = state.bodies.At(i)) DestroyBody(*b);
    for (std::uint32_t i = 0; i < state.colliders.SlotCount(); ++i)
        if (ColliderRecord* c = state.colliders.At(i)) colliders.Destroy(*c);
}

// Wheels go last because the tyre solve starts from the velocities and total forces already on the
// body, so whatever the two earlier calls add there is counted.
void WorldCore::BeforeSolver(btDynamicsWorld* world, btScalar dt) {
    auto* self = static_cast<WorldCore*>(world->getWorldUserInfo());
    self->bodies.ApplyPendingMotion(dt);
    self->hinges.ApplyDrives(dt);
    self->wheels.Simulate(dt);
}

void WorldCore::Step(float dt) {
    state.events.clear();
    state.contactPoints.clear();
    // Written as a negation so NaN is rejected along with zero and negatives. The event lists are
    // already empty by now, and stepCount stays put.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    if (state.layers.MatrixVersion() != state.appliedMatrixVersion) ApplyLayerMatrix();
    state.stepLength = dt;
    bodies.ApplyMoves();
    bodies.SyncAllTriggers();
    // Exactly one internal step of dt: our fixed tick is the caller's.
    state.scene.World().stepSimulation(dt, 1, dt);
    // Queries between steps see the bodies where the step left them.
    state.scene.World().updateAabbs();
    bodies.SyncAllTriggers();
    contacts.Collect();
    ++state.stepCount;
}

void WorldCore::SetGravity(const glm::vec3& gravity) {
    state.gravity = gravity;
    state.scene.World().setGravity(ToBt(gravity));
    for (std::uint32_t i = 0; i < state.bodies.SlotCount(); ++i) {
        if (BodyRecord* b = state.bodies.At(i)) {
            bodies.ApplyGravity(*b);
            bodies.Wake(*b);
        }
    }
}

void WorldCore::ApplyLayerMatrix() {
    // Remembering the version lets later steps skip this walk until the matrix changes again.
    state.appliedMatrixVersion = state.layers.MatrixVersion();
    for (std::uint32_t i = 0; i < state.bodies.SlotCount(); ++i) {
        if (BodyRecord* b = state.bodies.At(i)) {
            bodies.UpdateTags(*b);
            bodies.RefreshPairs(*b);
        }
    }
    for (std::uint32_t i = 0; i < state.colliders.SlotCount(); ++i) {
        ColliderRecord* c = state.colliders.At(i);
        if (!c || c->body != kNoSlot || !c->object) continue;
        colliders.UpdateStandaloneTag(*c);
        if (c->objectInWorld) state.scene.RefreshPairs(*c->object);
    }
}

void WorldCore::SetBodyActive(BodyRecord& body, bool active) {
    if (body.active == active) return;
    body.active = active;
    bodies.PlaceInWorld(body);
    for (std::uint32_t slot : body.triggerColliders)
        if (ColliderRecord* c = state.colliders.At(slot)) colliders.Place(*c);
    hinges.RebuildForBody(body.slot);
}

void WorldCore::DestroyBody(BodyRecord& body) {
    hinges.OnBodyDestroyed(body.slot);
    while (!body.wheels.empty()) wheels.Destroy(*state.wheels.At(body.wheels.back()));
    // A copy, because the list is still needed after bodies.Destroy has been given the record that
    // holds it.
    const std::vector<std::uint32_t> attached = body.colliders;
    // The Bullet body (and its compound) go first; then the shapes it used.
    bodies.Destroy(body);
    for (std::uint32_t slot : attached)
        if (ColliderRecord* c = state.colliders.At(slot)) colliders.DestroyWithBody(*c);
}

}  // namespace engine::physics::detail
