/*
 * A thin integer layer over the saved store in which a missing key reads as 0, so counters and
 * flags need no setup.
 */
#include "game/core/key_save.h"

#include "engine/base/prefs.h"

using engine::Prefs;

std::string KeySave::PerSkin(const std::string& prefix, int skinId) {
    return prefix + std::to_string(skinId);
}

int KeySave::GetInt(const std::string& key) { return Prefs::GetInt(key, 0); }
void KeySave::SetInt(const std::string& key, int value) { Prefs::SetInt(key, value); }

int KeySave::AddInt(const std::string& key, int value) {
    int sum = GetInt(key) + value;
    SetInt(key, sum);
    return sum;
}

void KeySave::SubstractInt(const std::string& key, int value) { SetInt(key, GetInt(key) - value); }

int KeySave::Coins() { return GetInt(coins); }

void KeySave::SetCoins(int value) {
    // Stored before the event, so a listener that calls Coins() reads the new balance.
    SetInt(coins, value);
    OnChangeCoins.Raise(value);
}

void KeySave::Initialize() {
    // Tests for the key and not its value, so a saved 0 stays off.
    if (!Prefs::HasKey(sounds)) SetInt(sounds, 1);
}
