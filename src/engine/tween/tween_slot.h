#pragma once
// One tween's settings and progress as the scheduler keeps it. Slots are pooled and
// reused; a generation number tells a live tween from an older one in the same slot.
#include <cstdint>
#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/base/inplace_function.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/update_kind.h"

namespace engine::detail {

inline constexpr std::uint32_t NoSlot = 0xFFFFFFFFu;

enum class TweenKind : std::uint8_t { Callback, Value, Rotation, Punch, Shake, Sequence };

enum class IdKind : std::uint8_t { None, Number, Text };

using Callback = std::function<void()>;

// A tween or a callback placed on a sequence's timeline.
struct SequenceItem {
    std::uint32_t slot = NoSlot;  // NoSlot marks a callback
    std::uint32_t generation = 0;
    float start = 0.0f;   // position on the sequence's timeline
    float length = 0.0f;  // the nested tween's delay is folded into start; loops into length
    Callback callback;
};

struct TweenSlot {
    std::uint32_t generation = 1;
    std::uint32_t nextFree = NoSlot;
    bool inUse = false;
    bool dying = false;

    TweenKind kind = TweenKind::Callback;
    // Settings.
    Ease ease = DefaultEase;
    float delay = 0.0f;
    float duration = 0.0f;  // one cycle; a sequence's is its timeline length
    int loops = 1;          // -1 plays forever
    LoopType loopType = LoopType::Restart;
    UpdateKind update = UpdateKind::Frame;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool fromApplied = false;
    const void* target = nullptr;
    IdKind idKind = IdKind::None;
    int numberId = 0;
    std::string textId;

    // Progress.
    std::uint32_t parent = NoSlot;  // the sequence that drives it
    bool started = false;           // start values taken
    bool delayDone = false;
    bool paused = false;
    bool complete = false;
    float delayElapsed = 0.0f;
    float loopTime = 0.0f;  // position inside the current cycle
    int completedLoops = 0;

    // Values (packed as vec4; rotations as x, y, z, w).
    // Each wraps the std::function the caller gave, which needs more room than a
    // std::function has inside: these keep the wrapper in place, off the heap.
    InplaceFunction<glm::vec4()> get;
    InplaceFunction<void(const glm::vec4&)> set;
    glm::vec4 input{0.0f};                       // end value, punch or shake strength as given
    glm::vec4 firstStart{0.0f}, firstEnd{0.0f};  // before any incremental cycle
    glm::vec4 start{0.0f}, end{0.0f};            // of the current cycle
    int vibrato = 10;
    float elasticity = 1.0f;
    std::uint64_t seed = 0;

    // Callbacks.
    Callback action;  // a delayed call's job, run at the end of each cycle
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Sequences: items sorted by start, ties in insertion order.
    std::vector<SequenceItem> items;
    float lastInsertTime = 0.0f;
    float sequenceTime = -1.0f;  // last rendered timeline position; -1 before the first
};

}  // namespace engine::detail
