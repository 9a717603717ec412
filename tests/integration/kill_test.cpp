// The game killed (SIGKILL) at random moments of headless play: every time the store
// opens clean, and the saved progress never goes back, neither below what it was
// before the kill nor below the last race the run printed. SM_KILL_TEST_KILLS sets
// the number of kills (scripts/kill-test N).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/store.h"
#include "support/game_process.h"

namespace {

namespace fs = std::filesystem;

struct Progress {
    int level = 0;
    int coins = 0;
};

// The last "race level=L ... coins=C" line: L is the number of levels won by then.
std::optional<Progress> LastRace(const std::string& output) {
    static const std::regex line(R"(race level=(\d+) .* coins=(\d+))");
    std::optional<Progress> last;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line);
         it != std::sregex_iterator(); ++it)
        last = Progress{std::stoi((*it)[1]), std::stoi((*it)[2])};
    return last;
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

int Kills() {
    const char* asked = std::getenv("SM_KILL_TEST_KILLS");
    return asked ? std::max(1, std::atoi(asked)) : 6;
}

TEST(KillTest, SavedProgressSurvivesKillsAtRandomMoments) {
    const fs::path root = fs::temp_directory_path() / ("sm-kill-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const unsigned seed = std::random_device{}();
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    engine::Log::SetEcho(false);
    Progress saved;
    int wonRaces = 0;
    for (int kill = 0; kill < Kills(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
        test_support::GameLaunch launch;
        launch.args = {"--headless", "--data-dir", (root / "data").string(), "--seed",
                       std::to_string(kill + 1)};
        const fs::path outputFile = root / ("output-" + std::to_string(kill) + ".txt");
        test_support::GameProcess game(launch, outputFile);
        ASSERT_TRUE(game.Started());
        // Half the kills come at any moment, half just after a win, when the store is
        // written: within 50 ms of the race line.
        if (kill % 2 == 0) {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(10, 800)(random)));
        } else {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            for (;;) {
                std::ifstream in(outputFile);
                std::stringstream text;
                text << in.rdbuf();
                if (text.str().find("race level=") != std::string::npos) break;
                if (std::chrono::steady_clock::now() > giveUp) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 50)(random)));
        }
        game.Kill();
        const auto ended = game.Wait();
        ASSERT_EQ(ended.signal, SIGKILL) << "the game ended before the kill:\n" << ended.output;

        const fs::path file = root / "data" / std::string(engine::KeyValueStore::FileName);
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(IntegrityCheck(file), "ok");
        engine::Log::ClearLines();
        auto store = engine::KeyValueStore::OpenFile(file);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(engine::Log::Lines().empty()) << "the store opened with a complaint";
        const Progress now{store->GetInt("level"), store->GetInt("coins")};
        store.reset();
        EXPECT_GE(now.level, saved.level);
        EXPECT_GE(now.coins, saved.coins);
        if (const auto printed = LastRace(ended.output)) {
            ++wonRaces;
            EXPECT_GE(now.level, printed->level);
            EXPECT_GE(now.coins, printed->coins);
        }
        saved = now;
    }
    EXPECT_GT(wonRaces, 0) << "no kill came after a win";
    engine::Log::SetEcho(true);
    fs::remove_all(root);
}

}  // namespace
