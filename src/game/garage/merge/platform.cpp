#include "game/garage/merge/platform.h"

#include "game/garage/merge/cars_merge_manager.h"
#include "game/garage/merge/merge_car.h"
#include "game/garage/merge/tutorial.h"

namespace CarsMerge {

SM_DEFINE_COMPONENT(Platform) {
    f("_id", &Platform::_id);
    f("_spawnEffect", &Platform::_spawnEffect);
    f("_mergeEffect", &Platform::_mergeEffect);
}

void Platform::SetCar(Car* car) {
    if (Car* old = _car.Get()) old->OnDropDown.RemoveOwner(this);
    _car.Reset(car);
    if (car) car->OnDropDown.Add([this] { CarOnDropDown(); }, this);
}

void Platform::CarOnDropDown() {
    if (Car* car = _car.Get()) car->OnDropDown.RemoveOwner(this);
    if (auto* effect = _spawnEffect.Get()) effect->Emit(LandingBurst);
}

void Platform::PlayMergeEffect() {
    if (auto* effect = _mergeEffect.Get()) effect->Emit(MergeBurst);
}

void Platform::OnTouchDown() {
    CarsMergeManager* board = CarsMergeManager::Instance();
    Car* car = _car.Get();
    // Drags start on the cells only: the main car is not one of them.
    if (!board || !car || _id < 0 || !board->CanDragCar() || _drag) return;
    car->Touch();
    _drag = true;
}

void Platform::OnTouchUp() {
    if (!_drag) return;
    _drag = false;
    Car* car = _car.Get();
    CarsMergeManager* board = CarsMergeManager::Instance();
    if (!car || !board) return;
    const int to = board->GetPlatformId(car->transform().position());
    if (to < 0 || to == _id) {
        car->Detouch(true);
        return;
    }
    const bool sameLevel = board->FieldData()[static_cast<std::size_t>(to)] == car->Id();
    // Until the first merge is done the board only allows merges.
    if (!sameLevel) {
        if (!Tutorial::Completed()) {
            car->Detouch(true);
            return;
        }
        car->Detouch(false);
        board->Swap(_id, to);
        return;
    }
    board->Merge(_id, to);
    board->SetCanDragCar(true);
}

void Platform::OnDisable() {
    // The board going away mid-drag settles the drop as if the finger had lifted.
    OnTouchUp();
}

}  // namespace CarsMerge
