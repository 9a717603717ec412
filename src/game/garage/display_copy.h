#pragma once
// Turns a car model instance into a lifeless display copy: every object goes on the
// layer the viewer cameras draw, and everything that simulates, sounds or breaks off
// is taken away, in an order that never leaves a joint or a part pointing at a body
// that is already gone: colliders, joints, rigid bodies, wheel effects, car parts,
// audio sources.
//
// The stages know component kinds by their type names (every collider type, the wheel
// collider included, ends in "Collider"; joints end in "Joint"), so this file needs no
// link to the physics, sound and damage classes it strips.
#include <string_view>

#include "game/core/engine_names.h"

class DisplayCopy {
  public:
    DisplayCopy() = delete;

    // The layer named "Render Car": the viewer cameras and the paint screen's tap ray
    // see only this layer.
    static constexpr int RenderCarLayer = 8;

    static void Make(GameObject& car);
    // The stripping stage (0 = first) a component type name belongs to; -1 when kept.
    static int StripStage(std::string_view typeName);
};
