// The game killed (SIGKILL) at random moments of headless play: every time the store
// opens clean, and the saved progress never goes back, neither below what it was
// before the kill nor below the last race the run printed. SM_KILL_TEST_KILLS sets
// the number of kills (scripts/kill-test N).
//
// Moments are counted from what the game has done, not from the launch alone: a slow
// build (the sanitizers make start-up several times longer) would otherwise spend
// every kill in start-up and never kill a race or a save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Polls `done` every 2 ms for up to a minute; false when it never came true.
bool WaitFor(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// When a kill comes, cycling: at any moment from the launch on (start-up included,
// when the store may not exist yet), at any moment of play once the store is open,
// and just after a win, when the store is written.
enum class Moment { FromLaunch, InPlay, AfterWin };

TEST(KillTest, SavedProgressSurvivesKillsAtRandomMoments) {
    const fs::path root = fs::temp_directory_path() / ("sm-kill-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const unsigned seed = std::random_device{}();
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    engine::Log::SetEcho(false);
    Progress saved;
    bool storeWasThere = false;
    int wonRaces = 0;
    for (int kill = 0; kill < Kills(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
        test_support::GameLaunch launch;
        launch.args = {"--headless", "--data-dir", (root / "data").string(), "--seed",
                       std::to_string(kill + 1)};
        const fs::path outputFile = root / ("output-" + std::to_string(kill) + ".txt");
        test_support::GameProcess game(launch, outputFile);
        ASSERT_TRUE(game.Started());
        const auto moment = static_cast<Moment>(kill % 3);
        const fs::path file = root / "data" / std::string(engine::KeyValueStore::FileName);
        const auto pause = [&](int from, int to) {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(from, to)(random)));
        };
        if (moment == Moment::FromLaunch) {
            pause(0, 800);
        } else if (moment == Moment::InPlay) {
            EXPECT_TRUE(WaitFor([&] { return fs::exists(file); })) << "the store never opened";
            pause(10, 800);
        } else {
            EXPECT_TRUE(WaitFor([&] {
                return ReadText(outputFile).find("race level=") != std::string::npos;
            })) << "no race was won within a minute";
            pause(0, 50);
        }
        game.Kill();
        const auto ended = game.Wait();
        ASSERT_EQ(ended.signal, SIGKILL) << "the game ended before the kill:\n" << ended.output;

        const auto printed = LastRace(ended.output);
        if (!fs::exists(file)) {
            // Only a kill in start-up, before any run opened the store, may leave none;
            // once a store was there, a missing one is lost progress.
            EXPECT_EQ(moment, Moment::FromLaunch) << "the store is gone";
            EXPECT_FALSE(storeWasThere) << "the store is gone";
            EXPECT_FALSE(printed) << "a race was won and the store is gone";
            continue;
        }
        storeWasThere = true;
        EXPECT_EQ(IntegrityCheck(file), "ok");
        engine::Log::ClearLines();
        auto store = engine::KeyValueStore::OpenFile(file);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(engine::Log::Lines().empty()) << "the store opened with a complaint";
        const Progress now{store->GetInt("level"), store->GetInt("coins")};
        store.reset();
        EXPECT_GE(now.level, saved.level);
        EXPECT_GE(now.coins, saved.coins);
        if (printed) {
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
