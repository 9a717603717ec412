/*
 * Checks how a Nicknaming component deals out labels: names without repeats until the list is used
 * up, flags with repeats from the start. NewLevelSource puts a component with chosen lists into
 * the current scene, and Draw then asks it for one label per bot. The draws depend on the engine's
 * shared random state, so the seed is set before drawing, and tests that play several levels
 * create a new scene and a new source for each.
 */
#include "game/world/nicknaming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/base/random.h"
#include "unit/game/world/world_test_support.h"

namespace {

using Names = std::vector<std::string>;

class NicknamingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::ClearLines();
        engine::Log::SetEcho(false);
        engine::Random::InitState(3);
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    Nicknaming* NewLevelSource(Names names, std::vector<std::string> flags = {"Flags/SE"}) {
        auto* n = GameObject::Create("Nicknaming")->AddComponent<Nicknaming>();
        n->SetData(NicknameData(std::move(flags), "", std::move(names)));
        return n;
    }
    // Each call of GetRandomNick returns the name and hands the flag back through its argument.
    // The flags are collected only if the caller passes a list.
    static Names Draw(Nicknaming& n, int count, std::vector<std::string>* flags = nullptr) {
        Names out;
        for (int i = 0; i < count; ++i) {
            // A marker that is in none of the lists: a call that left the flag alone would show up
            // as "unset".
            std::string flag = "unset";
            out.push_back(n.GetRandomNick(flag));
            if (flags) flags->push_back(flag);
        }
        return out;
    }
    static Names Sorted(Names v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    engine::Engine e;
};

TEST_F(NicknamingTest, FiveBotsWithFiveNamesGetEachNameOnceInRandomOrder) {
    const Names list = {"Ace", "Bolt", "Comet", "Dash", "Echo"};
    std::set<Names> orders;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        engine::Random::InitState(seed);
        e.CreateScene("Level");
        Nicknaming* n = NewLevelSource(list);
        const Names got = Draw(*n, 5);
        // Sorting removes the random order, and the list is already alphabetical, so equality
        // means each name came exactly once.
        EXPECT_EQ(Sorted(got), list) << "seed " << seed;
        EXPECT_EQ(n->UsedNicknames(), got);
        orders.insert(got);
    }
    // Five names have 120 possible orders, and two different ones among the six seeds are enough
    // to pass.
    EXPECT_GT(orders.size(), 1u) << "the names always come in the same order";
}

TEST_F(NicknamingTest, NamesRepeatOnlyOnceTheListIsUsedUp) {
    const Names list = {"Ace", "Bolt", "Comet"};
    Nicknaming* n = NewLevelSource(list);
    const Names got = Draw(*n, 8);  // more bots than names: must not draw forever
    EXPECT_EQ(Sorted(Names(got.begin(), got.begin() + 3)), list);
    for (const auto& name : got) EXPECT_NE(std::find(list.begin(), list.end(), name), list.end());
    // Repeated names are recorded too, so the used list grows to 8 and does not stop at 3.
    EXPECT_EQ(n->UsedNicknames().size(), 8u);
    int warnings = 0;
    for (const auto& line : engine::Log::Lines())
        warnings += line.text.find("names repeat") != std::string::npos;
    // Five of the eight draws come after the list ran out, but the warning is logged once, not per
    // draw.
    EXPECT_EQ(warnings, 1);
}

TEST_F(NicknamingTest, FlagsRepeatWhileNamesDoNot) {
    const std::vector<std::string> flagList = {"Flags/SE", "Flags/JP"};
    Nicknaming* n = NewLevelSource({"a", "b", "c", "d", "e", "f", "g", "h"}, flagList);
    std::vector<std::string> flags;
    const Names names = Draw(*n, 8, &flags);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 8u);
    // Eight bots on two flags: every bot still gets one from the list.
    for (const auto& flag : flags)
        EXPECT_NE(std::find(flagList.begin(), flagList.end(), flag), flagList.end()) << flag;
    // Eight fair draws would miss one of two flags once in 128 tries; the seed from SetUp keeps
    // the result the same on every run.
    EXPECT_EQ(std::set<std::string>(flags.begin(), flags.end()).size(), 2u);
}

TEST_F(NicknamingTest, NamesDifferingInCaseOrLineEndAreDifferentNames) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"case and carriage return", "Ace\r\nace\nAce"},
        {"final line feed gives an empty name", "Ace\nBolt\n"},
    };
    for (const auto& c : cases) {
        e.CreateScene("Level");
        const Names list = NicknameData::SplitNames(c.text);
        Nicknaming* n = NewLevelSource(list);
        // Draws as many names as there are entries. The first text splits into "Ace\r", "ace" and
        // "Ace", and all three must come up as separate names.
        EXPECT_EQ(Sorted(Draw(*n, static_cast<int>(list.size()))), Sorted(list)) << c.what;
    }
}

TEST_F(NicknamingTest, ANewLevelStartsANewListAndTheSameSeedGivesTheSameLabels) {
    const Names list = {"Ace", "Bolt", "Comet", "Dash", "Echo", "Fury", "Gale"};
    auto level = [&](std::uint64_t seed) {
        engine::Random::InitState(seed);
        e.CreateScene("Level");
        Nicknaming* n = NewLevelSource(list, {"Flags/A", "Flags/B", "Flags/C"});
        EXPECT_EQ(Nicknaming::Instance(), n);
        std::vector<std::string> flags;
        Names names = Draw(*n, 7, &flags);
        // Names and flags go into one list, so comparing two levels covers both.
        names.insert(names.end(), flags.begin(), flags.end());
        return names;
    };
    const Names first = level(42);
    const Names again = level(42);  // every name was taken in the previous level
    EXPECT_EQ(again, first);
    // The first seven entries are the names. A full set shows that names used in the previous
    // level are free again.
    EXPECT_EQ(Sorted(Names(again.begin(), again.begin() + 7)), list);
    EXPECT_NE(level(43), first);
}

TEST_F(NicknamingTest, NoNamesAndNoFlagsGiveEmptyLabelsWithoutHanging) {
    Nicknaming* n = NewLevelSource({}, {});
    std::vector<std::string> flags;
    EXPECT_EQ(Draw(*n, 3, &flags), (Names{"", "", ""}));
    // The flag must be overwritten with an empty string even when there is nothing to pick, or
    // "unset" would remain.
    EXPECT_EQ(flags, (std::vector<std::string>{"", "", ""}));
}

}  // namespace
