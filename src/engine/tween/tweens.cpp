/*
 * Turns typed getters, setters and end values into pool slots that hold everything as vec4, and
 * wraps each new slot in a handle. Each factory takes a slot from the player's pool, fills in its
 * settings and builds a Tween or Sequence through MakeRef; it neither reads nor writes the tweened
 * value, as the getter is only stored. Motion comes from Advance, which goes straight to the
 * player. The kill and complete calls are predicates handed to TweenPlayer::KillWhere, while the
 * queries read the pool's entry list.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/tween/tween_motion.h"
#include "engine/tween/tween_player.h"

namespace engine {

namespace {

using detail::TweenKind;
using detail::TweenPool;
using detail::TweenSlot;

// Components a type lacks are stored as zero and dropped again by Unpack: a vec2 of (3, 4) travels
// as (3, 4, 0, 0).
glm::vec4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
glm::vec4 Pack(const glm::vec2& v) { return {v, 0.0f, 0.0f}; }
glm::vec4 Pack(const glm::vec3& v) { return {v, 0.0f}; }
glm::vec4 Pack(const glm::vec4& v) { return v; }
glm::vec4 Pack(const glm::quat& q) { return detail::PackRotation(q); }

// Left without a body, so a type with no specialization below fails to build instead of losing
// components silently.
template <typename T>
T Unpack(const glm::vec4& v);
template <>
float Unpack<float>(const glm::vec4& v) {
    return v.x;
}
template <>
glm::vec2 Unpack<glm::vec2>(const glm::vec4& v) {
    return {v.x, v.y};
}
template <>
glm::vec3 Unpack<glm::vec3>(const glm::vec4& v) {
    return {v.x, v.y, v.z};
}
template <>
glm::vec4 Unpack<glm::vec4>(const glm::vec4& v) {
    return v;
}
template <>
glm::quat Unpack<glm::quat>(const glm::vec4& v) {
    return detail::UnpackRotation(v);
}

// Negative or NaN lengths are treated as zero (done on the next advance); an
// infinite one as the longest a float can say.
float SafeDuration(float d) {
    // Written as a negated test because every comparison with NaN is false: NaN and -2 both give
    // 0, while 0.5 passes through.
    if (!(d > 0.0f)) return 0.0f;
    return std::isfinite(d) ? d : std::numeric_limits<float>::max();
}

// Shared by every tween that has a getter and setter. The input comes already packed, and its
// meaning depends on the kind: an end value, a punch or a shake strength.
template <typename T>
std::uint32_t Create(TweenPool& pool, TweenKind kind, Tweens::Getter<T> getter,
                     Tweens::Setter<T> setter, glm::vec4 input, float duration) {
    const std::uint32_t index = pool.Allocate(kind);
    TweenSlot& s = pool.Slot(index);
    // An empty function is left unwrapped so the slot's own stays empty too, which TweenPool tests
    // for: Fetch then yields the input and Assign does nothing. A wrapper around an empty function
    // would look callable and throw when run.
    if (getter) s.get = [g = std::move(getter)] { return Pack(g()); };
    if (setter) s.set = [f = std::move(setter)](const glm::vec4& v) { f(Unpack<T>(v)); };
    s.input = input;
    s.duration = SafeDuration(duration);
    return index;
}

template <typename T>
std::uint32_t CreatePunch(TweenPool& pool, Tweens::Getter<T> getter, Tweens::Setter<T> setter,
                          const T& punch, float duration, int vibrato, float elasticity) {
    const std::uint32_t index = Create<T>(pool, TweenKind::Punch, std::move(getter),
                                          std::move(setter), Pack(punch), duration);
    TweenSlot& s = pool.Slot(index);
    s.vibrato = vibrato;
    // NaN and infinities fall back to 1, the slot's default; finite values are stored as given.
    s.elasticity = std::isfinite(elasticity) ? elasticity : 1.0f;
    return index;
}

template <typename T>
std::uint32_t CreateShake(TweenPool& pool, Tweens::Getter<T> getter, Tweens::Setter<T> setter,
                          const T& strength, float duration, int vibrato, std::uint64_t seed) {
    const std::uint32_t index = Create<T>(pool, TweenKind::Shake, std::move(getter),
                                          std::move(setter), Pack(strength), duration);
    TweenSlot& s = pool.Slot(index);
    s.vibrato = vibrato;
    s.seed = seed;
    return index;
}

}  // namespace

Tweens::Tweens() : _player(std::make_shared<detail::TweenPlayer>()) {}

Tweens::~Tweens() = default;

// Reads the slot's generation at the time of the call, so it has to run while the tween is still
// alive. Killing the tween raises the number: a handle made at generation 1 stops matching once
// the slot is at 2.
detail::TweenRef Tweens::MakeRef(std::uint32_t index) const {
    return {_player, _player.get(), index, _player->Pool().Slot(index).generation};
}

// A seed given by the caller leaves the counter untouched. Otherwise the counter is raised first,
// so the first shake gets the base plus 1 and the next the base plus 2; a new scheduler making the
// same shakes in the same order repeats the same seeds.
std::uint64_t Tweens::NextShakeSeed(std::optional<std::uint64_t> seed) {
    if (seed) return *seed;
    return 0x5EED0000ull + ++_shakeSeeds;
}

void Tweens::Advance(UpdateKind kind, float scaledDt, float unscaledDt) {
    _player->Advance(kind, scaledDt, unscaledDt);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    TweenPool& pool = _player->Pool();
    const std::uint32_t index = pool.Allocate(TweenKind::Callback);
    TweenSlot& s = pool.Slot(index);
    // The wait is stored as the length of a cycle, not as the slot's delay, so a looping call
    // waits the full time again before each run.
    s.duration = SafeDuration(seconds);
    s.action = std::move(callback);
    return Tween(MakeRef(index));
}

Tween Tweens::To(Getter<float> getter, Setter<float> setter, float endValue, float duration) {
    return Tween(MakeRef(Create<float>(_player->Pool(), TweenKind::Value, std::move(getter),
                                       std::move(setter), Pack(endValue), duration)));
}

Tween Tweens::To(Getter<glm::vec2> getter, Setter<glm::vec2> setter, glm::vec2 endValue,
                 float duration) {
    return Tween(MakeRef(Create<glm::vec2>(_player->Pool(), TweenKind::Value, std::move(getter),
                                           std::move(setter), Pack(endValue), duration)));
}

Tween Tweens::To(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 endValue,
                 float duration) {
    return Tween(MakeRef(Create<glm::vec3>(_player->Pool(), TweenKind::Value, std::move(getter),
                                           std::move(setter), Pack(endValue), duration)));
}

Tween Tweens::To(Getter<glm::vec4> getter, Setter<glm::vec4> setter, glm::vec4 endValue,
                 float duration) {
    return Tween(MakeRef(Create<glm::vec4>(_player->Pool(), TweenKind::Value, std::move(getter),
                                           std::move(setter), Pack(endValue), duration)));
}

Tween Tweens::To(Getter<glm::quat> getter, Setter<glm::quat> setter, glm::quat endValue,
                 float duration) {
    // Rotations get their own kind, and the end is brought to unit length before packing: an
    // identity given with w = 2 is stored with w = 1.
    return Tween(
        MakeRef(Create<glm::quat>(_player->Pool(), TweenKind::Rotation, std::move(getter),
                                  std::move(setter), Pack(glm::normalize(endValue)), duration)));
}

Tween Tweens::Punch(Getter<float> getter, Setter<float> setter, float punch, float duration,
                    int vibrato, float elasticity) {
    return Tween(MakeRef(CreatePunch<float>(_player->Pool(), std::move(getter), std::move(setter),
                                            punch, duration, vibrato, elasticity)));
}

Tween Tweens::Punch(Getter<glm::vec2> getter, Setter<glm::vec2> setter, glm::vec2 punch,
                    float duration, int vibrato, float elasticity) {
    return Tween(
        MakeRef(CreatePunch<glm::vec2>(_player->Pool(), std::move(getter), std::move(setter), punch,
                                       duration, vibrato, elasticity)));
}

Tween Tweens::Punch(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 punch,
                    float duration, int vibrato, float elasticity) {
    return Tween(
        MakeRef(CreatePunch<glm::vec3>(_player->Pool(), std::move(getter), std::move(setter), punch,
                                       duration, vibrato, elasticity)));
}

Tween Tweens::Shake(Getter<float> getter, Setter<float> setter, float strength, float duration,
                    int vibrato, std::optional<std::uint64_t> seed) {
    // The seed is fixed here at creation, not when the tween starts, so the order of Shake calls
    // decides which shake gets which seed.
    return Tween(MakeRef(CreateShake<float>(_player->Pool(), std::move(getter), std::move(setter),
                                            strength, duration, vibrato, NextShakeSeed(seed))));
}

Tween Tweens::Shake(Getter<glm::vec2> getter, Setter<glm::vec2> setter, glm::vec2 strength,
                    float duration, int vibrato, std::optional<std::uint64_t> seed) {
    return Tween(
        MakeRef(CreateShake<glm::vec2>(_player->Pool(), std::move(getter), std::move(setter),
                                       strength, duration, vibrato, NextShakeSeed(seed))));
}

Tween Tweens::Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 strength,
                    float duration, int vibrato, std::optional<std::uint64_t> seed) {
    return Tween(
        MakeRef(CreateShake<glm::vec3>(_player->Pool(), std::move(getter), std::move(setter),
                                       strength, duration, vibrato, NextShakeSeed(seed))));
}

// The return type is qualified because inside the class the plain name means this method.
engine::Sequence Tweens::Sequence() {
    return engine::Sequence(MakeRef(_player->Pool().Allocate(TweenKind::Sequence)));
}

int Tweens::KillByTarget(const void* target, bool complete) {
    // A null target would otherwise sweep up every tween that has none.
    if (!target) return 0;
    // KillWhere checks that an entry is live and top-level before it asks the predicate, so the
    // predicate needs to compare only the target.
    return _player->KillWhere([target](const TweenSlot& s) { return s.target == target; },
                              complete);
}

int Tweens::CompleteByTarget(const void* target) { return KillByTarget(target, true); }

int Tweens::KillById(int id, bool complete) {
    // The kind is checked along with the number because a slot without an id still holds numberId
    // 0; KillById(0) would otherwise take those tweens too.
    return _player->KillWhere(
        [id](const TweenSlot& s) { return s.idKind == detail::IdKind::Number && s.numberId == id; },
        complete);
}

int Tweens::KillById(std::string_view id, bool complete) {
    // The view is compared again for each tween in the sweep, with callbacks running in between,
    // so its characters must stay valid until the call returns.
    return _player->KillWhere(
        [id](const TweenSlot& s) { return s.idKind == detail::IdKind::Text && s.textId == id; },
        complete);
}

// Tweens created by callbacks during the sweep survive it, so CountActive can be above zero right
// afterwards.
int Tweens::KillAll(bool complete) {
    return _player->KillWhere([](const TweenSlot&) { return true; }, complete);
}

int Tweens::CountActive() const { return _player->Pool().CountActive(); }

bool Tweens::IsTweening(const void* target) const {
    if (!target) return false;
    const TweenPool& pool = _player->Pool();
    for (std::size_t k = 0; k < pool.EntryCount(); ++k) {
        const TweenPool::Entry e = pool.EntryAt(k);
        // Liveness comes first because an entry may be stale and its slot already reused by
        // another tween. Paused tweens and those still in their delay count; one nested in a
        // sequence does not, even if its target matches.
        if (pool.IsLiveTopLevel(e) && pool.Slot(e.index).target == target) return true;
    }
    return false;
}

}  // namespace engine
