// The trick display: its rules (texts, pulses, sides) on their own, then the shipped
// race screen following the player car's trick scoring through a camera.
#include "game/tricks/trick_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/car/car.h"
#include "game/car/player_car_control.h"
#include "game/game_components.h"
#include "game/garage/car_skin.h"
#include "game/garage/car_skin_manager.h"
#include "game/tricks/car_trick_manager.h"
#include "support/headless_game.h"

namespace {

// ---- the rules ----

TEST(TrickPanelRules, ScoreTextsAreWholeNumbers) {
    EXPECT_EQ(TrickPanel::LongTrickScoreText(50.0f), "+50");
    EXPECT_EQ(TrickPanel::LongTrickScoreText(62.4f), "+62");
    EXPECT_EQ(TrickPanel::LongTrickScoreText(62.6f), "+63");
    EXPECT_EQ(TrickPanel::LongTrickScoreText(249.5f), "+250");
    EXPECT_EQ(TrickPanel::TotalScoreText(0), "0");
    EXPECT_EQ(TrickPanel::TotalScoreText(1250), "1250");  // no separators
    EXPECT_EQ(TrickPanel::TotalScoreText(1234567), "1234567");
}

TEST(TrickPanelRules, AFreshTrickCatchesUpOnePulsePerUpdateThenPulsesEveryTwentyFivePoints) {
    // A trick starts at 50 and grows 100 points a second; one update per 1/60 s.
    int pulses = 0;
    std::vector<int> pulsedAt;
    for (int update = 1; update <= 40; ++update) {
        const float score = 50.0f + static_cast<float>(update) * (100.0f / 60.0f);
        if (TrickPanel::TakePulse(score, pulses)) pulsedAt.push_back(update);
    }
    // Catching up to 50 / 25 = 2 and past it, then past 75 (update 16) and 100 (31).
    EXPECT_EQ(pulsedAt, (std::vector<int>{1, 2, 3, 16, 31}));
    EXPECT_EQ(pulses, 5);

    struct Case {
        float score;
        int pulsesBefore;
        bool pulses;
    };
    for (const Case c : {Case{25.0f, 1, false}, Case{25.01f, 1, true}, Case{0.0f, 0, false},
                         Case{300.0f, 3, true}}) {
        int p = c.pulsesBefore;
        EXPECT_EQ(TrickPanel::TakePulse(c.score, p), c.pulses) << c.score;
        EXPECT_EQ(p, c.pulsesBefore + (c.pulses ? 1 : 0));
    }
}

TEST(TrickPanelRules, TheDriftSideIsTheCarsHeadingSeenFromTheCamera) {
    const glm::vec3 up(0, 1, 0), ahead(0, 0, 1);
    struct Case {
        glm::vec3 car;
        float angle;
    };
    const Case cases[] = {
        {{1, 0, 1}, 45.0f},    // pointing to the right of the view
        {{-1, 0, 1}, -45.0f},  // to the left
        {{0, 0, 1}, 0.0f},     // straight away from the camera
        {{1, 0, -1}, 135.0f},  // towards the camera, to the right
        {{0, 0, 0}, 0.0f},     // no heading at all
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TrickPanel::SignedAngle(ahead, c.car, up), c.angle, 1e-3f);

    // Pointing right: the label sits left of the rear-left wheel; otherwise right of the
    // rear-right one; always below it.
    EXPECT_EQ(TrickPanel::DriftWheelIndex(20.0f), 2);
    EXPECT_EQ(TrickPanel::DriftLabelShift(20.0f), glm::vec2(-100.0f, -100.0f));
    EXPECT_EQ(TrickPanel::DriftWheelIndex(-20.0f), 3);
    EXPECT_EQ(TrickPanel::DriftLabelShift(-20.0f), glm::vec2(100.0f, -100.0f));
    EXPECT_EQ(TrickPanel::DriftWheelIndex(0.0f), 3);
}

// ---- the shipped race screen ----

// The player's car (a real model, held still) seen by a main camera 10 m behind and 5 m
// above it, and the race screen of the shipped level canvas on a 540 x 960 screen.
class TrickDisplay : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Prefs::Close();
        test_support::InstallNullDisplay();
        RegisterGameComponents();
        CarSkinManager::ResetSkinLists();

        car = GameObject::Create("Player Car");
        auto* body = car->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        car->AddComponent<Car>();
        car->AddComponent<CarSkinManager>();
        car->AddComponent<PlayerCarControl>();
        tricks = car->AddComponent<CarTrickManager>();

        GameObject* view = GameObject::Create("Main Camera");
        view->tag = "MainCamera";
        view->transform().SetPosition({0.0f, 5.0f, -10.0f});
        view->transform().LookAt({0.0f, 0.0f, 0.0f});
        camera = view->AddComponent<engine::Camera>();

