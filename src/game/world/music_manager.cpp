/*
 * Keeps a single music player alive across scenes and changes its track when the saved level
 * differs from the last one seen. Awake claims the instance and subscribes to scene changes, and
 * OnDestroy undoes both.
 */
#include "game/world/music_manager.h"

#include "engine/audio/audio_clip.h"
#include "game/core/key_save.h"

SM_DEFINE_COMPONENT(MusicManager) { f("_clips", &MusicManager::_clips); }

int MusicManager::ClipIndexFor(int level, int clipCount) {
    if (clipCount <= 0) return -1;
    const int i = level % clipCount;
    // The remainder keeps the sign of the level: -1 with 3 clips gives -1, which becomes 2.
    return i < 0 ? i + clipCount : i;  // a corrupted negative level still picks a track
}

void MusicManager::Awake() {
    if (_instance) {
        // A scene loaded again brings its own copy: the one already playing stays.
        engine::Destroy(&gameObject());
        return;
    }
    _instance.Reset(this);
    auto& e = engine::Engine::Current();
    e.DontDestroyOnLoad(gameObject());
    _source.Reset(gameObject().GetComponent<engine::AudioSource>());
    _sceneHandle = e.activeSceneChanged.Add(
        [this](const std::string&, engine::Scene&) { OnActiveSceneChanged(); });
    _subscribed = true;
    // The subscription reports later changes only, so the first track is started by hand.
    OnActiveSceneChanged();
}

void MusicManager::OnDestroy() {
    if (_subscribed) {
        if (auto* e = engine::Engine::TryCurrent()) e->activeSceneChanged.Remove(_sceneHandle);
        _subscribed = false;
    }
    // A duplicate destroyed in Awake also gets here and must not clear the instance that is still
    // playing.
    if (_instance.Get() == this) _instance.Reset();
}

void MusicManager::OnActiveSceneChanged() {
    const int level = KeySave::GetInt(KeySave::level);
    if (level == _currentLevel) return;
    _currentLevel = level;
    engine::AudioSource* source = _source.Get();
    const int index = ClipIndexFor(level, static_cast<int>(_clips.size()));
    if (!source || index < 0) return;
    source->SetClip(engine::AudioClip::Load(_clips[static_cast<std::size_t>(index)]));
    source->Play();
}
