#pragma once
// The shared holder of the skid trails the wheels have finished ("Skid Trails -
// Detached"): a finished mark waits here, where it was drawn, until its time is up,
// then goes away. Gone marks are switched off and kept for the next slide or landing to
// reuse, so a race that keeps sliding and bouncing stops making new objects once it
// has warmed up.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/core/engine_names.h"

class SkidTrailHolder : public Component {
    SM_COMPONENT(SkidTrailHolder, Component)
  public:
    void Update() override;

    // A trail copied from `source`, switched on under `parent` with no points yet: a
    // gone one made from the same template when there is one, else a new copy.
    Transform* Take(Transform& source, Transform& parent);
    // Makes sure `count` trails copied from `source` exist, ready and switched off, so
    // the first slides and landings of a race reuse them instead of making objects.
    void Prepare(Transform& source, int count);
    // Makes room among `parent`'s children for `trails` trails at once, ahead of time.
    void ReserveRoomUnder(Transform& parent, int trails);
    // Moves a finished trail here, keeping its place in the world; it goes away
    // `seconds` of game time later.
    void Keep(Transform& trail, float seconds);

    // Trails waiting here to go, and gone ones ready for reuse.
    int KeptCount() const { return Count(State::Kept); }
    int SpareCount() const { return Count(State::Spare); }

  private:
    enum class State { Drawing, Kept, Spare };
    struct Entry {
        Ref<Transform> source;
        Ref<Transform> trail;
        State state = State::Drawing;
        double goesAt = 0.0;
    };
    // The trails of one template: how many were made, and the gone ones ready again.
    struct Pool {
        int made = 0;
        std::vector<std::uint32_t> spare;
    };
    int Count(State state) const;
    Transform* Copy(Transform& source, Transform& parent);
    std::uint32_t Add(Entry entry);
    Entry* Find(const Transform& trail);

    // Every trail here or drawing, looked up by trail and by template rather than by a
    // walk over all of them: a race with many cars slides often and has many trails.
    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _free;  // entries whose trail went with its wheel
    std::vector<std::uint32_t> _kept;  // waiting to go
    std::unordered_map<const Transform*, std::uint32_t> _entryOf;
    std::unordered_map<const Transform*, Pool> _pools;
};
