#pragma once
// Decides, each time a level scene loads, whether this level offers a reward car and
// which model it is. On the very first launch it also hands out the starting models.
// Lives on an object of the level that is active from the scene load on (the root of
// the reward screen's layout), so the offer is known before the race ends.
#include <optional>

#include "game/core/engine_names.h"

class RewardManager : public Component {
    SM_COMPONENT(RewardManager, Component)
  public:
    static RewardManager* Instance() { return _instance.Get(); }
    // A reward car is on offer on this level.
    static bool Active() { return _active; }
    // The skin id of the car on offer (meaningful while Active).
    static int RewardSkin() { return _rewardSkin; }

    void Awake() override;

    // The levels that offer a car, by levels won so far: 2, 6, 10, 14, ...
    static bool IsRewardLevel(int levelsWon);
    // The next model to offer after `lastRewardSkinId` among skins 1..skinCount-1: the
    // first one never listed ("unlockSkin" 0), going round past the end. The first
    // model is owned from the start and never offered. Empty when every one is listed.
    static std::optional<int> FindRewardSkin(int lastRewardSkinId, int skinCount);
    // Owns model 0 and lists models 1 to 3 in the collection, once per install.
    static void UnlockFirstCars();

  private:
    static inline Ref<RewardManager> _instance;
    static inline bool _active = false;
    static inline int _rewardSkin = 0;
};
