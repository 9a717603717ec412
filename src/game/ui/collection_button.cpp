#include "game/ui/collection_button.h"

#include "game/garage/collection/collection_open_button.h"
#include "game/garage/collection/red_dot_indicator.h"
#include "game/ui/ui_controller.h"

SM_DEFINE_COMPONENT(CollectionButton) { f("_redDot", &CollectionButton::_redDot); }

void CollectionButton::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Add([this] { OnBtnClick(); }, this);
    // Lit once here; from then on the collection's dots below it keep it up to date.
    if (auto* dot = _redDot.Get())
        if (CollectionOpenButton::AnythingAvailable()) dot->SetActive(true);
}

void CollectionButton::OnDestroy() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.RemoveOwner(this);
}

void CollectionButton::OnBtnClick() {
    if (UIController* ui = UIController::Instance()) ui->OpenCollectionPanel();
}
