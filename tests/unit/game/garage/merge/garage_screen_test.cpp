// The garage as the level canvas shows it: it opens over the menu from the second level
// on, its buttons follow their rules, the cars are dragged with pointer events cast
// onto the board's cells, the lesson runs its two steps, and the shop bar follows the
// purchases.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/components/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/garage/car_slot_ui_values.h"
#include "game/garage/car_specifications.h"
#include "game/garage/collection/car_slot.h"
#include "game/garage/collection/collection_panel.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "game/garage/merge/merge_car.h"
#include "game/garage/merge/merge_panel.h"
#include "game/garage/merge/merge_sound_cues.h"
#include "game/garage/merge/platform.h"
#include "game/garage/merge/tutorial.h"
#include "game/paint/cars_paint_manager.h"
#include "game/paint/color_manager_ui.h"
#include "game/world/sound_manager.h"
#include "unit/game/ui/screen_flow_fixture.h"

namespace {

using CarsMerge::MergePanel;
using CarsMerge::Tutorial;

// Plays the garage screen as a player would: pointer and key events are injected, frames run, and
// the results are read from the widgets, the board's cells and the saved keys. OpenGarage writes
// the keys first and builds the level after, so that the screen and the board find them as they
// open. Tap and Drag work from screen positions, so a press lands on whatever lies on top at that
// point. What a pointer cannot bring about here, such as a paid ad, is played by raising the
// manager's static events, which also makes the panel bring its buttons up to date.
class Garage : public flow_test::ScreenFlowFixture {
  protected:
    // Shown level 2, with the board and the lesson as given.
    void OpenGarage(const std::string& board, bool lessonDone = true, int coins = 0,
                    int purchases = 0) {
        KeySave::SetCoins(coins);
        KeySave::SetInt(KeySave::carsMergeSpawnCount, purchases);
        // An empty board string leaves the key unwritten, which opens the board a new player gets.
        if (!board.empty()) engine::Prefs::SetString(KeySave::carsMergeData, board);
        // False does not clear the flag; it only leaves it unwritten, so an unfinished lesson
        // relies on fresh preferences.
        if (lessonDone) Tutorial::SetCompleted(true);
        // BuildLevel counts from 0: 1 is the second level, the first on which the garage opens.
        BuildLevel(1);
        RunRealSeconds(0.6);
    }
    // The instance is not checked, so this is for use once OpenGarage has run; on the first level
    // no board exists.
    static CarsMergeManager& Board() { return *CarsMergeManager::Instance(); }
    MergePanel& Panel() { return *ui->MergePanel(); }
    std::string Cells() const {
        std::string out;
        for (int level : Board().FieldData())
            out += (out.empty() ? "" : ",") + std::to_string(level);
        return out;
    }
    static glm::vec2 CellOnScreen(int cell) {
        // Pointer events are in screen coordinates, so the cell's position goes through the
        // board's own camera; the depth in z is dropped.
        const glm::vec3 p =
            Board().Camera()->WorldToScreenPoint(Board().GetPlatform(cell)->transform().position());
        return {p.x, p.y};
    }
    void Tap(const std::string& path) {
        auto* button = Find<engine::Button>(path);
        // A failed assertion returns from Tap alone. The test is marked as failed but carries on
        // with its next line.
        ASSERT_NE(button, nullptr) << path;
        TapAt(engine::RectTransform::Of(button->gameObject()).ScreenCenter());
    }
    // The press and the release get a frame each, so the press is handled before the finger lifts.
    void TapAt(glm::vec2 at) {
        engine::Input::InjectPointerDown(0, at);
        e->RunFrame();
        engine::Input::InjectPointerUp(0, at);
        e->RunFrame();
    }
    // A finger goes down on a cell, slides to `to` over a few frames and, unless told
    // to hold, lets go there; then the glides run out.
    void Drag(int fromCell, glm::vec2 to, bool lift = true) {
        const glm::vec2 from = CellOnScreen(fromCell);
        engine::Input::InjectPointerDown(0, from);
        e->RunFrame();
        // Six equal steps, the last exactly on the target: a slide of 60 pixels moves 10 pixels a
        // frame.
        for (int i = 1; i <= 6; ++i) {
            engine::Input::InjectPointerMove(0,
                                             from + (to - from) * (static_cast<float>(i) / 6.0f));
            e->RunFrame();
        }
        // With lift false, finger 0 stays down, and the caller has to send the release.
        if (!lift) return;
        engine::Input::InjectPointerUp(0, to);
        e->RunFrame();
        RunRealSeconds(0.4);
    }
    bool ButtonShown(const std::string& path) { return Shown(path); }
    bool ButtonPressable(const std::string& path) {
        // Three conditions together: the button exists, is active and enabled, and accepts
        // presses. A missing button counts as not pressable instead of failing the test.
        auto* b = Find<engine::Button>(path);
        return b && b->isActiveAndEnabled() && b->IsInteractable();
    }
};

TEST_F(Garage, TheFirstLevelShowsTheMenuWithoutTheGarageButton) {
    BuildLevel(0);
    EXPECT_FALSE(ui->IsGarageOpen());
    EXPECT_FALSE(Shown("Garage"));
    EXPECT_FALSE(Shown("Menu/Garage Button"));
    EXPECT_TRUE(Shown("Menu"));
    EXPECT_EQ(e->FindObjectOfType<CarsMergeManager>(true), nullptr) << "no board is made";
}

TEST_F(Garage, FromTheSecondLevelTheGarageOpensOverTheMenuAndRaceBringsTheMenuBack) {
    OpenGarage("");
    EXPECT_TRUE(ui->IsGarageOpen());
    EXPECT_TRUE(Shown("Garage"));
    for (const char* hidden : {"Menu", "Tutorial Hand", "Joystick"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    ASSERT_NE(CarsMergeManager::Instance(), nullptr);
    EXPECT_TRUE(Board().gameObject().activeSelf());
    EXPECT_TRUE(Board().Camera()->isActiveAndEnabled());

    int closes = 0;
    Panel().OnClose.Add([&] { ++closes; }, this);
    Tap("Garage/Buttons/Race Button");
    Panel().OnClose.RemoveOwner(this);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ui->IsGarageOpen());
    EXPECT_FALSE(Shown("Garage"));
    // Closing switches the board off but does not destroy it, which is why the pointer taken below
    // is still good when the garage reopens.
    EXPECT_FALSE(Board().gameObject().activeSelf());
    for (const char* shown : {"Menu", "Tutorial Hand", "Joystick", "Menu/Garage Button"})
        EXPECT_TRUE(Shown(shown)) << shown;

    // The menu's garage button opens it again, on the same board.
    CarsMergeManager* board = &Board();
    RunRealSeconds(1.0);
    Tap("Menu/Garage Button");
    EXPECT_TRUE(ui->IsGarageOpen());
    EXPECT_EQ(CarsMergeManager::Instance(), board);
    EXPECT_TRUE(board->gameObject().activeSelf());
}

TEST_F(Garage, EnterLeavesTheGarageForTheRace) {
    OpenGarage("");
    PressKey(engine::Key::Enter);
    EXPECT_FALSE(ui->IsGarageOpen());
    EXPECT_TRUE(Shown("Menu"));
}

TEST_F(Garage, TheBuyButtonFollowsThePriceTheCoinsTheFreeCellsAndTheAdCount) {
    struct Case {
        const char* what;
        const char* board;
        int coins, purchases;
        bool buyShown, buyPressable, adsShown, coinShown;
        // Null means the button shows CarPrice() as a number; a string is the exact text expected.
        const char* price;
    };
    // With no purchases made the price is 0, so zero coins will do. Too few coins put the ad
    // button in place of the buy button, while a full board keeps the buy button in view but not
    // pressable.
    const Case cases[] = {
        {"a free car", "-1,-1,-1,-1,0,-1,-1,-1,-1,-1", 0, 0, true, true, false, false, "获得汽车"},
        {"affordable", "-1,-1,-1,-1,0,-1,-1,-1,-1,-1", 100000, 3, true, true, false, true, nullptr},
        {"too few coins", "-1,-1,-1,-1,0,-1,-1,-1,-1,-1", 1, 3, false, false, true, false, nullptr},
        {"a full board", "0,1,2,3,4,5,6,7,8,9", 100000, 3, true, false, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        OpenGarage(c.board, true, c.coins, c.purchases);
        EXPECT_EQ(ButtonShown("Garage/Buttons/Buy Button"), c.buyShown);
        EXPECT_EQ(ButtonPressable("Garage/Buttons/Buy Button"), c.buyPressable);
        EXPECT_EQ(ButtonShown("Garage/Buttons/Ads Button"), c.adsShown);
        EXPECT_EQ(Panel().BuyByAds(), c.adsShown);
        if (c.buyShown) {
            EXPECT_EQ(Shown("Garage/Buttons/Buy Button/Coin"), c.coinShown);
            const std::string price = c.price ? c.price : std::to_string(Board().CarPrice());
            EXPECT_EQ(Find<engine::Text>("Garage/Buttons/Buy Button/Price")->text(), price);
            EXPECT_EQ(
                Find<engine::Button>("Garage/Buttons/Buy Button")->transition,
                c.buyPressable ? engine::Transition::ColorTint : engine::Transition::SpriteSwap);
        }
    }
}

TEST_F(Garage, AfterTwoCarsByAdTheShopClosesUntilTheNextLevel) {
    // One coin is too little for the price after three purchases, so the panel offers the ad.
    OpenGarage("-1,-1,-1,-1,0,-1,-1,-1,-1,-1", true, 1, 3);
    ASSERT_TRUE(Panel().BuyByAds());
    // The ad purchase never pays on this build: pressing it changes nothing.
    Tap("Garage/Buttons/Ads Button");
    EXPECT_EQ(Cells(), "-1,-1,-1,-1,0,-1,-1,-1,-1,-1");
    EXPECT_EQ(Panel().MergeTimesByAds(), 0);
    // Two cars that an ad did pay for.
    CarsMergeManager::OnCarBuyed.Raise(true);
    // The limit is two: the ad button stays after the first and goes after the second. The panel
    // counts the raised events, though no purchase is made behind them.
    EXPECT_TRUE(Shown("Garage/Buttons/Ads Button"));
    CarsMergeManager::OnCarBuyed.Raise(true);
    EXPECT_EQ(Panel().MergeTimesByAds(), 2);
    EXPECT_TRUE(Shown("Garage/Buttons/Buy Button"));
    EXPECT_FALSE(Shown("Garage/Buttons/Ads Button"));
    EXPECT_FALSE(ButtonPressable("Garage/Buttons/Buy Button"));
    // The new balance is followed by a merge event, with no merge behind it, so that the panel
    // works out its buttons again.
    KeySave::SetCoins(1000000);
    CarsMergeManager::OnCarsMerge.Raise();
    EXPECT_FALSE(ButtonPressable("Garage/Buttons/Buy Button")) << "whatever the balance";
}

TEST_F(Garage, BuyingByTheButtonTakesThePriceAndPlacesTheCar) {
    OpenGarage("-1,-1,-1,-1,0,-1,-1,-1,-1,-1", true, 1000, 3);
    const int price = Board().CarPrice();
    ASSERT_GT(price, 0);
    Tap("Garage/Buttons/Buy Button");
    EXPECT_EQ(KeySave::Coins(), 1000 - price);
    // Ten cells less the car from the start and the one just bought.
    EXPECT_EQ(Board().GetFreeCells().size(), 8u);
    EXPECT_EQ(engine::Prefs::GetString(KeySave::carsMergeData), Cells());
    EXPECT_EQ(Find<engine::Text>("Garage/Buttons/Buy Button/Price")->text(),
              std::to_string(Board().CarPrice()));
}

TEST_F(Garage, TheCarStatusShowsTheRaceModelsFigures) {
    KeySave::SetInt(KeySave::selectedSkinId, 4);
    OpenGarage("-1,-1,-1,-1,4,-1,-1,-1,-1,-1");
    // The expected texts come from CarSlotUIValues, so this checks that the right model's figures
    // reach the right fields, not the figures themselves.
    const CarSlotUIValues values(4);
    EXPECT_EQ(Find<engine::Text>("Garage/Car Status/生命/Value")->text(), values.HealthString());
    EXPECT_EQ(Find<engine::Text>("Garage/Car Status/速度/Value")->text(), values.SpeedString());
    EXPECT_EQ(Find<engine::Text>("Garage/Car Status/操控/Value")->text(), values.SteeringString());
}

TEST_F(Garage, TheCollectionOpensFromItsButtonAndAModelBoughtThereShowsInTheCarStatus) {
    if (!CarSpecifications::IsLoaded())
        CarSpecifications::LoadJson();  // the two models' figures differ
    OpenGarage("-1,-1,-1,-1,0,-1,-1,-1,-1,-1", true, 1000);
    ASSERT_TRUE(ButtonPressable("Garage/Buttons/Collection Button"));
    EXPECT_TRUE(Shown("Garage/Buttons/Collection Button/Red Dot")) << "1000 coins buy the Mustang";
    Tap("Garage/Buttons/Collection Button");
    auto* collection = e->FindObjectOfType<CollectionPanel>(true);
    ASSERT_TRUE(collection && collection->IsOpen());
    RunRealSeconds(0.3);
    ASSERT_NE(collection->SlotOf(1), nullptr);
    TapAt(engine::RectTransform::Of(collection->SlotOf(1)->gameObject()).ScreenCenter());
    RunRealSeconds(0.3);
    Tap("Collection Panel/Buy Button");
    EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), 1);
    RunRealSeconds(0.3);
    Tap("Collection Panel/Close Button");
    EXPECT_FALSE(collection->IsOpen());
    EXPECT_TRUE(Panel().isActiveAndEnabled()) << "back in the garage";
    const CarSlotUIValues mustang(1);
    // Guards the last check: if models 0 and 1 had the same speed text, a status that never
    // changed would pass.
    ASSERT_NE(mustang.SpeedString(), CarSlotUIValues(0).SpeedString());
    EXPECT_EQ(Find<engine::Text>("Garage/Car Status/生命/Value")->text(), mustang.HealthString());
    EXPECT_EQ(Find<engine::Text>("Garage/Car Status/速度/Value")->text(), mustang.SpeedString());
}

TEST_F(Garage, ThePaintButtonsFollowTheRepaintRule) {
    struct Case {
        int selected, firstFree, paid;
        bool needsAd;
    };
    // A repaint needs an ad when the free one went to another model and no paid one is in force.
    // In firstFree, 0 means that none has been taken, so painting model 0 cannot be told from
    // never painting.
    const Case cases[] = {
        {3, 0, 0, false},  // never painted: free
        {3, 3, 0, false},  // the model that took the free repaint
        {5, 3, 0, true},   // another model
        {5, 3, 1, false},  // an ad repaint is in force
        {0, 0, 0, false},  // model 0 painted first leaves the free repaint open
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MergePanel::PaintNeedsAd(c.selected, c.firstFree, c.paid), c.needsAd)
            << c.selected << " " << c.firstFree << " " << c.paid;
    }
    KeySave::SetInt(KeySave::selectedSkinId, 5);
    KeySave::SetInt(KeySave::firstFreeColorCar, 3);
    OpenGarage("-1,-1,-1,-1,5,-1,-1,-1,-1,-1");
    EXPECT_FALSE(Shown("Garage/Buttons/Paint Button"));
    EXPECT_TRUE(Shown("Garage/Buttons/Paint Ads Button"));
    // A new top car resets the paid repaint: the ad is needed again.
    KeySave::SetInt(KeySave::isColorChangedForAds, 1);
    // The event makes the panel read the key again; no cars are merged.
    CarsMergeManager::OnCarsMerge.Raise();
    EXPECT_TRUE(Shown("Garage/Buttons/Paint Button"));
    KeySave::SetInt(KeySave::isColorChangedForAds, 0);
    CarsMergeManager::OnCarsMerge.Raise();
    EXPECT_TRUE(Shown("Garage/Buttons/Paint Ads Button"));
    // The ad never pays on this build: the repaint does not open.
    Tap("Garage/Buttons/Paint Ads Button");
    EXPECT_TRUE(ui->IsGarageOpen());
    EXPECT_EQ(KeySave::GetInt(KeySave::isColorChangedForAds), 0);
}

