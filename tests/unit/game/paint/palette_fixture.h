#pragma once
// A running engine on the shipped content with a fresh data folder and an in-memory
// store, where the palette can be started, stopped and started again as it is in a
// real run (the start-up scene creates it once).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/data_folder.h"
#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/render/components/mesh_renderer.h"
#include "game/game_components.h"
#include "game/paint/color_manager.h"
#include "unit/engine/base/temp_folder.h"

namespace paint_test {

class PaletteFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::ClearLines();
        engine::Prefs::Close();
        engine::DataFolder::SetPath(folder.Path());
        RegisterGameComponents();
        StartEngine();
    }
    void TearDown() override {
        game.reset();
        engine::DataFolder::ResetPath();
        engine::Log::SetEcho(true);
    }
    // A new run: a new engine and a new palette, the data folder as it was left.
    void StartEngine() {
        game.reset();
        game = std::make_unique<engine::Engine>(engine::EngineOptions{true, SM_ASSET_DIR});
    }
    ColorManager& StartPalette() {
        GameObject* object = GameObject::Create("ColorManager");
        return *object->AddComponent<ColorManager>();
    }
    std::filesystem::path PalettePath() const { return folder / "All_gradients_RW.png"; }
    static std::shared_ptr<engine::render::Texture> Factory() {
        return engine::LoadTexture("Textures/All_gradients");
    }
    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static int LinesAt(engine::LogLevel level) {
        int n = 0;
        for (const auto& line : engine::Log::Lines())
            if (line.level == level) ++n;
        return n;
    }
    // Whether the working copy holds exactly the factory colours (alpha aside).
    static bool HoldsFactoryColours(const ColorManager& palette) {
        const auto factory = Factory();
        const auto& rw = *palette.textureRW();
        if (rw.Width() != factory->Width() || rw.Height() != factory->Height()) return false;
        for (int y = 0; y < rw.Height(); ++y)
            for (int x = 0; x < rw.Width(); ++x) {
                auto a = rw.GetPixel(x, y), b = factory->GetPixel(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) return false;
            }
        return true;
    }

    engine::testing::TempFolder folder;
    std::unique_ptr<engine::Engine> game;
};

}  // namespace paint_test