        GameObject* layout = engine::Resources::LoadPrefab("Prefabs/UI/Level Canvas");
        ASSERT_NE(layout, nullptr);
        canvas = engine::Instantiate(*layout);
        panelObject = &canvas->transform().Find("Game Panel")->gameObject();
        panelObject->SetActive(true);
        panel = Part<TrickPanel>("");
        e.RunSeconds(0.4);  // the race screen has come in
    }
    void TearDown() override { engine::Prefs::Close(); }

    template <typename T>
    T* Part(const std::string& path) {
        Transform* root = canvas->transform().Find("Game Panel/Trick Panel");
        Transform* t = path.empty() ? root : root->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    glm::vec2 ScreenOf(const glm::vec3& world) const {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    glm::vec2 PlaceOf(const std::string& path) {
        return engine::RectTransform::Of(Part<engine::Transform>(path)->gameObject())
            .ScreenPosition();
    }
    // The pop-ups showing under the panel (switched-on copies of the template; played-out
    // ones wait switched off for the next trick).
    std::vector<GameObject*> Popups() {
        std::vector<GameObject*> out;
        const GameObject* templ = &Part<engine::CanvasGroup>("Simple Trick Template")->gameObject();
        for (Transform* child : Part<engine::Transform>("")->children())
            if (&child->gameObject() != templ && child->gameObject().name == templ->name &&
                child->gameObject().activeSelf())
                out.push_back(&child->gameObject());
        return out;
    }
    void RunSeconds(double seconds) { e.RunSeconds(seconds); }
    // The unsigned angle between the view's and the car's headings, signed by the side.
    float AngleFromView() const {
        const glm::vec3 view = camera->transform().forward(), heading = car->transform().forward();
        const float angle = glm::degrees(std::acos(glm::dot(view, heading)));
        return heading.x > 0.0f ? angle : -angle;
    }

    engine::Engine e{engine::EngineOptions{true, SM_ASSET_DIR}};
    GameObject* car = nullptr;
    CarTrickManager* tricks = nullptr;
    engine::Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    GameObject* panelObject = nullptr;
    TrickPanel* panel = nullptr;
};

TEST_F(TrickDisplay, AtTheStartTheTotalIsZeroAndTheLabelsAreInvisible) {
    EXPECT_EQ(Part<engine::Text>("Total Score")->text(), "0");
    EXPECT_FLOAT_EQ(Part<engine::CanvasGroup>("Drift Group")->alpha, 0.0f);
    EXPECT_FLOAT_EQ(Part<engine::CanvasGroup>("On Air Group")->alpha, 0.0f);
    EXPECT_FLOAT_EQ(Part<engine::CanvasGroup>("Simple Trick Template")->alpha, 0.0f);
    EXPECT_FALSE(panel->DriftIsActive());
    EXPECT_FALSE(panel->OnAirIsActive());
}

TEST_F(TrickDisplay, ADriftShowsBesideTheRearWheelItsNumberPulsesAndItGoesWhenHidden) {
    car->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});  // pointing right of the view
    tricks->Drift().Start(0.0f);
    e.RunFrame();  // activated
    ASSERT_TRUE(panel->DriftIsActive());
    EXPECT_NEAR(panel->DriftStartAngle(), AngleFromView(), 0.01f);
    EXPECT_GT(panel->DriftStartAngle(), 30.0f);  // the camera looks down on the car

    auto* text = Part<engine::Text>("Drift Group/Drift Text");
    auto* header = Part<engine::Text>("Drift Group/Drift Header");
    // A pulse jumps the number to 1.15 and lets it settle back from there, so a frame
    // with a fresh pulse shows the size of the first one.
    std::vector<int> pulsed;
    float freshPulse = 0.0f;
    for (int update = 1; update <= 14; ++update) {
        e.RunFrame();
        const float scale = text->transform().localScale().x;
        if (update == 1) freshPulse = scale;
        if (std::abs(scale - freshPulse) < 1e-5f) pulsed.push_back(update);
    }
    EXPECT_GT(freshPulse, 1.13f);
    // The first three updates catch up to 50 points; the next pulse waits for 75.
    EXPECT_EQ(pulsed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(text->text(), TrickPanel::LongTrickScoreText(tricks->Drift().Score()));
    EXPECT_EQ(text->color, header->color);
    const glm::vec4 early = text->color;

    // The slide in was not cut short by the pulses; the label sits left of the rear-left
    // wheel and below it (100 units at this screen's scale of 0.5).
    const CarSkin* skin = car->GetComponent<CarSkinManager>()->ActiveSkin();
    ASSERT_NE(skin, nullptr);
    const glm::vec2 wheel = ScreenOf(skin->WheelMeshes()[2]->position());
    const glm::vec2 place = PlaceOf("Drift Group");
    EXPECT_NEAR(place.x, wheel.x - 50.0f, 0.5f);
    EXPECT_NEAR(place.y, wheel.y - 50.0f, 0.5f);
    EXPECT_FLOAT_EQ(Part<engine::CanvasGroup>("Drift Group")->alpha, 1.0f);
    EXPECT_NEAR(text->transform().localPosition().y, 0.0f, 1e-3f);

    RunSeconds(1.2);  // about 170 points: hotter colour
    EXPECT_NE(text->color, early);
    EXPECT_LT(text->color.g, early.g);

    tricks->Drift().Stop(false, true);
    e.RunFrame();
    RunSeconds(0.25);
    EXPECT_NEAR(text->transform().localScale().x, 0.95f, 1e-3f);  // ended: settles smaller
    RunSeconds(0.4);                                              // hidden after half a second
    EXPECT_FALSE(panel->DriftIsActive());
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(Part<engine::CanvasGroup>("Drift Group")->alpha, 0.0f);
    EXPECT_NEAR(text->transform().localPosition().y, 100.0f, 1e-3f);
}

