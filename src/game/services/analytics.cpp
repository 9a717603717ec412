#include "game/services/analytics.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "game/core/game.h"
#include "game/core/key_save.h"
#include "game/core/level_loader.h"
#include "sdk/analytics/analytics_sdk.h"

namespace {
const char* ResultName(Analytics::LevelResult r) {
    switch (r) {
        case Analytics::LevelResult::win: return "win";
        case Analytics::LevelResult::restart: return "restart";
        case Analytics::LevelResult::game_closed: return "game_closed";
    }
    return "";
}

const char* SkinTypeName(Analytics::SkinType t) {
    return t == Analytics::SkinType::character ? "character" : "car";
}

std::string LevelName() {
    auto* scene = LevelLoader::ActiveScene();
    std::string name = scene ? scene->name() : "";
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

std::int64_t LevelNumber() {
    // Before the level's Game exists (a closed-during-race report) the saved level tells.
    if (auto* g = Game::Instance()) return g->Level();
    return KeySave::GetInt(KeySave::level) + 1;
}
}  // namespace

void Analytics::LevelStart() {
    const int count = KeySave::AddInt(KeySave::levelCount, 1);
    sdk::AnalyticsSdk::LogEvent("level_start", {{"level_number", LevelNumber()},
                                                {"level_name", LevelName()},
                                                {"level_count", std::int64_t{count}},
                                                {"level_loop", std::int64_t{LevelLoader::GetLevelLoop()}}});
}

void Analytics::LevelFinish(LevelResult result, int time, int progress, int place, int score) {
    sdk::AnalyticsSdk::LogEvent(
        "level_finish", {{"level_number", LevelNumber()},
                         {"level_name", LevelName()},
                         {"level_count", std::int64_t{KeySave::GetInt(KeySave::levelCount)}},
                         {"level_loop", std::int64_t{LevelLoader::GetLevelLoop()}},
                         {"result", std::string(ResultName(result))},
                         {"time", std::int64_t{time}},
                         {"progress", std::int64_t{progress}},
                         {"place", std::int64_t{place}},
                         {"score", std::int64_t{score}}});
}

void Analytics::SkinUnlock(SkinType skinType, const std::string& skinName, bool unlockBySoft) {
    std::string name = skinName;
    std::replace(name.begin(), name.end(), ' ', '_');
    sdk::AnalyticsSdk::LogEvent("skin_unlock", {{"skin_type", std::string(SkinTypeName(skinType))},
                                                {"skin_name", name},
                                                {"unlock_type", std::string(unlockBySoft ? "soft" : "ads")}});
}

void Analytics::UnlockSkin(int skinId, SkinType skinType, SkinUnlockType unlockType) {
    (void)unlockType;  // merge is the only kind
    sdk::AnalyticsSdk::LogEvent("skin_unlock", {{"skin_type", std::string(SkinTypeName(skinType))},
                                                {"skin_name", std::int64_t{skinId} + 1},
                                                {"unlock_type", std::string("merge")}});
}

void Analytics::OpenPaintCar(int skinId, int level) {
    sdk::AnalyticsSdk::LogEvent("skin_customize", {{"skin_name", std::int64_t{skinId} + 1},
                                                   {"level_number", std::int64_t{level}}});
}
