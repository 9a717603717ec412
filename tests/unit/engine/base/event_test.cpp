/*
 * Checks the order in which an event calls its handlers and what happens when handlers change the
 * list while it is being raised. Handlers append their name and the raised value to one shared
 * call log, so each test compares a whole sequence such as "a1", "b1" at the end. The rule tested
 * throughout is that a removal takes effect at once, even within a running raise, while an
 * addition waits for the next raise.
 */
#include "engine/base/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Three named handlers that log their calls; a test gives each one extra work to
// do during a raise (remove itself, remove another, add a newcomer).
class EventTest : public ::testing::Test {
  protected:
    // The call is logged before the extra work runs, so it is on record even when that work
    // removes the handler itself.
    EventHandle AddNamed(const std::string& name, std::function<void()> extra = {}) {
        return _event.Add([this, name, extra](int value) {
            _calls.push_back(name + std::to_string(value));
            if (extra) extra();
        });
    }

    Event<int> _event;
    std::vector<std::string> _calls;
};

TEST_F(EventTest, RaisesHandlersInOrderAndNothingWithoutListeners) {
    _event.Raise(0);
    EXPECT_TRUE(_calls.empty());
    AddNamed("a");
    AddNamed("b");
    _event(1);
    EXPECT_EQ(_calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST_F(EventTest, AHandlerRemovingItselfIsCalledOnce) {
    // Captured by reference, because the handle is known only once Add has returned, after the
    // lambda was made.
    EventHandle self = 0;
    self = AddNamed("a", [&] { _event.Remove(self); });
    AddNamed("b");
    _event.Raise(1);
    _event.Raise(2);
    EXPECT_EQ(_calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(_event.Count(), 1u);
}

TEST_F(EventTest, AHandlerRemovedDuringARaiseIsNotCalledAfterwards) {
    EventHandle later = 0;
    AddNamed("a", [&] { _event.Remove(later); });
    // Assigned after "a" was added but before the raise, so "a" removes a real handle that is
    // still waiting its turn.
    later = AddNamed("b");
    AddNamed("c");
    _event.Raise(1);
    EXPECT_EQ(_calls, (std::vector<std::string>{"a1", "c1"}));
}

TEST_F(EventTest, AHandlerAddedDuringARaiseWaitsForTheNextOne) {
    bool added = false;
    AddNamed("a", [&] {
        // The flag keeps the second raise from adding another newcomer. The first raise gives a1,
        // b1; the second gives a2, b2, new2.
        if (!added) AddNamed("new");
        added = true;
    });
    AddNamed("b");
    _event.Raise(1);
    _event.Raise(2);
    EXPECT_EQ(_calls, (std::vector<std::string>{"a1", "b1", "a2", "b2", "new2"}));
}

TEST_F(EventTest, RemovingByOwnerOrClearingDuringARaiseStopsTheRest) {
    int owner = 0;
    AddNamed("a", [&] { _event.RemoveOwner(&owner); });
    // The address of the local serves only as a key that ties the handler to its owner.
    _event.Add([this](int v) { _calls.push_back("owned" + std::to_string(v)); }, &owner);
    AddNamed("c", [&] { _event.Clear(); });
    AddNamed("d");
    // "a" removes the owned handler before its turn, "c" then clears the list before "d" is
    // reached, and the second raise finds nobody.
    _event.Raise(1);
    _event.Raise(2);
    EXPECT_EQ(_calls, (std::vector<std::string>{"a1", "c1"}));
    EXPECT_EQ(_event.Count(), 0u);
}

TEST_F(EventTest, ANestedRaiseSeesRemovalsOfTheOuterOne) {
    EventHandle b = 0;
    bool nested = false;
    AddNamed("a", [&] {
        // Stops the recursion: the inner raise calls "a" again with 9, which logs and returns
        // here. "b" is already removed, so neither raise reaches it.
        if (nested) return;
        nested = true;
        _event.Remove(b);
        _event.Raise(9);
    });
    b = AddNamed("b");
    _event.Raise(1);
    EXPECT_EQ(_calls, (std::vector<std::string>{"a1", "a9"}));
}

TEST_F(EventTest, RemovingAnUnknownHandleChangesNothing) {
    const EventHandle a = AddNamed("a");
    // A handle that was not given out. The null owner below must not match "a", which was added
    // without an owner.
    _event.Remove(a + 100);
    _event.RemoveOwner(nullptr);
    _event.Raise(1);
    EXPECT_EQ(_calls, (std::vector<std::string>{"a1"}));
}

}  // namespace
}  // namespace engine
