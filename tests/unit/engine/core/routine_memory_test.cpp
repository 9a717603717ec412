// Effects and camera shakes start short routines all race long: once the first has run,
// starting and finishing more of them must not go to the heap.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "support/heap_counter.h"

namespace {

class Shaker : public engine::Component {
    SM_COMPONENT(Shaker, engine::Component)
  public:
    int finished = 0;
    engine::Routine Shake(int frames) {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
        ++finished;
    }
};
SM_DEFINE_COMPONENT(Shaker) { f("finished", &Shaker::finished); }

TEST(Routines, FramesOfFinishedRoutinesAreReused) {
    engine::Engine e;
    auto* s = engine::GameObject::Create("shaker")->AddComponent<Shaker>();
    const auto burst = [&] {
        for (int i = 0; i < 3; ++i) s->StartRoutine(s->Shake(2 + i));
        e.RunFrames(6);
    };
    burst();  // the first frames come from the heap, and the routine list grows
    const heap_counter::Scope scope;
    for (int i = 0; i < 10; ++i) burst();
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(s->finished, 33);
}

}  // namespace
