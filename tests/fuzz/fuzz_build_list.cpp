// assets/build.json: the list of scenes of the build.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/content_error.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto doc = engine::ParseJsonOrFail(text, "build.json");
        const auto scenes = engine::SceneLoader::ReadBuildList(doc, "build.json");
        if (scenes.empty()) __builtin_trap();  // an empty list is refused, never returned
    } catch (const engine::ContentError&) {
    }
    return 0;
}
