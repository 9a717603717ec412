// The player's car sounds: the engine note's rules, landing thumps by air time, impacts,
// bots staying quiet, and the skid sound of one wheel at a time.
#include "game/world/car_sounds.h"

#include "engine/audio/audio_system.h"
#include "game/world/sound_manager.h"
#include "game/world/wheel_effects.h"
#include "unit/game/car/car_fixture.h"

namespace {

// NextRpmValue is called with plain numbers, so the rule is tested without a car or an audio
// device.
TEST(CarSoundsRules, TheEngineNoteClimbsWithSpeedAndTimeOnTheGroundAndSinksInTheAir) {
    struct Row {
        const char* name;
        float current;
        bool grounded;
        float speed, maxSpeed, groundedTime, dt;
        float expected;
    };
    // Just landed: 2 s on the ground is a time share of 0.4, so the target is 0.1 + 0.7 x 0.4 =
    // 0.38, and half the gap from 0.1 ends at 0.24. A frame of 0.5 s closes the whole gap without
    // overshooting, and a top speed of 0 counts as no speed share.
    const Row rows[] = {
        // target 0.1 + 0.7 x min(speed share, time share); a frame of 0.1 s closes half the gap
        {"parked", 0.1f, true, 0, 100, 10, 0.1f, 0.1f},
        {"full speed, long on the ground", 0.1f, true, 100, 100, 10, 0.1f, 0.1f + 0.5f * 0.7f},
        {"half speed", 0.1f, true, 50, 100, 10, 0.1f, 0.1f + 0.5f * 0.35f},
        {"just landed at full speed", 0.1f, true, 100, 100, 2, 0.1f, 0.1f + 0.5f * 0.28f},
        {"faster than the top speed", 0.8f, true, 180, 100, 10, 0.1f, 0.8f},
        {"in the air it sinks toward 0.2", 1.0f, false, 100, 100, -1, 0.1f, 0.6f},
        {"a long frame jumps to the target", 0.1f, false, 0, 100, -1, 0.5f, 0.2f},
        {"no top speed", 0.1f, true, 50, 0, 10, 0.1f, 0.1f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_NEAR(CarSounds::NextRpmValue(r.current, r.grounded, r.speed, r.maxSpeed,
                                            r.groundedTime, r.dt),
                    r.expected, 1e-5f);
    }
}

TEST(CarSoundsRules, ThePitchWobblesOverTwoSecondsAndLandingsGrowWithAirTime) {
    // The pitch rises from 1.0 to 1.2 in the first second and is back at 1.0 after two; at 3 s it
    // is at the peak again, so the pattern repeats.
    const std::pair<float, float> wobble[] = {{0, 1.0f},    {0.5f, 1.1f}, {1, 1.2f},
                                              {1.5f, 1.1f}, {2, 1.0f},    {3, 1.2f}};
    for (auto [t, pitch] : wobble) EXPECT_NEAR(CarSounds::WobblePitch(t), pitch, 1e-5f) << t;
    // The volume is 1.2 times the air time, held between 0 and 1: 0.5 s gives 0.6, 2 s stops at 1,
    // and a negative time gives silence.
    const std::pair<float, float> landing[] = {
        {0, 0}, {0.5f, 0.6f}, {0.83f, 0.996f}, {2, 1}, {-1, 0}};
    for (auto [air, volume] : landing)
        EXPECT_NEAR(CarSounds::GroundSoundVolume(air), volume, 1e-5f) << air;
}

class CarSoundsTest : public car_test::CarWorld {
  protected:
    void SetUp() override {
        CarWorld::SetUp();
        engine::AudioConfig config;
        // The audio system is installed before a test creates its cars, so their sounds find it
        // when they start. The pointer lets tests count free voices.
        audio = &engine::AudioSystem::Install(config);
        Ground();
    }
    engine::AudioSystem* audio = nullptr;
};

TEST_F(CarSoundsTest, ThePlayersCarSoundsAndABotsCarStaysQuiet) {
    Car* player = DrivenCar({0, 0.05f, 0});
    Car* bot = RaceCar("Prefabs/Race Cars/Bot Car", {6, 0.05f, 0});
    Seconds(1.0);  // settled, and the thump of settling on the wheels is over
    auto* mine = player->gameObject().GetComponent<CarSounds>();
    auto* theirs = bot->gameObject().GetComponent<CarSounds>();
    ASSERT_TRUE(mine && theirs);
    EXPECT_TRUE(mine->isActiveAndEnabled());
    EXPECT_FALSE(theirs->enabled());
    ASSERT_NE(mine->Source(), nullptr);
    EXPECT_TRUE(mine->Source()->spatial);
    EXPECT_EQ(mine->Source()->minDistance, 8.0f);
    EXPECT_EQ(mine->Source()->maxDistance, 500.0f);
    ASSERT_NE(mine->Synthesizer(), nullptr);
    EXPECT_TRUE(mine->Synthesizer()->isPlaying());

    // Taken right before the bot's hit: a call made directly on the disabled component must still
    // not use up a voice.
    const int free = audio->freeVoices();
    theirs->PlayHitSound(1.0f);
    EXPECT_EQ(audio->freeVoices(), free);
    mine->PlayHitSound(0.7f);
    // Exactly one, which holds only because the settling thump has already ended.
    EXPECT_EQ(mine->Source()->oneShotsPlaying(), 1);

    // Every skid source of the player's wheels is heard, the bot's are not.
    for (WheelEffects* w : player->gameObject().GetComponentsInChildren<WheelEffects>()) {
        ASSERT_NE(w->AudioSource(), nullptr);
        EXPECT_EQ(w->AudioSource()->volume, 1.0f);
    }
    for (WheelEffects* w : bot->gameObject().GetComponentsInChildren<WheelEffects>())
        EXPECT_EQ(w->AudioSource()->volume, 0.0f);
}

TEST_F(CarSoundsTest, TheEngineRevsAsTheCarDrivesAndFlaresInTheAir) {
    Car* car = DrivenCar({0, 0.05f, 0});
    auto* sounds = car->gameObject().GetComponent<CarSounds>();
    Seconds(1.0);
    engine::EngineSound* synth = sounds->Synthesizer();
    ASSERT_NE(synth, nullptr);
    const float parked = synth->rpm;
    // A parked car rests at the bottom of the range, a tenth of the top revs, give or take 2% of
    // the top.
    EXPECT_NEAR(parked, 0.1f * synth->maxRPM, 0.02f * synth->maxRPM);
    driver->accel = 1.0f;
    Seconds(6.0);
    EXPECT_GT(synth->rpm, 2.5f * parked);
    // Take-off: the engine flares to the top at once.
    sounds->Controller_OnGroundedStateChange(false);
    // No frame runs between the event and this check, so the jump to 1 happens in the handler
    // itself and not by gradual approach.
    EXPECT_EQ(sounds->CurrentRpmValue(), 1.0f);
    EXPECT_EQ(sounds->GroundedTime(), 0.0f);
}

TEST_F(CarSoundsTest, ALandingThumpsAfterAJumpAndTheGroundTimeRestartsAtTwo) {
    Car* car = DrivenCar({0, 0.05f, 0});
    auto* sounds = car->gameObject().GetComponent<CarSounds>();
    Steps(5);
    // The handler is called by hand, so the air time is exact and the car does not really have to
    // jump.
    sounds->Controller_OnGroundedStateChange(false);
    e.RunSeconds(0.5);
    // In the air the ground time runs below zero, so -0.5 stands for half a second of flight. The
    // landing then reads its air time from it.
    EXPECT_NEAR(sounds->GroundedTime(), -0.5f, 0.03f);
    sounds->Controller_OnGroundedStateChange(true);
    // Starting at 2 instead of 0 gives the engine note a time share of 0.4 straight after landing,
    // so the revs do not fall to the parked level.
    EXPECT_EQ(sounds->GroundedTime(), 2.0f);
    EXPECT_EQ(sounds->Source()->oneShotsPlaying(), 1);
}

TEST_F(CarSoundsTest, OnlyOneWheelOfACarPlaysItsSkidSound) {
    Car* car = DrivenCar({0, 0.05f, 0});
    Steps(2);
    auto wheels = car->gameObject().GetComponentsInChildren<WheelEffects>();
    ASSERT_EQ(wheels.size(), 4u);
    // A hard turn at speed: the drive model picks the wheels that sound.
    driver->accel = 1.0f;
    int mostAtOnce = 0, sounded = 0;
    for (int step = 0; step < 400; ++step) {
        // Steps 0 to 150 run straight to build up speed; full steering after that makes the tyres
        // slide.
        driver->steering = step > 150 ? 1.0f : 0.0f;
        Steps(1);
        int playing = 0;
        for (WheelEffects* w : wheels) {
            // The flag a wheel reports has to agree with its real audio source on each step, or
            // the count below would mean nothing.
            EXPECT_EQ(w->PlayingAudio(), w->AudioSource()->isPlaying());
            if (w->PlayingAudio()) ++playing;
        }
        mostAtOnce = std::max(mostAtOnce, playing);
        // Adds up over all steps, so it shows whether any skid was heard during the run, while
        // mostAtOnce keeps the highest count in a single step.
        sounded += playing;
    }
    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_GT(sounded, 0) << "the turn never slid";
}

}  // namespace
