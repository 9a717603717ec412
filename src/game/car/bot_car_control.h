#pragma once
// A bot's driver: follows the waypoint graph toward a point chosen around each waypoint,
// always accelerating, and stops for good at the end of the graph. Bots pull 5 to 15%
// harder than the base car and top out 5 to 15% below the standard cap. Bumps from other
// cars push it for half a second; a new bump replaces the running push.
#include "engine/base/maths.h"
#include "game/car/car_control.h"

namespace Navigation {
class Point;
}

class BotCarControl : public CarControl {
    SM_COMPONENT(BotCarControl, CarControl)
  public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // A push that fades from `force` (N) to nothing over 0.5 s of physics steps.
    void AddPushForce(const glm::vec3& force);

    // Steering in [-1, 1] toward the current target: full from 15 degrees off.
    float CalculateSteering() const;
    Navigation::Point* CurrentPoint() const { return _curPoint.Get(); }
    glm::vec3 TargetPosition() const { return _targetPosition; }

  protected:
    void UpdateSkin() override;
    void UpdateLevel() override;

  private:
    void ChooseNextTarget();
    void Car_OnResetOnTrack(Navigation::Point* checkpoint);
    void ApplyPush();

    static constexpr float PushTime = 0.5f;

    Ref<Navigation::Point> _curPoint;
    glm::vec3 _targetPosition{0.0f};
    // The running push: its full force and how far it has faded. The fade is the tween
    // library's default curve, stepped with the physics, kept here rather than in a
    // scheduled tween so that a bump costs no allocation in the middle of a race.
    glm::vec3 _pushForce{0.0f};
    float _pushElapsed = PushTime;
};
