// Counts global allocations to hold the scheduler to its promise: a steady Advance
// (nothing created or killed) never touches the heap.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <new>

#include "tween_test_support.h"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace engine::test {
namespace {

class AllocationTest : public TweensTest {
  protected:
    long CountDuring(int frames) {
        g_allocations = 0;
        g_counting = true;
        for (int i = 0; i < frames; ++i) {
            tweens.Advance(UpdateKind::Fixed, 0.02f, 0.02f);
            tweens.Advance(UpdateKind::Frame, 0.016f, 0.016f);
        }
        g_counting = false;
        return g_allocations.load();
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
    const long allocations = CountDuring(300);
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(updates, 300);
    EXPECT_EQ(tweens.CountActive(), 10);
}

TEST_F(AllocationTest, TheCounterSeesAllocations) {
    g_allocations = 0;
    g_counting = true;
    tweens.DelayedCall(1.0f, [] {});
    g_counting = false;
    EXPECT_GT(g_allocations.load(), 0);
}

}  // namespace
}  // namespace engine::test
