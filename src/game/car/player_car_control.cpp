#include "game/car/player_car_control.h"

#include "game/car/car.h"
#include "game/core/game.h"

SM_DEFINE_COMPONENT(PlayerCarControl) {}

void PlayerCarControl::Awake() { _instance = this; }

void PlayerCarControl::Start() {
    if (auto* car = gameObject().GetComponent<Car>())
        _finishHandle = car->OnFinish.Add([] {
            if (auto* g = Game::Instance()) g->OnPlayerFinish();
        });
}

void PlayerCarControl::OnDestroy() {
    if (auto* car = gameObject().GetComponent<Car>()) car->OnFinish.Remove(_finishHandle);
}
