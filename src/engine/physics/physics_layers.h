#pragma once
// The 32 layers: their names and which pairs of layers collide. Every pair collides until
// told otherwise. Layer 0 is "Default"; the other built-in names ("TransparentFX",
// "Ignore Raycast", "Water", "UI") match common game engines, and
// every name can be changed.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/physics/physics_types.h"

namespace engine::physics {

class PhysicsLayers {
  public:
    PhysicsLayers();

    // Empty for an unnamed layer or one out of range.
    std::string_view Name(int layer) const;
    // Out-of-range layers are ignored.
    void SetName(int layer, std::string_view name);
    // -1 when no layer has the name (or the name is empty).
    int NameToLayer(std::string_view name) const;
    // The mask of the named layers; unknown names add nothing.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    // Symmetric: setting (a, b) also sets (b, a).
    void SetCollision(int layerA, int layerB, bool collide);
    bool Collides(int layerA, int layerB) const;
    // The layers that `layer` collides with.
    std::uint32_t CollisionMask(int layer) const;

    // Grows whenever the collision matrix changes, so a world knows to re-filter pairs.
    std::uint64_t MatrixVersion() const { return _matrixVersion; }

  private:
    std::array<std::string, kLayerCount> _names;
    std::array<std::uint32_t, kLayerCount> _masks;
    std::uint64_t _matrixVersion = 0;
};

}  // namespace engine::physics
