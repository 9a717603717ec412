#pragma once
// Schedules a call on the engine's tween scheduler, on scaled game time by default.
#include <functional>

#include "engine/core/engine.h"

inline engine::Tween DelayedCall(float seconds, std::function<void()> call, bool realTime = false) {
    auto t = engine::Engine::Current().tweens().DelayedCall(seconds, std::move(call));
    if (realTime) t.SetUpdate(engine::UpdateKind::Frame, true);
    return t;
}
