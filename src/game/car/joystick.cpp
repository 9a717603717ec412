#include "game/car/joystick.h"

#include <algorithm>

#include "engine/render/components/render_system.h"
#include "game/core/race_events.h"

namespace GameCore {

SM_DEFINE_COMPONENT(Joystick) {}

namespace {
// The phone's portrait width, for runs that have no screen.
constexpr float FallbackScreenWidth = 540.0f;
}  // namespace

float Joystick::ScreenWidth() {
    if (engine::RenderSystem* render = engine::RenderSystem::TryGet()) {
        const float width = static_cast<float>(render->ScreenSize().x);
        if (width > 0.0f) return width;
    }
    return FallbackScreenWidth;
}

void Joystick::OnEnable() {
    // Once the race runs, however it was started, a touch only steers: starting it again
    // would restart the race clock and report a second level start.
    RaceEvents::OnStartGameAction.Add([this] { _gameStarted = true; }, this);
}

void Joystick::OnDisable() {
    RaceEvents::OnStartGameAction.RemoveOwner(this);
    Release();
}

void Joystick::OnPointerDown(const glm::vec2& screenPosition) {
    if (!_gameStarted) {
        _gameStarted = true;
        OnFirstTouch.Raise();
    }
    _startPosition = screenPosition;
    _touched = true;
}

void Joystick::OnDrag(const glm::vec2& screenPosition) {
    // Both axes are measured against the width, so the stick feels the same either way.
    _axis = (screenPosition - _startPosition) / ScreenWidth() * 4.0f;
    _axis.y = std::clamp(_axis.y, -1.0f, 1.0f);
}

void Joystick::OnPointerUp(const glm::vec2& /*screenPosition*/) { Release(); }

void Joystick::Release() {
    _axis = glm::vec2(0.0f);
    _touched = false;
}

}  // namespace GameCore
