/*
 * Checks how CarTrickManager turns events of the car and its controller into points. Long tricks,
 * the drift and the jump, start with 50 points, grow with game time, linger for 1.5 s after they
 * end and are then added to the total; wrecks and springboards score at once. A reset throws a
 * running or lingering trick away, while a finish banks it early and blocks new ones. The fixture
 * plays lists of events and frames, and DisplayProbe records what the tricks report and in which
 * order.
 */
#include "game/tricks/car_trick_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"

namespace {

using Type = CarTrickManager::SimpleTrickType;

// A race car with its trick scoring, driven through the car's and the drive model's
// own events. Frames are 1/64 s so scores and timers come out exact: a running trick
// grows by 1.5625 points a frame, 0.5 s is 32 frames.
class CarTrickTest : public ::testing::Test {
  protected:
    CarTrickTest() : e(engine::EngineOptions{.targetFrameRate = 64}) {
        GameObject* o = GameObject::Create("Player Car");
        // The springboard test relies on this position: its points are shown at (3, 3, 40), 2
        // above the car.
        o->transform().SetPosition(glm::vec3(3.0f, 1.0f, 40.0f));
        car = o->AddComponent<Car>();
        controller = o->AddComponent<CarController>();
        tricks = o->AddComponent<CarTrickManager>();
        // One frame runs before any event, so the new components have had their start.
        e.RunFrame();
    }

    enum class Do { SkidOn, SkidOff, TakeOff, Land, Reset, Finish, Wreck, Springboard, Wait };
    struct Step {
        Do what;
        // With 0 the next event is raised in the same frame, which is how two things are made to
        // happen at once.
        int frames = 0;  // frames run after the event
    };
    // Raises each event first and runs its frames afterwards, so a count says how long the state
    // that began with the event lasts.
    void Run(const std::vector<Step>& steps) {
        for (const auto& s : steps) {
            switch (s.what) {
                case Do::SkidOn:
                    controller->OnSkiddingStateChange.Raise(true);
                    break;
                case Do::SkidOff:
                    controller->OnSkiddingStateChange.Raise(false);
                    break;
                case Do::TakeOff:
                    controller->OnGroundedStateChange.Raise(false);
                    break;
                case Do::Land:
                    controller->OnGroundedStateChange.Raise(true);
                    break;
                case Do::Reset:
                    // A reset is the car being dropped back into the world.
                    car->OnDropInWorldBounds.Raise();
                    break;
                case Do::Finish:
                    car->OnFinish.Raise();
                    break;
                case Do::Wreck:
                    car->OnOtherCarCollision.Raise(glm::vec3(1, 2, 3));
                    break;
                case Do::Springboard:
                    car->OnSpringboardTrigger.Raise();
                    break;
                case Do::Wait:
                    break;
            }
            e.RunFrames(s.frames);
        }
    }

