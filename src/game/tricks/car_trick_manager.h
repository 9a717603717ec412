#pragma once
// The player's trick scoring; its total pays the win.
#include "game/core/engine_names.h"

class CarTrickManager : public Component {
    SM_COMPONENT(CarTrickManager, Component)
public:
    int TotalScore() const { return _totalScore; }
    void AddScore(int points) { _totalScore += points; }

private:
    int _totalScore = 0;
};
