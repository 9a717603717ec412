#pragma once
// The music: one player for the whole run, kept across scene loads. On every change of
// the active scene it picks the track for the saved level (clips cycle with the level)
// and starts it from the beginning, unless that level's track is already playing: a
// replay, or a return to the level without a win, keeps the music going.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/core/engine_names.h"

class MusicManager : public Component {
    SM_COMPONENT(MusicManager, Component)
  public:
    void Awake() override;
    void OnDestroy() override;

    static MusicManager* Instance() { return _instance.Get(); }
    // The level whose track plays (-1 before any), and the clip index for a level.
    int CurrentLevel() const { return _currentLevel; }
    static int ClipIndexFor(int level, int clipCount);
    engine::AudioSource* Source() const { return _source.Get(); }

  private:
    void OnActiveSceneChanged();

    static inline Ref<MusicManager> _instance;
    std::vector<std::string> _clips;  // per-object: resource paths of the tracks
    Ref<engine::AudioSource> _source;
    int _currentLevel = -1;
    EventHandle _sceneHandle = 0;
    bool _subscribed = false;
};
