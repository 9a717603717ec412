/*
 * Maps the saved count of won levels to a scene index and a loop number. Both rules split the
 * build into leading scenes, levels played once and levels that repeat, so they must change
 * together.
 */
#include "game/core/level_loader.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/core/key_save.h"

int LevelLoader::SceneIndexFor(int n, int sceneCount) {
    const int levels = sceneCount - _scenesBeforeLevels;
    int index = n;
    if (n >= levels) {
        int r = n - levels;
        const int loop = levels - _dontRepeatLevels;
        // With 11 scenes there are 10 levels, 8 of them repeating: 10 wins give scene 3, 17 give
        // scene 10 and 18 give scene 3 again. The repeating part must not be empty, as it is the
        // divisor.
        if (r >= loop) r %= loop;
        index = r + _dontRepeatLevels;
    }
    return index + _scenesBeforeLevels;
}

int LevelLoader::LevelLoopFor(int n, int sceneCount) {
    const int levels = sceneCount - _scenesBeforeLevels;
    if (n < levels) return 1;
    // The first pass is loop 1; with those 11 scenes, 10 wins give loop 2 and 18 give loop 3.
    return (n - levels) / (levels - _dontRepeatLevels) + 2;
}

void LevelLoader::LoadLevel() {
    auto& e = engine::Engine::Current();
    const int scenes = static_cast<int>(e.buildList().size());
    e.RequestSceneLoad(SceneIndexFor(KeySave::GetInt(KeySave::level), scenes));
}

void LevelLoader::LoadCurrentLevel() {
    auto& e = engine::Engine::Current();
    if (auto* s = e.activeScene()) e.RequestSceneLoad(s->name());
}

engine::Scene* LevelLoader::ActiveScene() { return engine::Engine::Current().activeScene(); }

int LevelLoader::GetLevelLoop() {
    return LevelLoopFor(KeySave::GetInt(KeySave::level),
                        static_cast<int>(engine::Engine::Current().buildList().size()));
}
