#pragma once
// Spikes that come out of the road for `_openHoldTime` seconds after every
// `_openInterval` seconds closed, on real time from the moment the level is built.
#include "engine/tween/tween.h"
#include "game/core/engine_names.h"

namespace engine {
class Animator;
}

class Spikes : public Component {
    SM_COMPONENT(Spikes, Component)
  public:
    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Close();
    bool IsOpen() const { return _open; }

  private:
    float _openInterval = 1.0f;
    float _openHoldTime = 1.0f;
    Ref<engine::Animator> _animator;
    engine::Tween _next;
    bool _open = false;
};
