#pragma once
// The names of the saved-progress keys and the integer operations on the store
// that the rest of the game uses. Nothing is cached: every read goes to the store.
// A saved "level" reads within 0 and the largest int less one (the shown level is one
// more), "coins" within 0 and the largest int: a stored value outside is used clamped,
// with one warning. Sums saturate at those bounds instead of overflowing.
#include <cstdint>
#include <string>

#include "engine/base/event.h"

class KeySave {
  public:
    KeySave() = delete;

    static inline const std::string level = "level";
    static inline const std::string sounds = "sounds";
    static inline const std::string unlockFirstCars = "unlockFirstCars";
    static inline const std::string selectedSkinId = "selectedSkinId";
    static inline const std::string unlockSkin = "unlockSkin";
    static inline const std::string skinUpgradeLevel = "skinUpgradeLevel";
    static inline const std::string rewardSkinId = "rewardSkinId";
    static inline const std::string lastNotGetRewardedSkinId = "lastNotGetRewardedSkinId";
    static inline const std::string interstitialShown = "interstitialShown";
    static inline const std::string gdprAccept = "gdprAccept";
    static inline const std::string levelCount = "levelCount";
    static inline const std::string levelStarted = "levelStarted";
    static inline const std::string carsMergeData = "carsMergeData";
    static inline const std::string carsMergeTutorialComplete = "carsMergeTutorialComplete";
    static inline const std::string carsMergeSpawnCount = "carsMergeSpawnCount";
    static inline const std::string carsMergeLoopLevel = "carsMergeLoopLevel";
    // Stored under a different name than the field's; the stored name is what devices have.
    static inline const std::string isColorChangedForAds = "showAdsColorChange";
    static inline const std::string firstFreeColorCar = "firstFreeColorCar";

    // Per-model key: prefix followed by the skin id in decimal ("unlockSkin3").
    static std::string PerSkin(const std::string& prefix, int skinId);

    static int GetInt(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static int AddInt(const std::string& key, int value);
    static void SubstractInt(const std::string& key, int value);

    static int Coins();
    static void SetCoins(int value);  // raises OnChangeCoins with the new balance
    // Coins + amount, kept within 0 and the largest int, written through SetCoins.
    static int AddCoins(std::int64_t amount);
    static inline engine::Event<int> OnChangeCoins;

    // Once, after the first scene has loaded: "sounds" defaults to on.
    static void Initialize();

  private:
    static inline const std::string coins = "coins";
};
