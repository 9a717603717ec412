#pragma once
// The shipped merge board on a headless engine: a level scene, a saved board of the
// test's choosing, and helpers that look at the cells and the store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "game/core/key_save.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/merge/car_level.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "game/garage/merge/merge_car.h"
#include "game/garage/merge/platform.h"
#include "game/garage/merge/tutorial.h"
#include "sdk/analytics/analytics_sdk.h"
#include "support/headless_game.h"

namespace merge_test {

class BoardFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        CarSkinManager::ResetSkinLists();
        e = test_support::StartHeadlessGame(SM_ASSET_DIR, {});
        e->CreateScene("Level 2", 2);
    }
    void TearDown() override {
        e.reset();
        engine::Prefs::Close();
    }

    // Opens the board on `saved` ("" for a new player).
    void Open(const std::string& saved, bool lessonDone = true) {
        if (!saved.empty()) engine::Prefs::SetString(KeySave::carsMergeData, saved);
        if (lessonDone) CarsMerge::Tutorial::SetCompleted(true);
        CarsMergeManager::Show();
        ASSERT_NE(CarsMergeManager::Instance(), nullptr);
        e->RunFrame();
    }
    void RunSeconds(double seconds) {
        const double end = e->time().unscaledTime + seconds;
        while (e->time().unscaledTime < end - 1e-9) e->RunFrame();
    }

    static CarsMergeManager& Board() { return *CarsMergeManager::Instance(); }
    static std::string Saved() { return engine::Prefs::GetString(KeySave::carsMergeData); }
    static std::string Cells() {
        std::string out;
        for (int level : Board().FieldData())
            out += (out.empty() ? "" : ",") + std::to_string(level);
        return out;
    }
    // The car standing on a cell: its level and label, or "-" for none.
    static std::string CarOn(int cell) {
        CarsMerge::Car* car = Board().GetPlatform(cell)->GetCar();
        if (!car) return "-";
        auto* label = car->gameObject().GetComponentInChildren<CarsMerge::CarLevel>();
        return std::to_string(car->Id()) + "/" + (label ? label->Text() : "?");
    }
    static int WarningCount() {
        int n = 0;
        for (const auto& line : engine::Log::Lines())
            if (line.level == engine::LogLevel::Warning) ++n;
        return n;
    }

    std::unique_ptr<engine::Engine> e;
};

}  // namespace merge_test
