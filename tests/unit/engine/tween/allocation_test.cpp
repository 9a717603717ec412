// Holds the scheduler to its promises: a steady Advance (nothing created or killed)
// never touches the heap, and once its slots have grown, neither does making and
// finishing tweens whose callbacks capture little (a pop-up's tweens, a delayed call).
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "support/heap_counter.h"
#include "tween_test_support.h"

namespace engine::test {
namespace {

class AllocationTest : public TweensTest {
  protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            tweens.Advance(UpdateKind::Fixed, 0.02f, 0.02f);
            tweens.Advance(UpdateKind::Frame, 0.016f, 0.016f);
        }
    }
    std::size_t CountDuring(int frames) {
        const heap_counter::Scope scope;
        Run(frames);
        return scope.Count();
    }
};

TEST_F(AllocationTest, SteadyAdvanceDoesNotAllocate) {
    Box<float> f{0.0f};
    Box<glm::vec3> v{{0.0f, 0.0f, 0.0f}};
    Box<glm::vec4> colour{{1.0f, 1.0f, 1.0f, 1.0f}};
    Box<glm::quat> rot{glm::quat(1, 0, 0, 0)};
    int updates = 0;
    // A captured payload too large for any small-function buffer, so a copy of the
    // callback anywhere in Advance would show up.
    struct Big {
        double pad[8];
    } big{};
    tweens.To(f.Get(), f.Set(), 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&, big] {
        updates += big.pad[0] == 0.0 ? 1 : 0;
    });
    tweens.To(v.Get(), v.Set(), glm::vec3(1, 2, 3), 0.3f).SetLoops(-1, LoopType::Incremental);
    tweens.To(colour.Get(), colour.Set(), glm::vec4(0), 0.7f).SetLoops(-1).SetUpdate(true);
    tweens.To(rot.Get(), rot.Set(), glm::angleAxis(1.0f, glm::vec3(0, 1, 0)), 0.4f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(UpdateKind::Fixed);
    tweens.Punch(v.Get(), v.Set(), glm::vec3(0, 1, 0), 0.5f).SetLoops(-1);
    tweens.Shake(f.Get(), f.Set(), 1.0f, 0.5f).SetLoops(-1);
    tweens.DelayedCall(0.1f, [&, big] { updates += big.pad[1] == 0.0 ? 1 : 0; }).SetLoops(-1);
    tweens.DelayedCall(1e6f, [] {});
    tweens.Sequence()
        .AppendCallback([&, big] { updates += big.pad[2] == 0.0 ? 1 : 0; })
        .Append(tweens.To(f.Get(), f.Set(), 3.0f, 0.2f))
        .Join(tweens.DelayedCall(0.1f, [] {}))
        .AppendInterval(0.1f)
        .SetLoops(-1, LoopType::Yoyo);
    tweens.Sequence()
        .Append(tweens.To(f.Get(), f.Set(), 3.0f, 0.25f))
        .SetLoops(-1, LoopType::Restart);

    CountDuring(5);  // let every tween start (start values, first cycles)
    EXPECT_EQ(CountDuring(300), 0u);
    EXPECT_GT(updates, 300);
    EXPECT_EQ(tweens.CountActive(), 10);
}

TEST_F(AllocationTest, MakingAndFinishingSmallTweensStopsAllocatingOnceWarm) {
    Box<float> f{0.0f};
    Box<glm::vec3> v{{0.0f, 0.0f, 0.0f}};
    int done = 0;
    const auto round = [&] {
        for (int i = 0; i < 4; ++i) {
            tweens.To(f.Get(), f.Set(), 1.0f, 0.1f).SetRelative().OnComplete([&done] { ++done; });
            tweens.To(v.Get(), v.Set(), glm::vec3(0, 1, 0), 0.1f).SetTarget(&v);
            tweens.DelayedCall(0.05f, [&done] { ++done; });
        }
        Run(10);
    };
    const heap_counter::Scope warmUp;
    round();
    EXPECT_GT(warmUp.Count(), 0u);  // the slots grew (and the counter sees it)
    const heap_counter::Scope steady;
    for (int i = 0; i < 20; ++i) round();
    EXPECT_EQ(steady.Count(), 0u);
    EXPECT_EQ(done, 21 * 8);
    EXPECT_EQ(tweens.CountActive(), 0);
}

}  // namespace
}  // namespace engine::test
