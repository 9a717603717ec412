#pragma once
// The player's driver. The on-screen stick sets a target heading, relative to where the
// car pointed when the finger went down and kept within the body angle limit around the
// track direction (+Z); the driver steers toward it while the car always accelerates.
// When the car finishes, it stops, tells the race and lights the finish decoration.
#include "game/car/car_control.h"

class PlayerCarControl : public CarControl {
    SM_COMPONENT(PlayerCarControl, CarControl)
  public:
    static PlayerCarControl* Instance() { return _instance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    Car* GetCar() const { return _car.Get(); }
    float Speed() const;  // km/h

    // The heading rule: steering in [-1, 1] from the stick and the car's heading.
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
    static inline Ref<PlayerCarControl> _instance;
    bool _touched = false;
    float _startTouchAngle = 0.0f;
};
