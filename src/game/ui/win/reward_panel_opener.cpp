#include "game/ui/win/reward_panel_opener.h"

#include "engine/ui/canvas.h"
#include "game/core/delayed_call.h"
#include "game/ui/win/reward_manager.h"
#include "game/ui/win/reward_panel.h"

SM_DEFINE_COMPONENT(RewardPanelOpener) { f("_openDelay", &RewardPanelOpener::_openDelay); }

void RewardPanelOpener::Start() {
    if (!RewardManager::Active()) return;
    DelayedCall(
        _openDelay, [this] { OpenRewardPanel(); }, true)
        .SetTarget(this);
}

void RewardPanelOpener::OnDestroy() { engine::Engine::Current().tweens().KillByTarget(this); }

void RewardPanelOpener::OpenRewardPanel() {
    // The reward screen is a switched-off screen of the same level canvas.
    auto* panel = engine::Engine::Current().FindObjectOfType<RewardPanel>(true);
    if (!panel) {
        Log::Warning("RewardPanelOpener: the level has no reward car screen");
        return;
    }
    // Drawn over the win screen whatever its place on the canvas: its branch goes last
    // at every step up to the canvas.
    for (Transform* t = &panel->transform(); t->parent(); t = t->parent()) {
        t->SetSiblingIndex(t->parent()->childCount() - 1);
        if (t->parent()->gameObject().GetComponent<engine::Canvas>()) break;
    }
    panel->Open();
}
