/*
 * Checks a single tween from start value to end value: easing, delay, relative and reversed ends,
 * value types and odd time steps. A test gives the scheduler a getter and setter through a Box,
 * advances time, and reads back what was written. The getter supplies the start value when the
 * tween starts, while the setter receives the values in between. Exact comparison is used where
 * the end must be hit without rounding, and float tolerance for points along the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "tween_test_support.h"

namespace engine::test {
namespace {

using ValueTweenTest = TweensTest;

TEST_F(ValueTweenTest, EasesOutQuadByDefaultAndLandsExactlyOnTheEnd) {
    Box<float> box{2.0f};
    bool completed = false;
    Tween t = tweens.To(box.Get(), box.Set(), 12.0f, 1.0f).OnComplete([&] { completed = true; });

    Frame(0.5f);
    // No ease is set, so the default applies: 1 - 0.5 * 0.5 = 0.75 of the distance from 2 to 12,
    // which is 9.5.
    EXPECT_FLOAT_EQ(box.value, 2.0f + 10.0f * 0.75f);  // out-quad at half time
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);

    Frame(0.5f);
    // Compared exactly, since the last write must be the given end and not a blend that comes
    // close to it.
    EXPECT_EQ(box.value, 12.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.CountActive(), 0);
}

TEST_F(ValueTweenTest, TakesTheStartValueWhenItStartsNotWhenCreated) {
    Box<float> box{0.0f};
    tweens.To(box.Get(), box.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frame(0.25f);
    EXPECT_EQ(box.writes, 0);  // still waiting out its delay
    box.value = 6.0f;          // something else moved it meanwhile
    Frame(0.25f);              // delay over: starts from 6
    EXPECT_FLOAT_EQ(box.value, 6.0f);
    Frame(0.5f);
    // Half of the way from 6 to 10. A start value taken at creation would give 5 instead.
    EXPECT_FLOAT_EQ(box.value, 8.0f);
}

TEST_F(ValueTweenTest, LeftoverOfTheDelayMovesTheTweenInTheSameAdvance) {
    Box<float> box{0.0f};
    tweens.To(box.Get(), box.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
    // The delay uses 0.25 s and the other 0.5 s goes to the tween. Dropping that remainder would
    // make timing depend on frame length.
    Frame(0.75f);
    EXPECT_FLOAT_EQ(box.value, 5.0f);
}

TEST_F(ValueTweenTest, VectorColourAndRotationTypes) {
    Box<glm::vec2> v2{{1.0f, 2.0f}};
    Box<glm::vec3> v3{{0.0f, 0.0f, 0.0f}};
    Box<glm::vec4> colour{{1.0f, 1.0f, 1.0f, 1.0f}};
    const glm::quat from = glm::angleAxis(0.0f, glm::vec3(0, 1, 0));
    const glm::quat to = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    Box<glm::quat> rot{from};

    tweens.To(v2.Get(), v2.Set(), glm::vec2(3.0f, -2.0f), 1.0f).SetEase(Ease::Linear);
    tweens.To(v3.Get(), v3.Set(), glm::vec3(4.0f, 8.0f, -4.0f), 1.0f).SetEase(Ease::Linear);
    tweens.To(colour.Get(), colour.Set(), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    tweens.To(rot.Get(), rot.Set(), to, 1.0f).SetEase(Ease::Linear);

    Frame(0.5f);
    // Each component moves by itself: x goes 1 to 3 and reads 2, y goes 2 to -2 and reads 0.
    EXPECT_FLOAT_EQ(v2.value.x, 2.0f);
    EXPECT_FLOAT_EQ(v2.value.y, 0.0f);
    EXPECT_FLOAT_EQ(v3.value.y, 4.0f);
    EXPECT_FLOAT_EQ(colour.value.g, 0.5f);
    EXPECT_FLOAT_EQ(colour.value.a, 0.5f);
    // Halfway along the arc is a 45 degree turn (a plain blend of the components
    // would not be a unit rotation).
    EXPECT_NEAR(glm::degrees(glm::angle(rot.value)), 45.0f, 1e-3f);
    EXPECT_NEAR(glm::length(rot.value), 1.0f, 1e-5f);

    Frame(0.5f);
    EXPECT_EQ(v2.value, glm::vec2(3.0f, -2.0f));
    EXPECT_EQ(colour.value, glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
    // The rotation gets a tolerance because the angle is recovered through trigonometry, unlike
    // the plain vectors above.
    EXPECT_NEAR(glm::degrees(glm::angle(rot.value)), 90.0f, 1e-3f);
}

TEST_F(ValueTweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Box<glm::vec3> pos{{1.0f, 5.0f, 0.0f}};
    tweens.To(pos.Get(), pos.Set(), glm::vec3(0.0f, 100.0f, 0.0f), 0.3f).SetRelative();
    Frame(1.0f);
    // The given vector is added to the start, so zero components leave x and z alone and y becomes
    // 5 + 100.
    EXPECT_EQ(pos.value, glm::vec3(1.0f, 105.0f, 0.0f));
}

TEST_F(ValueTweenTest, FromJumpsNowAndTweensBackToTheCurrentValue) {
    Box<float> alpha{1.0f};
    // From turns the tween round: the given 0 becomes the start, and the 1 held at that moment
    // becomes the end.
    tweens.To(alpha.Get(), alpha.Set(), 0.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_EQ(alpha.value, 0.0f);  // applied at once, before any advance
    Frame(0.5f);
    EXPECT_FLOAT_EQ(alpha.value, 0.5f);
    Frame(0.5f);
    EXPECT_EQ(alpha.value, 1.0f);
}

TEST_F(ValueTweenTest, ZeroAndNegativeDurationsCompleteOnTheNextAdvance) {
    // A negative duration must behave just like zero: nothing is written on creation, and the end
    // comes with the next advance.
    for (float duration : {0.0f, -1.0f}) {
        Box<float> box{0.0f};
        int completions = 0;
        tweens.To(box.Get(), box.Set(), 3.0f, duration).OnComplete([&] { ++completions; });
        EXPECT_EQ(box.value, 0.0f);
        tweens.Advance(UpdateKind::Frame, 0.0f, 0.0f);  // even with no time passing
        EXPECT_EQ(box.value, 3.0f) << duration;
        EXPECT_EQ(completions, 1) << duration;
    }
}

TEST_F(ValueTweenTest, OneHugeStepCompletesOnceAndCallsUpdateOnce) {
    Box<float> box{0.0f};
    int completions = 0, updates = 0;
    tweens.To(box.Get(), box.Set(), 1.0f, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completions;
    });
    Frame(1000.0f);
    // Further steps show that a finished tween is left alone; the counts below would grow
    // otherwise.
    Frames(3, 1000.0f);
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_EQ(completions, 1);
    // OnUpdate counts advances, not time, so 1000 s in one step is still one call.
    EXPECT_EQ(updates, 1);
}

TEST_F(ValueTweenTest, BadDeltasCountAsNoTime) {
    Box<float> box{0.0f};
    tweens.To(box.Get(), box.Set(), 1.0f, 1.0f);
    // A negative step taken at face value would run time backwards, a NaN would spoil the running
    // time for good, and an infinite one would finish the tween at once.
    tweens.Advance(UpdateKind::Frame, -5.0f, -5.0f);
    tweens.Advance(UpdateKind::Frame, std::nanf(""), std::nanf(""));
    tweens.Advance(UpdateKind::Frame, INFINITY, INFINITY);
    EXPECT_EQ(box.value, 0.0f);
    Frame(0.5f);
    // The default ease at half time gives 0.75, so the three bad steps left no trace in the
    // elapsed time.
    EXPECT_FLOAT_EQ(box.value, 0.75f);
}

TEST_F(ValueTweenTest, OnStartRunsOnceWhenTheDelayEnds) {
    Box<float> box{0.0f};
    int starts = 0;
    tweens.To(box.Get(), box.Set(), 1.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    Frame(0.25f);
    EXPECT_EQ(starts, 0);
    // The first of these frames ends the 0.5 s delay. The other two move a tween that is already
    // running and must not call OnStart again.
    Frames(3, 0.25f);
    EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace engine::test
