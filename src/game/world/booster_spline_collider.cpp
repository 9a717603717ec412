/*
 * Runs once at Start, over this object and its children: mesh renderers are switched off, then
 * each mesh collider is tagged, reconfigured and rebuilt.
 */
#include "game/world/booster_spline_collider.h"

#include "engine/physics/components/collider.h"
#include "engine/render/components/mesh_renderer.h"
#include "game/car/car.h"
#include "game/world/inert_piece.h"

SM_DEFINE_COMPONENT(BoosterSplineCollider) {}

void BoosterSplineCollider::Start() {
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetEnabled(false);
    const auto colliders = gameObject().GetComponentsInChildren<engine::MeshCollider>(true);
    // The renderers are already off by now, so a piece without colliders is invisible as well as
    // inert.
    if (colliders.empty()) {
        ReportInertPiece(*this, "mesh colliders (the band along its curve)");
        return;
    }
    for (auto* collider : colliders) {
        collider->gameObject().tag = Car::BoosterTag;
        collider->convex = true;
        collider->SetIsTrigger(true);
        collider->Rebuild();
    }
}
