#pragma once
// The interface and merge-board sounds, and the player's sound switch. Every game sound
// plays through its `Master` group. Merges in quick succession climb in pitch (1.0, 1.1,
// 1.2, ...); a pause of more than 3 s starts the run again. Every button press clicks:
// the manager listens to all buttons at once, and a second click asked for in the same
// frame (a handler that also asks) is not played twice.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "game/core/engine_names.h"

class SoundManager : public Component {
    SM_COMPONENT(SoundManager, Component)
  public:
    struct PitchParam {
        float LastPlayTime = 0.0f;  // game time of the last play
        int PlayTimes = 0;          // plays in the current run
    };
    static constexpr float PitchRunGap = 3.0f;  // seconds without a merge that end a run
    static inline const std::string NoInstanceWarning = "Sound Manager hasn`t Instance";

    // The live manager of the scene, or null.
    static SoundManager* Instance() { return _instance.Get(); }
    engine::AudioMixerGroup* Master() const { return _masterGroup; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlayWin();
    void PlayBtnClick();
    static void PlayMergeTouch();
    static void PlayMergeDetouch();
    static void PlayMergeSuccess();
    static void PlayClip(engine::AudioClip* clip);
    // The listener volume becomes the saved "sounds" value: 1 full, 0 silent.
    void ChangeSoundsState();

    // What tests and the debug panel read.
    engine::AudioSource* PlainSource() const { return _audioSource.Get(); }
    engine::AudioSource* PitchSource() const { return _pitchAudioSource.Get(); }
    const PitchParam& MergeSuccessPitch() const { return _mergeSuccessPitch; }

  private:
    static void PlayPitchEffect(engine::AudioClip* clip, PitchParam& param);
    engine::AudioSource* AddSource();

    static inline Ref<SoundManager> _instance;

    // Per-object settings: the group's name and the clips' resource paths.
    std::string _master = "Master";
    std::string _win, _btnClick, _mergeTouch, _mergeDetouch, _mergeSuccess;

    engine::AudioMixerGroup* _masterGroup = nullptr;
    engine::AudioClip* _winClip = nullptr;
    engine::AudioClip* _btnClickClip = nullptr;
    engine::AudioClip* _mergeTouchClip = nullptr;
    engine::AudioClip* _mergeDetouchClip = nullptr;
    engine::AudioClip* _mergeSuccessClip = nullptr;
    Ref<engine::AudioSource> _audioSource;
    Ref<engine::AudioSource> _pitchAudioSource;
    PitchParam _mergeSuccessPitch;
    long long _clickFrame = -1;
};
