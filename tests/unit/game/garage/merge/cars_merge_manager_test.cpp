// The merge board's model on the shipped board template: what it restores, what a
// purchase costs and places, merges, swaps and moves, when the race car changes, and
// what it saves after each change.
#include "game/garage/merge/cars_merge_manager.h"

#include "game/garage/car_skin.h"
#include "unit/game/garage/merge/board_fixture.h"

namespace merge_test {
namespace {

using CarsMerge::Car;

// Calls the merge board's own methods, with no pointer input, and checks what they leave in the
// cells, the saved board and the other saved keys. A full board string holds ten comma-separated
// numbers: -1 is an empty cell, anything from 0 up is a car's level. Open must come before any use
// of Board(), and a test that needs a second board takes the engine down and starts it again.
// Handlers added to the manager's events refer to locals, so they are removed by owner before the
// test returns.
class CarsMergeManagerTest : public BoardFixture {};

TEST_F(CarsMergeManagerTest, ANewPlayerStartsWithOneCarInTheFifthCellAndItAsTheMainCar) {
    Open("");
    EXPECT_EQ(Board().CellCount(), 10);
    // Open writes no preference for an empty string, so this text was saved by the board itself as
    // it opened.
    EXPECT_EQ(Saved(), "-1,-1,-1,-1,0,-1,-1,-1,-1,-1");
    EXPECT_EQ(CarOn(4), "0/1");
    ASSERT_NE(Board().ActiveMainCar(), nullptr);
    EXPECT_EQ(Board().ActiveMainCar()->Id(), 0);
    EXPECT_EQ(Board().HighestLevel(), 0);
    EXPECT_EQ(Board().ActiveCars().size(), 1u);
    // The cars are display copies, not parented to the board.
    EXPECT_EQ(Board().ActiveCars()[0]->transform().parent(), nullptr);
}

TEST_F(CarsMergeManagerTest, ASavedBoardComesBackCellByCellWithItsBestCarOnTheStage) {
    Open("-1,3,-1,-1,20,-1,-1,0,-1,-1");
    EXPECT_EQ(CarOn(1), "3/4");
    EXPECT_EQ(CarOn(4), "20/21");
    EXPECT_EQ(CarOn(7), "0/1");
    EXPECT_EQ(CarOn(0), "-");
    EXPECT_EQ(Board().HighestLevel(), 20);
    // Level 20 shares model 0 with level 0, so the main car's Id cannot stand for the highest
    // level.
    EXPECT_EQ(Board().ActiveMainCar()->Id(), 0) << "level 20 wears model 0";
    EXPECT_EQ(Board().GetFreeCells(), (std::vector<int>{0, 2, 3, 5, 6, 8, 9}));
}

TEST_F(CarsMergeManagerTest, AnUnusableSavedBoardStartsEmptyWithOneWarningAndKeepsTheCoins) {
    // In order: too few cells, a cell that is no number, a level below -1, and eleven cells.
    for (const char* bad :
         {"0,0,0", "0,0,0,0,x,0,0,0,0,0", "0,-5,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0"}) {
        SCOPED_TRACE(bad);
        // The fixture has already set up an engine, so each round ends that one before starting
        // its own. The last round's engine is left for the framework's TearDown.
        TearDown();
        SetUp();
        KeySave::SetCoins(345);
        Open(bad);
        EXPECT_EQ(WarningCount(), 1);
        EXPECT_EQ(Cells(), "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
        EXPECT_TRUE(Board().ActiveCars().empty());
        EXPECT_EQ(Board().ActiveMainCar()->Id(), 0);
        EXPECT_EQ(KeySave::Coins(), 345);
        Board().BuyCar(false);
        EXPECT_EQ(Board().ActiveCars().size(), 1u) << "the board still sells";
    }
}

TEST_F(CarsMergeManagerTest, PurchasesCostThePriceOfTheirTurnAndSellTheLevelOfTheirTurn) {
    Open("-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
    KeySave::SetCoins(1000000);
    int coins = KeySave::Coins();
    std::vector<int> levels;
    std::vector<bool> byAds;
    CarsMergeManager::OnCarBuyed.Add([&](bool ads) { byAds.push_back(ads); }, this);
    for (int n = 0; n < 10; ++n) {
        // The price has to be read before buying, because the purchase raises the count that the
        // price depends on.
        const int price = Board().CarPrice();
        const std::vector<int> before = Board().FieldData();
        Board().BuyCar(false);
        EXPECT_EQ(KeySave::Coins(), coins - price) << "purchase " << n;
        coins = KeySave::Coins();
        EXPECT_EQ(CarsMergeManager::SpawnCarsCount(), n + 1);
        // Comparing the cells before and after finds the car just sold without assuming which free
        // cell it went to.
        for (int cell = 0; cell < 10; ++cell)
            if (before[static_cast<std::size_t>(cell)] !=
                Board().FieldData()[static_cast<std::size_t>(cell)])
                levels.push_back(Board().FieldData()[static_cast<std::size_t>(cell)]);
        EXPECT_EQ(Saved(), Cells()) << "saved after purchase " << n;
    }
    // The handler refers to a local vector and the event is static, so it must not stay registered
    // after this test.
    CarsMergeManager::OnCarBuyed.RemoveOwner(this);
    // Purchases 1 to 7 sell level 0 and 8 to 10 sell level 1; the ten cars then fill the ten
    // cells.
    EXPECT_EQ(levels, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(byAds, std::vector<bool>(10, false));
    EXPECT_TRUE(Board().GetFreeCells().empty());
}

TEST_F(CarsMergeManagerTest, TheLastPriceHoldsForEveryLaterPurchase) {
    Open("");
    std::vector<int> prices;
    // These are counts of purchases already made, so 0 prices the first car. Writing the key is
    // enough: CarPrice follows it without reopening the board.
    for (int n : {0, 1, 2, 5, 25, 26, 400}) {
        KeySave::SetInt(KeySave::carsMergeSpawnCount, n);
        prices.push_back(Board().CarPrice());
    }
    EXPECT_EQ(prices[0], 0) << "the first car is free: the lesson buys it";
    for (std::size_t i = 1; i < prices.size(); ++i) EXPECT_GE(prices[i], prices[i - 1]);
    // Indexes 4, 5 and 6 are the counts 25, 26 and 400. Equal prices there mean the price has
    // stopped rising by count 25.
    EXPECT_EQ(prices[5], prices[6]);
    EXPECT_EQ(prices[4], prices[6]);
}

TEST_F(CarsMergeManagerTest, WithoutTheCoinsOrAFreeCellOrTheAdsRewardNothingChanges) {
    Open("-1,-1,-1,-1,0,-1,-1,-1,-1,-1");
    KeySave::SetInt(KeySave::carsMergeSpawnCount, 3);
    const int price = Board().CarPrice();
    ASSERT_GT(price, 0);
    KeySave::SetCoins(price - 1);
    Board().BuyCar(false);
    EXPECT_EQ(KeySave::Coins(), price - 1);
    EXPECT_EQ(CarsMergeManager::SpawnCarsCount(), 3);
    // No ad is ever completed on this build: the ad purchase pays nothing.
    Board().BuyCar(true);
    EXPECT_EQ(Cells(), "-1,-1,-1,-1,0,-1,-1,-1,-1,-1");
    EXPECT_EQ(CarsMergeManager::SpawnCarsCount(), 3);

    TearDown();
    SetUp();
    Open("0,1,2,3,4,5,6,7,8,9");
    KeySave::SetCoins(1000000);
    Board().BuyCar(false);
    Board().BuyCar(true);
    EXPECT_EQ(KeySave::Coins(), 1000000);
    EXPECT_EQ(Cells(), "0,1,2,3,4,5,6,7,8,9");
}

TEST_F(CarsMergeManagerTest, TheEighthPurchaseBringsANewMainCarAndRaceModel) {
    Open("-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
    // Seven purchases made means the next is the eighth, the first to sell level 1. On an empty
    // board that car is also the new top.
    KeySave::SetInt(KeySave::carsMergeSpawnCount, 7);
    KeySave::SetInt(KeySave::isColorChangedForAds, 1);
    KeySave::SetCoins(1000000);
    int changes = 0;
    CarsMergeManager::OnMainCarChanged.Add([&] { ++changes; }, this);
    Board().BuyCar(false);
    CarsMergeManager::OnMainCarChanged.RemoveOwner(this);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Board().HighestLevel(), 1);
    EXPECT_EQ(Board().ActiveMainCar()->Id(), 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::isColorChangedForAds), 0);
}

TEST_F(CarsMergeManagerTest, TwoLevel19CarsMakeALevel20CarThatWearsModel0) {
    Open("-1,19,-1,-1,-1,-1,-1,-1,19,-1");
    // A value other than 0 is stored first; otherwise the check for model 0 could pass without the
    // merge writing anything.
    KeySave::SetInt(KeySave::selectedSkinId, 19);
    int merges = 0;
    CarsMergeManager::OnCarsMerge.Add([&] { ++merges; }, this);
    // The first cell is the source and the second the target: cell 1 empties and the new car
    // stands on cell 8.
    Board().Merge(1, 8);
    CarsMergeManager::OnCarsMerge.RemoveOwner(this);
    e->RunFrame();
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(CarOn(1), "-");
    EXPECT_EQ(CarOn(8), "20/21");
    EXPECT_EQ(Saved(), "-1,-1,-1,-1,-1,-1,-1,-1,20,-1");
    EXPECT_EQ(Board().ActiveCars().size(), 1u) << "both old cars are gone";
    EXPECT_EQ(Board().ActiveMainCar()->Id(), 0);
    EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), 0);
    auto unlock = sdk::AnalyticsSdk::Last("skin_unlock");
    ASSERT_TRUE(unlock);
    EXPECT_EQ(std::get<std::int64_t>(*unlock->Find("skin_name")), 21) << "the level 20, plus one";
    EXPECT_EQ(std::get<std::string>(*unlock->Find("unlock_type")), "merge");
}

TEST_F(CarsMergeManagerTest, AMergeBelowTheTopKeepsTheMainCarAndTheRaceModel) {
    Open("5,0,0,-1,-1,-1,-1,-1,-1,-1");
    KeySave::SetInt(KeySave::selectedSkinId, 5);
    // The pointer is kept to show that the very same stage object stays, not a rebuilt one with an
    // equal Id.
    CarSkin* main = Board().ActiveMainCar();
    Board().Merge(2, 1);
    EXPECT_EQ(Saved(), "5,1,-1,-1,-1,-1,-1,-1,-1,-1");
    EXPECT_EQ(Board().ActiveMainCar(), main);
    EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), 5);
}

