// The finish list of the win screen: which car goes in which row, what each row
// shows, and the level label, on the shipped "Win Panel" layout.
#include "game/ui/win/win_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/key_save.h"
#include "game/ui/win/finish_list.h"
#include "win_fixture.h"

namespace win_test {
namespace {

// Checks the finish list at two levels. The first fixture moves the cars about and passes
// hand-made finished and racing lists to the ordering function, with no screen involved. The
// second finishes cars through the race, opens the win layout and reads names, colours, flags and
// the crown from its rows. Cars have to finish before the screen's first frame, because the list
// is filled then and not again.
class FinishListOrder : public WinFixture {
  protected:
    void SetUp() override {
        WinFixture::SetUp();
        BuildRace();
    }
    // Any letter other than P and 1 gives bot 2, so the case strings may hold only P, 1 and 2.
    Car* ByName(char c) { return c == 'P' ? player : c == '1' ? bot1 : bot2; }
};

TEST_F(FinishListOrder, FinishedByArrivalThenRacingByDistanceToThePlayer) {
    struct Case {
        const char* what;
        std::string finished;     // arrival order: P player, 1 and 2 the bots
        std::string notFinished;  // registration order
        float z1, z2, zPlayer;    // positions along the track
        std::string expected;
    };
    // In "nearer bot first" the bots are 70 and 20 from the player, which gives P21. With nobody
    // in, the player's own distance is 0, ahead of 10 and 50. At 90 and 110 both bots are 10 away,
    // so the sort has to keep the order of the racing list.
    const Case cases[] = {
        {"all three in", "21P", "", 0, 0, 0, "21P"},
        {"bot, player, one racing", "1P", "2", 100, 40, 100, "1P2"},
        {"player in, nearer bot first", "P", "12", 30, 80, 100, "P21"},
        {"player in, registration order kept", "P", "12", 80, 30, 100, "P12"},
        {"nobody in: the player is nearest itself", "", "P12", 50, 90, 100, "P21"},
        {"equal distances: registered earlier first", "P", "12", 90, 110, 100, "P12"},
        {"equal distances, other order", "P", "21", 90, 110, 100, "P21"},
    };
    for (const Case& c : cases) {
        bot1->transform().SetPosition({0, 0, c.z1});
        bot2->transform().SetPosition({0, 0, c.z2});
        player->transform().SetPosition({0, 0, c.zPlayer});
        std::vector<Car*> finished, racing;
        for (char ch : c.finished) finished.push_back(ByName(ch));
        for (char ch : c.notFinished) racing.push_back(ByName(ch));
        // Turned back into letters so a failure prints two short strings that can be compared at a
        // glance.
        std::string got;
        for (Car* car : FinishList::Order(finished, racing))
            got += car == player ? 'P' : car == bot1 ? '1' : '2';
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST_F(FinishListOrder, DistanceIsStraightLineNotAlongTheTrack) {
    // Bot 1 is level with the player but far across; bot 2 is a little behind.
    player->transform().SetPosition({0, 0, 100});
    bot1->transform().SetPosition({30, 0, 100});
    bot2->transform().SetPosition({0, 0, 80});
    // Bot 1 is 30 away and bot 2 is 20, so bot 2 comes first. Measured along z alone, bot 1 would
    // be 0 away and lead.
    const auto order = FinishList::Order({player}, {bot1, bot2});
    EXPECT_EQ(order, (std::vector<Car*>{player, bot2, bot1}));
}

class WinPanelRows : public WinFixture {
  protected:
    void SetUp() override {
        WinFixture::SetUp();
        // Saved before the race is built and won; the win then raises it to 7, the number the
        // level label is checked against.
        KeySave::SetInt(KeySave::level, 6);
        BuildRace();
    }
    // Call after the cars have finished. The one frame run here is what fills the rows.
    void ShowScreen() {
        screen = Open("Prefabs/UI/Win Panel");
        ASSERT_NE(screen, nullptr);
        e->RunFrame();
        // An empty path looks for the component on the layout's root object.
        panel = Find<WinPanel>(screen, "");
        ASSERT_NE(panel, nullptr);
    }
    // Rows count from 0 in the tests but from 1 in the layout, so row 0 is "Row 1".
    engine::Text* Name(int row) {
        return Find<engine::Text>(screen, "Card/Row " + std::to_string(row + 1) + "/Name");
    }
    GameObject& Flag(int row) {
        return screen->transform()
            .Find("Card/Row " + std::to_string(row + 1) + "/Flag")
            ->gameObject();
    }
    GameObject& Crown() { return screen->transform().Find("Card/Row 1/Crown")->gameObject(); }
    void ExpectBotRow(int row, Car* bot) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        EXPECT_EQ(Name(row)->text(), NameOf(bot));
        // Without this, an empty label would match a bot that was never given a name.
        EXPECT_FALSE(NameOf(bot).empty());
        EXPECT_EQ(Name(row)->color, glm::vec4(1.0f));
        // Asserted first, since the sprite of a hidden flag would prove nothing about what the row
        // shows.
        ASSERT_TRUE(Flag(row).activeSelf());
        EXPECT_EQ(Flag(row).GetComponent<engine::Image>()->spritePath(), FlagOf(bot));
    }
    void ExpectPlayerRow(int row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        EXPECT_EQ(Name(row)->text(), "YOU");
        EXPECT_EQ(Name(row)->color, glm::vec4(243 / 255.0f, 227 / 255.0f, 33 / 255.0f, 1.0f));
        EXPECT_FALSE(Flag(row).activeSelf());
    }
    GameObject* screen = nullptr;
    WinPanel* panel = nullptr;
};

TEST_F(WinPanelRows, BotFirstPlayerSecondOneStillRacingAndNoCrown) {
    // Bot 2 never finishes and stands 180 behind the player, so it takes the last row.
    bot1->transform().SetPosition({0, 0, 300});
    bot2->transform().SetPosition({0, 0, 120});
    player->transform().SetPosition({0, 0, 300});
    FinishInOrder({bot1, player});
    ShowScreen();
    ExpectBotRow(0, bot1);
    ExpectPlayerRow(1);
    ExpectBotRow(2, bot2);
    EXPECT_FALSE(Crown().activeSelf());
    // The saved level was raised by the win: the label shows the level just won.
    EXPECT_EQ(Find<engine::Text>(screen, "Card/Level")->text(), "关卡 7");
}

TEST_F(WinPanelRows, APlayerWhoWonWearsTheCrown) {
    FinishInOrder({player, bot2, bot1});
    ShowScreen();
    ExpectPlayerRow(0);
    ExpectBotRow(1, bot2);
    ExpectBotRow(2, bot1);
    EXPECT_TRUE(Crown().activeSelf());
}

TEST_F(WinPanelRows, AShownCrownIsTakenAwayWhenThePlayerIsNotFirst) {
    FinishInOrder({bot2, bot1, player});
    // Opened by hand instead of through ShowScreen, so the crown can be switched on before the
    // first frame fills the list.
    screen = Open("Prefabs/UI/Win Panel");
    Crown().SetActive(true);  // as a designer might leave it
    e->RunFrame();
    ExpectPlayerRow(2);
    EXPECT_FALSE(Crown().activeSelf());
}

TEST_F(WinPanelRows, TheListIsFilledOnceWhenTheScreenFirstShows) {
    FinishInOrder({player});
    ShowScreen();
    const std::string second = Name(1)->text();
    // Bot 2 arrives before bot 1, so a list filled again would put it in the second row. Switching
    // the screen off and on must leave the name recorded above in place.
    bot2->Finish();
    bot1->Finish();
    screen->SetActive(false);
    screen->SetActive(true);
    e->RunFrame();
    EXPECT_EQ(Name(1)->text(), second);
}

}  // namespace
}  // namespace win_test
