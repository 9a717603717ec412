// The stunt pieces acting on cars: boosters straight and curved, the trampoline's lift,
// springboard jumps counted per car in order, hammer blows, concrete blocks and their
// 0.2 s window, the self-moving pieces' timing, and pieces that miss a part they need.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/spline.h"
#include "engine/anim/spline_mesh.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/render/components/mesh_renderer.h"
#include "game/world/booster.h"
#include "game/world/booster_spline.h"
#include "game/world/booster_spline_collider.h"
#include "game/world/car_part.h"
#include "game/world/concrete_block.h"
#include "game/world/hammer.h"
#include "game/world/mill.h"
#include "game/world/spikes.h"
#include "game/world/springboard.h"
#include "game/world/springboard_trigger.h"
#include "game/world/trampoline.h"
#include "unit/game/car/car_fixture.h"

namespace {

using car_test::CarWorld;

// Sets track pieces against cars from CarWorld and against free bodies, mostly by calling the
// handler a contact would reach (a piece's OnBoost or OnCarTrigger, or the car's OnTriggerEnter)
// and then comparing velocities before and after physics steps. Pieces whose settings or children
// matter at start-up are built on an inactive object, filled in, and only then activated. Missing
// parts and empty pools are judged through the log, which those tests clear first. The helpers
// supply weightless bodies and cars, tagged volumes hung under a piece, and a count of warnings.
class TrackPieces : public CarWorld {
  protected:
    // A free body without gravity or drag, so one step shows exactly what a piece did.
    engine::Rigidbody* Body(const glm::vec3& at = {0, 20, 0}) {
        GameObject* o = GameObject::Create("Body");
        o->transform().SetPosition(at);
        auto* rb = o->AddComponent<engine::Rigidbody>();
        // A heavy body tells a mass-independent push from a plain force: over one 0.02 s step a
        // force of 100 would give 100 / 1000 * 0.02 = 0.002 m/s, while the tests expect 2 m/s.
        rb->SetMass(1000.0f);
        rb->SetUseGravity(false);
        rb->SetDrag(0.0f);
        rb->SetAngularDrag(0.0f);
        o->AddComponent<engine::SphereCollider>();
        return rb;
    }
    // The default position lies far below the cars, so stepping the physics does not bring the
    // volume into contact by itself; a test hands it to OnTriggerEnter when it wants the hit. The
    // tag is set before the collider is added.
    engine::BoxCollider* Trigger(const std::string& tag, GameObject* parent,
                                 const glm::vec3& at = {0, -50, 0}) {
        GameObject* o = GameObject::Create(tag + " Volume");
        o->tag = tag;
        o->transform().SetParent(&parent->transform(), false);
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = {4, 4, 4};
        box->SetIsTrigger(true);
        return box;
    }
    Car* FloatingCar(const glm::vec3& at) {
        Car* car = DrivenCar(at);
        // The test that uses this lays no ground, so with gravity on the car would fall and the
        // downward speed would spoil the comparison of directions.
        car->Rigidbody()->SetUseGravity(false);
        Steps(2);
        return car;
    }
    // Counts rather than answers yes or no, so that a repeated warning shows as well as an absent
    // one. The quotes around the name keep it from matching inside a longer name.
    static int LinesNaming(const std::string& name) {
        int n = 0;
        for (const auto& line : Log::Lines())
            if (line.level == engine::LogLevel::Warning &&
                line.text.find("\"" + name + "\"") != std::string::npos &&
                line.text.find("inert") != std::string::npos)
                ++n;
        return n;
    }
};

TEST_F(TrackPieces, AStraightBoosterSwingsTheCarOntoItsAxisAndPushesItAlong) {
    // afterSwing follows one rule: the velocity moves toward the same speed along +Z, by at most
    // 0.2 m/s per call. For {0.1, 0, 20} the speed is sqrt(400.01) and the gap to the axis about
    // 0.1, less than 0.2, so it lands exactly on the axis. At 45 degrees the gap is about 15.3, so
    // only 0.2 of it is covered. Standing still, the target is zero too and nothing may be divided
    // by the speed.
    struct Case {
        const char* name;
        glm::vec3 velocity;
        glm::vec3 afterSwing;  // before this step's push
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {"along its axis", {0, 0, 20}, {0, 0, 20}},
        {"at an angle: 0.2 m/s of turn",
         {20 * s, 0, 20 * s},
         glm::vec3(20 * s, 0, 20 * s) + glm::normalize(glm::vec3(-20 * s, 0, 20 - 20 * s)) * 0.2f},
        {"nearly along it: lands on it", {0.1f, 0, 20}, {0, 0, std::sqrt(400.01f)}},
        {"standing still", {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create("Booster");
        auto* booster = o->AddComponent<Booster>();
        engine::Rigidbody* rb = Body();
        rb->SetVelocity(c.velocity);
        booster->OnBoost(*rb);
        // The swing changes the velocity inside OnBoost, while the push arrives with the next
        // step. Reading the velocity between the two separates them.
        const glm::vec3 swung = rb->velocity();
        EXPECT_NEAR(glm::distance(swung, c.afterSwing), 0.0f, 1e-3f) << c.name;
        Steps(1);
        const glm::vec3 pushed = rb->velocity() - swung;
        EXPECT_NEAR(pushed.z, 100.0f * 0.02f, 1e-2f)
            << c.name << ": boostPower x the step, whatever the mass";
        EXPECT_NEAR(pushed.x, 0.0f, 1e-3f) << c.name;
    }
}

TEST_F(TrackPieces, ACurvedBoosterPushesAlongItsCurveAndTurnsTheCarToIt) {
    // The curve runs along +X through the origin; the car crosses it heading +Z.
    GameObject* root = GameObject::Create("Curved Booster");
    // Kept inactive until the child curve and its points are in place, so that the booster comes
    // alive with a curve to find.
    root->SetActive(false);
    auto* booster = root->AddComponent<BoosterSpline>();
    GameObject* curveObject = GameObject::Create("Curve");
    curveObject->transform().SetParent(&root->transform(), false);
    auto* spline = curveObject->AddComponent<engine::Spline>();
    spline->points = {{-30, 0, 0}, {0, 0, 0}, {30, 0, 0}};
    root->SetActive(true);
    // The point asked about lies beside and above the curve, not on it; the booster must still
    // answer with the curve's direction there.
    EXPECT_NEAR(glm::distance(booster->Forward({5, 1, 2}), glm::vec3(1, 0, 0)), 0.0f, 1e-3f);

    Car* car = FloatingCar({0, 0.5f, -1});
    engine::Rigidbody* rb = car->Rigidbody();
    // The car crosses at a right angle with speed 10, so the target is (10, 0, 0) and the gap (10,
    // 0, -10). A tenth of that gap added to (0, 0, 10) gives (1, 0, 9).
    rb->SetVelocity({0, 0, 10});
    booster->OnBoost(*rb);
    // A tenth of the way toward the same speed along the curve.
    EXPECT_NEAR(glm::distance(rb->velocity(), glm::vec3(1, 0, 9)), 0.0f, 1e-3f);
    // A tenth of the 90 degree turn is 9 degrees, with a sine of about 0.156; blending the two
    // directions and normalising gives about 0.11. The bound accepts either way of turning.
    EXPECT_GT(car->transform().forward().x, 0.09f) << "turned a tenth toward the curve";
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 1.0f + 100.0f * 0.02f, 0.05f) << "pushed along the curve";
    // Each call leaves nine tenths of the sideways speed, so after 30 more about 0.9^30 = 4% of it
    // remains, while the push keeps adding speed along the curve.
    for (int i = 0; i < 30; ++i) {
        booster->OnBoost(*rb);
        Steps(1);
    }
    const glm::vec3 v = glm::normalize(rb->velocity());
    EXPECT_GT(v.x, 0.97f) << "aligned to the curve's tangent";
    EXPECT_GT(car->transform().forward().x, 0.9f);
}

TEST_F(TrackPieces, AVolumeAlongACurvedBoosterIsAnInvisibleBoosterTrigger) {
    GameObject* root = GameObject::Create("Curved Booster");
    root->SetActive(false);
    root->AddComponent<BoosterSpline>();
    root->AddComponent<engine::Spline>()->points = {{0, 0, 0}, {0, 0, 20}, {8, 0, 40}};
    GameObject* volume = GameObject::Create("Volume");
    volume->transform().SetParent(&root->transform(), false);
    volume->AddComponent<engine::SplineMesh>()->pieces = 3;
    volume->AddComponent<BoosterSplineCollider>();
    root->SetActive(true);
    Steps(1);
    auto colliders = volume->GetComponentsInChildren<engine::MeshCollider>();
    ASSERT_EQ(colliders.size(), 3u);
    // A car must be able to pass through each piece, know it by its tag and find the booster from
    // it. The component sits on the root, so the search goes up the parents, and a BoosterSpline
    // has to answer as a Booster.
    for (auto* c : colliders) {
        EXPECT_TRUE(c->isTrigger());
        EXPECT_TRUE(c->convex);
        EXPECT_EQ(c->gameObject().tag, Car::BoosterTag);
        EXPECT_NE(c->gameObject().GetComponentInParent<Booster>(), nullptr);
    }
    for (auto* r : volume->GetComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_FALSE(r->enabled());
}

TEST_F(TrackPieces, ATrampolineThrowsACarUpOnce) {
    GameObject* pad = GameObject::Create("Trampoline");
    // Without an animator the trampoline stays inert, as the last test here shows, and there would
    // be no lift to measure.
    pad->AddComponent<engine::Animator>();
    auto* trampoline = pad->AddComponent<Trampoline>();
    engine::Rigidbody* rb = Body();
    trampoline->OnCarTrigger(*rb);
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, 100.0f * 0.02f, 1e-2f);
    // A lift repeated in every step would have reached 6 * 2 = 12 m/s by now instead of staying at
    // 2.
    Steps(5);
    EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-2f) << "once, not every step";
}

TEST_F(TrackPieces, ASpringboardCountsAJumpOnlyAfterBothGatesInOrder) {
    Ground();
    GameObject* board = GameObject::Create("Springboard");
    auto* springboard = board->AddComponent<Springboard>();
    GameObject* gates[2];
    SpringboardTrigger* triggers[2];
    for (int id = 0; id < 2; ++id) {
        gates[id] = GameObject::Create(id == 0 ? "Take-off" : "Landing");
        // The gate stays inactive until it hangs under the board and has its id, since a gate that
        // finds no springboard warns and does nothing.
        gates[id]->SetActive(false);
        gates[id]->transform().SetParent(&board->transform(), false);
        triggers[id] = gates[id]->AddComponent<SpringboardTrigger>();
        // Id 0 marks the take-off. The landing gets 7 rather than 1 to show that a landing gate's
        // id need not be the next number.
        triggers[id]->GetType().Find("_id")->setNumber(*triggers[id], id == 0 ? 0 : 7);
        gates[id]->SetActive(true);
    }
    Car* a = DrivenCar({-3, 0.05f, 0});
    Car* b = DrivenCar({3, 0.05f, 0});
    int jumpsA = 0, jumpsB = 0;
    a->OnSpringboardTrigger.Add([&] { ++jumpsA; });
    b->OnSpringboardTrigger.Add([&] { ++jumpsB; });
    // The jump counts are running totals expected after the step, not what the step adds.
    struct Step {
        Car* car;
        int gate;
        int jumpsA, jumpsB;
    };
    // b lands without having taken off: nothing; a takes off twice and is listed once;
    // each lands on its own; a second landing without a take-off counts nothing.
    const Step steps[] = {{b, 1, 0, 0}, {a, 0, 0, 0}, {a, 0, 0, 0}, {b, 0, 0, 0}, {a, 1, 1, 0},
                          {a, 1, 1, 0}, {b, 1, 1, 1}, {a, 0, 1, 1}, {a, 1, 2, 1}};
    for (const Step& s : steps) {
        triggers[s.gate]->OnCarTrigger(*s.car);
        EXPECT_EQ(jumpsA, s.jumpsA);
        EXPECT_EQ(jumpsB, s.jumpsB);
    }
    // The last step was a's landing, which must have taken it off the waiting list. That also
    // gives the check below a clean start: a can be waiting again only through the new take-off.
    EXPECT_FALSE(springboard->IsWaiting(*a));
    // Through the car's own trigger handling, as in a race.
    auto* box = gates[0]->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    a->OnTriggerEnter(*box);
    EXPECT_TRUE(springboard->IsWaiting(*a));
}

TEST_F(TrackPieces, AHammerBlowSlowsTheCarAndLoosensThePanelsItLandsOn) {
    Ground();
    Car* car = DrivenCar({0, 0.05f, 0});
    Steps(3);
    GameObject* hammer = GameObject::Create("Hammer");
    hammer->AddComponent<engine::Animator>();
    auto* h = hammer->AddComponent<Hammer>();
    // The head right at the car's front.
    auto* head =
        Trigger(Car::HammerTag, hammer, car->transform().position() + glm::vec3(0, 0.8f, 2.2f));
    auto parts = car->gameObject().GetComponentsInChildren<CarPart>();
    ASSERT_FALSE(parts.empty());
    car->Rigidbody()->SetVelocity({0, 0, 10});
    car->OnTriggerEnter(*head);
    EXPECT_NEAR(car->Rigidbody()->velocity().z, 7.0f, 1e-3f);
    int loose = 0, front = 0;
    for (CarPart* p : parts) {
        // Repeats the reach rule from outside: take the point of the head's volume nearest to the
        // panel's middle, then the panel's distance to that point. Measuring from the head's
        // centre instead would leave out panels at the edge of the volume.
        const bool nearHead = p->DistanceTo(head->ClosestPoint(p->Middle())) <= Hammer::PanelReach;
        front += nearHead;
        if (p->GetState() != CarPart::State::fixedJoint) {
            ++loose;
            EXPECT_TRUE(nearHead) << p->gameObject().name << " was far from the blow";
        }
    }
    // Without this, a blow that reached no panel at all would pass the next check as 0 == 0.
    EXPECT_GT(front, 0);
    EXPECT_EQ(loose, front) << "every panel the blow lands on comes loose";
    // A loose panel's own trigger meeting the hammer: always 51.
    for (CarPart* p : parts)
        if (p->GetState() == CarPart::State::hingeJoint) {
            // Read before the blow, because the check compares exact values. A panel may also
            // break from the blow, and then its health is not compared.
            const float before = p->Health();
            h->OnCarPartTrigger(*p);
            EXPECT_TRUE(p->GetState() == CarPart::State::broken || p->Health() == before - 51.0f);
        }
}

TEST_F(TrackPieces, HammersAndSpikesKeepRealTimeWhateverTheTimeScale) {
    GameObject* hammerObject = GameObject::Create("Hammer");
    hammerObject->SetActive(false);
    auto* hammerAnimator = hammerObject->AddComponent<engine::Animator>();
    hammerAnimator->controller = "Animations/Hammer";
    hammerObject->AddComponent<Hammer>();
    hammerObject->SetActive(true);
    GameObject* spikesObject = GameObject::Create("Spikes");
    spikesObject->SetActive(false);
    spikesObject->AddComponent<engine::Animator>()->controller = "Animations/Spikes";
    auto* spikes = spikesObject->AddComponent<Spikes>();
    // Short times make several cycles fit into the run: one closed and open cycle takes 1.5 s.
    spikes->GetType().Find("_openInterval")->setNumber(*spikes, 1.0);
    spikes->GetType().Find("_openHoldTime")->setNumber(*spikes, 0.5);
    spikesObject->SetActive(true);
    // At half scale a piece on game time would need two real seconds for each one-second delay,
    // giving about two swings in the 4.2 s run instead of four.
    Time::SetTimeScale(0.5f);

    std::vector<double> swings, opens, closes;
    float lastStateTime = 0.0f;
    bool wasOpen = false;
    while (e.time().unscaledTime < 4.2) {
        e.RunFrame();
        // A swing is recognised by the state time jumping back, which catches a restart of the
        // state without a frame outside it.
        if (hammerAnimator->CurrentState() == "Swing" &&
            hammerAnimator->StateTime() < lastStateTime)
            swings.push_back(e.time().unscaledTime);
        // Covers a hammer already swinging in the very first frame, where the stored time is still
        // 0 and nothing can be smaller.
        if (hammerAnimator->CurrentState() == "Swing" && swings.empty())
            swings.push_back(e.time().unscaledTime);
        // Outside the swing the stored time is made huge, so the first frame back in it counts as
        // a new swing whatever its state time is.
        lastStateTime =
            hammerAnimator->CurrentState() == "Swing" ? hammerAnimator->StateTime() : 1e9f;
        if (spikes->IsOpen() && !wasOpen) opens.push_back(e.time().unscaledTime);
        if (!spikes->IsOpen() && wasOpen) closes.push_back(e.time().unscaledTime);
        wasOpen = spikes->IsOpen();
    }
    // Put back before the assertions, because a failing ASSERT leaves the test at once and would
    // skip it.
    Time::SetTimeScale(1.0f);
    // Each delay starts when the last one fired, so a cycle may run up to a frame long.
    const double frame = 1.0 / 60.0 + 1e-6;
    // The lateness adds up from swing to swing: the fourth is due at 4.0 s with a tolerance of 4
    // frames plus 0.02 s, about 0.087 s. That still fits before the loop ends at 4.2 s, and the
    // fifth does not.
    ASSERT_EQ(swings.size(), 4u) << "a swing every second of real time";
    for (std::size_t i = 0; i < swings.size(); ++i)
        EXPECT_NEAR(swings[i], 1.0 + i, frame * (i + 1) + 0.02);
    // Closed 1 s, open 0.5 s, closed 1 s...
    ASSERT_EQ(opens.size(), 3u);
    // Only two closings are sure to fall inside the run; the third is due at 4.5 s, after its end.
    ASSERT_GE(closes.size(), 2u);
    EXPECT_NEAR(opens[0], 1.0, frame + 0.02);
    EXPECT_NEAR(closes[0], 1.5, 2 * frame + 0.02);
    EXPECT_NEAR(opens[1], 2.5, 3 * frame + 0.02);
    EXPECT_NEAR(closes[1], 3.0, 4 * frame + 0.02);
    EXPECT_NEAR(opens[2], 4.0, 5 * frame + 0.02);
}

TEST_F(TrackPieces, AMillTurnsAtItsOwnSpeed) {
    GameObject* mill = GameObject::Create("Mill");
    mill->SetActive(false);
    auto* animator = mill->AddComponent<engine::Animator>();
    animator->controller = "Animations/Mill";
    auto* m = mill->AddComponent<Mill>();
    m->GetType().Find("_rotateSpeed")->setNumber(*m, 2.5);
    mill->SetActive(true);
    // No frame runs between the activation and this check, so the mill must hand its speed to the
    // animator while it is being activated.
    EXPECT_FLOAT_EQ(animator->speed, 2.5f);
}

TEST_F(TrackPieces, AConcreteBlockSlowsACarOnceForABurstOfPieces) {
    Ground();
    GameObject* blockObject = GameObject::Create("Block");
    blockObject->AddComponent<ConcreteBlock>();
    std::vector<engine::BoxCollider*> pieces;
    for (int i = 0; i < 4; ++i) pieces.push_back(Trigger(Car::ConcreteBlockTag, blockObject));
    Car* a = DrivenCar({-3, 0.05f, 0});
    Car* b = DrivenCar({3, 0.05f, 0});
    Steps(2);
    // Every hit starts again from 10 m/s, so the result shows this hit alone: 7 means the car was
    // slowed, 10 that the piece was ignored.
    auto hit = [&](Car* car, engine::BoxCollider* piece) {
        car->Rigidbody()->SetVelocity({0, 0, 10});
        car->OnTriggerEnter(*piece);
        return car->Rigidbody()->velocity().z;
    };
    EXPECT_NEAR(hit(a, pieces[0]), 7.0f, 1e-3f) << "the first piece slows";
    Seconds(0.1);
    EXPECT_NEAR(hit(a, pieces[1]), 10.0f, 1e-3f) << "0.1 s later: same burst";
    Seconds(0.1);
    // This comes about 0.2 s after the hit that slowed the car but only 0.1 s after the ignored
    // one, so it shows that ignored pieces extend the window too.
    EXPECT_NEAR(hit(a, pieces[2]), 10.0f, 1e-3f) << "the window restarts with every piece";
    // The window belongs to the car that was hit: b strikes the same block right after a and must
    // still lose speed.
    EXPECT_NEAR(hit(b, pieces[3]), 7.0f, 1e-3f) << "another car in the window is slowed";
    for (auto* p : pieces) EXPECT_FALSE(p->enabled()) << "each piece is met once";
    Seconds(0.3);
    // The first four pieces are spent and disabled, so the hit after the window needs a new one.
    engine::BoxCollider* late = Trigger(Car::ConcreteBlockTag, blockObject);
    EXPECT_NEAR(hit(b, late), 7.0f, 1e-3f) << "past the window";
}

// A level lays two concrete blocks a few metres apart and two hammers; three cars racing
// close break every piece and take a blow each well within the 3 s a dust cloud lasts.
// The shipped effects must have a cloud for every one of them.
TEST_F(TrackPieces, TheShippedDustPoolCoversEveryBlockPieceAndHammerBlowOfAClosePack) {
    // Misses are counted from the log at the end, so lines from earlier must not be among them.
    Log::ClearLines();
    Ground();
    GameObject* effects = engine::Resources::LoadPrefab("Prefabs/World/Effects");
    ASSERT_NE(effects, nullptr);
    engine::Instantiate(*effects);
    std::vector<Car*> cars;
    for (float x : {-3.0f, 0.0f, 3.0f}) cars.push_back(DrivenCar({x, 0.05f, 0}));
    Steps(2);
    std::vector<engine::Collider*> pieces;
    for (float z : {40.0f, 54.0f}) {
        GameObject* prefab = engine::Resources::LoadPrefab("Prefabs/Track/Concrete Block");
        ASSERT_NE(prefab, nullptr);
        GameObject* block = engine::Instantiate(*prefab, {0, 0, z}, glm::quat(1, 0, 0, 0));
        for (auto* c : block->GetComponentsInChildren<engine::Collider>()) pieces.push_back(c);
    }
    ASSERT_GE(pieces.size(), 12u);
    // The pack shares the pieces out: each piece is broken once, by whichever car is there.
    for (size_t i = 0; i < pieces.size(); ++i) {
        Car* car = cars[i % cars.size()];
        // The speed is restored before every hit, so a car already slowed by earlier pieces still
        // strikes the next one at 20 m/s.
        car->Rigidbody()->SetVelocity({0, 0, 20});
        car->OnTriggerEnter(*pieces[i]);
    }
    GameObject* hammer = GameObject::Create("Hammer");
    hammer->AddComponent<engine::Animator>();
    hammer->AddComponent<Hammer>();
    // No step runs between any of these hits, so no cloud can finish and return to the pool. At
    // least 12 pieces plus 2 blows for each of 3 cars makes 18 clouds wanted at the same moment.
    for (Car* car : cars) {
        auto* head =
            Trigger(Car::HammerTag, hammer, car->transform().position() + glm::vec3(0, 0.8f, 2.2f));
        car->OnTriggerEnter(*head);
        car->OnTriggerEnter(*head);  // the second hammer of the level
    }
    int missing = 0;
    for (const auto& line : Log::Lines())
        missing += line.text == "No objects for pool with name: CollisionDust";
    EXPECT_EQ(missing, 0) << "of " << pieces.size() + 2 * cars.size() << " clouds";
}

TEST_F(TrackPieces, APieceMissingAPartItNeedsSaysSoOnceAndStaysInert) {
    Log::ClearLines();
    Ground();
    // Hammer, mill and spikes without animators; a curved booster without a curve; a
    // springboard gate with no springboard; a trampoline without its animator.
    GameObject* hammer = GameObject::Create("Lonely Hammer");
    auto* h = hammer->AddComponent<Hammer>();
    GameObject::Create("Lonely Mill")->AddComponent<Mill>();
    auto* spikes = GameObject::Create("Lonely Spikes")->AddComponent<Spikes>();
    auto* booster = GameObject::Create("Lonely Booster")->AddComponent<BoosterSpline>();
    auto* gate = GameObject::Create("Lonely Gate")->AddComponent<SpringboardTrigger>();
    auto* pad = GameObject::Create("Lonely Pad")->AddComponent<Trampoline>();
    auto* volume = GameObject::Create("Lonely Volume")->AddComponent<BoosterSplineCollider>();
    // Long enough for a warning written every frame, or every time a delay runs out, to push the
    // count above one.
    Seconds(3.0);
    for (const char* name : {"Lonely Hammer", "Lonely Mill", "Lonely Spikes", "Lonely Booster",
                             "Lonely Gate", "Lonely Pad", "Lonely Volume"})
        EXPECT_EQ(LinesNaming(name), 1) << name;
    EXPECT_FALSE(spikes->IsOpen());
    (void)volume;

    Car* car = DrivenCar({0, 0.05f, 0});
    Steps(2);
    int jumps = 0;
    car->OnSpringboardTrigger.Add([&] { ++jumps; });
    gate->OnCarTrigger(*car);
    EXPECT_EQ(jumps, 0);
    engine::Rigidbody* rb = car->Rigidbody();
    // No step runs from here to the comparison, so neither gravity nor the wheels can alter the
    // velocity and exact equality can be asked for.
    rb->SetVelocity({3, 0, 10});
    booster->OnBoost(*rb);
    pad->OnCarTrigger(*rb);
    // The head sits right on the car, where a working hammer would land its blow.
    auto* head = Trigger(Car::HammerTag, hammer, car->transform().position());
    h->OnCarTrigger(*car, *head);
    EXPECT_EQ(rb->velocity(), glm::vec3(3, 0, 10)) << "no piece touched the car";
}

}  // namespace
