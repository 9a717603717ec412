#pragma once
// A level scene for the screen-flow tests: the shipped level canvas on a headless
// engine with a 540 x 960 screen, a race controller, and a build list of empty level
// scenes beside the shipped Resources, so a level load can be seen landing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/components/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/screen_animator.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/key_save.h"
#include "game/game_components.h"
#include "game/race/game.h"
#include "game/ui/ui_controller.h"
#include "sdk/analytics/analytics_sdk.h"
#include "support/empty_levels.h"
#include "support/headless_game.h"

namespace flow_test {

// The shipped Resources beside empty scenes "Level 1".."Level 30".
using EmptyLevels = test_support::EmptyLevelFolder<30>;

class ScreenFlowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        e = test_support::StartHeadlessGame(levels.Root(), levels.BuildList());
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        e.reset();
        engine::Prefs::Close();
    }

    // The level scene of shown level savedLevel + 1: a race controller and the canvas.
    void BuildLevel(int savedLevel) {
        KeySave::SetInt(KeySave::level, savedLevel);
        e->CreateScene("Level " + std::to_string(savedLevel + 1), savedLevel + 1);
        game = GameObject::Create("Game")->AddComponent<Game>();
        GameObject* layout = engine::Resources::LoadPrefab("Prefabs/UI/Level Canvas");
        ASSERT_NE(layout, nullptr);
        canvas = engine::Instantiate(*layout);
        ui = canvas->GetComponent<UIController>();
        ASSERT_NE(ui, nullptr);
        e->RunFrame();
    }

    GameObject* Object(const std::string& path) const {
        Transform* t = canvas->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? &t->gameObject() : nullptr;
    }
    template <typename T>
    T* Find(const std::string& path) const {
        GameObject* o = Object(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* o = Object(path);
        return o && o->activeInHierarchy();
    }
    bool Interactable(const std::string& path) const {
        auto* group = Find<engine::CanvasGroup>(path);
        return group && group->interactable;
    }
    std::string State(const std::string& path) const {
        auto* animator = Find<engine::ScreenAnimator>(path);
        return animator ? animator->currentState() : "";
    }

    // Runs frames until `seconds` of real time have passed (whatever the time scale).
    void RunRealSeconds(double seconds) {
        const double end = e->time().unscaledTime + seconds;
        while (e->time().unscaledTime < end - 1e-9) e->RunFrame();
    }
    void PressKey(engine::Key key) {
        engine::Input::InjectKey(key, true);
        e->RunFrame();
        engine::Input::InjectKey(key, false);
        e->RunFrame();
    }
    // The name of the scene the engine has loaded since the level was built.
    std::string ActiveScene() const { return e->activeScene() ? e->activeScene()->name() : ""; }
    int LogCount(const std::string& text) const {
        int n = 0;
        for (const auto& line : engine::Log::Lines())
            if (line.text == text) ++n;
        return n;
    }

    EmptyLevels levels;
    std::unique_ptr<engine::Engine> e;
    Game* game = nullptr;
    GameObject* canvas = nullptr;
    UIController* ui = nullptr;
};

}  // namespace flow_test
