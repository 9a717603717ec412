/*
 * Counts purchases and merges through the board's events and prints one summary line for each
 * garage visit. Tick compares the garage's open state with that of the previous frame, and the
 * change from open to closed ends the visit.
 */
#include "app/garage_reporter.h"

#include "game/core/key_save.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "game/ui/ui_controller.h"

GarageReporter::GarageReporter(std::function<void(const std::string&)> print)
    : _print(std::move(print)) {
    CarsMergeManager::OnCarBuyed.Add(
        [this](bool) {
            ++_bought;
            ++_totalBought;
        },
        this);
    CarsMergeManager::OnCarsMerge.Add(
        [this] {
            ++_merged;
            ++_totalMerged;
        },
        this);
}

// The handlers capture this object, so they must be removed before it goes away.
GarageReporter::~GarageReporter() {
    CarsMergeManager::OnCarBuyed.RemoveOwner(this);
    CarsMergeManager::OnCarsMerge.RemoveOwner(this);
}

void GarageReporter::Tick() {
    UIController* ui = UIController::Instance();
    const bool open = ui && ui->IsGarageOpen();
    if (open) {
        // Read while the board exists: the line is printed after it is switched off.
        if (CarsMergeManager* board = CarsMergeManager::Instance()) _top = board->HighestLevel();
    }
    if (_open && !open) {
        ++_visits;
        // The stored level is printed one higher: a saved 4 appears as 5.
        _print("garage level=" + std::to_string(KeySave::GetInt(KeySave::level) + 1) +
               " bought=" + std::to_string(_bought) + " merged=" + std::to_string(_merged) +
               " top=" + std::to_string(_top) + " coins=" + std::to_string(KeySave::Coins()));
        // Only the per-visit counts restart; the totals keep growing.
        _bought = 0;
        _merged = 0;
    }
    _open = open;
}
