#pragma once
// Where the player's ears are. The audio system hears from the live listener, or from
// the main camera when a scene has none, so the sound always follows the view.
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
    SM_COMPONENT(AudioListener, Component)
  public:
    void OnEnable() override;
    void OnDisable() override;

    // The listener that hears, or null.
    static AudioListener* Active();

    // The volume of everything heard, 0 to 1 (the sound switch sets it).
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine
