#pragma once
// The one gateway to the remote switches. Until loading has ended every getter
// answers the built-in default.
#include "game/core/engine_names.h"
#include "game/services/ab_config_defaults.h"

class ABConfig : public Component {
    SM_COMPONENT(ABConfig, Component)
public:
    static ABConfig* Instance() { return _instance.Get(); }
    void Awake() override;

    float GetFloat(ABConfigKeys key);

private:
    static inline Ref<ABConfig> _instance;
};
