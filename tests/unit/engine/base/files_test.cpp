/*
 * Checks that an atomic write either replaces the whole file or leaves the old one as it was, and
 * that reading gives an empty result when there is no file to read. Each test works in its own
 * temporary folder, then compares the file's content, the folder's entries and the log lines.
 * Listing the entries is what shows that no temporary file stays behind, after success or failure.
 */
#include "engine/base/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "temp_folder.h"

namespace engine {
namespace {

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearLines();
    }
    void TearDown() override { Log::SetEcho(true); }

    std::vector<std::string> Entries() const {
        // Sorted below because directory_iterator promises no order.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(_folder.Path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testing::TempFolder _folder;
};

TEST_F(FilesTest, WriteCreatesThenReplacesAndLeavesNoTemporaryFile) {
    const auto file = _folder / "All_gradients_RW.png";
    // The length is given because the bytes include NULs, at which a plain C string would end.
    const std::string binary("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    ASSERT_TRUE(WriteFileAtomic(file, binary));
    EXPECT_EQ(ReadFile(file), binary);

    const std::string longer(200000, 'p');
    ASSERT_TRUE(WriteFileAtomic(file, longer));
    // Compared inside EXPECT_TRUE so that a failure does not print 200000 characters.
    EXPECT_TRUE(ReadFile(file) == longer);
    ASSERT_TRUE(WriteFileAtomic(file, "short"));
    EXPECT_EQ(ReadFile(file), "short") << "a shorter file leaves no tail of the old one";
    ASSERT_TRUE(WriteFileAtomic(file, ""));
    EXPECT_EQ(ReadFile(file), "");

    EXPECT_EQ(Entries(), (std::vector<std::string>{"All_gradients_RW.png"}));
    EXPECT_TRUE(Log::Lines().empty());
}

// The disk fills up halfway through the write (a file size limit stands in for it).
TEST_F(FilesTest, AFailedWriteLeavesTheOldFileIntact) {
    const auto file = _folder / "palette.png";
    ASSERT_TRUE(WriteFileAtomic(file, "old content"));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit raises SIGXFSZ, which ends the process by default; when it is
    // ignored, the write returns an error instead.
    auto* oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. The 4096 bytes
    // written below pass 1024 and fail partway.
    tight.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool written = WriteFileAtomic(file, std::string(4096, 'n'));
    // Put back before the checks, because the limit holds for the whole process and would also hit
    // the test's own output files.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(file), "old content");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"palette.png"})) << "temporary file removed";
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
    EXPECT_NE(Log::Lines()[0].text.find(file.string()), std::string::npos);
}

TEST_F(FilesTest, WriteIntoAMissingFolderFails) {
    // The parent folder is not created on the way, and the failure logs one line.
    EXPECT_FALSE(WriteFileAtomic(_folder / "missing" / "file", "x"));
    EXPECT_FALSE(std::filesystem::exists(_folder / "missing"));
    EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST_F(FilesTest, ReadGivesNothingForMissingFilesAndFolders) {
    EXPECT_FALSE(ReadFile(_folder / "never-written"));
    // Opening a folder for reading can succeed on Linux, so this case needs its own check.
    EXPECT_FALSE(ReadFile(_folder.Path()));
}

}  // namespace
}  // namespace engine
