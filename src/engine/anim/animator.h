#pragma once
// Plays a controller's clips on its object and the children the tracks name: the
// current state advances with the frame's game time times `speed`, triggers jump to
// their state, a non-looping state moves on to its next one when it ends. Headless runs
// step the same virtual clock, so a replay poses every child the same.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
    SM_COMPONENT(Animator, Component)
  public:
    void Awake() override;
    void Update() override;

    std::string controller;  // resource path of the controller file
    float speed = 1.0f;      // playback speed; 0 freezes the pose

    // Jumps to the trigger's state from its start; unknown triggers do nothing.
    void SetTrigger(const std::string& trigger);
    // False when the controller file is missing or broken (the animator stays still).
    bool HasController() const { return _controller != nullptr; }
    const std::string& CurrentState() const;
    float StateTime() const { return _time; }
    // Advances by `seconds` of animation time (speed applied by the caller).
    void Advance(float seconds);

  private:
    void Bind();
    void Apply();

    std::shared_ptr<const AnimationController> _controller;
    // One target per track of every state, in state order (null: not found).
    std::vector<std::vector<Transform*>> _targets;
    int _state = 0;
    float _time = 0.0f;
};

}  // namespace engine
