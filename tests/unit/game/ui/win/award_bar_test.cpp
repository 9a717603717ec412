// The bonus bar: where the swinging arrow is, which segment and multiplier it is
// over, when it tells, and how its segment boundaries are derived.
#include "game/ui/win/award_bar.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/rect_transform.h"
#include "win_fixture.h"

namespace win_test {
namespace {

TEST(AwardBarRules, TheArrowRunsOutAndBackOneWayPerSwingSecond) {
    const struct {
        float t, value;
    } cases[] = {{0, 0},         {0.25f, 0.25f}, {0.5f, 0.5f}, {1, 1}, {1.5f, 0.5f}, {2, 0},
                 {2.75f, 0.75f}, {3, 1},         {5, 1},       {6, 0}, {7.5f, 0.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(AwardBar::SwingValue(c.t), c.value) << "t " << c.t;
    // Exactly 1 at the far end of every odd second.
    for (float t : {1.0f, 3.0f, 5.0f, 101.0f}) EXPECT_EQ(AwardBar::SwingValue(t), 1.0f) << t;
}

TEST(AwardBarRules, SegmentsAreTheFirstBoundaryAboveTheArrow) {
    const std::vector<float> values{2, 3, 4, 5};
    const auto splits = AwardBar::EqualSplits(values.size());
    EXPECT_EQ(splits, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    const struct {
        float value;
        int segment;
    } cases[] = {{0.0f, 0},    {0.1f, 0},  {0.2499f, 0}, {0.25f, 1},
                 {0.4999f, 1}, {0.5f, 2},  // not below the second boundary
                 {0.74f, 2},   {0.75f, 3}, {0.99f, 3},   {1.0f, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(AwardBar::SegmentAt(c.value, splits, values.size()), c.segment) << c.value;
    EXPECT_EQ(AwardBar::EqualSplits(1), std::vector<float>{});
    EXPECT_EQ(AwardBar::EqualSplits(5), (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f}));
}

class AwardBarSwing : public WinFixture {
  protected:
    AwardBar* MakeBar(std::vector<float> values, float speed = 1.0f, MoveType type = MoveType::move,
                      glm::vec2 range = {0, 1}, std::vector<float> splits = {}) {
        // Switched off while its fields are set, so it wakes with them as after a load.
        GameObject* o = GameObject::Create("Award Bar");
        o->SetActive(false);
        o->transform().SetParent(&Canvas()->transform(), false);
        arrow = &engine::RectTransform::Of(*GameObject::Create("Arrow"));
        arrow->transform().SetParent(&o->transform(), false);
        // Read from data, as a designer would set it up.
        nlohmann::json fields = {{"_bonusValues", values},
                                 {"_speed", speed},
                                 {"_moveType", static_cast<int>(type)},
                                 {"_minMaxMoveValue", {range.x, range.y}},
                                 {"_splitValues", splits}};
        engine::Component* bar = o->AddComponent("AwardBar");
        engine::LoadContext ctx;
        ctx.findById = [this](const std::string&) -> engine::Object* { return arrow; };
        for (auto& [name, value] : fields.items())
            bar->GetType().Find(name)->read(*bar, value, ctx);
        bar->GetType().Find("_arrow")->read(*bar, nlohmann::json{{"ref", "arrow"}}, ctx);
        for (auto& f : ctx.deferred) f();
        auto* b = static_cast<AwardBar*>(bar);
        o->SetActive(true);
        b->OnChangeBonusRate.Add([this](float rate) { rates.push_back(rate); });
        return b;
    }
    engine::RectTransform* arrow = nullptr;
    std::vector<float> rates;
};

TEST_F(AwardBarSwing, ASwingThereAndBackTellsEverySegmentItEntersOnce) {
    AwardBar* bar = MakeBar({2, 3, 4, 5});
    EXPECT_EQ(bar->BonusId(), -1);
    e->RunFrame();  // Start: the arrow moves from the first frame on
    EXPECT_TRUE(bar->IsMoving());
    e->RunFrames(119);  // two seconds: out and back
    EXPECT_EQ(rates, (std::vector<float>{2, 3, 4, 5, 4, 3, 2}));
    EXPECT_EQ(bar->BonusId(), 0);
}

TEST_F(AwardBarSwing, TheArrowsAnchorsFollowTheValueAndStopWithTheBar) {
    AwardBar* bar = MakeBar({2, 3, 4, 5}, 1.0f, MoveType::move, {0.1f, 0.9f});
    e->RunFrames(31);  // half a second of swing
    const float v = bar->Value();
    EXPECT_NEAR(v, 0.5f, 0.02f);
    EXPECT_NEAR(arrow->anchorMin().x, 0.1f + 0.8f * v, 1e-5f);
    EXPECT_EQ(arrow->anchorMin(), arrow->anchorMax());
    EXPECT_FLOAT_EQ(arrow->anchorMin().y, 0.5f);
    EXPECT_EQ(bar->BonusRate(), v < 0.5f ? 3.0f : 4.0f);
    bar->StopMove();
    e->RunFrames(30);
    EXPECT_EQ(bar->Value(), v);
    EXPECT_NEAR(arrow->anchorMin().x, 0.1f + 0.8f * v, 1e-5f);
    bar->StartMove();
    e->RunFrames(5);
    EXPECT_GT(bar->Value(), v);
}

TEST_F(AwardBarSwing, ARotatingArrowTurnsBetweenItsAnglesAndSpeedScalesTheSwing) {
    AwardBar* bar = MakeBar({1, 2}, 2.0f, MoveType::rotate, {-40, 40});
    e->RunFrames(20);
    EXPECT_EQ(bar->Value(), AwardBar::SwingValue(bar->MoveTime()));
    const float angle = -40.0f + 80.0f * bar->Value();
    const glm::quat expected = glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
    EXPECT_NEAR(std::abs(glm::dot(arrow->transform().rotation(), expected)), 1.0f, 1e-5f);
    // Half a second of frames is a whole swing second at double speed.
    const float before = bar->MoveTime();
    e->RunFrames(30);
    EXPECT_NEAR(bar->MoveTime() - before, 1.0f, 1e-4f);
    EXPECT_NEAR(bar->Value(), 1.0f - AwardBar::SwingValue(before), 1e-3f);
}

TEST_F(AwardBarSwing, BoundariesAreDerivedUnlessTheyFitTheSegments) {
    EXPECT_EQ(MakeBar({2, 3, 4, 5})->SplitValues(), (std::vector<float>{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(MakeBar({2, 3, 4, 5}, 1, MoveType::move, {0, 1}, {0.9f})->SplitValues(),
              (std::vector<float>{0.25f, 0.5f, 0.75f}));
    // Boundaries laid out for exactly these segments stay as they are.
    AwardBar* custom = MakeBar({2, 10, 2}, 1, MoveType::move, {0, 1}, {0.45f, 0.55f});
    EXPECT_EQ(custom->SplitValues(), (std::vector<float>{0.45f, 0.55f}));
    // Another number of multipliers derives them again.
    custom->SetBonusValues({1, 2, 3, 4, 5});
    EXPECT_EQ(custom->SplitValues(), (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f}));
}

TEST_F(AwardBarSwing, ABarWithoutMultipliersPaysNoBonusAndNeverTells) {
    AwardBar* bar = MakeBar({});
    e->RunFrames(60);
    EXPECT_EQ(bar->BonusRate(), 1.0f);
    EXPECT_TRUE(rates.empty());
}

}  // namespace
}  // namespace win_test
