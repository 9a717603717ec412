/*
 * Turns a handle's slot index and generation into the live player or slot, giving null when there
 * is no player, the owner has expired or the tween is no longer alive.
 */
#include "engine/tween/tween.h"

#include "engine/tween/sequence.h"
#include "engine/tween/tween_player.h"

namespace engine {

namespace detail {

TweenPlayer* TweenRef::Live() const {
    if (!player || owner.expired()) return nullptr;
    return player->Pool().Alive(index, generation) ? player : nullptr;
}

TweenSlot* TweenRef::Slot() const {
    TweenPlayer* p = Live();
    return p ? &p->Pool().Slot(index) : nullptr;
}

}  // namespace detail

Tween::Tween(const Sequence& sequence) : TweenControls(sequence.Ref()) {}

}  // namespace engine
