#include "game/world/skid_trail_holder.h"

#include "engine/core/instantiate.h"
#include "engine/render/components/trail_renderer.h"

SM_DEFINE_COMPONENT(SkidTrailHolder) {}

void SkidTrailHolder::Update() {
    const double now = Time::time();
    for (std::size_t i = 0; i < _entries.size();) {
        Entry& entry = _entries[i];
        if (!entry.trail) {
            // Went with the wheel that was drawing it.
            entry = _entries.back();
            _entries.pop_back();
            continue;
        }
        // A trail goes only once it has started: brought back later, it then takes no
        // place in the engine's start queue.
        const auto* renderer = entry.trail->gameObject().GetComponent<engine::TrailRenderer>();
        if (entry.state == State::Kept && now >= entry.goesAt &&
            (!renderer || renderer->started())) {
            entry.trail->gameObject().SetActive(false);
            entry.state = State::Spare;
        }
        ++i;
    }
}

Transform* SkidTrailHolder::Take(Transform& source, Transform& parent) {
    for (Entry& entry : _entries) {
        if (entry.state != State::Spare || entry.source.Get() != &source || !entry.trail) continue;
        Transform* trail = entry.trail.Get();
        if (auto* renderer = trail->gameObject().GetComponent<engine::TrailRenderer>())
            renderer->Clear();
        trail->SetParent(&parent, false);
        trail->gameObject().SetActive(true);
        entry.state = State::Drawing;
        return trail;
    }
    return Copy(source, parent);
}

Transform* SkidTrailHolder::Copy(Transform& source, Transform& parent) {
    GameObject* copy = engine::Instantiate(source.gameObject(), &parent);
    // Templates wait switched off in the car's content.
    copy->SetActive(true);
    Entry entry;
    entry.source.Reset(&source);
    entry.trail.Reset(&copy->transform());
    _entries.push_back(entry);
    return &copy->transform();
}

void SkidTrailHolder::Prepare(Transform& source, int count) {
    int have = 0;
    for (const Entry& entry : _entries)
        if (entry.trail && entry.source.Get() == &source) ++have;
    for (; have < count; ++have) {
        // Woken and started once (its points and mesh are sized then), then put away
        // by the next update.
        Copy(source, transform());
        _entries.back().state = State::Kept;
        _entries.back().goesAt = 0.0;
    }
}

void SkidTrailHolder::ReserveRoomUnder(Transform& parent, int trails) {
    // Parenting a few trails there and back grows its child list now, not mid-race.
    int moved = 0;
    for (Entry& entry : _entries) {
        if (moved == trails) break;
        if (entry.state == State::Drawing || !entry.trail) continue;
        entry.trail->SetParent(&parent, false);
        ++moved;
    }
    for (Entry& entry : _entries)
        if (entry.trail && entry.trail->parent() == &parent && entry.state != State::Drawing)
            entry.trail->SetParent(&transform(), false);
}

void SkidTrailHolder::Keep(Transform& trail, float seconds) {
    Entry* entry = Find(trail);
    if (!entry) {
        _entries.push_back(Entry{});
        entry = &_entries.back();
        entry->trail.Reset(&trail);
    }
    trail.SetParent(&transform(), true);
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
    for (Entry& entry : _entries)
        if (entry.trail.Get() == &trail) return &entry;
    return nullptr;
}
