// The music: the track follows the saved level, a replay or a return to the same level
// does not restart it, and one player lives across scene loads.
#include "game/world/music_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/base/files.h"
#include "sound_test_support.h"
#include "world_test_support.h"

namespace {

using sound_test::SoundWorld;

TEST(MusicChoice, TracksCycleWithTheLevel) {
    // With four clips, levels 0 to 5 play clips 0, 1, 2, 3, 0, 1.
    const int expected[] = {0, 1, 2, 3, 0, 1};
    for (int level = 0; level < 6; ++level)
        EXPECT_EQ(MusicManager::ClipIndexFor(level, 4), expected[level]);
    EXPECT_EQ(MusicManager::ClipIndexFor(7, 3), 1);
    EXPECT_EQ(MusicManager::ClipIndexFor(-1, 3), 2);  // a damaged save still picks a track
    EXPECT_EQ(MusicManager::ClipIndexFor(5, 0), -1);
}

class MusicManagerTest : public SoundWorld {
  protected:
    void SetUp() override {
        // Two small scenes that each hold the music player, as every scene of a build may.
        const std::string scene =
            R"({"objects": [{"id": "m", "prefab": "Prefabs/Audio/Music", "name": "Music"}]})";
        assets.Write("Scenes/A.json", scene);
        assets.Write("Scenes/B.json", scene);
        const auto music =
            engine::ReadFile(std::string(SM_ASSET_DIR) + "/Resources/Prefabs/Audio/Music.json");
        ASSERT_TRUE(music);
        assets.Write("Resources/Prefabs/Audio/Music.json", *music);
        Start(assets.Root());
        e->SetBuildList({"Scenes/A", "Scenes/B"});
    }
    void Load(const std::string& scene, int level) {
        KeySave::SetInt(KeySave::level, level);
        e->RequestSceneLoad(scene);
        e->RunFrame();
        e->RunFrame();  // a second player that came with the scene is gone
    }
    std::string Playing() const {
        MusicManager* m = MusicManager::Instance();
        if (!m || !m->Source() || !m->Source()->clip() || !m->Source()->isPlaying()) return "";
        return m->Source()->clip()->name();
    }

    world_test::TempAssets assets;
};

TEST_F(MusicManagerTest, TheTrackFollowsTheSavedLevelAndAReplayKeepsItGoing) {
    Load("Scenes/A", 0);
    EXPECT_EQ(Playing(), "Sounds/Music/Track 1");
    e->RunSeconds(2.0);
    const float before = MusicManager::Instance()->Source()->time();
    EXPECT_GT(before, 1.5f);
    Load("Scenes/B", 0);  // the same level again: a replay
    EXPECT_EQ(Playing(), "Sounds/Music/Track 1");
    EXPECT_GE(MusicManager::Instance()->Source()->time(), before);
    EXPECT_EQ(e->FindObjectsOfType<MusicManager>().size(), 1u);

    Load("Scenes/A", 1);  // the level was won
    EXPECT_EQ(Playing(), "Sounds/Music/Track 2");
    EXPECT_LT(MusicManager::Instance()->Source()->time(), 0.1f);
    Load("Scenes/B", 2);
    EXPECT_EQ(Playing(), "Sounds/Music/Track 3");
    Load("Scenes/A", 3);
    EXPECT_EQ(Playing(), "Sounds/Music/Track 1");
    EXPECT_EQ(MusicManager::Instance()->CurrentLevel(), 3);
    EXPECT_EQ(e->FindObjectsOfType<MusicManager>().size(), 1u);
}

TEST_F(MusicManagerTest, TheMusicIsHeardAndFollowsTheSoundSwitch) {
    Load("Scenes/A", 0);
    EXPECT_GT(Listen(30), 300.0);
    engine::AudioListener::SetVolume(0.0f);
    Listen(2);  // the device glides to the new volume
    EXPECT_EQ(Listen(30), 0.0);
}

}  // namespace
