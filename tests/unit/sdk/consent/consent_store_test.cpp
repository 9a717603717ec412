// The consent service keeps the player's decision in its own file across runs.
#include "sdk/consent/consent_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"

namespace {

class ConsentStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::ClearLines();
        folder =
            std::filesystem::temp_directory_path() / ("sm-consent-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(ConsentStoreTest, ADecisionIsReadBackByTheNextRun) {
    // Both passes share the folder, so the second must replace the stored true with false.
    for (bool accepted : {true, false}) {
        {
            // The inner scope destroys this store before the next one is built, leaving the folder
            // as their only link.
            sdk::ConsentStore first(folder);
            first.Decide(accepted);
        }
        sdk::ConsentStore next(folder);
        EXPECT_TRUE(next.HasDecision());
        EXPECT_EQ(next.Accepted(), accepted);
    }
}

TEST_F(ConsentStoreTest, AnUnreadableFileAsksAgainWithAWarning) {
    // The cases include malformed JSON, an array at the top level and a string where a boolean
    // belongs.
    for (const char* text : {"{", "[]", R"({"accepted": "yes"})", ""}) {
        SCOPED_TRACE(text);
        engine::Log::ClearLines();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the store opens it.
        std::ofstream(folder / sdk::ConsentStore::FileName) << text;
        sdk::ConsentStore store(folder);
        EXPECT_FALSE(store.HasDecision());
        EXPECT_FALSE(store.Accepted());
        // Counts lines of every level, which is why the log is cleared on each pass.
        EXPECT_EQ(engine::Log::Lines().size(), 1u);
    }
}

TEST_F(ConsentStoreTest, WithoutAFolderTheDecisionLivesForTheRunOnly) {
    sdk::ConsentStore store(std::nullopt);
    EXPECT_FALSE(store.HasDecision());
    store.Decide(true);
    EXPECT_TRUE(store.Accepted());
    // SetUp left this folder empty, so a decision file written here would show.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
