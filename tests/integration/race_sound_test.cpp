// A whole race heard through the recording: the WAV is as long as the simulated time,
// never silent while racing, louder at speed than parked on the line, and silent from
// start to end when the player switched sound off.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "engine/audio/clip_decoder.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "game/car/car.h"
#include "game/car/player_car_control.h"
#include "game/core/key_save.h"
#include "game/game_session.h"
#include "game/garage/car_skin_manager.h"
#include "game/race/game.h"
#include "game/ui/ui_controller.h"
#include "support/headless_options.h"

namespace {

namespace fs = std::filesystem;

struct Recording {
    engine::Pcm pcm;
    double simulated = 0;  // seconds the run simulated
    double startedAt = -1;
    double finishedAt = -1;
};

Recording RecordRace(int sounds, const std::string& file) {
    Game::ResetFirstLaunch();
    CarSkinManager::ResetSkinLists();
    const fs::path wav = fs::path(SM_TEST_OUT) / file;
    fs::create_directories(wav.parent_path());
    SessionOptions options = test_support::HeadlessOptions(7);
    options.recordAudio = wav.string();
    Recording r;
    engine::Log::SetEcho(false);
    {
        GameSession session(options);
        KeySave::SetInt(KeySave::sounds, sounds);
        session.Start();
        auto& e = session.engine();
        Autopilot::Options fingerOptions;
        fingerOptions.pressContinue = false;  // stay on the win screen while it rings
        Autopilot finger(fingerOptions);
        const engine::EventHandle started = Game::OnStartGameAction.Add([&] {
            if (r.startedAt < 0) r.startedAt = e.time().unscaledTime;
        });
        double winShownAt = -1;
        while (e.time().unscaledTime < 90.0) {
            e.RunFrame();
            finger.Tick();
            UIController* ui = UIController::Instance();
            if (winShownAt < 0 && ui && ui->IsWinPanelShown()) {
                winShownAt = e.time().unscaledTime;
                r.finishedAt = winShownAt;
            }
            // The win screen opens a second after the win and plays its jingle.
            if (winShownAt >= 0 && e.time().unscaledTime > winShownAt + 5.0) break;
        }
        Game::OnStartGameAction.Remove(started);
        r.simulated = e.time().unscaledTime;
    }
    const auto bytes = engine::ReadFile(wav);
    EXPECT_TRUE(bytes);
    std::string error;
    if (bytes) {
        auto pcm = engine::DecodeClip(
            std::span(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()), error);
        EXPECT_TRUE(pcm) << error;
        if (pcm) r.pcm = std::move(*pcm);
    }
    return r;
}

double Rms(const engine::Pcm& pcm, double from, double to) {
    const auto a = static_cast<std::size_t>(std::max(0.0, from) * pcm.rate) * pcm.channels;
    const auto b =
        std::min(pcm.samples.size(), static_cast<std::size_t>(to * pcm.rate) * pcm.channels);
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += double(pcm.samples[i]) * pcm.samples[i];
    return b > a ? std::sqrt(sum / (b - a)) : 0.0;
}

TEST(RaceSound, ARecordedRaceIsAsLongAsTheRunAndSoundsLouderAtSpeedThanParked) {
    const Recording r = RecordRace(1, "race_sound_on.wav");
    ASSERT_GT(r.startedAt, 0.0);
    ASSERT_GT(r.finishedAt, r.startedAt + 5.0);
    EXPECT_EQ(r.pcm.channels, 2);
    EXPECT_NEAR(r.pcm.seconds(), r.simulated, 0.05);

    const double parked = Rms(r.pcm, r.startedAt - 0.6, r.startedAt - 0.1);
    const double racing = Rms(r.pcm, r.startedAt + 4.0, r.finishedAt - 1.0);
    EXPECT_GT(parked, 100.0);  // the engine idles and the music plays
    EXPECT_GT(racing, 1.3 * parked);
    // Never silent while racing: every half second carries sound.
    for (double t = r.startedAt; t + 0.5 < r.finishedAt; t += 0.5)
        EXPECT_GT(Rms(r.pcm, t, t + 0.5), 300.0) << "at " << t << " s";
    // The win screen rings: louder while its jingle plays than once it has ended.
    EXPECT_GT(Rms(r.pcm, r.finishedAt + 1.1, r.finishedAt + 2.1),
              1.2 * Rms(r.pcm, r.finishedAt + 3.8, r.finishedAt + 4.8));
}

TEST(RaceSound, WithSoundSwitchedOffTheWholeRunIsSilent) {
    const Recording r = RecordRace(0, "race_sound_off.wav");
    ASSERT_GT(r.finishedAt, 0.0);
    EXPECT_NEAR(r.pcm.seconds(), r.simulated, 0.05);
    std::size_t loud = 0;
    for (std::int16_t s : r.pcm.samples)
        if (s != 0) ++loud;
    EXPECT_EQ(loud, 0u);
}

}  // namespace
