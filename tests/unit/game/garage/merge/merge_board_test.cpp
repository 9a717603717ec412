// The board's rules as plain functions: the saved text, the level of each purchase,
// the price table and what a level wears and shows.
#include "game/garage/merge/merge_board.h"

#include <gtest/gtest.h>

namespace {

using namespace CarsMerge;

// Reading and writing must be inverse for a valid text: -1 stands for an empty cell, and a level
// may go beyond 19, as 20 and 123456 show.
TEST(MergeBoardText, ReadsOneLevelPerCellAndWritesTheSameText) {
    const std::vector<std::string> texts = {"-1,-1,-1,-1,0,-1,-1,-1,-1,-1", "0,1,2,3,4,5,6,7,8,9",
                                            "19,19,-1,20,-1,-1,-1,-1,-1,123456"};
    for (const auto& text : texts) {
        const LoadedBoard board = ParseBoard(text, 10);
        EXPECT_FALSE(board.problem) << text;
        ASSERT_EQ(board.cells.size(), 10u) << text;
        EXPECT_EQ(FormatBoard(board.cells), text);
    }
    EXPECT_EQ(ParseBoard("3,-1,7", 3).cells, (std::vector<int>{3, -1, 7}));
}

// An empty text is no fault. It gives a board with one level 0 car at index 4, which differs from
// the all-empty board that a rejected text gives.
TEST(MergeBoardText, NoTextGivesANewPlayersBoard) {
    const LoadedBoard board = ParseBoard("", 10);
    EXPECT_FALSE(board.problem);
    EXPECT_EQ(FormatBoard(board.cells), "-1,-1,-1,-1,0,-1,-1,-1,-1,-1");
}

TEST(MergeBoardText, AnUnusableTextGivesAnEmptyBoardAndSaysWhy) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Fields are numbered from 1. A bad field outranks a wrong count: the text with semicolons is
    // a single field, yet it is reported as not a whole number and not as 1 field for 10 cells. A
    // number too large for an int gets that same message.
    const Case cases[] = {
        {"0,0,0", "3 fields for 10 cells"},
        {"0,0,0,0,0,0,0,0,0,0,0", "11 fields for 10 cells"},
        {"0,0,0,0,a,0,0,0,0,0", "field 5 is not a whole number"},
        {"0,0,0,0,1.5,0,0,0,0,0", "field 5 is not a whole number"},
        {"0,0,0,0, 1,0,0,0,0,0", "field 5 is not a whole number"},
        {"0,0,0,0,0,0,0,0,0,", "field 10 is not a whole number"},
        {",0,0,0,0,0,0,0,0,0", "field 1 is not a whole number"},
        {"0,0,0,0,0,0,0,0,0,99999999999", "field 10 is not a whole number"},
        {"0,-2,0,0,0,0,0,0,0,0", "field 2 is below -1"},
        {"-1;-1;-1;-1;0;-1;-1;-1;-1;-1", "field 1 is not a whole number"},
    };
    for (const Case& c : cases) {
        const LoadedBoard board = ParseBoard(c.text, 10);
        // This has to be an assert, because the next line dereferences the problem.
        ASSERT_TRUE(board.problem) << c.text;
        EXPECT_EQ(*board.problem, c.why) << c.text;
        // Nothing of a rejected text is kept, not even its valid fields.
        EXPECT_EQ(FormatBoard(board.cells), "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1") << c.text;
    }
}

TEST(MergeBoardShop, SevenPurchasesForTheFirstStepThenFourForEachNext) {
    struct Case {
        int purchases;
        int level;
        float fill;
    };
    // Below 7 purchases the level is 0 and the fill is n / 7. From 7 on the fill is 1 + (n - 7) /
    // 4 and the level is its whole part: 14 purchases give 1 + 7 / 4 = 2.75, so level 2.
    const Case cases[] = {{0, 0, 0.0f},  {3, 0, 3.0f / 7.0f}, {6, 0, 6.0f / 7.0f}, {7, 1, 1.0f},
                          {8, 1, 1.25f}, {10, 1, 1.75f},      {11, 2, 2.0f},       {14, 2, 2.75f},
                          {15, 3, 3.0f}, {47, 11, 11.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(PurchaseLevel(c.purchases), c.level) << c.purchases;
        EXPECT_FLOAT_EQ(FillValue(c.purchases), c.fill) << c.purchases;
    }
}

TEST(MergeBoardShop, ThePriceTableEndsInThePriceOfEveryLaterPurchase) {
    const std::vector<int> prices = {0, 100, 250};
    EXPECT_EQ(PriceFor(prices, 0), 0);
    EXPECT_EQ(PriceFor(prices, 1), 100);
    EXPECT_EQ(PriceFor(prices, 2), 250);
    EXPECT_EQ(PriceFor(prices, 3), 250);
    EXPECT_EQ(PriceFor(prices, 500), 250);
    // With no prices at all there is no last entry to repeat, and the price is 0.
    EXPECT_EQ(PriceFor({}, 4), 0);
}

TEST(MergeBoardLevels, ALevelWearsItsModelRoundTheListAndShowsOneMore) {
    struct Case {
        int level, model;
        long long label;
    };
    // The model is the level modulo 20 and the label is the level plus one: level 45 wears model 5
    // and shows 46.
    const Case cases[] = {{0, 0, 1},   {1, 1, 2},    {19, 19, 20},
                          {20, 0, 21}, {39, 19, 40}, {45, 5, 46}};
    for (const Case& c : cases) {
        EXPECT_EQ(ModelOf(c.level), c.model) << c.level;
        EXPECT_EQ(LabelOf(c.level), c.label) << c.level;
    }
    EXPECT_EQ(LabelOf(2147483647), 2147483648LL) << "the label never wraps round";
}

TEST(MergeBoardCells, FreeCellsAscendAndTheTopIsAtLeastZero) {
    EXPECT_EQ(FreeCells({-1, 3, -1, 0}), (std::vector<int>{0, 2}));
    EXPECT_TRUE(FreeCells({1, 1}).empty());
    // An empty board reports 0, not the -1 of its cells.
    EXPECT_EQ(HighestLevel({-1, -1}), 0);
    EXPECT_EQ(HighestLevel({-1, 4, 2}), 4);
}

}  // namespace
