#include "game/core/key_save.h"

#include <climits>
#include <cstdint>
#include <map>
#include <optional>

#include "engine/base/log.h"
#include "engine/base/prefs.h"

using engine::Prefs;

namespace {

struct Range {
    int low;
    int high;
};

// The saved values the game can only go on with inside bounds: the shown level is
// "level" + 1, and a balance is never negative.
std::optional<Range> RangeOf(const std::string& key) {
    if (key == KeySave::level) return Range{0, INT_MAX - 1};
    if (key == "coins") return Range{0, INT_MAX};
    return std::nullopt;
}

int Clamp(std::int64_t value, const Range& r) {
    return value < r.low ? r.low : value > r.high ? r.high : static_cast<int>(value);
}

int ClampToInt(std::int64_t value) { return Clamp(value, Range{INT_MIN, INT_MAX}); }

// Said once per key and value, not at every read of a broken value.
void WarnOutOfRange(const std::string& key, std::int64_t value, const Range& r, const char* doing) {
    static std::map<std::string, std::int64_t> warned;
    auto it = warned.find(key);
    if (it != warned.end() && it->second == value) return;
    warned[key] = value;
    engine::Log::Warning("Saved \"" + key + "\" " + doing + " " + std::to_string(value) +
                         ", outside " + std::to_string(r.low) + " to " + std::to_string(r.high) +
                         "; the game uses " + std::to_string(Clamp(value, r)) + " instead");
}

int Bounded(const std::string& key, std::int64_t value, const char* doing) {
    const auto range = RangeOf(key);
    if (!range) return ClampToInt(value);
    if (value < range->low || value > range->high) WarnOutOfRange(key, value, *range, doing);
    return Clamp(value, *range);
}

}  // namespace

std::string KeySave::PerSkin(const std::string& prefix, int skinId) {
    return prefix + std::to_string(skinId);
}

int KeySave::GetInt(const std::string& key) { return Bounded(key, Prefs::GetInt(key, 0), "is"); }

void KeySave::SetInt(const std::string& key, int value) { Prefs::SetInt(key, value); }

int KeySave::AddInt(const std::string& key, int value) {
    const int sum = Bounded(key, std::int64_t{GetInt(key)} + value, "would become");
    Prefs::SetInt(key, sum);
    return sum;
}

void KeySave::SubstractInt(const std::string& key, int value) {
    Prefs::SetInt(key, Bounded(key, std::int64_t{GetInt(key)} - value, "would become"));
}

int KeySave::Coins() { return GetInt(coins); }

// Stored as given: callers check a price against the balance before they lower it.
void KeySave::SetCoins(int value) {
    Prefs::SetInt(coins, value);
    OnChangeCoins.Raise(value);
}

int KeySave::AddCoins(std::int64_t amount) {
    const int balance = Bounded(coins, std::int64_t{Coins()} + amount, "would become");
    SetCoins(balance);
    return balance;
}

void KeySave::Initialize() {
    // Tests for the key and not its value, so a saved 0 stays off.
    if (!Prefs::HasKey(sounds)) SetInt(sounds, 1);
}
