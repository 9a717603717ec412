// The board's sounds as the player hears them: grabbing and dropping a car, and merges
// that climb in pitch while they come quickly and start low again after a pause.
#include "engine/audio/audio_system.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "game/world/sound_manager.h"
#include "unit/game/garage/merge/board_fixture.h"

namespace {

class MergeSounds : public merge_test::BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine::AudioSystem::Install(engine::AudioConfig{});
        KeySave::Initialize();
        engine::Instantiate(*engine::Resources::LoadPrefab("Prefabs/Audio/Sound Manager"));
        e->RunFrame();
        sounds = SoundManager::Instance();
        ASSERT_NE(sounds, nullptr);
    }
    SoundManager* sounds = nullptr;
};

TEST_F(MergeSounds, QuickMergesOnTheBoardClimbInPitchAndAPauseStartsThemLowAgain) {
    Open("0,0,0,0,0,0,0,0,-1,-1");
    RunSeconds(4.0);
    // (cells merged, seconds waited before, pitch heard)
    struct Row {
        int from, to;
        double wait;
        float pitch;
    };
    const Row rows[] = {{0, 1, 0.0, 1.0f}, {2, 3, 1.0, 1.1f}, {4, 5, 1.0, 1.2f}, {6, 7, 4.0, 1.0f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.from);
        RunSeconds(r.wait);
        Board().Merge(r.from, r.to);
        EXPECT_NEAR(sounds->PitchSource()->pitch, r.pitch, 1e-4f);
        EXPECT_GE(sounds->PitchSource()->oneShotsPlaying(), 1);
    }
    // Two cars of different levels do not merge and make no merge sound.
    const int plays = sounds->MergeSuccessPitch().PlayTimes;
    Board().Merge(1, 8);
    EXPECT_EQ(sounds->MergeSuccessPitch().PlayTimes, plays);
}

TEST_F(MergeSounds, GrabbingAndDroppingACarSoundsOnThePlainSource) {
    Open("0,-1,-1,-1,-1,-1,-1,-1,-1,-1");
    CarsMerge::Car* car = Board().GetPlatform(0)->GetCar();
    ASSERT_NE(car, nullptr);
    RunSeconds(1.0);
    car->Touch();
    EXPECT_EQ(sounds->PlainSource()->oneShotsPlaying(), 1);
    car->Detouch(true);
    EXPECT_EQ(sounds->PlainSource()->oneShotsPlaying(), 2);
}

}  // namespace
