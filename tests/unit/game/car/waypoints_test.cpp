/*
 * Checks how cars find their way along a graph of points: a random place near a point, the next
 * point at a fork, the checkpoint to return to, and the nearest of a list. Tests build points
 * under one root with Add; those that need the whole graph then call Graph, so the Waypoints
 * component joins a finished hierarchy. Track direction is z and width is x, and several rules
 * read just one of the two, which is why the coordinates differ so sharply.
 */
#include "game/car/waypoints.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/core/engine.h"
#include "game/car/closer.h"
#include "game/car/point.h"

namespace {

using Navigation::Point;
using Navigation::Waypoints;

class WaypointGraph : public ::testing::Test {
  protected:
    // Parenting comes first and the position second, so `at` is the point's final place. Points
    // become children of root in call order, and that order decides the start point.
    Point* Add(glm::vec3 at, float band = 3.0f, bool checkpoint = true) {
        GameObject* o = GameObject::Create("Point");
        o->transform().SetParent(&root->transform(), false);
        o->transform().SetPosition(at);
        Point* p = o->AddComponent<Point>();
        p->SetMaxOffset(band);
        p->SetIsCheckPoint(checkpoint);
        return p;
    }
    Waypoints* Graph() {
        Waypoints* w = root->AddComponent<Waypoints>();
        return w;
    }
    // Declared before root because members are initialised in declaration order, and root's
    // initialiser already creates a game object.
    engine::Engine e;
    GameObject* root = GameObject::Create("Waypoints");
};

TEST_F(WaypointGraph, RandomPositionAroundAPlaceStaysInTheBandAndIgnoresYAndZ) {
    // A fixed seed makes the random draws the same in each run.
    engine::Random::InitState(3);
    Point* p = Add({1.0f, 5.0f, 40.0f}, 3.0f);
    for (int i = 0; i < 200; ++i) {
        // Ten units to the right of the point: always pinned to the band's right edge.
        EXPECT_EQ(p->GetRandomPosition({11.0f, -50.0f, 900.0f}), glm::vec3(4.0f, 5.0f, 40.0f));
        // The place is 0.5 right of the point and the spread is 2 to each side, so x runs from 1 +
        // 0.5 - 2 = -0.5 to 1 + 0.5 + 2 = 3.5. That lies inside the band of -2 to 4, so no
        // clamping shows here.
        const glm::vec3 near = p->GetRandomPosition({1.5f, 0.0f, 0.0f});
        EXPECT_GE(near.x, 1.0f - 1.5f - 1e-5f);  // -2 + 0.5 offset
        EXPECT_LE(near.x, 1.0f + 2.5f + 1e-5f);
        EXPECT_EQ(near.y, 5.0f);
        EXPECT_EQ(near.z, 40.0f);
        // With no place given the whole band is open: x from -2 to 4.
        const glm::vec3 anywhere = p->GetRandomPosition();
        EXPECT_LE(std::abs(anywhere.x - 1.0f), 3.0f + 1e-5f);
        EXPECT_EQ(anywhere.z, 40.0f);
    }
}

TEST_F(WaypointGraph, ZeroBandGivesThePointItself) {
    Point* p = Add({2.0f, 1.0f, 3.0f}, 0.0f);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(p->GetRandomPosition({-7.0f, 0.0f, 0.0f}), glm::vec3(2.0f, 1.0f, 3.0f));
        EXPECT_EQ(p->GetRandomPosition(), glm::vec3(2.0f, 1.0f, 3.0f));
    }
}

TEST_F(WaypointGraph, NextPointIsChosenAcrossTheTrackOnly) {
    Point* fork = Add({0, 0, 0});
    Point* left = Add({-4, 0, 20});
    Point* right = Add({4, 0, 90});                            // far ahead: z does not count
    EXPECT_EQ(fork->GetClosestNextPoint({0, 0, 0}), nullptr);  // end of the graph
    fork->SetNextPoints({left});
    // A lone successor is taken even 104 units away, so the choice has no distance limit.
    EXPECT_EQ(fork->GetClosestNextPoint({100, 0, 0}), left);  // the only one
    fork->SetNextPoints({left, right});
    EXPECT_EQ(fork->GetClosestNextPoint({0, 0, 0}), left);  // a tie: the first listed
    // Sideways distance is 4.1 to left and 3.9 to right, so a tenth of a unit breaks the tie.
    EXPECT_EQ(fork->GetClosestNextPoint({0.1f, 0, 0}), right);
    // Right is just 10 units away along z but 7 across; left is 1 across and wins.
    EXPECT_EQ(fork->GetClosestNextPoint({-3, 0, 80}), left);
}

