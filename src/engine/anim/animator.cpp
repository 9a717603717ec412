/*
 * Poses an object and its children from the tracks of the current state. Awake loads the
 * controller, Bind resolves each track's path to a Transform, and Apply samples the tracks at
 * _time and writes the values. _targets runs parallel to the controller's states and their tracks,
 * so Bind has to come before the first Apply.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/core/content_error.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

SM_DEFINE_COMPONENT(Animator) {
    f("controller", &Animator::controller);
    f("speed", &Animator::speed);
}

namespace {
// CurrentState returns a reference, so its answer without a controller must be an object that
// outlives the call.
const std::string kNoState;
}

void Animator::Awake() {
    try {
        _controller = controller.empty() ? nullptr : LoadAnimationController(controller);
    } catch (const ContentError& e) {
        Log::Error(std::string("Animator on \"") + gameObject().name + "\": " + e.what());
        _controller = nullptr;
    }
    if (!_controller) {
        if (!controller.empty())
            Log::Warning("Animator on \"" + gameObject().name + "\": controller \"" + controller +
                         "\" not found.");
        return;
    }
    _state = _controller->defaultState;
    _time = 0.0f;
    Bind();
    Apply();
}

void Animator::Bind() {
    _targets.clear();
    for (const AnimationState& state : _controller->states) {
        std::vector<Transform*>& targets = _targets.emplace_back();
        for (const AnimationTrack& track : state.tracks) {
            Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
            if (!t)
                Log::Warning("Animator on \"" + gameObject().name + "\": no child \"" + track.path +
                             "\".");
            // A null is stored as well, which keeps targets[i] paired with tracks[i]; Apply skips
            // it.
            targets.push_back(t);
        }
    }
}

const std::string& Animator::CurrentState() const {
    return _controller ? _controller->states[static_cast<std::size_t>(_state)].name : kNoState;
}

void Animator::SetTrigger(const std::string& trigger) {
    if (!_controller) return;
    const int state = _controller->TriggerState(trigger);
    if (state < 0) return;
    _state = state;
    _time = 0.0f;
    // Poses at once, so the new state shows without waiting for the next Update.
    Apply();
}

void Animator::Update() { Advance(Time::deltaTime() * speed); }

void Animator::Advance(float seconds) {
    // Zero seconds returns before Apply, so a frozen animator does not overwrite what other code
    // does to its targets.
    if (!_controller || seconds == 0.0f) return;
    _time += seconds;
    // A long frame may run through several short states; each hands over its overshoot.
    for (int guard = 0; guard < 16; ++guard) {
        const AnimationState& state = _controller->states[static_cast<std::size_t>(_state)];
        if (state.loop) {
            _time = std::fmod(_time, state.length);
            // fmod keeps the sign of the time, so playing backwards can give -0.2; with a length
            // of 1 this becomes 0.8.
            if (_time < 0.0f) _time += state.length;
            break;
        }
        if (_time < state.length) break;
        if (state.next.empty()) {
            _time = state.length;
            break;
        }
        // A state of length 0.8 at 0.75 that advances by 0.1 hands 0.05 to its next state. The
        // limit of 16 rounds stops short states that lead to each other from holding up the frame.
        _time -= state.length;
        _state = _controller->StateIndex(state.next);
    }
    Apply();
}

void Animator::Apply() {
    const AnimationState& state = _controller->states[static_cast<std::size_t>(_state)];
    const std::vector<Transform*>& targets = _targets[static_cast<std::size_t>(_state)];
    for (std::size_t i = 0; i < state.tracks.size(); ++i) {
        Transform* t = targets[i];
        if (!t) continue;
        const AnimationTrack& track = state.tracks[i];
        const glm::vec3 v = track.Sample(_time);
        switch (track.property) {
            case AnimatedProperty::Position:
                t->SetLocalPosition(v);
                break;
            case AnimatedProperty::Rotation:
                t->SetLocalEulerAngles(v);
                break;
            case AnimatedProperty::Scale:
                t->SetLocalScale(v);
                break;
        }
    }
}

}  // namespace engine
