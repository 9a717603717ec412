/*
 * Opens the level's collection panel on a press and works out its red dot each time it is enabled.
 * The dot uses the panel's static queries, so it needs no panel to exist.
 */
#include "game/garage/collection/collection_open_button.h"

#include "game/garage/car_skin_manager.h"
#include "game/garage/collection/collection_panel.h"
#include "game/garage/collection/red_dot_indicator.h"

SM_DEFINE_COMPONENT(CollectionOpenButton) { f("_redDot", &CollectionOpenButton::_redDot); }

bool CollectionOpenButton::AnythingAvailable() {
    // DisplayCar is asked as well, so an affordable model that is not listed cannot light the dot.
    for (int id = 0; id < CarSkinManager::PlayerSkinCount; ++id)
        if (CollectionPanel::DisplayCar(id) && CollectionPanel::AvailableForBuyOrUpgrade(id))
            return true;
    return false;
}

void CollectionOpenButton::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Add([this] { OnBtnClick(); }, this);
}

void CollectionOpenButton::OnEnable() {
    // Coins change between visits (a race won, a car bought on the board).
    if (auto* dot = _redDot.Get()) dot->SetActive(AnythingAvailable());
}

void CollectionOpenButton::OnDestroy() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.RemoveOwner(this);
}

void CollectionOpenButton::OnBtnClick() {
    // The argument true takes in inactive objects; a closed panel is one, since closing
    // deactivates it.
    auto* panel = engine::Engine::Current().FindObjectOfType<CollectionPanel>(true);
    if (!panel) {
        Log::Warning("CollectionOpenButton: the level has no collection screen");
        return;
    }
    panel->Open();
}