TEST_F(Garage, AFreeRepaintNotesTheModelAndHandsOverToThePaintScreen) {
    KeySave::SetInt(KeySave::selectedSkinId, 6);
    OpenGarage("-1,-1,-1,-1,6,-1,-1,-1,-1,-1");
    // A level without a paint screen to go to keeps the garage.
    MergePanel::OnOpenPaint.RemoveOwner(ui);
    Tap("Garage/Buttons/Paint Button");
    // The free repaint is noted for model 6 even though nothing listened and no paint screen
    // opened.
    EXPECT_EQ(KeySave::GetInt(KeySave::firstFreeColorCar), 6);
    EXPECT_TRUE(Shown("Garage"));
    // The level's flow leads to the paint screen: the garage and the board step aside.
    int opened = 0;
    MergePanel::OnOpenPaint.Add([&] { ++opened; }, this);
    // Model 6 holds the free repaint, so a second press still needs no ad.
    Tap("Garage/Buttons/Paint Button");
    MergePanel::OnOpenPaint.RemoveOwner(this);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(Shown("Garage"));
    EXPECT_FALSE(Board().gameObject().activeSelf());
    // The garage counts as open although its panel is hidden: this is the state of the flow, not
    // of the panel.
    EXPECT_TRUE(ui->IsGarageOpen()) << "the paint screen returns to the garage";
    Panel().Open();
    EXPECT_TRUE(Shown("Garage"));
    EXPECT_TRUE(Board().gameObject().activeSelf());
}