TEST_F(TrickDisplay, ADriftResumedBeforeItBanksKeepsItsSideAndAFreshOneMeasuresAgain) {
    car->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    tricks->Drift().Start(0.0f);
    e.RunFrames(5);
    tricks->Drift().Stop(false, true);
    RunSeconds(0.7);  // hidden, lingering
    ASSERT_FALSE(panel->DriftIsActive());
    ASSERT_EQ(tricks->Drift().CurrentState(), LongTrick::State::timeoutDisable);

    car->transform().SetEulerAngles({0.0f, -30.0f, 0.0f});  // now pointing left
    tricks->Drift().Start(0.0f);
    e.RunFrames(2);
    ASSERT_TRUE(panel->DriftIsActive());
    EXPECT_GT(panel->DriftStartAngle(), 30.0f);  // still the side it was measured on
    const CarSkin* skin = car->GetComponent<CarSkinManager>()->ActiveSkin();
    EXPECT_NEAR(PlaceOf("Drift Group").x, ScreenOf(skin->WheelMeshes()[2]->position()).x - 50.0f,
                0.5f);
    // Shown again: the number slides back down from where hiding left it, and the
    // catch-up pulses of the resumed score do not stop it halfway.
    RunSeconds(0.2);
    EXPECT_NEAR(Part<engine::Text>("Drift Group/Drift Text")->transform().localPosition().y, 0.0f,
                1e-3f);

    tricks->Drift().Stop(false, true);
    RunSeconds(1.7);  // banked
    ASSERT_EQ(tricks->Drift().CurrentState(), LongTrick::State::disabled);
    tricks->Drift().Start(0.0f);
    e.RunFrames(2);
    EXPECT_NEAR(panel->DriftStartAngle(), AngleFromView(), 0.01f);
    EXPECT_LT(panel->DriftStartAngle(), -30.0f);
    EXPECT_NEAR(PlaceOf("Drift Group").x, ScreenOf(skin->WheelMeshes()[3]->position()).x + 50.0f,
                0.5f);
}

TEST_F(TrickDisplay, AJumpShowsUnderTheCar) {
    tricks->OnAir().Start(0.0f);
    e.RunFrames(3);
    ASSERT_TRUE(panel->OnAirIsActive());
    const glm::vec2 below = ScreenOf(car->transform().position()) - glm::vec2(0.0f, 100.0f);
    EXPECT_NEAR(PlaceOf("On Air Group").x, below.x, 0.5f);
    EXPECT_NEAR(PlaceOf("On Air Group").y, below.y, 0.5f);
    EXPECT_EQ(Part<engine::Text>("On Air Group/On Air Text")->text(),
              TrickPanel::LongTrickScoreText(tricks->OnAir().Score()));
    // Flying banks on landing; the total follows.
    tricks->OnAir().Stop(true, true);
    e.RunFrames(3);
    EXPECT_EQ(Part<engine::Text>("Total Score")->text(), std::to_string(tricks->TotalScore()));
    EXPECT_GT(tricks->TotalScore(), 0);
}

