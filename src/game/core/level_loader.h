#pragma once
// Decides which scene of the build holds the next level, and loops over the level
// scenes (leaving out the first ones) once all of them have been played.
#include <string>

namespace engine {
class Scene;
}

class LevelLoader {
  public:
    LevelLoader() = delete;

    static constexpr int _scenesBeforeLevels = 1;
    static constexpr int _dontRepeatLevels = 2;

    static void LoadLevel();
    static void LoadCurrentLevel();
    static engine::Scene* ActiveScene();
    static int GetLevelLoop();
    // The shown number of the level being raced, taken when its race controller woke (a
    // win saves the next level before the race's last reports); 0 with no race.
    static int RaceLevel() { return _raceLevel; }
    static void SetRaceLevel(int level) { _raceLevel = level; }

    // The rules themselves, for N levels won and S scenes in the build.
    static int SceneIndexFor(int levelsWon, int sceneCount);
    static int LevelLoopFor(int levelsWon, int sceneCount);

  private:
    static inline int _raceLevel = 0;
};
