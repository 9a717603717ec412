#pragma once
// The garage's first-time lesson, in two steps. Step 1 dims the screen and points the
// hand at a copy of the buy button; pressing it buys the second car. Step 2 hides the
// buttons and swings the hand from the second car to the first until the player has
// merged two cars. After that the race button pulses and the lesson never runs again.
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/core/engine_names.h"

namespace CarsMerge {

class Tutorial : public Component {
    SM_COMPONENT(Tutorial, Component)
  public:
    static constexpr float FingerPulseScale = 0.8f;
    static constexpr float FingerPulseTime = 0.5f;
    static constexpr float HandMoveTime = 1.0f;

    // The saved "carsMergeTutorialComplete" is 1; setting it stores 1 whatever the value.
    static bool Completed();
    static void SetCompleted(bool value);

    void Start() override;
    void OnDestroy() override;

    enum class Step { none, one, two };
    Step CurrentStep() const { return _step; }
    // The copy of the buy button that step 1 points at (null outside step 1).
    engine::Button* Step1Button() const { return _step1Copy.Get(); }

  private:
    void StartStep1();
    void EndStep1();
    void StartStep2();
    void EndStep2();
    void StopFinger();

    Ref<GameObject> _step1Panel;
    Ref<engine::Button> _step1DublicateButton;
    Ref<GameObject> _buttonsPanel;
    Ref<GameObject> _mergeCarsText;
    Ref<engine::Button> _raceButton;
    Ref<Transform> _finger;
    Ref<engine::Button> paintButton;
    engine::Sequence _handSequence;

    Ref<engine::Button> _step1Copy;
    Step _step = Step::none;
};

}  // namespace CarsMerge
