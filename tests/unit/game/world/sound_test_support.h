#pragma once
// The game's sounds under test: a headless engine with the loopback audio system whose
// mix is captured, the game's components and an in-memory store.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "game/core/key_save.h"
#include "game/game_components.h"

namespace sound_test {

class SoundWorld : public ::testing::Test {
  protected:
    void SetUp() override { Start(SM_ASSET_DIR); }

    void Start(const std::string& assets) {
        audio = nullptr;
        e.reset();
        engine::Prefs::Close();
        engine::Log::SetEcho(false);
        engine::Log::ClearLines();
        e = std::make_unique<engine::Engine>(engine::EngineOptions{true, assets});
        engine::AudioConfig config;
        config.silentRate = 22050;
        audio = &engine::AudioSystem::Install(config);
        audio->SetCapture(&mix);
        RegisterGameComponents();
        e->CreateScene("sound test");
        KeySave::Initialize();  // sound on, as after the first scene of a run
    }
    void TearDown() override { engine::Prefs::Close(); }

    GameObject* Spawn(const std::string& prefab) {
        GameObject* t = engine::Resources::LoadPrefab(prefab);
        EXPECT_NE(t, nullptr) << prefab;
        return t ? engine::Instantiate(*t) : nullptr;
    }

    // RMS (16-bit scale) of what the next frames mix.
    double Listen(int frames) {
        const std::size_t from = mix.size();
        e->RunFrames(frames);
        double sum = 0;
        for (std::size_t i = from; i < mix.size(); ++i) sum += double(mix[i]) * mix[i];
        return mix.size() > from ? std::sqrt(sum / (mix.size() - from)) : 0.0;
    }

    int LinesContaining(const std::string& text) const {
        int n = 0;
        for (const auto& l : engine::Log::Lines())
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::int16_t> mix;  // before the engine: it outlives every mix
    std::unique_ptr<engine::Engine> e;
    engine::AudioSystem* audio = nullptr;
};

}  // namespace sound_test
