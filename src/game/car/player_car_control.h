#pragma once
// The player's driver. The on-screen stick sets a target heading, relative to where the
// car pointed when the finger went down and kept within the body angle limit around the
// track direction (+Z); the driver steers toward it while the car always accelerates.
// The arrow keys, A/D and a gamepad's stick deflect the same way as a finger does.
// When the car finishes, it stops, tells the race and lights the finish decoration.
#include "game/car/car_control.h"

class PlayerCarControl : public CarControl {
    SM_COMPONENT(PlayerCarControl, CarControl)
  public:
    static PlayerCarControl* Instance() { return _instance.Get(); }
    // The player's car has crossed the finish and its driver stopped; the race pays the win.
    static inline Event<> OnPlayerFinish;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    Car* GetCar() const { return _car.Get(); }
    float Speed() const;  // km/h

    // The heading rule: steering in [-1, 1] from the stick (or keys, or pad) and the
    // car's heading.
    float CalculateSteering();

    // Rebuilds the car with the selected model; the merge board's new top car calls it.
    // The new model races at its own saved upgrade level.
    void CarsMergeManager_OnMainCarChanged() {
        UpdateSkin();
        UpdateLevel();
    }

  protected:
    void Car_OnFinish() override;
    void UpdateSkin() override;
    void UpdateLevel() override;

  private:
    enum class SteerSource { None, Stick, KeysOrPad };
    struct Deflection {
        SteerSource source = SteerSource::None;
        float x = 0.0f;  // 1 aims the body angle limit to the right of the start heading
    };
    static Deflection ReadDeflection();

    static inline Ref<PlayerCarControl> _instance;
    SteerSource _touchSource = SteerSource::None;
    bool _touched = false;
    float _startTouchAngle = 0.0f;
};