TEST_F(Garage, ThePaintButtonOpensThePaintScreenWhichSavesBackToTheGarage) {
    OpenGarage("-1,-1,-1,-1,0,-1,-1,-1,-1,-1");
    Tap("Garage/Buttons/Paint Button");
    ASSERT_TRUE(CarsPaintManager::IsShown());
    EXPECT_FALSE(Shown("Garage"));
    engine::Button* save = CarsPaintManager::Instance()->ManagerUI()->SaveButton();
    ASSERT_NE(save, nullptr);
    RunRealSeconds(1.0);  // the screen has come in
    TapAt(engine::RectTransform::Of(save->gameObject()).ScreenCenter());
    EXPECT_FALSE(CarsPaintManager::IsShown());
    EXPECT_TRUE(Shown("Garage"));
    EXPECT_TRUE(Board().gameObject().activeSelf());
}

TEST_F(Garage, DropsMergeSwapMoveOrGlideBack) {
    OpenGarage("0,0,1,-1,-1,-1,-1,-1,-1,-1");
    // Onto its own cell, or off the board: back home.
    Drag(0, CellOnScreen(0) + glm::vec2(4.0f, 3.0f));
    EXPECT_EQ(Cells(), "0,0,1,-1,-1,-1,-1,-1,-1,-1");
    Drag(0, {5.0f, 930.0f});
    EXPECT_EQ(Cells(), "0,0,1,-1,-1,-1,-1,-1,-1,-1");
    // The cells would read the same if the car hung where it was dropped; its position proves that
    // it went home.
    CarsMerge::Car* car = Board().GetPlatform(0)->GetCar();
    EXPECT_LT(
        glm::distance(car->transform().position(), Board().GetPlatform(0)->transform().position()),
        1e-3f);
    // Onto an empty cell: it moves.
    Drag(0, CellOnScreen(5));
    // Each drop from here starts from the board the last one left. The level 0 car goes from cell
    // 0 to 5, trades places with the level 1 car on cell 2, then joins the level 0 car on cell 1
    // to make level 1 there.
    EXPECT_EQ(Cells(), "-1,0,1,-1,-1,0,-1,-1,-1,-1");
    // Onto another level: the two change places.
    Drag(5, CellOnScreen(2));
    EXPECT_EQ(Cells(), "-1,0,0,-1,-1,1,-1,-1,-1,-1");
    // Onto its own level: one car of the next level.
    Drag(2, CellOnScreen(1));
    EXPECT_EQ(Cells(), "-1,1,-1,-1,-1,1,-1,-1,-1,-1");
    EXPECT_EQ(engine::Prefs::GetString(KeySave::carsMergeData), Cells());
    EXPECT_TRUE(Board().CanDragCar());
    // The stage's car is not dragged.
    const glm::vec3 stage =
        Board().Camera()->WorldToScreenPoint(Board().MainPlatform()->transform().position());
    Drag(-1 + 1, {stage.x, stage.y});  // cell 0 is empty now: nothing to grab
    EXPECT_EQ(Cells(), "-1,1,-1,-1,-1,1,-1,-1,-1,-1");
}

