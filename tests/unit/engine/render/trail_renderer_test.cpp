// Trails: point spacing, expiry, a stopped trail keeping its points, the fixed ring,
// and the ribbon's shape (flat across the travel, or facing the camera).
#include "engine/render/components/trail_renderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "effects_world.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Drives a trail through whole engine frames, so points are laid and expire as they would in a
// running scene. Frame length matters to the tests that count frames against a lifetime: 30 frames
// are taken as half a second.
class Trails : public test::EffectsWorld {
  protected:
    TrailRenderer* MakeTrail(const std::function<void(TrailRenderer&)>& setup) {
        return Make<TrailRenderer>(setup, "Trail");
    }
    // One frame with the object moved by `step` first.
    void MoveFrame(TrailRenderer& t, const glm::vec3& step) {
        // The move comes before the frame, so the trail sees the new position in that same frame.
        // The first point therefore lies one step from the origin, not on it.
        t.transform().SetPosition(t.transform().position() + step);
        e.RunFrame();
    }
    void Wait(TrailRenderer& t, double seconds) {
        // Stops on the first frame at or past the end, so it can overrun by part of a frame. The
        // loop depends on RunFrame advancing Time.
        const double end = Time::time() + seconds;
        while (Time::time() < end) MoveFrame(t, {0, 0, 0});
    }
};

TEST_F(Trails, PointsAreLaidOnceTheObjectIsMinVertexDistanceFromTheLastOne) {
    TrailRenderer* t = MakeTrail([](TrailRenderer& r) { r.minVertexDistance = 0.5f; });
    for (int i = 0; i < 30; ++i) MoveFrame(*t, {0.2f, 0.0f, 0.0f});
    // The object covers 30 * 0.2 = 6 units. With steps of 0.2 a gap of 0.5 is first passed at 0.6,
    // and a gap can't reach 0.7, so 6 / 0.7 is a lower limit on the count.
    ASSERT_GE(t->positionCount(), 6 / 0.7);
    EXPECT_NEAR(t->GetPoint(0).position.x, 0.2f, 1e-5f);
    for (int i = 1; i < t->positionCount(); ++i) {
        const float gap = glm::distance(t->GetPoint(i).position, t->GetPoint(i - 1).position);
        EXPECT_GE(gap, 0.5f - 1e-5f);
        // A point is laid on the first frame that reaches the distance, so it overshoots by less
        // than one step.
        EXPECT_LT(gap, 0.5f + 0.2f);
    }
}

TEST_F(Trails, AStoppedTrailKeepsItsPointsUntilEachHasLivedItsTime) {
    TrailRenderer* t = MakeTrail([](TrailRenderer& r) {
        r.time = 1.0f;
        r.minVertexDistance = 0.1f;
    });
    const double start = Time::time();
    for (int i = 0; i < 30; ++i) MoveFrame(*t, {0.2f, 0.0f, 0.0f});  // half a second
    const int laid = t->positionCount();
    const glm::vec3 first = t->GetPoint(0).position;
    // A step of 0.2 exceeds the spacing of 0.1, so one point is laid per frame.
    ASSERT_EQ(laid, 30);

    t->emitting = false;
    // These 18 frames add about 0.3 s, so the oldest point is about 0.8 s old and still within its
    // 1 s life.
    for (int i = 0; i < 18; ++i) MoveFrame(*t, {0.2f, 0.0f, 0.0f});  // still moving
    EXPECT_EQ(t->positionCount(), laid) << "no new points, none expired yet";
    EXPECT_EQ(t->GetPoint(0).position, first);

    int last = t->positionCount();
    while (t->positionCount() > 0) {
        MoveFrame(*t, {0.0f, 0.0f, 0.0f});
        EXPECT_LE(t->positionCount(), last);
        if (t->positionCount() > 0) {
            EXPECT_LT(Time::time() - t->GetPoint(0).birth, 1.0) << "nothing outlives its time";
        }
        last = t->positionCount();
        // The last point is laid at about 0.5 s and expires at about 1.5 s. The limit also ends
        // the loop if points never expire.
        ASSERT_LT(Time::time() - start, 1.6) << "every point has gone a second after it was laid";
    }
}

