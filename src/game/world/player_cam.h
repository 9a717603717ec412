#pragma once
// The chase camera rig. It follows the player's car from behind and above, widens its
// view and pushes its lens forward as the car gets faster, widens further inside
// boosters, and gives models with a higher upgrade level a slightly wider view. It
// moves in the physics step, in step with the car it follows.
//
// Rig layout: this component on the root; the root's first child carries the lens
// approach in its local position; a Camera somewhere below is the one that zooms.
#include "engine/base/maths.h"
#include "game/core/engine_names.h"

namespace engine {
class Camera;
}
namespace Navigation {
class Point;
}
class Car;
class PlayerCarControl;

class PlayerCam : public Component {
    SM_COMPONENT(PlayerCam, Component)
  public:
    // The shortest time the boost multiplier may take to move by 1.
    static constexpr float MinChangeFovMultiplierTime = 0.01f;

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // The boost multiplier of the view and the seconds it takes to move by 1 (at least
    // 0.01). The player's car asks for (1.5, 0.1) entering a booster, (1, 1) leaving it.
    void SetFovMultiplier(float value, float changeTime);
    // The model-level scale: 1 + 0.1 × value, value clamped to [0, 1].
    void SetFovScale(float value);

    // Event handlers.
    void CollectionPanel_OnPlayerLevelChange();
    void Car_OnResetOnTrack(Navigation::Point* point);

    // The pose the rig heads for, from the car and the rig's current rotation.
    glm::vec3 TargetPosition() const;
    glm::vec3 TargetEulerAngles() const;

    float FovMultiplier() const { return _fovMultiplier; }
    float TargetFovMultiplier() const { return _targetFovMultiplier; }
    float ChangeFovMultiplierTime() const { return _changeFovMultiplierTime; }
    float FovScale() const { return _fovScale; }
    engine::Camera* ViewCamera() const { return _camera.Get(); }
    Transform* LensTransform() const { return _cameraTransform.Get(); }
    Transform* Target() const { return _target.Get(); }

  private:
    void PlaceAtTarget();
    void UpdateView(float dt);
    float CarSpeed() const;

    float _offset = 8.0f;
    float _angleXLerpValue = 1.0f;
    float _angleYLerpValue = 5.0f;
    float _lerpValue = 5.0f;
    float _startFov = 60.0f;
    float _maxFov = 80.0f;
    float _maxApproach = 10.0f;
    Ref<Transform> _cameraTransform;
    Ref<engine::Camera> _camera;
    Ref<Transform> _target;
    float _fovMultiplier = 0.0f;
    float _targetFovMultiplier = 1.0f;
    float _changeFovMultiplierTime = MinChangeFovMultiplierTime;
    float _fovScale = 1.0f;

    Ref<PlayerCarControl> _driver;
    Ref<Car> _car;
};