TEST_F(Garage, GrabsReleasesAndMergesAreHeardByTheSoundManager) {
    OpenGarage("1,1,-1,-1,-1,-1,-1,-1,-1,-1");
    auto* sounds = GameObject::Create("Sound Manager")->AddComponent<SoundManager>();
    int touches = 0, releases = 0;
    CarsMerge::SoundCues::touch.Add([&] { ++touches; }, this);
    CarsMerge::SoundCues::detouch.Add([&] { ++releases; }, this);
    Drag(0, CellOnScreen(0) + glm::vec2(3.0f, 2.0f));  // back home
    Drag(1, CellOnScreen(0));                          // a merge
    CarsMerge::SoundCues::touch.RemoveOwner(this);
    CarsMerge::SoundCues::detouch.RemoveOwner(this);
    // Both drags grab a car, so two touches. Only the first ends with the car put back, so one
    // release.
    EXPECT_EQ(touches, 2);
    EXPECT_EQ(releases, 1) << "a merge lets go without the release sound";
    EXPECT_EQ(sounds->MergeSuccessPitch().PlayTimes, 1);
}

TEST_F(Garage, SwitchingTheBoardOffMidDragDropsTheCarWhereItIs) {
    OpenGarage("2,-1,-1,-1,-1,-1,-1,-1,-1,-1");
    // Holds the finger down over cell 6, so the car is still in mid-drag when the board goes off.
    Drag(0, CellOnScreen(6), false);
    CarsMergeManager::Hide();
    EXPECT_EQ(Cells(), "-1,-1,-1,-1,-1,-1,2,-1,-1,-1");
    // The finger lifts only now, and this late release must not move the car again.
    engine::Input::InjectPointerUp(0, CellOnScreen(6));
    e->RunFrame();
    EXPECT_EQ(Cells(), "-1,-1,-1,-1,-1,-1,2,-1,-1,-1");
}

