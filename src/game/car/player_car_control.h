#pragma once
// The player's driver. When its car finishes it stops and tells the race.
#include "game/core/engine_names.h"

class PlayerCarControl : public Component {
    SM_COMPONENT(PlayerCarControl, Component)
public:
    static PlayerCarControl* Instance() { return _instance.Get(); }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Ref<PlayerCarControl> _instance;
    EventHandle _finishHandle = 0;
};
