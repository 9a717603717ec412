/*
 * Turns the saved count of won levels and the size of the build list into a scene index or a loop
 * number. The two rules take plain numbers; the other methods feed them from the store and the
 * engine.
 */
#include "game/core/level_loader.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/core/key_save.h"

namespace {
// With no more level scenes than the ones kept out of the loop, the loop takes them all.
int FirstRepeated(int levels) {
    // Also keeps the callers' divisor at 1 or more: 3 levels give 3 - 2, 2 levels give 2 - 0.
    return levels > LevelLoader::_dontRepeatLevels ? LevelLoader::_dontRepeatLevels : 0;
}
}  // namespace

int LevelLoader::SceneIndexFor(int n, int sceneCount) {
    const int levels = sceneCount - _scenesBeforeLevels;
    if (levels <= 0) return _scenesBeforeLevels;  // not in the list: the load is refused
    if (n < 0) n = 0;
    int index = n;
    if (n >= levels) {
        const int repeatFrom = FirstRepeated(levels);
        // With 11 scenes there are 10 levels: n = 10 gives 2, n = 17 gives 9, n = 18 gives 2
        // again.
        index = (n - levels) % (levels - repeatFrom) + repeatFrom;
    }
    return index + _scenesBeforeLevels;
}

int LevelLoader::LevelLoopFor(int n, int sceneCount) {
    const int levels = sceneCount - _scenesBeforeLevels;
    if (levels <= 0 || n < levels) return 1;
    // With 10 levels a repeat is 8 long, so n = 10 to 17 is loop 2 and n = 18 starts loop 3.
    return (n - levels) / (levels - FirstRepeated(levels)) + 2;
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
