/*
 * Checks where the data folder lands, when it is created on disk, which file names it accepts and
 * how it reports failure. The chosen path, the environment and the log are shared by the whole
 * process, so the fixture saves or clears them before each test and puts them back afterwards.
 * Tests pick a folder with SetPath or through the environment, then call Path() or File() and look
 * at the result, the disk and the log lines. Real folders are made only inside the fixture's
 * temporary folder.
 */
#include "engine/base/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "temp_folder.h"

namespace engine {
namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearLines();
        // Saved before a test touches them. A variable that was not set leaves its optional empty,
        // so Restore can tell it from one set to an empty string.
        Save("XDG_DATA_HOME", _xdg);
        Save("HOME", _home);
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", _xdg);
        Restore("HOME", _home);
        // Drops the path a test chose, so the next test starts from the default again.
        DataFolder::ResetPath();
        Log::SetEcho(true);
    }
    static void Save(const char* name, std::optional<std::string>& into) {
        // The text is copied because a later setenv may invalidate the pointer getenv returned.
        if (const char* value = getenv(name)) into = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    std::optional<std::string> _xdg;
    std::optional<std::string> _home;
    testing::TempFolder _folder;
};

TEST_F(DataFolderTest, DefaultFollowsXdgDataHome) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/stunt-merge"},
        {nullptr, "/home/player/.local/share/stunt-merge"},
        {"", "/home/player/.local/share/stunt-merge"},
        {"relative/dir", "/home/player/.local/share/stunt-merge"},  // ignored, as XDG says
    };
    // HOME is fixed for the whole table, so the fallback cases have one known answer.
    setenv("HOME", "/home/player", 1);
    for (const auto& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        // The variable changes between rounds, so DefaultPath must read the environment on each
        // call; a value kept from the first case would fail the second.
        EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(DataFolderTest, IsCreatedOnFirstUseAtTheChosenPath) {
    // Two levels are missing here, so the first use has to create the parent as well.
    const auto chosen = _folder / "nested" / "data";
    DataFolder::SetPath(chosen);
    EXPECT_FALSE(std::filesystem::exists(chosen)) << "nothing happens before first use";
    EXPECT_EQ(DataFolder::Path(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));

    // With the chosen path reset, Path() must follow the environment again and create that folder
    // too.
    setenv("XDG_DATA_HOME", (_folder / "xdg").c_str(), 1);
    DataFolder::ResetPath();
    EXPECT_EQ(DataFolder::Path(), _folder / "xdg" / "stunt-merge");
    EXPECT_TRUE(std::filesystem::is_directory(_folder / "xdg" / "stunt-merge"));
}

TEST_F(DataFolderTest, FileAcceptsOnlyPlainNames) {
    DataFolder::SetPath(_folder.Path());
    EXPECT_EQ(DataFolder::File("prefs.sqlite"), _folder / "prefs.sqlite");
    EXPECT_EQ(DataFolder::File("All_gradients_RW.png"), _folder / "All_gradients_RW.png");
    // Starts with two dots but is still a plain name, so a check on the prefix alone would refuse
    // too much.
    EXPECT_EQ(DataFolder::File("..hidden"), _folder / "..hidden");
    EXPECT_TRUE(Log::Lines().empty());

    // The length 3 keeps the NUL inside the string; built from the bare literal it would end at
    // "a" and test nothing special.
    const std::string rejected[] = {"",    ".",           "..",    "../prefs.sqlite",
                                    "a/b", "/etc/passwd", "..\\x", std::string("a\0b", 3),
                                    "dir/"};
    for (const auto& name : rejected) {
        // Cleared each round, so the single line counted below belongs to this name.
        Log::ClearLines();
        EXPECT_FALSE(DataFolder::File(name)) << name;
        ASSERT_EQ(Log::Lines().size(), 1u) << name;
        EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
    }
}

TEST_F(DataFolderTest, AFolderThatCannotBeCreatedIsReportedOnce) {
    // A regular file stands where a parent folder is needed, so creation fails even for a user
    // whom permission bits would not stop.
    const auto blocker = _folder / "file";
    { std::ofstream(blocker) << "x"; }
    DataFolder::SetPath(blocker / "data");
    // Both calls fail to get a folder, yet only one error line may appear.
    DataFolder::Path();
    DataFolder::Path();
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
    EXPECT_NE(Log::Lines()[0].text.find((blocker / "data").string()), std::string::npos);
}

}  // namespace
}  // namespace engine