TEST_F(Trails, AFullRingGivesUpItsOldestPoints) {
    TrailRenderer* t = MakeTrail([](TrailRenderer& r) {
        r.maxPoints = 8;
        r.minVertexDistance = 0.1f;
        // Long enough that age removes nothing here; only the ring's size can.
        r.time = 100.0f;
    });
    // Lays points at x = 1 to 20. With room for 8, the oldest 12 go and x = 13 to 20 remain, still
    // indexed from oldest to newest.
    for (int i = 1; i <= 20; ++i) MoveFrame(*t, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(t->capacity(), 8);
    ASSERT_EQ(t->positionCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(t->GetPoint(i).position.x, 13.0f + static_cast<float>(i), 1e-4f);
    t->Clear();
    EXPECT_EQ(t->positionCount(), 0);
}

struct FlatCase {
    const char* name;
    TrailAlignment alignment;
    glm::quat turn;         // the object's rotation
    // Need not be unit length: the wall case passes {2, 0, 0} and still expects a lift of exactly
    // 0.02.
    glm::vec3 fixedNormal;  // for FixedNormal
    glm::vec3 travel;       // per frame
    glm::vec3 normal;       // the plane the ribbon must lie in
};

// Combines the frame helpers of the fixture with a FlatCase parameter, so the same geometric
// checks run for each alignment.
class FlatTrail : public Trails, public ::testing::WithParamInterface<FlatCase> {};

TEST_P(FlatTrail, LiesAcrossTheTravelInThePlaneOfItsNormalLiftedClearOfIt) {
    const FlatCase c = GetParam();
    TrailRenderer* t = MakeTrail([&](TrailRenderer& r) {
        r.alignment = c.alignment;
        r.alignmentNormal = c.fixedNormal;
        r.startWidth = r.endWidth = 0.3f;
        r.lift = 0.02f;
        r.minVertexDistance = 0.25f;
        r.time = 100.0f;
    });
    // Turned before the first frame, so no point is laid with the old up axis.
    t->transform().SetRotation(c.turn);
    for (int i = 0; i < 20; ++i) MoveFrame(*t, c.travel);
    t->BuildMesh({0.0f, 50.0f, 0.0f});  // the camera plays no part
    const auto v = t->mesh().Vertices();
    ASSERT_GE(v.size(), 8u);
    const glm::vec3 along = glm::normalize(c.travel);
    // Vertices come in pairs, one for each edge of the ribbon, so i and i + 1 span its width.
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        const glm::vec3 across = v[i + 1].position - v[i].position;
        EXPECT_NEAR(glm::length(across), 0.3f, 1e-4f);
        EXPECT_NEAR(glm::dot(across, c.normal), 0.0f, 1e-4f) << "in the plane";
        EXPECT_NEAR(glm::dot(across, along), 0.0f, 1e-4f) << "across the travel";
        const int point = static_cast<int>(i / 2);
        // The mesh can have more pairs than stored points, and a pair beyond them has no point to
        // be compared with.
        if (point < t->positionCount()) {
            const glm::vec3 middle = (v[i].position + v[i + 1].position) * 0.5f;
            const glm::vec3 off = middle - t->GetPoint(point).position;
            EXPECT_NEAR(glm::dot(off, c.normal), 0.02f, 1e-5f) << "lifted along the normal";
            // The length equals the part along the normal, which leaves no room for a sideways
            // shift.
            EXPECT_NEAR(glm::length(off), 0.02f, 1e-5f);
        }
    }
    // N pairs make N - 1 quads of two triangles, which is the vertex count less 2.
    EXPECT_EQ(t->mesh().TriangleCount(), v.size() - 2);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, FlatTrail,
    ::testing::Values(
        FlatCase{"OnLevelGround",
                 TrailAlignment::TransformUp,
                 glm::quat(1, 0, 0, 0),
                 {},
                 {0.2f, 0, 0.1f},
                 {0, 1, 0}},
        // A car on a banked road: its up axis is the road's normal.
        FlatCase{"OnABank",
                 TrailAlignment::TransformUp,
                 glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)),
                 {},
                 glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)) * glm::vec3(0, 0, 0.2f),
                 glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)) * glm::vec3(0, 1, 0)},
        FlatCase{"OnAWall",
                 TrailAlignment::FixedNormal,
                 glm::quat(1, 0, 0, 0),
                 {2, 0, 0},
                 {0, 0.2f, 0.1f},
                 {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Trails, AViewAlignedRibbonTurnsItsFaceToTheCamera) {
    TrailRenderer* t = MakeTrail([](TrailRenderer& r) {
        r.startWidth = r.endWidth = 0.5f;
        r.minVertexDistance = 0.25f;
        r.time = 100.0f;
    });
    for (int i = 0; i < 20; ++i) MoveFrame(*t, {0.2f, 0.0f, 0.0f});
    struct Case {
        glm::vec3 camera;
        glm::vec3 across;
    };
    // The points stay the same between the two builds; only the camera differs. For travel along
    // x, a camera above needs the width along z, and a camera to the side needs it along y.
    for (const Case c : {Case{{2, 30, 0}, {0, 0, 1}}, Case{{2, 0, -30}, {0, 1, 0}}}) {
        t->BuildMesh(c.camera);
        const auto v = t->mesh().Vertices();
        ASSERT_GE(v.size(), 4u);
        const glm::vec3 across = v[3].position - v[2].position;
        // The absolute value accepts either order of the two edges.
        EXPECT_NEAR(std::fabs(glm::dot(glm::normalize(across), c.across)), 1.0f, 0.01f);
    }
}

TEST_F(Trails, WidthAndColourBlendFromStartToEndOverAPointsLife) {
    TrailRenderer* t = MakeTrail([](TrailRenderer& r) {
        r.alignment = TrailAlignment::TransformUp;
        r.startWidth = 1.0f;
        r.endWidth = 0.0f;
        r.startColor = {0, 0, 0, 1};
        r.endColor = {0, 0, 0, 0};
        r.time = 2.0f;
        r.minVertexDistance = 0.1f;
    });
    MoveFrame(*t, {1, 0, 0});
    MoveFrame(*t, {1, 0, 0});
    // Stops new points while waiting, which keeps the mesh at two pairs.
    t->emitting = false;
    Wait(*t, 0.5);
    t->BuildMesh({});
    const auto v = t->mesh().Vertices();
    ASSERT_EQ(v.size(), 4u);
    for (int point = 0; point < 2; ++point) {
        // Taken from each point's own birth, because the second is a frame younger. After about
        // 0.5 s of a 2 s life this is near 0.25, giving a width near 0.75 and an alpha near 191.
        const float life = static_cast<float>((Time::time() - t->GetPoint(point).birth) / 2.0);
        const auto k = static_cast<std::size_t>(point * 2);
        EXPECT_NEAR(glm::distance(v[k].position, v[k + 1].position), 1.0f - life, 1e-4f);
        // Vertex alpha runs from 0 to 255, and the tolerance of 1 covers rounding to a whole step.
        EXPECT_NEAR(v[k].color.a, 255.0f * (1.0f - life), 1.0f);
    }
}

}  // namespace
}  // namespace engine
