/*
 * Reads Bullet's manifolds in three passes: contact points that qualify go into one sorted list,
 * neighbours with the same key are folded into pairs, and the pairs are merged with those of the
 * step before. The later passes depend on that sort order. Collect ends by swapping the two pair
 * lists, so it must run once per step: a second run would compare the step with itself and report
 * every pair as Stay. The buffers are kept between steps, so they stop allocating once they are
 * large enough.
 */
#include "engine/physics/bullet/contact_tracker.h"

#include <algorithm>
#include <tuple>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_hooks.h"
#include "engine/physics/bullet/hit_resolver.h"

namespace engine::physics::detail {
namespace {

// Solid colliders count as touching within this gap, as common game engines
// do; it keeps a resting pair from flickering between Stay and Exit.
constexpr btScalar kContactOffset = 0.01f;

// Must order pairs exactly as the sort in GatherPoints does, or the merge in EmitEvents would
// report false Enters and Exits.
auto Key(std::uint64_t a, std::uint64_t b, bool trigger) { return std::make_tuple(a, b, trigger); }

}  // namespace

ContactTracker::ContactTracker(WorldState& state) : _s(state) {
    _points.reserve(512);
    _current.reserve(256);
    _previous.reserve(256);
}

void ContactTracker::Collect() {
    GatherPoints();
    BuildPairs();
    EmitEvents();
    std::swap(_previous, _current);
}

namespace {

// The collider on one side of a contact point. The contact callback tags points with our
// collider slots; a point it has not seen is placed from Bullet's own child index.
ColliderRecord* SideCollider(const WorldState& s, const btCollisionObject* object, int part,
                             int index, const btVector3& at) {
    const ObjectTag* tag = TagOf(object);
    if (!tag) return nullptr;
    // A tagged slot is believed only if it fits the object. For a collider's own object it must be
    // that same collider; for a body's object it must belong to that body and be a child of its
    // compound. Otherwise the hit is resolved from the shape info below.
    if (part == kTaggedContactPart && index >= 0) {
        ColliderRecord* c = s.colliders.At(static_cast<std::uint32_t>(index));
        const bool matches =
            c && (tag->kind == ObjectKind::Collider ? c->slot == tag->index
                                                    : c->body == tag->index && c->childIndex >= 0);
        if (matches) return c;
    }
    btCollisionWorld::LocalShapeInfo info;
    // The tag value is not a real shape part, so it is replaced by -1 before the lookup.
    info.m_shapePart = part == kTaggedContactPart ? -1 : part;
    info.m_triangleIndex = index;
    return ResolveHit(s, object, &info, at).collider;
}

}  // namespace

void ContactTracker::GatherPoints() {
    _points.clear();
    std::uint32_t sequence = 0;
    btCollisionDispatcher& dispatcher = _s.scene.Dispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const ObjectTag* tag0 = TagOf(m->getBody0());
        const ObjectTag* tag1 = TagOf(m->getBody1());
        if (!tag0 || !tag1) continue;
        const bool trigger = tag0->trigger || tag1->trigger;
        // Bullet keeps points that are still slightly apart. With a gap of 0.008 a solid pair
        // counts as touching, while a trigger pair must actually meet or overlap.
        const btScalar threshold = trigger ? 0.0f : kContactOffset;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > threshold) continue;
            ColliderRecord* c0 =
                SideCollider(_s, m->getBody0(), p.m_partId0, p.m_index0, p.m_positionWorldOnA);
            ColliderRecord* c1 =
                SideCollider(_s, m->getBody1(), p.m_partId1, p.m_index1, p.m_positionWorldOnB);
            if (!c0 || !c1) continue;
            // Bodies pair by the union of their colliders' layers; triggers answer to each
            // collider's own layer.
            if (trigger && !_s.layers.Collides(c0->desc.layer, c1->desc.layer)) continue;
            // Side A is the older collider, whichever way round Bullet stores the manifold, so the
            // pair keeps the same key from step to step. If just one of the two is a trigger, that
            // one is side A instead.
            bool zeroIsA = c0->serial < c1->serial;
            if (trigger && c0->desc.isTrigger != c1->desc.isTrigger) zeroIsA = c0->desc.isTrigger;
            const ColliderRecord* a = zeroIsA ? c0 : c1;
            const ColliderRecord* b = zeroIsA ? c1 : c0;
            PointRecord record;
            record.serialA = a->serial;
            record.serialB = b->serial;
            record.sequence = sequence++;
            record.slotA = a->slot;
            record.slotB = b->slot;
            record.trigger = trigger;
            // Bullet's normal points from body 1 toward body 0.
            const btVector3 normal = zeroIsA ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
            // The point is halfway between the two surfaces, and the separation is negative when
            // they overlap.
            record.point.point = ToGlm((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f);
            record.point.normal = ToGlm(normal);
            record.point.separation = p.getDistance();
            _points.push_back(record);
        }
    }
    // The sequence number makes each entry distinct, so the result is fixed even though std::sort
    // does not keep equal elements in order.
    std::sort(_points.begin(), _points.end(), [](const PointRecord& x, const PointRecord& y) {
        return std::make_tuple(x.serialA, x.serialB, x.trigger, x.sequence) <
               std::make_tuple(y.serialA, y.serialB, y.trigger, y.sequence);
    });
}

