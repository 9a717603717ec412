#pragma once
// The 32 named layers objects sit on (rendering masks and physics filters use them).
#include <string>
#include <string_view>

namespace engine {

class Layers {
  public:
    static constexpr int Count = 32;
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void Define(int layer, std::string name);
    static unsigned Mask(std::string_view name) {
        int l = NameToLayer(name);
        return l < 0 ? 0u : (1u << l);
    }
};

}  // namespace engine
