/*
 * Turns a press on the bonus button into a fixed number of extra coins and pays them once a
 * rewarded ad grants them. The label follows the swinging bar through its change event until the
 * press stops the bar. The amount is then computed, the picture under the arrow grows, and the ad
 * request follows when that animation time has passed.
 */
#include "game/ui/win/award_button.h"

#include "engine/base/numbers.h"
#include "engine/ui/button.h"
#include "game/core/delayed_call.h"
#include "game/core/key_save.h"
#include "game/core/level_loader.h"
#include "game/race/game.h"
#include "game/ui/win/award_bar.h"
#include "game/ui/win/award_items.h"
#include "game/ui/win/reward_ad_request.h"

SM_DEFINE_COMPONENT(AwardButton) {
    f("_awardBar", &AwardButton::_awardBar);
    f("_text", &AwardButton::_text);
    f("_cancelBtnText", &AwardButton::_cancelBtnText);
}

std::string AwardButton::BonusLabel(int baseCoins, float multiplier) {
    return "+" + engine::ShortestFloat(static_cast<float>(baseCoins) * multiplier);
}

// Only the part above 1 counts, since the base is already paid: 125 coins at 2.5 give 1.5 * 125 =
// 187.5, cut to 187. A multiplier of 1, which a bar without segments reports, adds nothing.
int AwardButton::ExtraCoins(int baseCoins, float multiplier) {
    return static_cast<int>((multiplier - 1.0f) * static_cast<float>(baseCoins));
}

void AwardButton::Awake() {
    _button = gameObject().GetComponent<engine::Button>();
    if (_button) _button->onClick.Add([this] { OnClick(); }, this);
}

void AwardButton::Start() {
    const Game* game = Game::Instance();
    _baseCoins = game ? game->PlayerTrickCoins() : 0;
    if (_cancelBtnText) _cancelBtnText->SetText(std::to_string(_baseCoins) + " 就够了");
    if (!_awardBar) {
        Log::Warning("AwardButton on \"" + gameObject().name + "\": no award bar");
        return;
    }
    _awardBar->OnChangeBonusRate.Add([this](float rate) { ShowMultiplier(rate); }, this);
    // The bar raises its event only when the arrow enters another segment, so the first label has
    // to be set by hand.
    ShowMultiplier(_awardBar->BonusRate());
}

// Both handlers capture this object, so they must leave the bar and the button before it goes.
void AwardButton::OnDestroy() {
    if (_awardBar) _awardBar->OnChangeBonusRate.RemoveOwner(this);
    if (_button) _button->onClick.RemoveOwner(this);
}

void AwardButton::ShowMultiplier(float multiplier) {
    if (_text) _text->SetText(BonusLabel(_baseCoins, multiplier));
}

void AwardButton::OnClick() {
    // One press per screen: a second one would start another wait and another ad request.
    if (_pressed) return;
    _pressed = true;
    if (!_awardBar) return;
    _awardBar->StopMove();
    // The amount is fixed now: the bar stands still from here on.
    const int extra = ExtraCoins(_baseCoins, _awardBar->BonusRate());
    const auto* items = _awardBar->gameObject().GetComponent<AwardItems>();
    // The picture is decoration. Without an AwardItems beside the bar, or without a picture for
    // the segment, the press still goes on to the ad.
    if (auto* item = items ? items->Item(_awardBar->BonusId()) : nullptr) {
        Ref<Transform> picture(&item->transform());
        engine::Engine::Current()
            .tweens()
            .To([picture] { return picture ? picture->localScale() : glm::vec3(1.0f); },
                [picture](glm::vec3 s) {
                    if (picture) picture->SetLocalScale(s);
                },
                glm::vec3(PressedItemScale), PressAnimationTime)
            .SetEase(engine::Ease::OutBounce)
            .SetUpdate(true)
            .SetTarget(picture.Get());
    }
    // The callback carries only the computed amount, not this object, so it doesn't depend on the
    // button still existing when the wait or the ad ends.
    DelayedCall(
        PressAnimationTime,
        [extra] {
            RewardAdRequest::Show(
                [extra] {
                    // The base amount was paid with the win; only the extra comes now.
                    KeySave::SetCoins(KeySave::Coins() + extra);
                    LevelLoader::LoadLevel();
                },
                AdsManager::AdPlacement::reward_money);
        },
        true);
}
