/*
 * Looks layers up in one table of names, built on first use and shared by the whole program; a
 * layer's number is its index there.
 */
#include "engine/core/layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match slot 3.
    if (name.empty()) return -1;
    auto& n = Names();
    // If two layers share a name, the lower number wins.
    for (int i = 0; i < Count; ++i)
        if (n[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= Count) return none;
    return Names()[static_cast<std::size_t>(layer)];
}

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= Count) return;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace engine