// The slots were looked up earlier in the same Collect, so they are used without a null check.
// Handles and user values are copied because an Exit may be reported after the colliders are gone.
ContactTracker::PairRecord ContactTracker::MakePair(const PointRecord& p) const {
    const ColliderRecord& a = *_s.colliders.At(p.slotA);
    const ColliderRecord& b = *_s.colliders.At(p.slotB);
    PairRecord pair;
    pair.serialA = p.serialA;
    pair.serialB = p.serialB;
    pair.trigger = p.trigger;
    pair.colliderA = _s.ColliderHandleOf(a.slot);
    pair.colliderB = _s.ColliderHandleOf(b.slot);
    pair.bodyA = _s.BodyHandleOf(a.body);
    pair.bodyB = _s.BodyHandleOf(b.body);
    pair.userA = a.desc.userValue;
    pair.userB = b.desc.userValue;
    pair.bodySlotA = a.body;
    pair.bodySlotB = b.body;
    pair.firstPoint = 0;
    pair.pointCount = 0;
    return pair;
}

void ContactTracker::BuildPairs() {
    _current.clear();
    for (std::uint32_t i = 0; i < _points.size(); ++i) {
        const PointRecord& p = _points[i];
        // Points of one pair are adjacent after the sort, so comparing with the last pair is
        // enough. Keys X, X, X, Y give X with first point 0 and count 3, then Y with first point 3
        // and count 1.
        if (!_current.empty()) {
            PairRecord& last = _current.back();
            if (last.serialA == p.serialA && last.serialB == p.serialB &&
                last.trigger == p.trigger) {
                ++last.pointCount;
                continue;
            }
        }
        PairRecord pair = MakePair(p);
        pair.firstPoint = i;
        pair.pointCount = 1;
        _current.push_back(pair);
    }
}

// Velocity of B as seen from A, taken from the start of the step, before the solver changed it. A
// side whose body is not found counts as still: A at 3 along x against a fixed wall gives -3.
glm::vec3 ContactTracker::RelativeVelocity(const PairRecord& pair) const {
    const BodyRecord* a = _s.Body(pair.bodyA);
    const BodyRecord* b = _s.Body(pair.bodyB);
    const glm::vec3 va = a ? a->stepStartVelocity : glm::vec3(0.0f);
    const glm::vec3 vb = b ? b->stepStartVelocity : glm::vec3(0.0f);
    return vb - va;
}

void ContactTracker::EmitEvents() {
    const auto emit = [this](const PairRecord& pair, ContactPhase phase) {
        ContactEvent e;
        e.kind = pair.trigger ? ContactKind::Trigger : ContactKind::Collision;
        e.phase = phase;
        e.colliderA = pair.colliderA;
        e.colliderB = pair.colliderB;
        e.bodyA = pair.bodyA;
        e.bodyB = pair.bodyB;
        e.userValueA = pair.userA;
        e.userValueB = pair.userB;
        e.relativeVelocity = RelativeVelocity(pair);
        // Exit must not read the point range, because it refers to the previous step's points,
        // which have been replaced. For the others the range indexes the shared list: if that
        // holds 6 points, a pair with 4 gets first contact 6 and fills 6 to 9.
        if (!pair.trigger && phase != ContactPhase::Exit) {
            e.firstContact = static_cast<std::uint32_t>(_s.contactPoints.size());
            e.contactCount = pair.pointCount;
            for (std::uint32_t k = 0; k < pair.pointCount; ++k)
                _s.contactPoints.push_back(_points[pair.firstPoint + k].point);
        }
        _s.events.push_back(e);
    };
    // Walks both sorted lists together. With previous (1,2), (1,5) and current (1,2), (3,4), the
    // result is Stay for (1,2), Exit for (1,5), then Enter for (3,4). A pair whose trigger flag
    // changed has a new key, so it gives an Exit and an Enter.
    std::size_t i = 0, j = 0;
    while (i < _current.size() || j < _previous.size()) {
        if (j == _previous.size()) {
            emit(_current[i++], ContactPhase::Enter);
            continue;
        }
        if (i == _current.size()) {
            emit(_previous[j++], ContactPhase::Exit);
            continue;
        }
        const auto now = Key(_current[i].serialA, _current[i].serialB, _current[i].trigger);
        const auto before = Key(_previous[j].serialA, _previous[j].serialB, _previous[j].trigger);
        if (now < before) {
            emit(_current[i++], ContactPhase::Enter);
        } else if (before < now) {
            emit(_previous[j++], ContactPhase::Exit);
        } else {
            emit(_current[i++], ContactPhase::Stay);
            ++j;
        }
    }
}

}  // namespace engine::physics::detail
