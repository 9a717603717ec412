// Scene and prefab files: the loader that turns JSON into objects, components and
// fields (every game component type is known), prefab instances with overrides.
// Objects are built into the template store, as prefabs are: nothing wakes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"
#include "game/game_components.h"

namespace {

// Every shipped prefab, loaded once: an instance in a fuzzed document then clones the
// cached template, as in the game, instead of reading and parsing the same file again
// for every input. The templates stay for the whole run.
void LoadShippedPrefabs() {
    const std::filesystem::path resources = std::filesystem::path(SM_ASSET_DIR) / "Resources";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources / "Prefabs")) {
        if (entry.path().extension() != ".json") continue;
        std::filesystem::path name = entry.path().lexically_relative(resources);
        name.replace_extension();
        if (!engine::Resources::LoadPrefab(name.generic_string()))
            __builtin_trap();  // the shipped prefabs themselves must load
    }
}

engine::Engine& FuzzEngine() {
    static std::unique_ptr<engine::Engine> e = [] {
        engine::Log::SetEcho(false);
        auto made = std::make_unique<engine::Engine>(engine::EngineOptions{true, SM_ASSET_DIR});
        RegisterGameComponents();
        LoadShippedPrefabs();
        engine::Log::ClearLines();
        return made;
    }();
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& e = FuzzEngine();
    engine::Log::ClearLines();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The store keeps its objects in creation order, so whatever this input built sits
    // after the objects that were there before.
    const auto& objects = e.templateStore().objects();
    const std::size_t before = objects.size();
    const engine::GameObject* lastBefore = before ? objects[before - 1].get() : nullptr;
    try {
        const auto doc = engine::ParseJsonOrFail(text, "Scenes/Fuzz.json");
        engine::SceneLoader::Build(doc, "Scenes/Fuzz.json", e.templateStore(), nullptr);
    } catch (const engine::ContentError&) {
    }
    // A build, failed or not, never takes away objects it did not make.
    if (objects.size() < before || (before && objects[before - 1].get() != lastBefore))
        __builtin_trap();
    // A failed build leaves objects behind too: every new root goes, with its children.
    std::vector<engine::GameObject*> doomed;
    for (std::size_t i = before; i < objects.size(); ++i)
        if (!objects[i]->transform().parent()) doomed.push_back(objects[i].get());
    for (engine::GameObject* o : doomed) engine::DestroyImmediate(o);
    if (objects.size() != before) __builtin_trap();  // a new object outlived its root
    return 0;
}
