#pragma once
// Tilts the camera briefly when the player's car hits something or lands hard. The
// tilt follows a designer curve over a fixed stretch of real time, so it plays the
// same in slow motion; a weaker hit never cuts a stronger shake short.
//
// Sits in the camera rig; its object's first child is the part that tilts.
#include <vector>

#include "engine/base/maths.h"
#include "game/core/engine_names.h"

class Car;

class ShakeCam : public Component {
    SM_COMPONENT(ShakeCam, Component)
  public:
    // Tilt in degrees of a full-power shake at intensity 1.
    static constexpr float DegreesPerPower = 5.0f;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // An impact (speed along the contact normal) or a landing (vertical speed), in m/s;
    // the shake's power is that speed over the reference top speed.
    void Car_OnCarCollision(float magnitude);

    float CurrentShakePower() const { return _curShakePower; }
    bool IsShaking() const { return _shakingAnim; }
    Transform* ShakeObject() const { return _shakeObject.Get(); }

  private:
    void Shake(float scale);
    Routine LandingShakeAnim(float scale);
    void Settle();

    float _intensity = 1.0f;
    float _time = 0.2f;  // seconds of real time
    // Curve values around 0.5: 0.5 holds the camera level, -0.5 tilts fully down and
    // 1.5 fully up. The default is a short wobble that dies out.
    std::vector<glm::vec2> _shakeCurve{
        {0.0f, 0.5f}, {0.15f, 1.5f}, {0.4f, -0.5f}, {0.7f, 1.0f}, {1.0f, 0.5f}};
    Ref<Transform> _shakeObject;
    // The shake routine is the only routine this component runs, so "the shake in
    // progress" is whether one runs; stopping it stops all of this component's routines.
    bool _shakingAnim = false;
    float _curShakePower = 0.0f;
    Ref<Car> _car;
};
