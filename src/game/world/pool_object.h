#pragma once
// The mark of a pooled effect: it goes back to its pool (under the pool root, switched
// off) now or after a delay on game time; a copy destroyed with its carrier cancels the
// pending return.
#include "engine/tween/tween.h"
#include "game/core/engine_names.h"

class PoolObject : public Component {
    SM_COMPONENT(PoolObject, Component)
  public:
    void OnDestroy() override;

    void ReturnToPool();
    void ReturnToPool(float time);
    bool ReturnPending() const { return _tween.IsActive(); }

  private:
    engine::Tween _tween;
};
