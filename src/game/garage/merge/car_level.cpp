/*
 * Writes a merge level into the bound text and reads it back; without a bound text it reads as
 * empty.
 */
#include "game/garage/merge/car_level.h"

namespace CarsMerge {

SM_DEFINE_COMPONENT(CarLevel) { f("_levelText", &CarLevel::_levelText); }

void CarLevel::UpdateLevel(long long level) {
    if (auto* text = _levelText.Get()) text->SetText(std::to_string(level));
}

const std::string& CarLevel::Text() const {
    static const std::string none;
    auto* text = _levelText.Get();
    return text ? text->text : none;
}

}  // namespace CarsMerge