TEST_F(Garage, TheLessonBuysTheSecondCarThenWaitsForTheFirstMerge) {
    // A new player has one car on cell 4 and no purchases made, so the lesson's car is free.
    OpenGarage("", false);
    auto* lesson = e->FindObjectOfType<Tutorial>();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->CurrentStep(), Tutorial::Step::one);
    EXPECT_TRUE(Shown("Garage/Lesson Step 1"));
    EXPECT_TRUE(Shown("Garage/Finger"));
    EXPECT_FALSE(Find<engine::Button>("Garage/Buttons/Paint Button")->interactable());
    // The dim overlay takes a press beside the button; the copy over the button buys.
    TapAt(CellOnScreen(0));
    EXPECT_EQ(Board().ActiveCars().size(), 1u);
    TapAt(engine::RectTransform::Of(lesson->Step1Button()->gameObject()).ScreenCenter());
    EXPECT_EQ(lesson->CurrentStep(), Tutorial::Step::two);
    EXPECT_EQ(Board().ActiveCars().size(), 2u);
    EXPECT_FALSE(Shown("Garage/Lesson Step 1"));
    EXPECT_FALSE(Shown("Garage/Buttons"));
    EXPECT_TRUE(Shown("Garage/Merge Hint"));
    EXPECT_TRUE(Shown("Garage/Finger"));

    // Only merges count while the lesson runs: a move glides back.
    const int first = Board().FieldData()[4] == 0 ? 4 : -1;
    ASSERT_EQ(first, 4);
    // Outside the lesson a free cell would take the car as a move; here the car must be back on
    // cell 4.
    const std::vector<int> free = Board().GetFreeCells();
    Drag(4, CellOnScreen(free[0]));
    EXPECT_EQ(Board().FieldData()[4], 0);
    int other = -1;
    // The bought car may stand on any other cell, so it is searched for. With two cars on the
    // board there is at most one match.
    for (int cell = 0; cell < 10; ++cell)
        if (cell != 4 && Board().FieldData()[static_cast<std::size_t>(cell)] == 0) other = cell;
    ASSERT_GE(other, 0);
    // Level 0 onto level 0 gives level 1 on the target, cell 4. That completes the lesson, brings
    // the buttons back and changes the race model to 1.
    Drag(other, CellOnScreen(4));
    EXPECT_EQ(Board().FieldData()[4], 1);
    EXPECT_TRUE(Tutorial::Completed());
    EXPECT_EQ(lesson->CurrentStep(), Tutorial::Step::none);
    EXPECT_TRUE(Shown("Garage/Buttons"));
    EXPECT_FALSE(Shown("Garage/Merge Hint"));
    EXPECT_FALSE(Shown("Garage/Finger"));
    EXPECT_TRUE(Find<engine::Button>("Garage/Buttons/Paint Button")->interactable());
    EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), 1) << "the merged car is the new race car";
}

