/*
 * Checks NicknameData on lists given directly, on content written to a temporary asset folder, and
 * on the content that ships with the game. Load starts from one JSON asset, follows the two paths
 * in it to a flag index and a name list, and keeps whichever of the two it can read. Names pass
 * through SplitNames untouched, so stray line ends in a file reach the list. Failed loads are
 * judged twice, by the lists that come back and by the line that was logged.
 */
#include "game/world/nickname_data.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/engine.h"
#include "engine/render/components/mesh_renderer.h"
#include "unit/game/world/world_test_support.h"

namespace {

using Names = std::vector<std::string>;

struct SplitCase {
    const char* what;
    std::string text;
    Names names;
};

// A text with n line feeds gives n + 1 names, so "Ace\n" ends in an empty name and an empty text
// gives one empty name, not an empty list.
TEST(NicknameDataSplitNames, SplitsAtEveryLineFeedAndKeepsEverythingElse) {
    const SplitCase cases[] = {
        {"plain lines", "Ace\nBolt\nComet", {"Ace", "Bolt", "Comet"}},
        {"windows line ends", "Ace\r\nBolt\r\n", {"Ace\r", "Bolt\r", ""}},
        {"final line feed", "Ace\n", {"Ace", ""}},
        {"empty text", "", {""}},
        {"blank line inside", "Ace\n\nBolt", {"Ace", "", "Bolt"}},
        {"no trimming", "  Ace \n\tBolt", {"  Ace ", "\tBolt"}},
    };
    for (const auto& c : cases) EXPECT_EQ(NicknameData::SplitNames(c.text), c.names) << c.what;
}

TEST(NicknameDataDraws, EveryEntryComesUpAndNothingElse) {
    // The fixed seed repeats the same draws on every run, so the tolerances below cannot fail by
    // chance now and then.
    engine::Random::InitState(11);
    const NicknameData data({"Flags/A", "Flags/B", "Flags/C"}, "", {"w", "x", "y", "z"});
    std::map<std::string, int> names, flags;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        // operator[] adds a key at first sight, so a pick from outside the list would become an
        // extra entry and fail the size checks.
        ++names[data.GetRandomNickname()];
        ++flags[data.GetRandomFlag()];
    }
    ASSERT_EQ(names.size(), 4u);
    ASSERT_EQ(flags.size(), 3u);
    // Roughly uniform: a draw that skips or favours an end of the list shows up here.
    for (const auto& [name, count] : names) EXPECT_NEAR(count, draws / 4, draws / 20) << name;
    // Integer division expects 4000 / 3 = 1333 with a tolerance of 4000 / 20 = 200, so a flag
    // passes with 1133 to 1533 draws. A name, expected 1000 times, passes with 800 to 1200.
    for (const auto& [flag, count] : flags) EXPECT_NEAR(count, draws / 3, draws / 20) << flag;
}

TEST(NicknameDataDraws, EmptyListsGiveEmptyPicks) {
    const NicknameData data;
    EXPECT_EQ(data.GetRandomNickname(), "");
    EXPECT_EQ(data.GetRandomFlag(), "");
}

class NicknameDataLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log outlives a single test, so an older line could otherwise satisfy a Logged check.
        engine::Log::ClearLines();
        engine::Log::SetEcho(false);
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    // Load is given this file as "Nicknames/Data", without the Resources folder or the extension.
    void WriteAsset(const std::string& json) const {
        assets.Write("Resources/Nicknames/Data.json", json);
    }

    // Must stay above the engine: members are built in order of declaration, and the engine's
    // options read the folder's root.
    world_test::TempAssets assets;
    engine::Engine e{engine::EngineOptions{.assetDir = assets.Root()}};
};

TEST_F(NicknameDataLoadTest, ReadsTheIndexAndPreparesTheNameList) {
    WriteAsset(R"({ "_flagsIndex": "Flags/Index", "_namesFile": "Nicknames/List" })");
    assets.Write("Resources/Flags/Index.json", R"({ "flags": [
        { "code": "SE", "sprite": "Flags/SE" },
        { "code": "XX", "sprite": "Flags/XX" },
        { "code": "JP", "sprite": "Flags/JP" } ] })");
    // These bytes are no real picture, yet both flags are expected in the list: the file has to be
    // there, not to decode.
    assets.Write("Resources/Flags/SE.png", "png");
    assets.Write("Resources/Flags/JP.png", "png");
    assets.Write("Resources/Nicknames/List.txt", "Ace\r\nBolt\r\n");

    const NicknameData data = NicknameData::Load("Nicknames/Data");
    // A flag without its picture is left out, with a line that names it.
    EXPECT_EQ(data.Flags(), (std::vector<std::string>{"Flags/SE", "Flags/JP"}));
    EXPECT_TRUE(world_test::Logged("\"Flags/XX\" not found", engine::LogLevel::Warning));
    EXPECT_EQ(data.NamesFile(), "Nicknames/List");
    EXPECT_EQ(data.Nicknames(), (Names{"Ace\r", "Bolt\r", ""}));
}

