/*
 * Passes a component's enable changes and routine requests on to the current engine, which runs
 * the lifecycle and keeps the coroutines.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is set first because the engine reads it to choose between enabling and disabling;
    // without a GameObject only the flag changes.
    if (_gameObject) Engine::Current().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

void Component::StartRoutine(Routine routine) {
    // Like a disabled behaviour in most engines, an inactive one cannot start routines.
    if (!isActiveAndEnabled()) return;
    Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() { Engine::Current().StopRoutines(*this); }

}  // namespace engine
