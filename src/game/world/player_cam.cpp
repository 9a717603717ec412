/*
 * Gathers the rig's references and event subscriptions in Start, then on each physics step eases
 * the rig and its camera toward values worked out by player_cam_math. A step turns the rig, moves
 * it, then updates the field of view and the lens, in that order. Events set the boost multiplier
 * and the model scale, which the next steps ease toward, or snap the rig behind the car. Without a
 * target the whole step is skipped.
 */
#include "game/world/player_cam.h"

#include <algorithm>

#include "engine/base/numbers.h"
#include "engine/render/components/camera.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/car/player_car_control.h"
#include "game/core/key_save.h"
#include "game/garage/car_specifications.h"
#include "game/garage/collection/collection_panel.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "game/world/player_cam_math.h"

namespace pcm = player_cam_math;

SM_DEFINE_COMPONENT(PlayerCam) {
    f("_offset", &PlayerCam::_offset);
    f("_angleXLerpValue", &PlayerCam::_angleXLerpValue);
    f("_angleYLerpValue", &PlayerCam::_angleYLerpValue);
    f("_lerpValue", &PlayerCam::_lerpValue);
    f("_startFov", &PlayerCam::_startFov);
    f("_maxFov", &PlayerCam::_maxFov);
    f("_maxApproach", &PlayerCam::_maxApproach);
}

void PlayerCam::Start() {
    _camera.Reset(gameObject().GetComponentInChildren<engine::Camera>(true));
    _cameraTransform.Reset(transform().childCount() > 0 ? transform().GetChild(0) : nullptr);
    PlayerCarControl* driver = PlayerCarControl::Instance();
    _driver.Reset(driver);
    _car.Reset(driver ? driver->GetCar() : nullptr);
    _target.Reset(driver ? &driver->transform() : nullptr);
    if (!driver) Log::Warning("PlayerCam: no player car in the scene to follow");

    // Needs `_target`, set above. Snapping here keeps the rig from gliding in from its scene
    // position.
    PlaceAtTarget();
    // Called once directly so that the scale fits the selected car before any event arrives.
    CollectionPanel_OnPlayerLevelChange();
    CollectionPanel::OnPlayerLevelChange.Add([this] { CollectionPanel_OnPlayerLevelChange(); },
                                             this);
    // A new top car on the merge board is a new race model, with its own upgrade level.
    CarsMergeManager::OnMainCarChanged.Add([this] { CollectionPanel_OnPlayerLevelChange(); }, this);

    if (Car* car = _car.Get()) {
        car->OnResetOnTrack.Add([this](Navigation::Point* p) { Car_OnResetOnTrack(p); }, this);
        car->OnFovChange.Add([this](float value, float time) { SetFovMultiplier(value, time); },
                             this);
    }
}

// The handlers registered in Start capture `this`, so every event that received one must drop it
// here. The car may already be gone, hence the check.
void PlayerCam::OnDestroy() {
    CollectionPanel::OnPlayerLevelChange.RemoveOwner(this);
    CarsMergeManager::OnMainCarChanged.RemoveOwner(this);
    if (Car* car = _car.Get()) {
        car->OnResetOnTrack.RemoveOwner(this);
        car->OnFovChange.RemoveOwner(this);
    }
}

void PlayerCam::SetFovMultiplier(float value, float changeTime) {
    _targetFovMultiplier = value;
    // UpdateView divides by this time, so the lower bound also keeps a request for 0 seconds from
    // dividing by zero.
    _changeFovMultiplierTime = std::max(changeTime, MinChangeFovMultiplierTime);
}

void PlayerCam::SetFovScale(float value) {
    _fovScale = 1.0f + 0.1f * std::clamp(value, 0.0f, 1.0f);
    Log::Info("Fov scale change " + engine::ShortestFloat(_fovScale));
}

void PlayerCam::CollectionPanel_OnPlayerLevelChange() {
    const int skinId = KeySave::GetInt(KeySave::selectedSkinId);
    // Each upgrade level counts a quarter: level 2 gives 0.5 and a scale of 1.05, and from level 4
    // up the clamp in SetFovScale holds the scale at 1.1.
    SetFovScale(static_cast<float>(CarSpecifications::GetCarUpgradeLevel(skinId)) * 0.25f);
}

