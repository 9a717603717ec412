/*
 * Drives an arrow back and forth and tells listeners which multiplier it is over. Update advances
 * a swing clock, folds it into a place from 0 to 1, moves the arrow and looks up the segment,
 * raising the event only when the segment changes. ValidateSplits keeps one boundary fewer than
 * there are multipliers, which the lookup relies on.
 */
#include "game/ui/win/award_bar.h"

#include <algorithm>
#include <cmath>

SM_DEFINE_COMPONENT(AwardBar) {
    f("_arrow", &AwardBar::_arrow);
    f("_moveType", &AwardBar::_moveType);
    f("_minMaxMoveValue", &AwardBar::_minMaxMoveValue);
    f("_speed", &AwardBar::_speed);
    f("_bonusValues", &AwardBar::_bonusValues);
    f("_splitValues", &AwardBar::_splitValues);
    f("_lastBonusValuesLength", &AwardBar::_lastBonusValuesLength);
}

float AwardBar::SwingValue(float t) {
    // Wraps the clock into a period of 2, then folds it around 1: t = 0.5 and t = 1.5 both give
    // 0.5, t = 1 gives the far end.
    const float r = std::clamp(t - 2.0f * std::floor(t / 2.0f), 0.0f, 2.0f);
    return 1.0f - std::abs(r - 1.0f);
}

std::vector<float> AwardBar::EqualSplits(std::size_t segments) {
    std::vector<float> splits;
    // Written as i + 1 < segments because segments - 1 would wrap around for zero. Four segments
    // give 0.25, 0.5 and 0.75.
    for (std::size_t i = 0; i + 1 < segments; ++i)
        splits.push_back(static_cast<float>(i + 1) / static_cast<float>(segments));
    return splits;
}

int AwardBar::SegmentAt(float value, const std::vector<float>& splits, std::size_t segments) {
    const std::size_t bounded = std::min(splits.size(), segments);
    // A value equal to a boundary belongs to the segment after it. With no segments the result is
    // -1, so callers check for an empty list first.
    for (std::size_t i = 0; i < bounded; ++i)
        if (value < splits[i]) return static_cast<int>(i);
    return static_cast<int>(segments) - 1;
}

void AwardBar::ValidateSplits() {
    // Boundaries the designer laid out for exactly these segments stay; a count of
    // multipliers that changed since the last derivation, or boundaries of the wrong
    // count, get equal segments.
    const std::size_t n = _bonusValues.size();
    const bool fits = _splitValues.size() + 1 == n;
    // A stored length of 0 means nothing was derived yet, so fitting boundaries from the scene
    // survive the first check.
    const bool countChanged =
        _lastBonusValuesLength != 0 && _lastBonusValuesLength != static_cast<int>(n);
    if (!fits || countChanged) _splitValues = EqualSplits(n);
    _lastBonusValuesLength = static_cast<int>(n);
}

void AwardBar::SetBonusValues(std::vector<float> values) {
    _bonusValues = std::move(values);
    // Drops the old boundaries even when the new set has the same count.
    _splitValues.clear();
    ValidateSplits();
}

void AwardBar::Awake() { ValidateSplits(); }

void AwardBar::Start() { _moving = true; }

float AwardBar::BonusRate() const {
    if (_bonusValues.empty()) return 1.0f;
    const int id = SegmentAt(_value, _splitValues, _bonusValues.size());
    return _bonusValues[static_cast<std::size_t>(id)];
}

void AwardBar::PlaceArrow() {
    if (!_arrow) return;
    const float t = std::clamp(_value, 0.0f, 1.0f);
    const float p = _minMaxMoveValue.x + (_minMaxMoveValue.y - _minMaxMoveValue.x) * t;
    if (_moveType == MoveType::move)
        _arrow->SetAnchors({p, 0.5f}, {p, 0.5f});
    else
        _arrow->transform().SetEulerAngles({0.0f, 0.0f, p});
}

void AwardBar::Update() {
    if (!_moving) return;
    // The clock stands still while stopped, so StartMove continues from the same place.
    _moveTime += Time::deltaTime() * _speed;
    _value = SwingValue(_moveTime);
    PlaceArrow();
    if (_bonusValues.empty()) return;
    const int id = SegmentAt(_value, _splitValues, _bonusValues.size());
    // The id starts at -1, so the first moving frame raises the event too.
    if (id != _lastBonusId) {
        _lastBonusId = id;
        OnChangeBonusRate.Raise(BonusRate());
    }
}
