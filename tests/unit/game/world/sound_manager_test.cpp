// The interface sounds: the merge pitch run and its reset, calls without a manager, the
// player's sound switch, and the click every button press makes.
#include "game/world/sound_manager.h"

#include "engine/ui/button.h"
#include "sound_test_support.h"

namespace {

using sound_test::SoundWorld;

class SoundManagerTest : public SoundWorld {
  protected:
    SoundManager* Manager() {
        Spawn("Prefabs/Audio/Sound Manager");
        e->RunFrame();  // it starts
        return SoundManager::Instance();
    }
    void Wait(double seconds) { e->RunSeconds(seconds); }
};

TEST_F(SoundManagerTest, QuickMergesClimbInPitchAndAPauseOfMoreThanThreeSecondsStartsAgain) {
    SoundManager* m = Manager();
    ASSERT_NE(m, nullptr);
    Wait(5.0);  // well past the start, so the first merge starts a run
    // (seconds since the previous merge, pitch heard)
    const std::pair<double, float> merges[] = {{0.0, 1.0f}, {1.0, 1.1f}, {1.0, 1.2f}, {2.9, 1.3f},
                                               {4.0, 1.0f}, {0.5, 1.1f}, {3.2, 1.0f}};
    for (auto [gap, pitch] : merges) {
        SCOPED_TRACE(gap);
        Wait(gap);
        SoundManager::PlayMergeSuccess();
        EXPECT_NEAR(m->PitchSource()->pitch, pitch, 1e-4f);
        EXPECT_GE(m->PitchSource()->oneShotsPlaying(), 1);
    }
    EXPECT_EQ(m->MergeSuccessPitch().PlayTimes, 1);
}

TEST_F(SoundManagerTest, WithoutAManagerEachSoundCallWarnsAndPlaysNothing) {
    const int free = audio->freeVoices();
    SoundManager::PlayMergeTouch();
    SoundManager::PlayMergeDetouch();
    SoundManager::PlayMergeSuccess();
    SoundManager::PlayClip(engine::AudioClip::Load("Sounds/UI/Click"));
    EXPECT_EQ(LinesContaining("Sound Manager hasn`t Instance"), 4);
    EXPECT_EQ(audio->freeVoices(), free);
    // A destroyed manager counts as none.
    SoundManager* m = Manager();
    engine::Destroy(&m->gameObject());
    e->RunFrame();
    SoundManager::PlayMergeTouch();
    EXPECT_EQ(LinesContaining("Sound Manager hasn`t Instance"), 5);
}

TEST_F(SoundManagerTest, TheMergeBoardSoundsPlayOnThePlainSource) {
    SoundManager* m = Manager();
    SoundManager::PlayMergeTouch();
    SoundManager::PlayMergeDetouch();
    EXPECT_EQ(m->PlainSource()->oneShotsPlaying(), 2);
    EXPECT_GT(Listen(3), 300.0);
}

TEST_F(SoundManagerTest, TheSoundSwitchSilencesEverythingAndTurnsItBack) {
    // (saved "sounds", listener volume): a damaged store never makes it louder than full.
    const std::pair<int, float> rows[] = {{1, 1.0f}, {0, 0.0f}, {7, 1.0f}, {-3, 0.0f}};
    for (auto [saved, volume] : rows) {
        SCOPED_TRACE(saved);
        Start(SM_ASSET_DIR);
        KeySave::SetInt(KeySave::sounds, saved);
        SoundManager* m = Manager();  // applies the saved state when it starts
        EXPECT_FLOAT_EQ(audio->listenerVolume(), volume);
        m->PlayWin();
        const double heard = Listen(20);
        if (volume == 0.0f)
            EXPECT_EQ(heard, 0.0);
        else
            EXPECT_GT(heard, 300.0);
    }
    // The settings screen's toggle: store, then apply.
    KeySave::SetInt(KeySave::sounds, 0);
    SoundManager::Instance()->ChangeSoundsState();
    EXPECT_EQ(audio->listenerVolume(), 0.0f);
    SoundManager::Instance()->PlayWin();
    EXPECT_EQ(Listen(10), 0.0);
    KeySave::SetInt(KeySave::sounds, 1);
    SoundManager::Instance()->ChangeSoundsState();
    SoundManager::Instance()->PlayWin();
    EXPECT_GT(Listen(10), 300.0);
}

TEST_F(SoundManagerTest, EveryButtonPressClicksOnceEvenWhenItsHandlerAlsoAsks) {
    SoundManager* m = Manager();
    auto* plain = GameObject::Create("Plain")->AddComponent<engine::Button>();
    auto* asking = GameObject::Create("Asking")->AddComponent<engine::Button>();
    asking->onClick.Add([m] { m->PlayBtnClick(); });
    auto* locked = GameObject::Create("Locked")->AddComponent<engine::Button>();
    locked->SetInteractable(false);
    e->RunFrame();

    EXPECT_TRUE(plain->Press());
    EXPECT_EQ(m->PlainSource()->oneShotsPlaying(), 1);
    Listen(10);
    EXPECT_TRUE(asking->Press());
    EXPECT_EQ(m->PlainSource()->oneShotsPlaying(), 1);
    Listen(10);
    EXPECT_FALSE(locked->Press());
    EXPECT_EQ(m->PlainSource()->oneShotsPlaying(), 0);
    // Without a manager a press is silent and says nothing.
    engine::Destroy(&m->gameObject());
    e->RunFrame();
    const int free = audio->freeVoices();
    EXPECT_TRUE(plain->Press());
    EXPECT_EQ(audio->freeVoices(), free);
    EXPECT_EQ(LinesContaining("Sound Manager hasn`t Instance"), 0);
}

TEST_F(SoundManagerTest, ItsSoundsGoThroughItsMasterGroup) {
    SoundManager* m = Manager();
    ASSERT_NE(m->Master(), nullptr);
    EXPECT_EQ(m->Master()->name(), "Master");
    m->Master()->SetMute(true);
    m->PlayWin();
    SoundManager::PlayMergeSuccess();
    EXPECT_EQ(Listen(10), 0.0);
    m->Master()->SetMute(false);
    EXPECT_GT(Listen(10), 300.0);
}

TEST_F(SoundManagerTest, AManagerWhoseClipsAreMissingStaysSilentAndSaysSoOncePerClip) {
    GameObject* o = GameObject::Create("Sound Manager");
    o->SetActive(false);  // wakes once its clips are set, as a loaded prefab does
    auto* m = o->AddComponent<SoundManager>();
    engine::LoadContext ctx;
    for (const char* field : {"_win", "_btnClick", "_mergeTouch", "_mergeSuccess"})
        SoundManager::StaticType().Find(field)->read(*m, std::string("Sounds/Nowhere/") + field,
                                                     ctx);
    SoundManager::StaticType().Find("_mergeDetouch")->read(*m, "Sounds/Nowhere/_win", ctx);
    o->SetActive(true);
    e->RunFrame();
    ASSERT_EQ(SoundManager::Instance(), m);
    EXPECT_EQ(LinesContaining("audio: clip \"Sounds/Nowhere/"), 4);  // one per missing file
    for (int i = 0; i < 3; ++i) {
        m->PlayWin();
        m->PlayBtnClick();
        SoundManager::PlayMergeTouch();
        SoundManager::PlayMergeSuccess();
        e->RunFrame();
    }
    EXPECT_EQ(m->PlainSource()->oneShotsPlaying(), 0);
    EXPECT_EQ(Listen(5), 0.0);
    EXPECT_EQ(LinesContaining("Sound Manager hasn`t Instance"), 0);
    EXPECT_EQ(LinesContaining("audio: clip \"Sounds/Nowhere/"), 4);  // and no more later
    // The pitch run still counts: the sound is missing, not the merges.
    EXPECT_EQ(m->MergeSuccessPitch().PlayTimes, 3);
}

}  // namespace
