/*
 * Turns a press on the UI area into a touch on one platform and follows that finger until it ends.
 * OnPointerDown stores the pointer id, and OnDrag and OnPointerUp answer to that id alone. Lifting
 * the finger and disabling the area both end in Release, so a pressed platform is not left waiting
 * for its OnTouchUp.
 */
#include "game/garage/merge/board_touch_area.h"

#include "engine/physics/components/collider.h"
#include "engine/physics/components/physics.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "game/garage/merge/platform.h"

namespace CarsMerge {

SM_DEFINE_COMPONENT(BoardTouchArea) {}

Platform* BoardTouchArea::PlatformAt(glm::vec2 screenPoint) {
    CarsMergeManager* board = CarsMergeManager::Instance();
    engine::Camera* camera = board ? board->Camera() : nullptr;
    if (!camera || !camera->isActiveAndEnabled()) return nullptr;
    const auto ray = camera->ScreenPointToRay(screenPoint);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, camera->farClipPlane,
                                  engine::Physics::AllLayers,
                                  engine::QueryTriggerInteraction::Ignore))
        return nullptr;
    if (!hit.collider) return nullptr;
    // The collider may sit on a child of the platform, so the search goes upwards.
    return hit.collider->gameObject().GetComponentInParent<Platform>();
}

void BoardTouchArea::OnPointerDown(const engine::PointerEventData& e) {
    // One finger drags; others are ignored until it lets go.
    if (_held) return;
    Platform* platform = PlatformAt(e.position);
    // A press that meets no platform claims nothing, so another finger can still start a hold.
    if (!platform) return;
    _held = true;
    _pointerId = e.pointerId;
    // Set before OnTouchDown, so a platform that asks for PointerPosition() there gets this
    // finger's place.
    _pointerPosition = e.position;
    _pressed.Reset(platform);
    platform->OnTouchDown();
}

void BoardTouchArea::OnDrag(const engine::PointerEventData& e) {
    if (_held && e.pointerId == _pointerId) _pointerPosition = e.position;
}

void BoardTouchArea::OnPointerUp(const engine::PointerEventData& e) {
    if (!_held || e.pointerId != _pointerId) return;
    _pointerPosition = e.position;
    Release();
}

void BoardTouchArea::OnDisable() { Release(); }

void BoardTouchArea::Release() {
    if (!_held) return;
    // Cleared before the callback, so a Release from inside OnTouchUp returns at once.
    _held = false;
    if (Platform* platform = _pressed.Get()) platform->OnTouchUp();
    _pressed.Reset();
}

}  // namespace CarsMerge
