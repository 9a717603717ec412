/*
 * Fills one tile from the catalogue and the save, and passes its press on to the panel that made
 * it. Init has to run first: it sets the id and the panel, and until then a press does nothing.
 * Afterwards the panel calls CheckBuyStatus after an unlock, UpdateSpecifications after an
 * upgrade, and Select and Choose as the viewed model changes. Ownership is the one saved fact the
 * tile keeps a copy of.
 */
#include "game/garage/collection/car_slot.h"

#include "game/garage/car_skin_manager.h"
#include "game/garage/car_slot_ui_values.h"
#include "game/garage/car_specifications.h"
#include "game/garage/collection/collection_panel.h"
#include "game/garage/collection/red_dot_indicator.h"

SM_DEFINE_COMPONENT(CarSlot) {
    f("_nameText", &CarSlot::_nameText);
    f("_icon", &CarSlot::_icon);
    f("_hpText", &CarSlot::_hpText);
    f("_speedText", &CarSlot::_speedText);
    f("_steeringText", &CarSlot::_steeringText);
    f("_selectedFrame", &CarSlot::_selectedFrame);
    f("_lockObject", &CarSlot::_lockObject);
    f("_chooseObject", &CarSlot::_chooseObject);
    f("_redDot", &CarSlot::_redDot);
}

void CarSlot::Awake() {
    // The handler captures a bare this, so it is added under this as owner for OnDestroy to take
    // off again.
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Add([this] { OnBtnClick(); }, this);
}

void CarSlot::OnDestroy() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.RemoveOwner(this);
}

void CarSlot::Init(CollectionPanel& panel, int id) {
    _panel.Reset(&panel);
    _id = id;
    if (auto* icon = _icon.Get()) icon->SetSprite(CarSkinManager::GetPlayerCarIconPath(id));
    if (auto* name = _nameText.Get()) name->SetText(CarSpecifications::GetCarItem(id).name);
    CheckBuyStatus();
    UpdateSpecifications();
}

void CarSlot::CheckBuyStatus() {
    _buyed = CollectionPanel::IsOwned(_id);
    if (auto* lock = _lockObject.Get()) lock->SetActive(!_buyed);
    if (auto* dot = _redDot.Get()) dot->SetActive(CollectionPanel::AvailableForBuyOrUpgrade(_id));
}

void CarSlot::UpdateSpecifications() {
    const CarSlotUIValues values(_id, CollectionPanel::UpgradeLevel(_id));
    if (auto* hp = _hpText.Get()) hp->SetText(values.HealthString());
    if (auto* speed = _speedText.Get()) speed->SetText(values.SpeedString());
    if (auto* steering = _steeringText.Get()) steering->SetText(values.SteeringString());
    if (auto* dot = _redDot.Get()) dot->SetActive(CollectionPanel::AvailableForBuyOrUpgrade(_id));
}

void CarSlot::Select(int id) {
    if (auto* frame = _selectedFrame.Get()) frame->SetActive(id == _id);
}

void CarSlot::Choose(int id) {
    // Reads the stored _buyed, so after a purchase CheckBuyStatus must run before Choose or the
    // badge stays off.
    if (auto* badge = _chooseObject.Get()) badge->SetActive(id == _id && _buyed);
}

void CarSlot::OnBtnClick() {
    CollectionPanel* panel = _panel.Get();
    // A finger that slid the strip did not mean to press the tile it started on.
    if (!panel || panel->StripWasDragged()) return;
    panel->OnSelectCar(_id, _buyed);
}
