#pragma once
// A red dot that says "something here can be bought or upgraded". Dots have ranks: a
// dot lights by its own state, and a dot of a higher rank also lights while any dot of
// a lower rank is lit (the garage button's dot follows the collection tiles' dots).
// Every change of a dot's state lets the higher dots recompute.
#include <vector>

#include "engine/ui/image.h"
#include "game/core/engine_names.h"

class RedDotIndicator : public Component {
    SM_COMPONENT(RedDotIndicator, Component)
  public:
    // Raised with the rank of a dot whose state changed.
    static inline Event<int> OnStateChange;
    // Every initialised dot alive.
    static const std::vector<RedDotIndicator*>& Dots() { return _dots; }

    void Awake() override { Initialize(); }
    void OnDestroy() override;

    void SetActive(bool value);
    bool Active() const { return _active; }
    int LevelId() const { return _levelId; }
    // The dot's picture is showing now.
    bool Shown() const;

  private:
    void Initialize();
    void OnStateChangeHandler(int level);

    static inline std::vector<RedDotIndicator*> _dots;

    int _levelId = 0;
    bool _initialized = false;
    Ref<engine::Image> _image;
    bool _active = false;
};