TEST_F(Garage, WithTwoCarsTheLessonStartsAtTheMerge) {
    // Two level 0 cars are already a pair, so the step that buys one is skipped.
    OpenGarage("0,-1,-1,-1,0,-1,-1,-1,-1,-1", false);
    auto* lesson = e->FindObjectOfType<Tutorial>();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->CurrentStep(), Tutorial::Step::two);
    EXPECT_FALSE(Shown("Garage/Lesson Step 1"));
    EXPECT_FALSE(Shown("Garage/Buttons"));
}

TEST_F(Garage, ABoardWithNothingToMergeEndsTheLessonRatherThanHideTheButtons) {
    // Levels 0 and 1 make no pair. At step two the buttons would be hidden while waiting for a
    // merge that these cars cannot make.
    OpenGarage("0,-1,-1,-1,1,-1,-1,-1,-1,-1", false);
    auto* lesson = e->FindObjectOfType<Tutorial>();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->CurrentStep(), Tutorial::Step::none);
    EXPECT_TRUE(Tutorial::Completed());
    EXPECT_TRUE(Shown("Garage/Buttons"));
    EXPECT_TRUE(ButtonPressable("Garage/Buttons/Race Button"));
}

TEST_F(Garage, ACompletedLessonNeverRunsAgain) {
    OpenGarage("", true);
    auto* lesson = e->FindObjectOfType<Tutorial>();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->CurrentStep(), Tutorial::Step::none);
    EXPECT_FALSE(Shown("Garage/Lesson Step 1"));
    EXPECT_FALSE(Shown("Garage/Finger"));
    EXPECT_TRUE(Shown("Garage/Buttons"));
    KeySave::SetInt(KeySave::carsMergeTutorialComplete, 7);
    EXPECT_FALSE(Tutorial::Completed()) << "only 1 means done";
    Tutorial::SetCompleted(false);
    EXPECT_EQ(KeySave::GetInt(KeySave::carsMergeTutorialComplete), 1)
        << "whatever is written, 1 is stored";
}

