#pragma once
// Until cars run on physics: rolls the car straight down the track (+Z) at a fixed
// speed once the race has started, and crosses the finish at the finish line's Z.
#include "game/core/engine_names.h"

class StandInDrive : public Component {
    SM_COMPONENT(StandInDrive, Component)
public:
    void FixedUpdate() override;

private:
    float _speed = 20.0f;     // m/s
    float _finishZ = 200.0f;  // world Z of the finish line
};
