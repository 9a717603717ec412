/*
 * Turns held steering keys and the gamepad stick into one clamped deflection: Update sweeps the
 * key part and adds the stick afresh on each call.
 */
#include "engine/input/steer_axis.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float Toward(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}
}  // namespace

void SteerAxis::Update(float dt, int keyX, int keyY, bool keysHeld, glm::vec2 stick) {
    if (keysHeld) {
        const float step = std::max(dt, 0.0f) / SweepSeconds;
        // At 60 frames a second the step is about 0.11, so nine frames reach full deflection and
        // reversing takes twice as long. A negative dt counts as zero.
        _keys.x = Toward(_keys.x, static_cast<float>(keyX), step);
        _keys.y = Toward(_keys.y, static_cast<float>(keyY), step);
    } else {
        _keys = glm::vec2(0.0f);
    }
    _value = glm::clamp(_keys + stick, glm::vec2(-1.0f), glm::vec2(1.0f));
    _active = keysHeld || stick.x != 0.0f || stick.y != 0.0f;
}

void SteerAxis::Reset() {
    _keys = _value = glm::vec2(0.0f);
    _active = false;
}

}  // namespace engine
