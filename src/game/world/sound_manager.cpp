/*
 * Plays the interface and merge sounds through two audio sources that `Awake` creates, one for
 * plain clips and one whose pitch changes. Button clicks and merge cues arrive through global
 * events, which `Awake` subscribes to and `OnDestroy` leaves. The static play methods find the
 * live manager through `Instance()` and log a warning when there is none. The saved sound switch
 * acts on the listener, so it is applied once in `Start` and again when `ChangeSoundsState` is
 * called.
 */
#include "game/world/sound_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/button.h"
#include "game/core/key_save.h"
#include "game/garage/merge/merge_sound_cues.h"

SM_DEFINE_COMPONENT(SoundManager) {
    f("_master", &SoundManager::_master);
    f("_win", &SoundManager::_win);
    f("_btnClick", &SoundManager::_btnClick);
    f("_mergeTouch", &SoundManager::_mergeTouch);
    f("_mergeDetouch", &SoundManager::_mergeDetouch);
    f("_mergeSuccess", &SoundManager::_mergeSuccess);
}

engine::AudioSource* SoundManager::AddSource() {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    source->SetOutput(_masterGroup);
    return source;
}

void SoundManager::Awake() {
    _instance.Reset(this);
    // The group must be found before the `AddSource` calls below, which hand it to each new
    // source. With no audio system it stays null.
    if (auto* audio = engine::AudioSystem::TryGet()) _masterGroup = &audio->Group(_master);
    _audioSource.Reset(AddSource());
    _pitchAudioSource.Reset(AddSource());
    _winClip = engine::AudioClip::Load(_win);
    _btnClickClip = engine::AudioClip::Load(_btnClick);
    _mergeTouchClip = engine::AudioClip::Load(_mergeTouch);
    _mergeDetouchClip = engine::AudioClip::Load(_mergeDetouch);
    _mergeSuccessClip = engine::AudioClip::Load(_mergeSuccess);
    engine::Button::AnyClicked.Add([this](engine::Button&) { PlayBtnClick(); }, this);
    CarsMerge::SoundCues::touch.Add([] { PlayMergeTouch(); }, this);
    CarsMerge::SoundCues::detouch.Add([] { PlayMergeDetouch(); }, this);
    CarsMerge::SoundCues::mergeSuccess.Add([] { PlayMergeSuccess(); }, this);
}

void SoundManager::Start() { ChangeSoundsState(); }

void SoundManager::OnDestroy() {
    // The subscriptions outlive this object unless removed by owner, and the click handler holds a
    // bare `this`.
    engine::Button::AnyClicked.RemoveOwner(this);
    CarsMerge::SoundCues::touch.RemoveOwner(this);
    CarsMerge::SoundCues::detouch.RemoveOwner(this);
    CarsMerge::SoundCues::mergeSuccess.RemoveOwner(this);
    // Another manager may have taken over `_instance` in its own `Awake`, so only this manager's
    // own entry is cleared.
    if (_instance.Get() == this) _instance.Reset();
}

void SoundManager::ChangeSoundsState() {
    engine::AudioListener::SetVolume(static_cast<float>(KeySave::GetInt(KeySave::sounds)));
}

void SoundManager::PlayWin() {
    if (auto* source = _audioSource.Get()) source->PlayOneShot(_winClip);
}

void SoundManager::PlayBtnClick() {
    // One press, one click, however many places ask for it.
    if (_clickFrame == Time::frameCount()) return;
    // If a button's event and its handler both ask in frame 500, the first call stores 500 and the
    // second returns above. The initial -1 matches no real frame.
    _clickFrame = Time::frameCount();
    if (auto* source = _audioSource.Get()) source->PlayOneShot(_btnClickClip);
}

void SoundManager::PlayClip(engine::AudioClip* clip) {
    SoundManager* manager = Instance();
    if (!manager) {
        Log::Warning(NoInstanceWarning);
        return;
    }
    if (auto* source = manager->_audioSource.Get()) source->PlayOneShot(clip);
}

void SoundManager::PlayMergeTouch() {
    if (SoundManager* m = Instance())
        PlayClip(m->_mergeTouchClip);
    else
        Log::Warning(NoInstanceWarning);
}

void SoundManager::PlayMergeDetouch() {
    if (SoundManager* m = Instance())
        PlayClip(m->_mergeDetouchClip);
    else
        Log::Warning(NoInstanceWarning);
}

void SoundManager::PlayMergeSuccess() {
    SoundManager* m = Instance();
    if (!m) {
        Log::Warning(NoInstanceWarning);
        return;
    }
    PlayPitchEffect(m->_mergeSuccessClip, m->_mergeSuccessPitch);
}

void SoundManager::PlayPitchEffect(engine::AudioClip* clip, PitchParam& param) {
    SoundManager* m = Instance();
    if (!m) {
        Log::Warning(NoInstanceWarning);
        return;
    }
    const auto now = static_cast<float>(Time::time());
    // The count restarts at 0 and is raised below before it is used, so the first merge of a run
    // plays at 0.9 + 0.1 * 1 = 1.0. Merges at 10 s, 12 s and 14 s play at 1.0, 1.1 and 1.2, since
    // each gap is measured from the previous merge, not from the start of the run.
    if (now - param.LastPlayTime > PitchRunGap) param.PlayTimes = 0;
    param.LastPlayTime = now;
    param.PlayTimes += 1;
    if (auto* source = m->_pitchAudioSource.Get()) {
        source->pitch = 0.9f + 0.1f * static_cast<float>(param.PlayTimes);
        source->PlayOneShot(clip);
    }
}