TEST_F(WaypointGraph, CheckpointIsTheNearestOneAtOrBehindTheCar) {
    // Not a checkpoint, yet as the first child it is the start point and the fallback.
    Point* start = Add({0, 0, 10}, 3, false);
    Point* a = Add({0, 0, 20});
    Point* notACheckpoint = Add({0, 0, 35}, 3, false);
    Point* b = Add({0, 0, 50});
    Point* sideways = Add({30, 0, 49});
    Waypoints* w = Graph();
    ASSERT_EQ(w->Points().size(), 5u);
    EXPECT_EQ(w->GetStartPoint(), start);
    EXPECT_EQ(Waypoints::Instance(), w);
    // Between a and b, nearer to b: a (behind) wins; the nearer non-checkpoint does not count.
    EXPECT_EQ(w->FindClosestCheckpoint({0, 0, 45}), a);
    EXPECT_EQ(w->FindClosestCheckpoint({0, 0, 50}), b);  // at the same z counts as behind
    // Distance counts x as well: sideways is about 3.6 away, while b, though closer in z, is about
    // 28.
    EXPECT_EQ(w->FindClosestCheckpoint({28, 0, 52}), sideways);
    // Behind every checkpoint: the first point, checkpoint or not.
    EXPECT_EQ(w->FindClosestCheckpoint({0, 0, 15}), start);
    (void)notACheckpoint;
}

TEST_F(WaypointGraph, PointsAreCollectedDepthFirstWithoutInactiveOnes) {
    Point* first = Add({0, 0, 0});
    Point* child = Add({0, 0, 5});
    // Moves the point from root to below first, so a depth-first walk meets it before last.
    child->transform().SetParent(&first->transform());
    Point* off = Add({0, 0, 7});
    off->gameObject().SetActive(false);
    Point* last = Add({0, 0, 9});
    Waypoints* w = Graph();
    ASSERT_EQ(w->Points().size(), 3u);
    EXPECT_EQ(w->Points()[0].Get(), first);
    EXPECT_EQ(w->Points()[1].Get(), child);
    EXPECT_EQ(w->Points()[2].Get(), last);
}

TEST_F(WaypointGraph, EmptyGraphHasNoStartAndNoCheckpoint) {
    Waypoints* w = Graph();
    EXPECT_EQ(w->GetStartPoint(), nullptr);
    EXPECT_EQ(w->FindClosestCheckpoint({0, 0, 0}), nullptr);
}

TEST_F(WaypointGraph, CloserFindsTheNearestStrictlyInsideTheLimit) {
    Point* a = Add({0, 0, 0});
    Point* b = Add({3, 0, 0});
    Point* c = Add({-3, 0, 0});
    const std::vector<Point*> all{a, b, c};
    // b is 0.1 away and a 2.9, so a later entry replaces an earlier one when it is strictly
    // nearer.
    EXPECT_EQ(Closer::GetClosest(all, {2.9f, 0, 0}, 10.0f), b);
    EXPECT_EQ(Closer::GetClosest(all, {0, 0, 0}, 10.0f), a);
    EXPECT_EQ(Closer::GetClosest(std::vector<Point*>{b, c}, {0, 0, 0}, 10.0f),
              b);                                                  // a tie: the earlier
    EXPECT_EQ(Closer::GetClosest(all, {0, 0, 5}, 5.0f), nullptr);  // exactly at the limit
    EXPECT_EQ(Closer::GetClosest(all, {0, 0, 4.99f}, 5.0f), a);
    EXPECT_EQ(Closer::GetClosest(std::vector<Point*>{}, {0, 0, 0}, 5.0f), nullptr);
}

}  // namespace