    engine::Engine e;
    Car* car = nullptr;
    CarController* controller = nullptr;
    CarTrickManager* tricks = nullptr;
};

// Whole sequences of what the car does -> the total it ends with. Every sequence ends
// with enough frames for any trick to bank.
TEST_F(CarTrickTest, EventSequencesScore) {
    // A drift starts in the first frame after its event and grows from the next, hence the "1 +"
    // in the counts: 1 + 128 frames give 50 + 128 x 1.5625 = 250. A jump first waits 32 frames, so
    // 96 frames in the air leave 64 that grow: 50 + 100 = 150. A continued jump waits its 32
    // frames again but gets no second 50: 150 + 100 = 250, against 150 + 150 = 300 for a new one.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int total;
    } cases[] = {
        {"drift of 2 s: 50 + 200", {{Do::SkidOn, 1 + 128}, {Do::SkidOff, 96}}, 250},
        {"fractions are cut: 50 + 4.6875", {{Do::SkidOn, 1 + 3}, {Do::SkidOff, 96}}, 54},
        {"drift banks no sooner than 1.5 s after it ends",
         {{Do::SkidOn, 1 + 128}, {Do::SkidOff, 95}},
         0},
        {"jump of 0.4 s scores nothing", {{Do::TakeOff, 25}, {Do::Land, 200}}, 0},
        {"jump of exactly 0.5 s starts the trick", {{Do::TakeOff, 32}, {Do::Land, 96}}, 50},
        {"jump of 1.5 s: 50 + 100", {{Do::TakeOff, 96}, {Do::Land, 96}}, 150},
        {"take-off again 1.2 s after landing continues the jump",
         {{Do::TakeOff, 96}, {Do::Land, 77}, {Do::TakeOff, 32 + 64}, {Do::Land, 96}},
         250},
        {"take-off again 1.6 s after landing is a new jump",
         {{Do::TakeOff, 96}, {Do::Land, 102}, {Do::TakeOff, 32 + 64}, {Do::Land, 96}},
         300},
        {"drift resumed while lingering continues",
         {{Do::SkidOn, 1 + 64}, {Do::SkidOff, 50}, {Do::SkidOn, 1 + 64}, {Do::SkidOff, 96}},
         250},
        {"drift and jump at once both bank",
         {{Do::SkidOn, 1}, {Do::TakeOff, 96}, {Do::SkidOff, 0}, {Do::Land, 96}},
         (50 + 150) + 150},
        {"two wrecks in a row", {{Do::Wreck, 0}, {Do::Wreck, 1}}, 200},
        {"springboard", {{Do::Springboard, 1}}, 150},
        {"reset while drifting loses the drift",
         {{Do::Springboard, 0},
          {Do::Springboard, 0},
          {Do::Wreck, 0},
          {Do::SkidOn, 60},
          {Do::Reset, 200}},
         400},
        {"reset loses a drift that had ended but not banked",
         {{Do::SkidOn, 1 + 64}, {Do::SkidOff, 80}, {Do::Reset, 200}},
         0},
        {"reset cancels a jump about to start", {{Do::TakeOff, 20}, {Do::Reset, 200}}, 0},
        {"a drift after a reset scores again",
         {{Do::SkidOn, 30},
          {Do::Reset, 2},
          {Do::SkidOff, 0},
          {Do::SkidOn, 1 + 64},
          {Do::SkidOff, 96}},
         150},
        {"finish while flying banks the jump", {{Do::TakeOff, 32 + 32}, {Do::Finish, 2}}, 100},
        {"finish banks a lingering drift at once",
         {{Do::SkidOn, 1 + 64}, {Do::SkidOff, 40}, {Do::Finish, 1}},
         150},
        {"nothing starts after the finish",
         {{Do::Finish, 0},
          {Do::SkidOn, 100},
          {Do::TakeOff, 100},
          {Do::Wreck, 0},
          {Do::Springboard, 0},
          {Do::SkidOff, 0},
          {Do::Land, 200}},
         0},
        {"a jump still waiting to start at the finish never starts",
         {{Do::TakeOff, 20}, {Do::Finish, 200}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh car for each case, so neither points nor running timers carry over from the one
        // before. The members are pointed at it because Run raises its events through them.
        GameObject* o = GameObject::Create("Car");
        car = o->AddComponent<Car>();
        controller = o->AddComponent<CarController>();
        tricks = o->AddComponent<CarTrickManager>();
        e.RunFrame();
        Run(c.steps);
        EXPECT_EQ(tricks->TotalScore(), c.total);
        // The car goes at once and not at the end of a frame, so it is gone before the next case
        // builds its own.
        engine::DestroyImmediate(o);
    }
}

TEST_F(CarTrickTest, FinishWhileFlyingBanksTwoFramesLater) {
    // 32 frames of waiting, then 32 that grow: 50 + 32 x 1.5625 = 100.
    Run({{Do::TakeOff, 32 + 32}});
    EXPECT_FLOAT_EQ(tricks->OnAir().Score(), 100.0f);
    Run({{Do::Finish, 1}});
    // One frame after the finish nothing is banked yet, though new tricks are already refused.
    EXPECT_EQ(tricks->TotalScore(), 0);
    EXPECT_FALSE(tricks->CanStartTricks());
    Run({{Do::Wait, 1}});
    EXPECT_EQ(tricks->TotalScore(), 100);  // well before the win, five frames after the finish
}

// The timers and the score run on game time: slowed down, a trick grows and banks
// per game second, and with the game paused nothing moves however many frames pass.
TEST_F(CarTrickTest, TimersRunOnScaledGameTime) {
    Time::SetTimeScale(0.5f);  // 1/128 s of game time a frame
    Run({{Do::SkidOn, 1 + 128}});
    EXPECT_FLOAT_EQ(tricks->Drift().Score(), 150.0f);  // one game second: 50 + 100
    // One frame short of the 192 that make 1.5 game seconds at half speed.
    Run({{Do::SkidOff, 191}});
    EXPECT_EQ(tricks->TotalScore(), 0);  // 1.5 game seconds are 192 frames now
    Run({{Do::Wait, 1}});
    EXPECT_EQ(tricks->TotalScore(), 150);

    // At scale 0 a drift still starts and gets its first 50 points, but 200 frames add nothing.
    Time::SetTimeScale(0.0f);
    Run({{Do::SkidOn, 1 + 200}});
    EXPECT_EQ(tricks->Drift().CurrentState(),
              LongTrick::State::active);  // a start waits for no time
    EXPECT_FLOAT_EQ(tricks->Drift().Score(), 50.0f);
    // The drift ends while paused and stays in its lingering state, because the 1.5 s can't run
    // down.
    Run({{Do::SkidOff, 1000}});
    EXPECT_EQ(tricks->Drift().CurrentState(), LongTrick::State::timeoutHide);
    EXPECT_EQ(tricks->TotalScore(), 150);
    // Time runs again: 96 frames are the full 1.5 s, and the 50 points join the 150 already
    // banked.
    Time::SetTimeScale(1.0f);
    Run({{Do::Wait, 96}});
    EXPECT_EQ(tricks->TotalScore(), 200);
}

// At the game's own 60 frames a second: a 2 s drift banks about 250 points 1.5 s after
// it ends, as a whole number.
TEST(CarTrickAtGameRate, TwoSecondDriftBanksAbout250) {
    // A frame of 1/60 s has no exact binary value, so the score is checked within a range here and
    // not as one number.
    engine::Engine e(engine::EngineOptions{.targetFrameRate = 60});
    GameObject* o = GameObject::Create("Player Car");
    o->AddComponent<Car>();
    auto* controller = o->AddComponent<CarController>();
    auto* tricks = o->AddComponent<CarTrickManager>();
    e.RunFrame();
    controller->OnSkiddingStateChange.Raise(true);
    e.RunSeconds(2.0);
    controller->OnSkiddingStateChange.Raise(false);
    // 1.45 s is just short of the 1.5 s of lingering, and the next 0.1 s goes past it.
    e.RunSeconds(1.45);
    EXPECT_EQ(tricks->TotalScore(), 0);
    e.RunSeconds(0.1);
    EXPECT_GE(tricks->TotalScore(), 245);
    EXPECT_LE(tricks->TotalScore(), 250);
}

// What the trick display hears, in order.
class DisplayProbe {
  public:
    // The handlers capture the probe itself, so it has to live for as long as the tricks raise
    // events.
    explicit DisplayProbe(CarTrickManager& t) {
        Watch(t.Drift(), "drift");
        Watch(t.OnAir(), "air");
        t.OnTotalScoreChange.Add(
            [this](int total) { log.push_back("total " + std::to_string(total)); });
        // Records the points of each simple trick in the same log as the totals, so their order
        // can be compared; positions are kept apart.
        t.OnSimpleTrickAdd.Add([this](Type type, glm::vec3 p, int points) {
            log.push_back(std::string(type == Type::wreckage ? "wreckage" : "springboard") + " " +
                          std::to_string(points));
            positions.push_back(p);
        });
    }
    // Hands over what was heard and leaves the log empty, so each check sees only the events since
    // the one before.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    std::vector<std::string> log;
    std::vector<glm::vec3> positions;

  private:
    // The name is captured by value, since the parameter is gone by the time an event is raised.
    void Watch(LongTrick& trick, std::string name) {
        trick.OnActivate.Add([this, name] { log.push_back(name + " activate"); });
        // The score itself is left out: the tests care when updates come and how many there are.
        trick.OnScoreUpdate.Add([this, name](float) { log.push_back(name + " score"); });
        trick.OnTimeout.Add([this, name] { log.push_back(name + " timeout"); });
        trick.OnHide.Add([this, name] { log.push_back(name + " hide"); });
        trick.OnDeactivate.Add([this, name](float s) {
            // The cast cuts the fraction as the total does, so 53.125 is written as 53.
            log.push_back(name + " deactivate " + std::to_string(static_cast<int>(s)));
        });
    }
};

using Heard = std::vector<std::string>;

TEST_F(CarTrickTest, DisplayHearsADriftFromStartToBank) {
    DisplayProbe probe(*tricks);
    // The first frame activates the drift and the other two each add 1.5625, for 53.125 points in
    // all.
    Run({{Do::SkidOn, 3}});
    EXPECT_EQ(probe.Take(), (Heard{"drift activate", "drift score", "drift score"}));
    Run({{Do::SkidOff, 32}});
    EXPECT_EQ(probe.Take(), (Heard{"drift timeout", "drift hide"}));
    // Together with the 32 frames before, this makes the 96 frames after which a drift is banked.
    Run({{Do::Wait, 64}});
    // The total is raised from the banking itself, so it comes first.
    EXPECT_EQ(probe.Take(), (Heard{"total 53", "drift deactivate 53"}));
}

TEST_F(CarTrickTest, DisplayHearsBothTricksEndAtTheFinishDriftFirst) {
    // After 33 frames the drift has 50 + 32 x 1.5625 = 100 points. The jump has started and grown
    // for one frame to 51.5625, which banks as 51.
    Run({{Do::SkidOn, 0}, {Do::TakeOff, 32 + 1}});
    // Added only after both tricks are running, so their activation isn't heard.
    DisplayProbe probe(*tricks);
    // With no frames run, this shows that both tricks end inside the finish event itself.
    Run({{Do::Finish, 0}});
    EXPECT_EQ(probe.Take(), (Heard{"drift timeout", "air timeout"}));
    Run({{Do::Wait, 2}});
    EXPECT_EQ(probe.Take(), (Heard{"drift hide", "air hide", "total 100", "drift deactivate 100",
                                   "total 151", "air deactivate 51"}));
}

TEST_F(CarTrickTest, DisplayHearsALostTrickEndWithZeroAndAnUnchangedTotal) {
    // The wreck puts 100 in the total first, so the unchanged total can be told apart from an
    // empty one.
    Run({{Do::Wreck, 0}, {Do::SkidOn, 10}});
    DisplayProbe probe(*tricks);
    Run({{Do::Reset, 2}});
    EXPECT_EQ(probe.Take(),
              (Heard{"drift timeout", "drift hide", "total 100", "drift deactivate 0"}));
}

TEST_F(CarTrickTest, SimpleTricksAreShownBeforeTheTotalGrows) {
    DisplayProbe probe(*tricks);
    // No frame runs in this test: simple tricks are scored while the event is being raised.
    car->OnOtherCarCollision.Raise(glm::vec3(7.0f, 0.5f, 12.0f));
    car->OnSpringboardTrigger.Raise();
    EXPECT_EQ(probe.Take(), (Heard{"wreckage 100", "total 100", "springboard 150", "total 250"}));
    ASSERT_EQ(probe.positions.size(), 2u);
    EXPECT_EQ(probe.positions[0], glm::vec3(7.0f, 0.5f, 12.0f));  // where the cars touched
    EXPECT_EQ(probe.positions[1], glm::vec3(3.0f, 3.0f, 40.0f));  // 2 above the car
}

TEST_F(CarTrickTest, UnknownSimpleTrickScoresNothing) {
    DisplayProbe probe(*tricks);
    // The type is a known one, so it is the name that gets the call refused, with no event and no
    // points.
    tricks->AddSimpleTrick(Type::wreckage, glm::vec3(0.0f), "Backflip");
    EXPECT_TRUE(probe.log.empty());
    EXPECT_EQ(tricks->TotalScore(), 0);
    tricks->AddSimpleTrick(Type::springboard, glm::vec3(0.0f), "Springboard");
    EXPECT_EQ(tricks->TotalScore(), 150);
}

TEST_F(CarTrickTest, DestroyedScoringLeavesNoHandlersOnTheCar) {
    // Only the scoring is destroyed; the car and its controller live on, so their lists of
    // handlers can still be counted.
    engine::DestroyImmediate(tricks);
    EXPECT_EQ(car->OnOtherCarCollision.Count(), 0u);
    EXPECT_EQ(car->OnDropInWorldBounds.Count(), 0u);
    EXPECT_EQ(car->OnSpringboardTrigger.Count(), 0u);
    EXPECT_EQ(car->OnFinish.Count(), 0u);
    EXPECT_EQ(controller->OnGroundedStateChange.Count(), 0u);
    EXPECT_EQ(controller->OnSkiddingStateChange.Count(), 0u);
    // Raises events on the two remaining components; a handler left behind would run here on a
    // destroyed object.
    Run({{Do::SkidOn, 1}, {Do::Wreck, 1}, {Do::Finish, 1}});  // nothing left to call
}

}  // namespace
