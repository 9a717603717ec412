#include "game/services/ab_config.h"

SM_DEFINE_COMPONENT(ABConfig) {}

void ABConfig::Awake() {
    _instance = this;
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
}

float ABConfig::GetFloat(ABConfigKeys key) {
    ABConfigDefaults::GetDefaultValues();
    const auto& d = ABConfigDefaults::Dictionary();
    auto it = d.find(key);
    if (it != d.end())
        if (const float* f = std::get_if<float>(&it->second)) return *f;
    return 0.0f;
}
