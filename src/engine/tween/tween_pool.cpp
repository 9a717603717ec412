#include "engine/tween/tween_pool.h"

#include <algorithm>

namespace engine::detail {

TweenPool::TweenPool() { _active.reserve(128); }

std::uint32_t TweenPool::Allocate(TweenKind kind) {
    std::uint32_t index;
    if (_freeHead != NoSlot) {
        index = _freeHead;
        _freeHead = _slots[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    TweenSlot& s = _slots[index];
    s.inUse = true;
    s.nextFree = NoSlot;
    s.kind = kind;
    s.ease = kind == TweenKind::Sequence ? Ease::Linear : DefaultEase;
    // Tweens made and killed between advances leave stale entries; drop them before
    // the list would grow. Never during an advance, which walks the list by index.
    if (!_advancing && _active.size() == _active.capacity()) CompactActive();
    _active.push_back({index, s.generation});
    return index;
}

void TweenPool::Kill(std::uint32_t index) {
    TweenSlot& s = _slots[index];
    if (!s.inUse || s.dying) return;
    s.dying = true;  // also closes the sequence to edits while its items are killed
    BeginBusy();
    for (std::size_t k = 0; k < s.items.size(); ++k) {
        const SequenceItem& item = s.items[k];
        if (item.slot != NoSlot && Alive(item.slot, item.generation)) Kill(item.slot);
    }
    // Everything the tween owned moves to a local first, so the destructors of its
    // callbacks (and OnKill itself) run while the slot is already clean.
    TweenSlot grave;
    std::swap(grave, s);
    s.generation = grave.generation + 1;
    s.items.swap(grave.items);  // keep the capacity for the next sequence here
    for (SequenceItem& item : s.items) item.callback = nullptr;
    s.items.clear();
    s.nextFree = _pendingHead;
    _pendingHead = index;
    if (grave.onKill) grave.onKill();
    EndBusy();
}

bool TweenPool::Fetch(std::uint32_t index, glm::vec4& out) {
    const std::uint32_t generation = _slots[index].generation;
    decltype(TweenSlot::get) running;
    running.swap(_slots[index].get);
    out = running ? running() : _slots[index].input;
    if (!Alive(index, generation)) return false;
    if (!_slots[index].get) _slots[index].get.swap(running);
    return true;
}

void TweenPool::EndBusy() {
    if (--_busy == 0 && !_advancing) FreePending();
}

void TweenPool::BeginAdvance() {
    _advancing = true;
    ++_busy;
}

void TweenPool::EndAdvance() {
    _advancing = false;
    CompactActive();
    EndBusy();
}

void TweenPool::CompactActive() {
    std::erase_if(_active, [this](const Entry& e) { return !IsLiveTopLevel(e); });
}

int TweenPool::CountActive() const {
    return static_cast<int>(std::count_if(_active.begin(), _active.end(),
                                          [this](const Entry& e) { return IsLiveTopLevel(e); }));
}

void TweenPool::FreePending() {
    while (_pendingHead != NoSlot) {
        const std::uint32_t index = _pendingHead;
        _pendingHead = _slots[index].nextFree;
        _slots[index].nextFree = _freeHead;
        _freeHead = index;
    }
}

}  // namespace engine::detail
