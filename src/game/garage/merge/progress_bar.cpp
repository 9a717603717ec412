/*
 * One float from the board drives both parts: its whole part picks the level number and its
 * fraction sets the fill. The bar polls nothing; it redraws on enabling and whenever the board
 * raises one of three events.
 */
#include "game/garage/merge/progress_bar.h"

#include <cmath>

#include "game/garage/merge/cars_merge_manager.h"

namespace CarsMerge {

SM_DEFINE_COMPONENT(ProgressBar) {
    f("_fillLine", &ProgressBar::_fillLine);
    f("_levelText", &ProgressBar::_levelText);
}

std::string ProgressBar::LevelLabel(float fillValue) {
    return "关卡 " + std::to_string(static_cast<long long>(fillValue) + 1);
}

void ProgressBar::OnEnable() {
    CarsMergeManager::OnCarsMerge.Add([this] { Refresh(); }, this);
    CarsMergeManager::OnMainCarChanged.Add([this] { Refresh(); }, this);
    CarsMergeManager::OnCarBuyed.Add([this](bool) { Refresh(); }, this);
    // Catches up on changes raised while the bar was disabled and had no listeners.
    Refresh();
}

void ProgressBar::OnDisable() {
    CarsMergeManager::OnCarsMerge.RemoveOwner(this);
    CarsMergeManager::OnMainCarChanged.RemoveOwner(this);
    CarsMergeManager::OnCarBuyed.RemoveOwner(this);
}

void ProgressBar::Refresh() {
    CarsMergeManager* board = CarsMergeManager::Instance();
    const float fill = board ? board->GetCarFillValue() : 0.0f;
    // A fill of 2.6 puts the right anchor at 0.6 and the label at level 3; with no board, 0 gives
    // an empty bar and level 1.
    if (auto* line = _fillLine.Get()) line->SetAnchorMax({fill - std::floor(fill), 1.0f});
    if (auto* label = _levelText.Get()) label->SetText(LevelLabel(fill));
}

}  // namespace CarsMerge
