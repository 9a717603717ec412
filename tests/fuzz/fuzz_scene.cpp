// Scene and prefab files: the loader that turns JSON into objects, components and
// fields (every game component type is known), prefab instances with overrides.
// Objects are built into the template store, as prefabs are: nothing wakes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/base/log.h"
#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"
#include "game/game_components.h"

namespace {
engine::Engine& FuzzEngine() {
    static std::unique_ptr<engine::Engine> e = [] {
        engine::Log::SetEcho(false);
        auto made = std::make_unique<engine::Engine>(engine::EngineOptions{true, SM_ASSET_DIR});
        RegisterGameComponents();
        return made;
    }();
    return *e;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& e = FuzzEngine();
    engine::Log::ClearLines();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::set<const engine::GameObject*> before;
    for (const auto& o : e.templateStore().objects()) before.insert(o.get());
    try {
        const auto doc = engine::ParseJsonOrFail(text, "Scenes/Fuzz.json");
        engine::SceneLoader::Build(doc, "Scenes/Fuzz.json", e.templateStore(), nullptr);
    } catch (const engine::ContentError&) {
    }
    // A failed build leaves objects behind too: every new root goes, with its children.
    std::vector<engine::GameObject*> doomed;
    for (const auto& o : e.templateStore().objects())
        if (!before.count(o.get()) && !o->transform().parent()) doomed.push_back(o.get());
    for (engine::GameObject* o : doomed) engine::DestroyImmediate(o);
    return 0;
}