TEST_F(NicknameDataLoadTest, UnusableContentGivesEmptyListsAndAnErrorLine) {
    struct Case {
        const char* what;
        std::string asset;  // empty: no asset file at all
        std::string logged;
    };
    const Case cases[] = {
        {"missing asset", "", "file not found"},
        {"malformed asset", "{ \"_namesFile\": ", "malformed JSON"},
    };
    for (const auto& c : cases) {
        engine::Log::ClearLines();
        if (!c.asset.empty()) WriteAsset(c.asset);
        // The first row asks for a path that is never written. The second reads the JSON written
        // just above, which breaks off after the colon.
        const NicknameData data =
            NicknameData::Load(c.asset.empty() ? "Nicknames/Absent" : "Nicknames/Data");
        EXPECT_TRUE(data.Flags().empty()) << c.what;
        EXPECT_TRUE(data.Nicknames().empty()) << c.what;
        EXPECT_TRUE(world_test::Logged(c.logged, engine::LogLevel::Error)) << c.what;
    }
}

// The index and the name list fail separately: losing the flags is logged as an error but must not
// cost the bots their names.
TEST_F(NicknameDataLoadTest, AMissingIndexKeepsTheNames) {
    WriteAsset(R"({ "_flagsIndex": "Flags/None", "_namesFile": "Nicknames/List" })");
    assets.Write("Resources/Nicknames/List.txt", "Ace\nBolt");
    const NicknameData data = NicknameData::Load("Nicknames/Data");
    EXPECT_TRUE(data.Flags().empty());
    EXPECT_EQ(data.Nicknames(), (Names{"Ace", "Bolt"}));
    EXPECT_TRUE(world_test::Logged("file not found", engine::LogLevel::Error));
}

TEST_F(NicknameDataLoadTest, AMissingNameListKeepsTheFlags) {
    WriteAsset(R"({ "_flagsIndex": "Flags/Index", "_namesFile": "Nicknames/Gone" })");
    // The entry has no "code", so this also shows that "sprite" alone is enough for a flag to be
    // listed.
    assets.Write("Resources/Flags/Index.json", R"({ "flags": [ { "sprite": "Flags/SE" } ] })");
    assets.Write("Resources/Flags/SE.png", "png");
    const NicknameData data = NicknameData::Load("Nicknames/Data");
    EXPECT_EQ(data.Flags(), (std::vector<std::string>{"Flags/SE"}));
    EXPECT_TRUE(data.Nicknames().empty());
    EXPECT_TRUE(world_test::Logged("\"Nicknames/Gone\" not found", engine::LogLevel::Error));
}

// The list and flags that ship with the game.
class ShippedNicknameDataTest : public ::testing::Test {
  protected:
    // Declared before the data so that the engine exists while Load runs in the next initialiser.
    engine::Engine e;
    NicknameData data = NicknameData::Load("Nicknames/NicknameData");
};

TEST_F(ShippedNicknameDataTest, NamesAreDistinctPrintableAndPlentiful) {
    const auto& names = data.Nicknames();
    EXPECT_GE(names.size(), 300u);
    // A set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    int withDigitOrUnderscore = 0;
    for (const auto& name : names) {
        // An empty entry (a final line feed) or a carriage return would show on a label.
        ASSERT_FALSE(name.empty());
        ASSERT_LE(name.size(), 18u) << name;
        bool special = false;
        for (unsigned char ch : name) {
            // Lets through codes 33 to 126. A space (32), a carriage return (13) left by a Windows
            // line end, and the bytes of a non-ASCII UTF-8 character all fail.
            ASSERT_TRUE(ch > ' ' && ch < 127) << "\"" << name << "\"";
            special = special || ch == '_' || (ch >= '0' && ch <= '9');
        }
        withDigitOrUnderscore += special;
    }
    EXPECT_GE(withDigitOrUnderscore, 10);
}

TEST_F(ShippedNicknameDataTest, EveryFlagIsADistinctOpaqueSprite) {
    const auto& flags = data.Flags();
    EXPECT_GE(flags.size(), 30u);
    std::set<std::vector<std::uint32_t>> pictures;
    for (const auto& flag : flags) {
        auto texture = engine::LoadTexture(flag);
        ASSERT_TRUE(texture) << flag;
        EXPECT_EQ(texture->Width(), 64) << flag;
        EXPECT_EQ(texture->Height(), 40) << flag;
        std::vector<std::uint32_t> pixels;
        for (const auto& p : texture->GetPixels()) {
            ASSERT_EQ(p.a, 255) << flag;  // flags fill their whole rectangle
            // Packs a pixel as 0xRRGGBB: red 255, green 128, blue 0 becomes 0xFF8000. Alpha can be
            // left out because it was just found to be 255.
            pixels.push_back(p.r << 16 | p.g << 8 | p.b);
        }
        pictures.insert(std::move(pixels));
    }
    EXPECT_EQ(pictures.size(), flags.size()) << "two flags look exactly alike";
}

}  // namespace
