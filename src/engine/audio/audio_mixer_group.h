#pragma once
// A bus that sources play through: its volume and mute apply to every source routed
// to it and to every group below it. The audio system keeps the groups for the whole
// run ("Master" at the top), so sources of any scene can point at them.
#include <string>

namespace engine {

class AudioMixerGroup {
  public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent)
        : _name(std::move(name)), _parent(parent) {}

    const std::string& name() const { return _name; }
    AudioMixerGroup* parent() const { return _parent; }

    float volume() const { return _volume; }
    // Clamped to 0..1 (a bad value never makes a group louder than full).
    void SetVolume(float volume);
    bool mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }

    // What this group and its parents together let through: the product of the volumes,
    // 0 when any of them is muted.
    float EffectiveVolume() const;

  private:
    std::string _name;
    AudioMixerGroup* _parent;
    float _volume = 1.0f;
    bool _mute = false;
};

}  // namespace engine
