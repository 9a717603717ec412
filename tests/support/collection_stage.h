#pragma once
// The collection screen on its own stage, for the screen's tests and screenshots: the
// shipped catalogue, the car viewer and the shipped "Prefabs/UI/Collection Panel" on a
// canvas, on an engine the caller made (headless or offscreen). Presses go through the
// screen as a finger's would: a pointer down and up on the element's centre.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/key_save.h"
#include "game/garage/car_specifications.h"
#include "game/garage/collection/car_slot.h"
#include "game/garage/collection/collection_panel.h"

namespace test_support {

class CollectionStage {
  public:
    // Stores the first launch's models (0 owned, 1 to 3 listed) and builds the stage.
    explicit CollectionStage(engine::Engine& e) : _e(e) {
        if (!CarSpecifications::IsLoaded()) CarSpecifications::LoadJson();
        KeySave::SetInt(KeySave::unlockFirstCars, 1);
        KeySave::SetInt(KeySave::PerSkin(KeySave::unlockSkin, 0), CollectionPanel::Owned);
        for (int id = 1; id <= 3; ++id)
            KeySave::SetInt(KeySave::PerSkin(KeySave::unlockSkin, id), CollectionPanel::Listed);
        // No reward car declined yet: a value that names no model.
        KeySave::SetInt(KeySave::lastNotGetRewardedSkinId, -1);
    }

    // Builds the viewer and the screen (after the test has written its saved state).
    CollectionPanel& Build() {
        engine::Instantiate(*engine::Resources::LoadPrefab("Prefabs/Car Viewer"));
        _canvas = GameObject::Create("Canvas");
        _canvas->AddComponent<engine::Canvas>();
        engine::Instantiate(*engine::Resources::LoadPrefab("Prefabs/UI/Collection Panel"),
                            &_canvas->transform());
        _e.RunFrame();
        _panel = _e.FindObjectOfType<CollectionPanel>(true);
        EXPECT_NE(_panel, nullptr);
        return *_panel;
    }

    CollectionPanel& Panel() const { return *_panel; }

    // Opens the screen and lets it settle (the strip centres two frames later).
    void Open() {
        _panel->Open();
        RunSeconds(0.3);
    }
    void RunSeconds(double seconds) { _e.RunSeconds(seconds); }

    GameObject* Find(const std::string& path) const {
        engine::Transform* t = _panel->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }

    // A finger's tap on the element's centre, then the 0.2 s a person's next tap takes.
    void Tap(GameObject& element) {
        const glm::vec2 at = engine::RectTransform::Of(element).ScreenCenter();
        engine::Input::InjectPointerDown(7, at);
        _e.RunFrame();
        engine::Input::InjectPointerUp(7, at);
        _e.RunFrame();
        RunSeconds(CollectionPanel::SelectionGuard + 0.05);
    }
    void Tap(const std::string& path) {
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        Tap(*o);
    }
    // Taps the tile of model `id`, sliding the strip first if the tile is off screen.
    void TapSlot(int id) {
        CarSlot* slot = _panel->SlotOf(id);
        ASSERT_NE(slot, nullptr) << "no tile for model " << id;
        Tap(slot->gameObject());
    }

  private:
    engine::Engine& _e;
    GameObject* _canvas = nullptr;
    CollectionPanel* _panel = nullptr;
};

}  // namespace test_support
