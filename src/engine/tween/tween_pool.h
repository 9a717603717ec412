#pragma once
// Storage for every tween of one scheduler: pooled slots, the list of top-level
// tweens in creation order, and the rules that keep callbacks safe. A callback may
// kill or create tweens at any time, so nothing here holds on to a slot across a
// callback without checking its generation again.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/tween/tween_slot.h"

namespace engine::detail {

class TweenPool {
  public:
    struct Entry {
        std::uint32_t index;
        std::uint32_t generation;
    };

    TweenPool();

    // A fresh top-level tween of the given kind with default settings.
    std::uint32_t Allocate(TweenKind kind);

    bool Alive(std::uint32_t index, std::uint32_t generation) const {
        return index < _slots.size() && _slots[index].inUse &&
               _slots[index].generation == generation;
    }
    // The deque keeps slots in place while new ones are added, so a reference stays
    // valid across callbacks; whether it still names the same tween is what the
    // generation says.
    TweenSlot& Slot(std::uint32_t index) { return _slots[index]; }
    const TweenSlot& Slot(std::uint32_t index) const { return _slots[index]; }

    // Ends a tween (and the tweens inside it, first): runs its OnKill, forgets its
    // callbacks and frees the slot once no operation is running.
    void Kill(std::uint32_t index);

    // Calls one of a slot's stored functions. The function is held outside the slot
    // while it runs, so it may kill its own tween or replace itself. Returns whether
    // the tween is still alive afterwards.
    template <typename Fn, typename... Args>
    bool Invoke(std::uint32_t index, Fn TweenSlot::*member, Args&&... args) {
        const std::uint32_t generation = _slots[index].generation;
        Fn running;
        running.swap(_slots[index].*member);
        if (running) running(std::forward<Args>(args)...);
        if (!Alive(index, generation)) return false;
        Fn& stored = _slots[index].*member;
        if (!stored) stored.swap(running);
        return true;
    }
    // Reads the tweened value through the getter; false if the getter killed it.
    bool Fetch(std::uint32_t index, glm::vec4& out);
    // Writes the tweened value through the setter; false if the setter killed it.
    bool Assign(std::uint32_t index, const glm::vec4& value) {
        return Invoke(index, &TweenSlot::set, value);
    }

    // Slots killed inside an operation are reused only once the outermost one ends.
    void BeginBusy() { ++_busy; }
    void EndBusy();

    void BeginAdvance();
    void EndAdvance();
    bool Advancing() const { return _advancing; }

    // Top-level tweens in creation order; entries of dead or nested tweens stay until
    // CompactActive, so always check them.
    std::size_t EntryCount() const { return _active.size(); }
    Entry EntryAt(std::size_t k) const { return _active[k]; }
    bool IsLiveTopLevel(const Entry& e) const {
        return Alive(e.index, e.generation) && _slots[e.index].parent == NoSlot;
    }
    void CompactActive();

    int CountActive() const;

  private:
    void FreePending();

    std::deque<TweenSlot> _slots;
    std::vector<Entry> _active;
    std::uint32_t _freeHead = NoSlot;
    std::uint32_t _pendingHead = NoSlot;
    int _busy = 0;
    bool _advancing = false;
};

}  // namespace engine::detail
