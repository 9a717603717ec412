/*
 * Keeps the layer names, and the collision matrix as one 32-bit mask per layer, where bit b of
 * mask a says that a and b collide. SetCollision writes both halves, so Collides needs to look at
 * only one.
 */
#include "engine/physics/physics_layers.h"

namespace engine::physics {
namespace {
bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }
}  // namespace

PhysicsLayers::PhysicsLayers() {
    _masks.fill(kAllLayers);
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[kIgnoreRaycastLayer] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
}

std::string_view PhysicsLayers::Name(int layer) const {
    // The view points into the stored string, so a later SetName on this layer can invalidate it.
    return InRange(layer) ? std::string_view(_names[layer]) : std::string_view();
}

void PhysicsLayers::SetName(int layer, std::string_view name) {
    if (InRange(layer)) _names[layer] = std::string(name);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (_names[i] == name) return i;
    return -1;
}

std::uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    // An unknown name gives -1, for which LayerBit returns 0.
    for (auto name : names) mask |= LayerBit(NameToLayer(name));
    return mask;
}

void PhysicsLayers::SetCollision(int layerA, int layerB, bool collide) {
    if (!InRange(layerA) || !InRange(layerB)) return;
    const auto before = _masks;
    if (collide) {
        _masks[layerA] |= LayerBit(layerB);
        _masks[layerB] |= LayerBit(layerA);
    } else {
        _masks[layerA] &= ~LayerBit(layerB);
        _masks[layerB] &= ~LayerBit(layerA);
    }
    // A call that changes nothing keeps the version, sparing a needless re-filter.
    if (before != _masks) ++_matrixVersion;
}

bool PhysicsLayers::Collides(int layerA, int layerB) const {
    if (!InRange(layerA) || !InRange(layerB)) return false;
    return (_masks[layerA] & LayerBit(layerB)) != 0;
}

std::uint32_t PhysicsLayers::CollisionMask(int layer) const {
    return InRange(layer) ? _masks[layer] : 0u;
}

}  // namespace engine::physics