TEST_F(Garage, TheShopBarNamesTheLevelSoldNextAndFillsTowardTheOneAfter) {
    struct Case {
        int purchases;
        const char* label;
        float fill;
    };
    // Level 0 is sold for seven purchases, so three fill 3/7 and the seventh starts the bar over
    // with the next label. Nine are two into level 1, and 0.5 makes that stretch four purchases
    // long. Labels read one above the level.
    const Case cases[] = {
        {0, "关卡 1", 0.0f}, {3, "关卡 1", 3.0f / 7.0f}, {7, "关卡 2", 0.0f}, {9, "关卡 2", 0.5f}};
    // Ten empty cells leave room for the nine purchases, and the coins are ample, so the buy
    // button does not give way to the ad button.
    OpenGarage("-1,-1,-1,-1,-1,-1,-1,-1,-1,-1", true, 1000000, 0);
    int bought = 0;
    for (const Case& c : cases) {
        // The purchase numbers are totals, so a row buys only the difference: the second buys 3,
        // the third 4, the last 2.
        while (bought < c.purchases) {
            // The eighth car is the first of level 1: a new top car and its popup.
            if (Shown("Garage/New Car Popup")) Tap("Garage/New Car Popup/Panel/OK Button");
            Tap("Garage/Buttons/Buy Button");
            ++bought;
        }
        EXPECT_EQ(CarsMergeManager::SpawnCarsCount(), c.purchases);
        EXPECT_EQ(Find<engine::Text>("Garage/Shop Bar/Level Text")->text(), c.label) << c.purchases;
        // The fill grows by its right anchor, so anchorMax.x is the filled share of the bar.
        EXPECT_NEAR(engine::RectTransform::Of(*Object("Garage/Shop Bar/Bar/Fill")).anchorMax().x,
                    c.fill, 1e-5f)
            << c.purchases;
    }
}

TEST_F(Garage, ANewTopCarShowsItsPopupUntilOk) {
    // Two level 3 cars make a level 4 car, above everything else on the board, which is what
    // brings up the popup.
    OpenGarage("3,3,-1,-1,-1,-1,-1,-1,-1,-1");
    EXPECT_FALSE(Shown("Garage/New Car Popup"));
    Drag(1, CellOnScreen(0));
    EXPECT_TRUE(Shown("Garage/New Car Popup"));
    EXPECT_EQ(Find<engine::Text>("Garage/New Car Popup/Panel/Name")->text(),
              CarSpecifications::GetCarItem(4).name);
    Tap("Garage/New Car Popup/Panel/OK Button");
    EXPECT_FALSE(Shown("Garage/New Car Popup"));
}

}  // namespace
