#pragma once
// Lays tweens and callbacks out on a sequence's timeline. A sequence can be edited
// until it starts playing or is itself placed in another sequence; after that its
// timeline is fixed, which is what lets playback walk it without re-checking.
#include <cstdint>

#include "engine/tween/tween_pool.h"

namespace engine::detail {

class SequenceEditor {
  public:
    SequenceEditor(TweenPool& pool, std::uint32_t sequence) : _pool(pool), _sequence(sequence) {}

    // Each logs a warning and changes nothing when the edit is not allowed.
    void Append(std::uint32_t child, std::uint32_t generation);
    void Join(std::uint32_t child, std::uint32_t generation);
    void Prepend(std::uint32_t child, std::uint32_t generation);
    void Insert(float at, std::uint32_t child, std::uint32_t generation);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(Callback callback);
    void InsertCallback(float at, Callback callback);

  private:
    bool Editable();
    bool Adopt(std::uint32_t child, std::uint32_t generation, float& delay, float& length);
    void Place(SequenceItem item);
    void Shift(float by);
    TweenSlot& Sequence() { return _pool.Slot(_sequence); }

    TweenPool& _pool;
    std::uint32_t _sequence;
};

}  // namespace engine::detail
