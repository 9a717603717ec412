#pragma once
// The shared holder of the skid trails the wheels have finished ("Skid Trails -
// Detached"): a finished mark waits here, where it was drawn, until its time is up,
// then goes away. Gone marks are switched off and kept for the next slide or landing to
// reuse, so a race that keeps sliding and bouncing stops making new objects once it
// has warmed up.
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
    int Count(State state) const;
    Transform* Copy(Transform& source, Transform& parent);
    Entry* Find(const Transform& trail);

    std::vector<Entry> _entries;
};