// A reset moves the car abruptly, so the rig jumps with it instead of easing across the gap.
void PlayerCam::Car_OnResetOnTrack(Navigation::Point* /*point*/) { PlaceAtTarget(); }

glm::vec3 PlayerCam::TargetPosition() const {
    const Transform* target = _target.Get();
    // With no target the rig's own position is the answer, which leaves no gap to close.
    if (!target) return transform().position();
    return pcm::TargetPosition(target->position(), target->forward(), transform().rotation(),
                               _offset);
}

glm::vec3 PlayerCam::TargetEulerAngles() const {
    const Transform* target = _target.Get();
    if (!target) return transform().eulerAngles();
    return pcm::TargetEulerAngles(target->eulerAngles().x, target->forward());
}

void PlayerCam::PlaceAtTarget() {
    if (!_target) return;
    // The position is taken with the rotation the rig had before the snap.
    const glm::vec3 position = TargetPosition();
    transform().SetPosition(position);
    transform().SetEulerAngles(TargetEulerAngles());
}

void PlayerCam::FixedUpdate() {
    if (!_target) return;
    const float dt = Time::fixedDeltaTime();
    Transform& rig = transform();

    const glm::vec3 current = rig.eulerAngles();
    const glm::vec3 wanted = TargetEulerAngles();
    // The fraction is clamped so that a long step or a high rate lands on the wanted angle and not
    // past it. With a 0.02 s step the default rates close 2% of the pitch gap and 10% of the yaw
    // gap. TurnToward takes the shorter way round, so 350 to 10 degrees is a turn of +20.
    const float pitch = pcm::TurnToward(current.x, wanted.x, pcm::Clamp01(dt * _angleXLerpValue));
    const float yaw = pcm::TurnToward(current.y, wanted.y, pcm::Clamp01(dt * _angleYLerpValue));
    rig.SetEulerAngles({pitch, yaw, 0.0f});

    const glm::vec3 position = rig.position();
    // TargetPosition reads the rig's rotation, so this must follow the turn above; done earlier,
    // the rig would head for a point behind its previous heading.
    rig.SetPosition(position + (TargetPosition() - position) * pcm::Clamp01(dt * _lerpValue));

    UpdateView(dt);
}

float PlayerCam::CarSpeed() const {
    const PlayerCarControl* driver = _driver.Get();
    return driver ? driver->Speed() : 0.0f;
}

void PlayerCam::UpdateView(float dt) {
    // Moves at a constant rate, unlike the easing below. With a change time of 0.1 s and a 0.02 s
    // step it may move 0.2 per step, so 1 to 1.5 runs 1.2, 1.4, 1.5.
    _fovMultiplier =
        pcm::MoveTowards(_fovMultiplier, _targetFovMultiplier, dt / _changeFovMultiplierTime);
    const float ratio = pcm::SpeedRatio(CarSpeed(), CarController::DefaultMaxSpeed);
    const float ease = pcm::Clamp01(dt * pcm::ViewRate);

    if (engine::Camera* camera = _camera.Get()) {
        const float top = pcm::FovAtTop(_startFov, _maxFov, _fovMultiplier, _fovScale);
        const float desired = pcm::DesiredFov(_startFov, top, ratio);
        // Closes a share of the remaining gap: with an ease of 0.1, a view of 60 heading for 80
        // becomes 62, then 63.8.
        camera->fieldOfView += (desired - camera->fieldOfView) * ease;
    }
    if (Transform* lens = _cameraTransform.Get()) {
        // Not clamped: above the reference top speed the lens keeps moving forward.
        const glm::vec3 approach(0.0f, 0.0f, _maxApproach * ratio * _fovScale);
        // The goal has zero x and y, so a sideways or vertical offset the lens starts with fades
        // out as well.
        const glm::vec3 local = lens->localPosition();
        lens->SetLocalPosition(local + (approach - local) * ease);
    }
}
