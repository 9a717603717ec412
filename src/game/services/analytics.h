#pragma once
// Turns game moments into analytics events with fixed names and parameters.
#include <string>

class Analytics {
public:
    Analytics() = delete;
    enum class LevelResult { win = 0, restart = 1, game_closed = 2 };
    enum class SkinType { car = 0, character = 1 };
    enum class SkinUnlockType { merge = 0 };

    static void LevelStart();
    static void LevelFinish(LevelResult result, int time, int progress, int place, int score);
    // A model bought with coins (unlockBySoft) or taken for watching an ad.
    static void SkinUnlock(SkinType skinType, const std::string& skinName, bool unlockBySoft);
    // A new top car made on the merge board; `skinId` is its merge level.
    static void UnlockSkin(int skinId, SkinType skinType, SkinUnlockType unlockType);
    // The paint screen opened on a level (once per level scene) with model `skinId`.
    static void OpenPaintCar(int skinId, int level);
};
