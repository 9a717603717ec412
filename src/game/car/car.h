#pragma once
// A race car's body: registers with the race, starts when the race starts and
// reports crossing the finish once.
#include "game/core/engine_names.h"

class Car : public Component {
    SM_COMPONENT(Car, Component)
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsStarted() const { return _isStarted; }
    bool IsFinished() const { return _isFinished; }
    // Called when the car crosses the finish line.
    void CrossFinish();

    Event<> OnFinish;

private:
    bool _isStarted = false;
    bool _isFinished = false;
};
