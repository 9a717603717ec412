#pragma once
// A small world for the animation tests: a fresh engine with the engine's components,
// a quiet log and a throw-away asset folder for the controller files a case writes.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/anim/anim_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/engine_components.h"
#include "engine/core/resources.h"
#include "engine/physics/components/physics_components.h"
#include "engine/render/components/render_components.h"

namespace anim_test {

struct AnimWorld {
    AnimWorld() {
        engine::Log::SetEcho(false);
        engine::Log::ClearLines();
        engine::RegisterEngineComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterAnimComponents();
        std::string pattern = (std::filesystem::temp_directory_path() / "sm-anim-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        root = pattern;
        engine::Resources::SetRoot(root.string());
    }
    ~AnimWorld() {
        engine::Resources::SetRoot(SM_ASSET_DIR);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // `relative` is below Resources/ ("Animations/Door").
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = root / "Resources" / (relative + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Frames of the virtual clock (1/60 s each).
    void Frames(int count) {
        for (int i = 0; i < count; ++i) e.RunFrame();
    }

    engine::Engine e;
    std::filesystem::path root;
};

}  // namespace anim_test