TEST_F(TrickDisplay, TwoWrecksInOneFrameMakeTwoYellowPopupsThatRiseFadeAndGo) {
    const glm::vec3 contact(0.5f, 1.0f, 2.0f);
    tricks->AddSimpleTrick(CarTrickManager::SimpleTrickType::wreckage, contact, "Wreckage");
    tricks->AddSimpleTrick(CarTrickManager::SimpleTrickType::wreckage, contact, "Wreckage");
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(Part<engine::Text>("Total Score")->text(), "200");
    const float startY = engine::RectTransform::Of(*popups[0]).ScreenPosition().y;
    EXPECT_NEAR(startY, ScreenOf(contact).y, 0.5f);
    for (GameObject* p : popups) {
        auto* label = p->GetComponent<engine::Text>();
        EXPECT_EQ(label->text(), "+100");
        EXPECT_EQ(label->color, glm::vec4(1.0f, 0.92156863f, 0.015686275f, 1.0f));
        EXPECT_FLOAT_EQ(p->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    }
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(popups[0]->transform().localScale().x, 1.0f);  // popped up to full size
    EXPECT_GT(engine::RectTransform::Of(*popups[0]).ScreenPosition().y, startY);  // rising at once
    RunSeconds(0.6);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(TrickDisplay, ASpringboardPopupIsGreenWaitsHalfASecondOfRealTimeThenGoes) {
    tricks->AddSimpleTrick(CarTrickManager::SimpleTrickType::springboard, {0.0f, 2.0f, 0.0f},
                           "Springboard");
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    auto* label = popups[0]->GetComponent<engine::Text>();
    EXPECT_EQ(label->text(), "+150");
    EXPECT_EQ(label->color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    const float startY = popups[0]->transform().localPosition().y;
    RunSeconds(0.45);
    EXPECT_FLOAT_EQ(popups[0]->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(popups[0]->transform().localPosition().y, startY);
    RunSeconds(0.25);
    EXPECT_LT(popups[0]->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_GT(popups[0]->transform().localPosition().y, startY);
    RunSeconds(0.2);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(TrickDisplay, APlayedOutPopupComesBackFreshForTheNextTrick) {
    tricks->AddSimpleTrick(CarTrickManager::SimpleTrickType::wreckage, {0.5f, 1.0f, 2.0f},
                           "Wreckage");
    GameObject* first = Popups().at(0);
    const glm::vec3 templateScale =
        Part<engine::CanvasGroup>("Simple Trick Template")->transform().localScale();
    RunSeconds(1.2);
    ASSERT_TRUE(Popups().empty());
    const glm::vec3 there(-0.5f, 1.5f, 4.0f);
    tricks->AddSimpleTrick(CarTrickManager::SimpleTrickType::springboard, there, "Springboard");
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], first);  // the same object, not a new copy
    // Nothing of the last play-out is left: place, size, fade and colour start anew.
    EXPECT_NEAR(engine::RectTransform::Of(*first).ScreenPosition().y, ScreenOf(there).y, 0.5f);
    EXPECT_EQ(first->transform().localScale(), templateScale);
    EXPECT_FLOAT_EQ(first->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(first->GetComponent<engine::Text>()->color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    RunSeconds(0.45);  // the springboard's hold: the old rise and fade do not come back
    EXPECT_FLOAT_EQ(first->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(TrickDisplay, APanelGoingMidPopupTakesThePopupsTweensWithIt) {
    tricks->AddSimpleTrick(CarTrickManager::SimpleTrickType::springboard, {0.0f, 2.0f, 0.0f},
                           "Springboard");
    tricks->AddSimpleTrick(CarTrickManager::SimpleTrickType::wreckage, {0.0f, 2.0f, 0.0f},
                           "Wreckage");
    const std::vector<GameObject*> copies = Popups();
    ASSERT_EQ(copies.size(), 2u);
    RunSeconds(0.1);
    engine::DestroyImmediate(panelObject);
    panelObject = nullptr;
    // The hold, rise and fade would otherwise run on the gone copies.
    for (const GameObject* gone : copies) EXPECT_EQ(e.tweens().KillByTarget(gone), 0);
    RunSeconds(1.5);
}

TEST_F(TrickDisplay, SwitchingTheScreenOffAndOnNeverListensTwice) {
    const auto counts = [this] {
        return std::vector<std::size_t>{
            tricks->OnTotalScoreChange.Count(), tricks->OnSimpleTrickAdd.Count(),
            tricks->Drift().OnActivate.Count(), tricks->Drift().OnDeactivate.Count(),
            tricks->OnAir().OnHide.Count(),     tricks->OnAir().OnDeactivate.Count()};
    };
    const auto before = counts();
    for (int i = 0; i < 3; ++i) {
        panelObject->SetActive(false);
        panelObject->SetActive(true);
    }
    EXPECT_EQ(counts(), before);
    panelObject->SetActive(false);
    tricks->AddSimpleTrick(CarTrickManager::SimpleTrickType::wreckage, {}, "Wreckage");
    EXPECT_TRUE(Popups().empty());  // not listening while off
    panelObject->SetActive(true);
    tricks->AddSimpleTrick(CarTrickManager::SimpleTrickType::wreckage, {}, "Wreckage");
    EXPECT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Part<engine::Text>("Total Score")->text(), "200");
}

}  // namespace