TEST_F(CarsMergeManagerTest, SwapsExchangeCarsAndMovesFreeTheOldCell) {
    Open("2,-1,0,-1,-1,-1,-1,-1,-1,-1");
    Car* two = Board().GetPlatform(0)->GetCar();
    Car* zero = Board().GetPlatform(2)->GetCar();
    Board().Swap(0, 2);
    EXPECT_EQ(Saved(), "0,-1,2,-1,-1,-1,-1,-1,-1,-1");
    EXPECT_EQ(Board().GetPlatform(2)->GetCar(), two);
    EXPECT_EQ(Board().GetPlatform(0)->GetCar(), zero);
    // With an empty cell as the second argument, a swap is a move: cell 2 empties and cell 7 takes
    // the car.
    Board().Swap(2, 7);
    EXPECT_EQ(Saved(), "0,-1,-1,-1,-1,-1,-1,2,-1,-1");
    EXPECT_EQ(Board().GetPlatform(2)->GetCar(), nullptr);
    // The cells and the save change inside Swap, while the cars are still gliding. Only the
    // position checks need this wait.
    RunSeconds(0.3);
    // The glides end on their new cells, and dragging stays open.
    EXPECT_LT(
        glm::distance(two->transform().position(), Board().GetPlatform(7)->transform().position()),
        1e-3f);
    EXPECT_LT(
        glm::distance(zero->transform().position(), Board().GetPlatform(0)->transform().position()),
        1e-3f);
    EXPECT_TRUE(Board().CanDragCar());
}

