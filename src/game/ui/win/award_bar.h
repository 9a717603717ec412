#pragma once
// The bonus bar of the win screen: an arrow swings to and fro over segments, each
// with its own coin multiplier, until the player stops it with the bonus button.
#include <vector>

#include "engine/base/maths.h"
#include "engine/ui/rect_transform.h"
#include "game/core/engine_names.h"

enum class MoveType { move = 0, rotate = 1 };

class AwardBar : public Component {
    SM_COMPONENT(AwardBar, Component)
  public:
    void Awake() override;
    void Start() override;
    void Update() override;

    void StartMove() { _moving = true; }
    void StopMove() { _moving = false; }

    // The segment under the arrow (-1 before the arrow has first moved).
    int BonusId() const { return _lastBonusId; }
    // The multiplier of the segment under the arrow; 1 on a bar without segments.
    float BonusRate() const;
    // Raised with the new multiplier whenever the arrow enters another segment.
    Event<float> OnChangeBonusRate;

    // A new set of multipliers; the segment boundaries follow their count.
    void SetBonusValues(std::vector<float> values);
    const std::vector<float>& BonusValues() const { return _bonusValues; }
    const std::vector<float>& SplitValues() const { return _splitValues; }
    bool IsMoving() const { return _moving; }
    float Value() const { return _value; }
    float MoveTime() const { return _moveTime; }

    // The arrow's place along the bar (0..1) at swing clock t: out and back, one way
    // per unit of t.
    static float SwingValue(float t);
    // N - 1 equal boundaries for N segments: (i + 1) / N.
    static std::vector<float> EqualSplits(std::size_t segments);
    // The first segment whose boundary lies above `value`; the last one when none does.
    static int SegmentAt(float value, const std::vector<float>& splits, std::size_t segments);

  private:
    // Re-derives the boundaries when their count no longer fits the multipliers.
    void ValidateSplits();
    void PlaceArrow();

    Ref<engine::RectTransform> _arrow;
    MoveType _moveType = MoveType::move;
    glm::vec2 _minMaxMoveValue{0.0f, 1.0f};
    float _speed = 1.0f;
    std::vector<float> _bonusValues;
    std::vector<float> _splitValues;
    bool _moving = false;
    float _moveTime = 0.0f;
    float _value = 0.0f;
    int _lastBonusId = -1;
    int _lastBonusValuesLength = 0;
};
