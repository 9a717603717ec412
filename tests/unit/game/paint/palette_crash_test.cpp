// A game killed while it saves the palette: the child process is killed at the worst
// moment (new palette written and flushed, not yet renamed into place), and the next
// run must find a palette it can load, the one saved before, with no leftovers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "game/paint/palette_file.h"
#include "unit/game/paint/palette_fixture.h"

using engine::render::Color32;

namespace {

class PaletteCrashTest : public paint_test::PaletteFixture {
  protected:
    // Runs `save` in a child process that dies by SIGKILL just before the rename (or
    // finishes, when `kill` is false). Returns the child's wait status.
    static int InChild(const std::function<void()>& save, bool kill) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (kill)
                engine::SetBeforeReplaceHookForTests(
                    [](const std::filesystem::path&) { ::raise(SIGKILL); });
            save();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }
};

TEST_F(PaletteCrashTest, AKillBetweenWriteAndRenameLeavesTheOldPaletteLoadable) {
    ColorManager& palette = StartPalette();
    palette.SetRowPaletteColor({10, 40}, Color32{30, 160, 220, 255});
    ASSERT_TRUE(palette.SaveTextureToDisk());
    const std::string saved = ReadBytes(PalettePath());

    palette.SetRowPaletteColor({10, 40}, Color32{250, 20, 90, 255});
    const int status = InChild([&] { palette.SaveTextureToDisk(); }, true);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(ReadBytes(PalettePath()), saved);  // the old file, whole
    bool leftover = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        leftover |= entry.path().filename().string().rfind("All_gradients_RW.png.tmp-", 0) == 0;
    EXPECT_TRUE(leftover) << "the kill should have hit between write and rename";

    StartEngine();
    engine::Log::ClearLines();
    ColorManager& next = StartPalette();
    EXPECT_TRUE(next.isTextureChanged());
    EXPECT_TRUE(next.GetRowPaletteColor({10, 40}) == (Color32{30, 160, 220, 255}));
    EXPECT_FALSE(engine::Log::Contains("ColorManager: the saved palette"));
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
}

TEST_F(PaletteCrashTest, ASaveThatFinishesBeforeTheKillIsTheNewPalette) {
    ColorManager& palette = StartPalette();
    palette.SetRowPaletteColor({300, 200}, Color32{250, 20, 90, 255});
    const int status = InChild(
        [&] {
            palette.SaveTextureToDisk();
            ::raise(SIGKILL);
        },
        false);
    ASSERT_TRUE(WIFSIGNALED(status));
    engine::render::Texture loaded(512, 512, engine::render::TextureFormat::Rgb8);
    ASSERT_EQ(PaletteFile::Read(PalettePath(), loaded), PaletteFile::ReadResult::Loaded);
    EXPECT_TRUE(loaded.GetPixel(392, 200) == (Color32{250, 20, 90, 255}));
}

}  // namespace
