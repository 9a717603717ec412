/*
 * Fills the drop-down with one option for each scene from _startScene on, and turns a picked
 * option back into a build index. Both directions must shift by the same _startScene.
 */
#include "game/debug/debug_level_select.h"

#include "engine/core/scene.h"

SM_DEFINE_COMPONENT(DebugLevelSelect) {
    f("_dropdown", &DebugLevelSelect::_dropdown);
    f("_startScene", &DebugLevelSelect::_startScene);
}

std::string DebugLevelSelect::OptionLabel(int buildIndex) {
    return "关卡 " + std::to_string(buildIndex);
}

void DebugLevelSelect::Start() {
    engine::Dropdown* dropdown = _dropdown.Get();
    if (!dropdown) return;
    auto& engine = engine::Engine::Current();
    std::vector<std::string> options;
    const int scenes = static_cast<int>(engine.buildList().size());
    for (int i = _startScene; i < scenes; ++i) options.push_back(OptionLabel(i));
    dropdown->SetOptions(std::move(options));
    const int active = engine.activeScene() ? engine.activeScene()->buildIndex() : _startScene;
    // With _startScene 1, scene 3 is option 2, and picking option 2 loads scene 3.
    dropdown->SetValueWithoutNotify(active - _startScene);
    dropdown->RefreshShownValue();
    dropdown->onValueChanged.Add([this](int option) { OnChange(option); }, this);
}

void DebugLevelSelect::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (auto* d = _dropdown.Get()) d->onValueChanged.RemoveOwner(this);
}

void DebugLevelSelect::OnChange(int option) {
    engine::Engine::Current().RequestSceneLoad(option + _startScene);
}