TEST_F(CarsMergeManagerTest, ADropFindsTheNearestCellWithinTheDropRadius) {
    Open("");
    const glm::vec3 cell3 = Board().GetPlatform(3)->transform().position();
    const glm::vec3 cell4 = Board().GetPlatform(4)->transform().position();
    EXPECT_EQ(Board().GetPlatformId(cell3), 3);
    // Between two cells the nearer wins: 0.4 of the way still belongs to cell 3, 0.6 already to
    // cell 4.
    EXPECT_EQ(Board().GetPlatformId(cell3 + (cell4 - cell3) * 0.4f), 3);
    EXPECT_EQ(Board().GetPlatformId(cell3 + (cell4 - cell3) * 0.6f), 4);
    EXPECT_EQ(Board().GetPlatformId(cell3 + glm::vec3(0, 0, 30)), -1);
    EXPECT_EQ(Board().GetPlatformId(Board().MainPlatform()->transform().position()), -1)
        << "the stage is no cell";
}

TEST_F(CarsMergeManagerTest, HidingKeepsTheBoardAndShowingBringsItBack) {
    Open("");
    CarsMergeManager* board = &Board();
    CarsMergeManager::Hide();
    EXPECT_FALSE(board->gameObject().activeSelf());
    EXPECT_EQ(CarsMergeManager::Instance(), board) << "a switched-off board is still found";
    CarsMergeManager::Show();
    EXPECT_EQ(CarsMergeManager::Instance(), board);
    EXPECT_TRUE(board->gameObject().activeSelf());
    // The true argument counts switched-off boards too, so a second board made by Show could not
    // go unnoticed.
    EXPECT_EQ(e->FindObjectsOfType<CarsMergeManager>(true).size(), 1u);
}

}  // namespace
}  // namespace merge_test
