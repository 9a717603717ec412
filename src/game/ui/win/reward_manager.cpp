#include "game/ui/win/reward_manager.h"

#include "game/core/key_save.h"
#include "game/garage/car_skin_manager.h"

SM_DEFINE_COMPONENT(RewardManager) {}

namespace {
constexpr int FirstListedModels = 3;  // models 1..3 are shown, locked, from the start
constexpr int Listed = 1;
constexpr int Owned = 2;

int UnlockState(int skinId) {
    return KeySave::GetInt(KeySave::PerSkin(KeySave::unlockSkin, skinId));
}
}  // namespace

void RewardManager::UnlockFirstCars() {
    if (KeySave::GetInt(KeySave::unlockFirstCars) != 0) return;
    KeySave::SetInt(KeySave::unlockFirstCars, 1);
    KeySave::SetInt(KeySave::PerSkin(KeySave::unlockSkin, 0), Owned);
    for (int id = 1; id <= FirstListedModels; ++id)
        KeySave::SetInt(KeySave::PerSkin(KeySave::unlockSkin, id), Listed);
}

bool RewardManager::IsRewardLevel(int levelsWon) {
    // levelsWon == max(4 * ceil((levelsWon - 2) / 4), 0) + 2, in integer steps.
    const int offset = levelsWon - 2;
    const int quarters = offset > 0 ? (offset + 3) / 4 : -((-offset) / 4);
    const int rounded = quarters * 4 > 0 ? quarters * 4 : 0;
    return levelsWon == rounded + 2;
}

std::optional<int> RewardManager::FindRewardSkin(int lastRewardSkinId, int skinCount) {
    if (skinCount < 2) return std::nullopt;
    // A saved id outside 1..count-1 (the last model, or a stale value) starts over at 1,
    // so the offer is always a real model and the search always ends.
    int candidate = lastRewardSkinId + 1;
    if (candidate < 1 || candidate >= skinCount) candidate = 1;
    for (int tried = 1; tried < skinCount; ++tried) {
        if (UnlockState(candidate) == 0) return candidate;
        if (++candidate >= skinCount) candidate = 1;
    }
    return std::nullopt;
}

void RewardManager::Awake() {
    UnlockFirstCars();
    _instance = this;
    _active = false;
    const int levelsWon = KeySave::GetInt(KeySave::level);
    if (!IsRewardLevel(levelsWon)) return;
    const int skinCount = static_cast<int>(CarSkinManager::PlayerSkins().size());
    if (auto skin = FindRewardSkin(KeySave::GetInt(KeySave::rewardSkinId), skinCount)) {
        _active = true;
        _rewardSkin = *skin;
    }
}
