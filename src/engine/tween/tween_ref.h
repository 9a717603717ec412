#pragma once
// What a tween handle holds: the scheduler it belongs to and which slot, at which
// generation. The weak pointer makes a handle that outlives its scheduler read as
// dead instead of pointing into freed memory.
#include <cstdint>
#include <memory>

namespace engine::detail {

class TweenPlayer;
struct TweenSlot;

struct TweenRef {
    std::weak_ptr<TweenPlayer> owner;
    TweenPlayer* player = nullptr;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    // The player while the tween is alive, null otherwise.
    TweenPlayer* Live() const;
    // The tween's slot while it is alive, null otherwise.
    TweenSlot* Slot() const;
};

}  // namespace engine::detail
