#include "game/world/skid_trail_holder.h"

#include <algorithm>

#include "engine/core/instantiate.h"
#include "engine/render/components/trail_renderer.h"

SM_DEFINE_COMPONENT(SkidTrailHolder) {}

void SkidTrailHolder::Update() {
    const double now = Time::time();
    for (std::size_t i = 0; i < _kept.size();) {
        const std::uint32_t index = _kept[i];
        Entry& entry = _entries[index];
        bool done = entry.state != State::Kept;
        if (!entry.trail) {
            // Went with the wheel that was drawing it.
            _free.push_back(index);
            entry = Entry{};
            done = true;
        } else if (!done && now >= entry.goesAt) {
            // A trail goes only once it has started: brought back later, it then takes no
            // place in the engine's start queue.
            const auto* renderer = entry.trail->gameObject().GetComponent<engine::TrailRenderer>();
            if (!renderer || renderer->started()) {
                entry.trail->gameObject().SetActive(false);
                entry.state = State::Spare;
                if (Transform* source = entry.source.Get()) _pools[source].spare.push_back(index);
                done = true;
            }
        }
        if (done) {
            _kept[i] = _kept.back();
            _kept.pop_back();
        } else {
            ++i;
        }
    }
}

Transform* SkidTrailHolder::Take(Transform& source, Transform& parent) {
    auto pool = _pools.find(&source);
    while (pool != _pools.end() && !pool->second.spare.empty()) {
        const std::uint32_t index = pool->second.spare.back();
        pool->second.spare.pop_back();
        Entry& entry = _entries[index];
        if (entry.state != State::Spare || entry.source.Get() != &source) continue;
        Transform* trail = entry.trail.Get();
        if (!trail) continue;
        if (auto* renderer = trail->gameObject().GetComponent<engine::TrailRenderer>())
            renderer->Clear();
        trail->SetParent(&parent, false);
        trail->gameObject().SetActive(true);
        entry.state = State::Drawing;
        return trail;
    }
    return Copy(source, parent);
}

std::uint32_t SkidTrailHolder::Add(Entry entry) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
        _entries[index] = entry;
    } else {
        index = static_cast<std::uint32_t>(_entries.size());
        _entries.push_back(entry);
    }
    // A trail made at the address of a gone one takes its key over.
    _entryOf[entry.trail.Get()] = index;
    // Any trail may be waiting to go at once: room for that now, not mid-race.
    _kept.reserve(_entries.size());
    _free.reserve(_entries.size());
    return index;
}

Transform* SkidTrailHolder::Copy(Transform& source, Transform& parent) {
    GameObject* copy = engine::Instantiate(source.gameObject(), &parent);
    // Templates wait switched off in the car's content.
    copy->SetActive(true);
    Entry entry;
    entry.source.Reset(&source);
    entry.trail.Reset(&copy->transform());
    Add(entry);
    Pool& pool = _pools[&source];
    ++pool.made;
    pool.spare.reserve(static_cast<std::size_t>(pool.made));
    return &copy->transform();
}

void SkidTrailHolder::Prepare(Transform& source, int count) {
    Pool& pool = _pools[&source];
    while (pool.made < count) {
        // Woken and started once (its points and mesh are sized then), then put away
        // by the next update.
        Transform* trail = Copy(source, transform());
        Entry* entry = Find(*trail);
        entry->state = State::Kept;
        entry->goesAt = 0.0;
        _kept.push_back(_entryOf[trail]);
    }
}

void SkidTrailHolder::ReserveRoomUnder(Transform& parent, int trails) {
    // Parenting a few trails there and back grows its child list now, not mid-race.
    constexpr int Most = 4;
    Transform* moved[Most] = {};
    int count = 0;
    for (Entry& entry : _entries) {
        if (count == std::min(trails, Most)) break;
        if (entry.state == State::Drawing || !entry.trail) continue;
        entry.trail->SetParent(&parent, false);
        moved[count++] = entry.trail.Get();
    }
    for (int i = 0; i < count; ++i) moved[i]->SetParent(&transform(), false);
}

void SkidTrailHolder::Keep(Transform& trail, float seconds) {
    Entry* entry = Find(trail);
    if (!entry) {
        Entry fresh;
        fresh.trail.Reset(&trail);
        entry = &_entries[Add(fresh)];
    }
    trail.SetParent(&transform(), true);
    if (entry->state != State::Kept) _kept.push_back(_entryOf[&trail]);
    entry->state = State::Kept;
    entry->goesAt = Time::time() + static_cast<double>(seconds);
}

int SkidTrailHolder::Count(State state) const {
    int count = 0;
    for (const Entry& entry : _entries)
        if (entry.trail && entry.state == state) ++count;
    return count;
}

SkidTrailHolder::Entry* SkidTrailHolder::Find(const Transform& trail) {
    auto it = _entryOf.find(&trail);
    if (it == _entryOf.end()) return nullptr;
    Entry& entry = _entries[it->second];
    return entry.trail.Get() == &trail ? &entry : nullptr;
}
