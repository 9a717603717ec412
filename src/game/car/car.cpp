#include "game/car/car.h"

#include "game/car/player_car_control.h"
#include "game/core/game.h"

SM_DEFINE_COMPONENT(Car) {}

void Car::OnEnable() {
    Game::OnStartGameAction.Add([this] { _isStarted = true; }, this);
}

void Car::OnDisable() { Game::OnStartGameAction.RemoveOwner(this); }

void Car::Start() {
    if (auto* g = Game::Instance()) g->AddCar(this);
}

void Car::CrossFinish() {
    if (_isFinished) return;
    _isFinished = true;
    if (auto* g = Game::Instance()) g->OnCarFinish(this);
    OnFinish.Raise();
}
