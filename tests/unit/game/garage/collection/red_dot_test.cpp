// The red dots: the rule that lights a tile's dot, the ranks that make a button's dot
// follow the tiles', the open button's dot, the level pips and the strip's centring.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "game/garage/collection/collection_open_button.h"
#include "unit/game/garage/collection/collection_fixture.h"

using namespace collection_test;

struct DotCase {
    const char* what;
    int state;            // "unlockSkin"
    int level;            // "skinUpgradeLevel"
    int coinsOverCost;    // relative to the price (not owned) or the step's price (owned)
    bool declined;        // it is the reward car the player left without
    bool upgradedBySoft;  // its last upgrade was paid in coins, this level scene
    bool dot;
};

class RedDotRule : public CollectionFixture, public ::testing::WithParamInterface<DotCase> {};

TEST_P(RedDotRule, LightsWhatTheCoinsAtHandBuyOrUpgrade) {
    const DotCase c = GetParam();
    constexpr int model = 4;
    SetState(model, c.state);
    SetLevel(model, c.level);
    if (c.declined) KeySave::SetInt(KeySave::lastNotGetRewardedSkinId, model);
    const bool owned = c.state == CollectionPanel::Owned;
    const int cost = owned ? (c.level < 4 ? StepPrice(model, c.level) : 0) : Price(model);
    KeySave::SetCoins(cost + c.coinsOverCost);
    if (c.upgradedBySoft) {
        // A coin upgrade through the screen puts the model in this level's memory.
        SetLevel(model, c.level - 1);
        KeySave::SetCoins(StepPrice(model, c.level - 1));
        OpenScreen();
        stage->TapSlot(model);
        stage->Tap("Upgrade Panel/Upgrade Button");
        ASSERT_EQ(Level(model), c.level);
        KeySave::SetCoins(cost + c.coinsOverCost);
    }
    EXPECT_EQ(CollectionPanel::AvailableForBuyOrUpgrade(model), c.dot);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RedDotRule,
    ::testing::Values(DotCase{"locked, affordable", 1, 0, 0, false, false, true},
                      DotCase{"locked, a coin short", 1, 0, -1, false, false, false},
                      DotCase{"unlisted, affordable", 0, 0, 10, false, false, true},
                      DotCase{"declined reward, rich", 1, 0, 100000, true, false, false},
                      DotCase{"owned, step affordable", 2, 1, 0, false, false, true},
                      DotCase{"owned, step far off", 2, 2, -2000, false, false, false},
                      DotCase{"owned, top level, rich", 2, 4, 100000, false, false, false},
                      DotCase{"owned, short after a coin upgrade", 2, 2, -5, false, true, false},
                      DotCase{"owned, rich after a coin upgrade", 2, 2, 5, false, true, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(CollectionFixture, TileDotsFollowTheBalanceAfterEachPurchase) {
    KeySave::SetCoins(Price(2) + 10);  // buys model 1 or 2, upgrades model 0
    OpenScreen();
    EXPECT_TRUE(DotShown(0));
    EXPECT_TRUE(DotShown(1));
    EXPECT_TRUE(DotShown(2));
    EXPECT_FALSE(DotShown(3)) << "model 3 costs more";
    stage->TapSlot(2);
    stage->Tap("Buy Button");
    ASSERT_EQ(KeySave::Coins(), 10);
    for (int id : {0, 1, 2, 3}) EXPECT_FALSE(DotShown(id)) << "10 coins buy nothing, model " << id;
}

namespace {

// A dot of the given rank, set as a screen's template sets it, woken once it is set.
RedDotIndicator* MakeDot(int rank) {
    GameObject* o = GameObject::Create("Dot");
    o->SetActive(false);
    o->AddComponent<engine::Image>();
    auto* dot = o->AddComponent<RedDotIndicator>();
    engine::ComponentRegistry::Find("RedDotIndicator")->Find("_levelId")->setNumber(*dot, rank);
    o->SetActive(true);
    return dot;
}

}  // namespace

TEST_F(CollectionFixture, AHigherDotLightsWhileAnyLowerDotIsLitAndRecomputesOnEachChange) {
    RedDotIndicator* tileA = MakeDot(0);
    RedDotIndicator* tileB = MakeDot(0);
    RedDotIndicator* button = MakeDot(1);
    EXPECT_EQ(RedDotIndicator::Dots().size(), 3u);
    struct Step {
        RedDotIndicator* dot;
        bool value;
        bool a, b, top;  // shown afterwards
    };
    const std::vector<Step> steps = {
        {tileA, true, true, false, true},  // one tile lit: the button follows
        {tileB, true, true, true, true},
        {tileA, false, false, true, true},  // the other still lit
        {tileB, false, false, false, false},
        {button, true, false, false, true},  // its own state
        {tileA, true, true, false, true},
        {tileA, false, false, false, false},  // a lower change recomputes it from the lower dots
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        steps[i].dot->SetActive(steps[i].value);
        EXPECT_EQ(tileA->Shown(), steps[i].a);
        EXPECT_EQ(tileB->Shown(), steps[i].b);
        EXPECT_EQ(button->Shown(), steps[i].top);
    }
    tileB->SetActive(true);
    engine::DestroyImmediate(&tileB->gameObject());
    EXPECT_EQ(RedDotIndicator::Dots().size(), 2u) << "a destroyed dot leaves the list";
    tileA->SetActive(true);
    tileA->SetActive(false);
    EXPECT_FALSE(button->Shown()) << "the destroyed dot no longer counts";
}

TEST_F(CollectionFixture, TheOpenButtonsDotSaysWhetherAnyListedModelIsAffordable) {
    struct Case {
        int coins;
        bool dot;
    };
    // Model 0 upgrades for 100; model 1 sells for 300.
    for (const Case c : {Case{0, false}, Case{99, false}, Case{100, true}, Case{300, true}}) {
        KeySave::SetCoins(c.coins);
        EXPECT_EQ(CollectionOpenButton::AnythingAvailable(), c.dot) << c.coins;
    }
    // An affordable model that is not listed does not count.
    KeySave::SetCoins(99);
    SetState(1, 0);
    SetState(2, 0);
    SetState(3, 0);
    SetState(5, 0);
    EXPECT_FALSE(CollectionOpenButton::AnythingAvailable());
}

TEST_F(CollectionFixture, ThePipsLightOnePerLevelFromTheLeft) {
    OpenScreen();
    PointProgressBar* bar = panel().UpgradePanel()->ProgressBar();
    ASSERT_EQ(bar->PointCount(), 5);
    for (int lit : {0, 1, 3, 5}) {
        bar->UpdateProgress(lit);
        EXPECT_EQ(bar->LitPoints(), lit);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(SpriteOf("Upgrade Panel/Level Pips/Pip " + std::to_string(i + 1)),
                      i < lit ? "Sprites/UI/Circle" : "Sprites/UI/Ring");
    }
}

TEST(CollectionStripCentring, PutsTheViewedTileMidScreenWithinTheStripsEnds) {
    // A 1080-unit screen at scale 0.5 (540 pixels), 300-unit tiles 24 apart, padding 30.
    struct Case {
        int index;
        float stripWidth;
        float x;
    };
    const float slot = 300, gap = 24, pad = 30;
    const float wide = pad * 2 + 10 * slot + 9 * gap;  // 10 tiles: 3276
    const std::vector<Case> cases = {
        {0, wide, 0.0f},                                    // the left end stays put
        {4, wide, 540.0f - (150.0f + 324.0f * 4 + 30.0f)},  // mid strip: centred
        {9, wide, 1080.0f - wide},                          // the right end stops at the edge
        {0, 700.0f, 380.0f},  // narrower than the screen: the far bound wins
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CollectionPanel::CenteredStripPosition(c.index, 540.0f, 0.5f, slot, gap,
                                                               pad, c.stripWidth),
                        c.x)
            << c.index << " in " << c.stripWidth;
}

TEST_F(CollectionFixture, OpeningCentresTheStripOnTheRaceCar) {
    for (int id = 1; id <= 9; ++id) SetState(id, CollectionPanel::Owned);
    KeySave::SetInt(KeySave::selectedSkinId, 5);
    OpenScreen();
    const glm::vec2 centre = engine::RectTransform::Of(Slot(5).gameObject()).ScreenCenter();
    EXPECT_NEAR(centre.x, 270.0f, 1.0f)
        << "the race car's tile in the middle of a 540-pixel screen";
}
