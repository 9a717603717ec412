/*
 * Keeps a text label equal to the saved coin balance, listening to KeySave while enabled and
 * reading the balance again each time it is re-enabled.
 */
#include "game/ui/coins_info.h"

#include <string>

#include "game/core/key_save.h"

SM_DEFINE_COMPONENT(CoinsInfo) { f("_text", &CoinsInfo::_text); }

void CoinsInfo::Start() {
    if (!_text) _text.Reset(gameObject().GetComponent<engine::Text>());
    _initialiezed = true;
    Subscribe();
    Show(KeySave::Coins());
}

void CoinsInfo::OnEnable() {
    // The first time round Start does this, once the label is known.
    if (!_initialiezed) return;
    Subscribe();
    // Changes made while unsubscribed never reached Show, so the label may be out of date.
    Show(KeySave::Coins());
}

void CoinsInfo::OnDisable() {
    if (_initialiezed) Unsubscribe();
}

void CoinsInfo::OnDestroy() { Unsubscribe(); }

void CoinsInfo::Subscribe() {
    // Keeps repeated calls from adding a second handler.
    if (_subscribed) return;
    _subscribed = true;
    KeySave::OnChangeCoins.Add([this](int coins) { Show(coins); }, this);
}

void CoinsInfo::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    KeySave::OnChangeCoins.RemoveOwner(this);
}

void CoinsInfo::Show(int coins) {
    if (auto* text = _text.Get()) text->SetText(std::to_string(coins));
}
