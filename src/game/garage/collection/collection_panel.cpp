/*
 * Runs the collection screen: builds a tile for each listed model, shows the viewed one, and sells
 * it or its upgrades for coins or a rewarded ad. Open binds the buttons and builds the tiles, then
 * sets _curSkinId and _currentItemInfo, the pair the button handlers act on and OnSelectCar
 * changes together. Coins, ownership and levels live in KeySave, so the static queries work
 * without a panel, and the coin handlers read the save again before spending. Unlocks and upgrades
 * write the save first and refresh the tiles and action area from it.
 */
#include "game/garage/collection/collection_panel.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "engine/base/random_generator.h"
#include "engine/core/instantiate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "game/core/delayed_call.h"
#include "game/core/key_save.h"
#include "game/garage/car_render_manager.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/collection/car_slot.h"
#include "game/garage/collection/car_strip_scroll.h"
#include "game/garage/collection/collection_upgrade_panel.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"

SM_DEFINE_COMPONENT(CollectionPanel) {
    f("_carContent", &CollectionPanel::_carContent);
    f("_carSlot", &CollectionPanel::_carSlot);
    f("_buyButton", &CollectionPanel::_buyButton);
    f("_adsButton", &CollectionPanel::_adsButton);
    f("_upgradePanel", &CollectionPanel::_upgradePanel);
    f("_maxLevelText", &CollectionPanel::_maxLevelText);
    f("_disableBuyBtnSprite", &CollectionPanel::_disableBuyBtnSprite);
    f("_priceText", &CollectionPanel::_priceText);
    f("_closeButton", &CollectionPanel::_closeButton);
    f("_carView", &CollectionPanel::_carView);
    f("_carNameText", &CollectionPanel::_carNameText);
    f("_stripScroll", &CollectionPanel::_stripScroll);
}

namespace {

constexpr int MaxLevel = CarSpecifications::MaxUpgradeLevel;
// An ad upgrade is offered only to a player who is close to the price.
constexpr int AdOfferShortfall = 1000;
constexpr float AdOfferShare = 0.7f;
constexpr float AdOfferChance = 0.4f;

int UnlockState(int id) { return KeySave::GetInt(KeySave::PerSkin(KeySave::unlockSkin, id)); }

// The price of the step from `level`; -1 when the catalogue names none.
int StepPrice(const CarSpecifications::Item& item, int level) {
    // The answer is -1 and not 0 so that callers can tell a missing step from a free one; with two
    // step prices, level 2 gives -1.
    if (level < 0 || level >= static_cast<int>(item.upgradePrice.size())) return -1;
    return item.upgradePrice[static_cast<std::size_t>(level)];
}

engine::Button* ButtonOn(GameObject* object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

// Listing takes any state above 0, while IsOwned wants exactly Owned. The model under
// lastNotGetRewardedSkinId is listed whatever its state, and UpdateActionPanel offers it for an ad
// instead of coins.
bool CollectionPanel::DisplayCar(int playerSkinId) {
    return UnlockState(playerSkinId) > 0 ||
           KeySave::GetInt(KeySave::lastNotGetRewardedSkinId) == playerSkinId;
}

bool CollectionPanel::IsOwned(int id) { return UnlockState(id) == Owned; }

int CollectionPanel::UpgradeLevel(int id) {
    const int saved = KeySave::GetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, id));
    // Callers compare the result with MaxLevel and index step prices with it, so it must stay in
    // range: a saved 7 reads as 4 and a saved -1 as 0. The save itself is not rewritten.
    const int level = std::clamp(saved, 0, MaxLevel);
    if (level != saved) {
        // Tiles and the action area ask for levels again and again, so each pair of id and bad
        // value is logged once; a different bad value for the same model logs again.
        static std::set<std::pair<int, int>> warned;
        if (warned.insert({id, saved}).second)
            Log::Warning("CollectionPanel: saved skinUpgradeLevel" + std::to_string(id) + " of " +
                         std::to_string(saved) + " is outside 0.." + std::to_string(MaxLevel) +
                         "; using " + std::to_string(level));
    }
    return level;
}

int CollectionPanel::SelectedSkinId() {
    const int saved = KeySave::GetInt(KeySave::selectedSkinId);
    // Keeps an id outside the player list from reaching the catalogue and the viewer. The saved
    // value stays as it was.
    if (saved >= 0 && saved < CarSkinManager::PlayerSkinCount) return saved;
    Log::Warning("CollectionPanel: saved selectedSkinId " + std::to_string(saved) +
                 " is not a player car model; viewing model 0, the one the race car wears");
    return 0;
}

bool CollectionPanel::CanUpgradeByAds(int id) {
    const int level = UpgradeLevel(id);
    if (level == MaxLevel) return false;
    const int coins = KeySave::Coins();
    const int price = StepPrice(CarSpecifications::GetCarItem(id), level);
    // An ad stands in only for a step the coins cannot pay. With coins at 0 or more, a zero price
    // also returns here, ahead of the division below.
    if (price < 0 || coins >= price) return false;
    // A model last upgraded with coins skips the closeness test and the roll: its next step is
    // offered for an ad whenever the coins fall short.
    if (std::find(_carsUpgradedBySoft.begin(), _carsUpgradedBySoft.end(), id) !=
        _carsUpgradedBySoft.end())
        return true;
    // Either test is enough. At a price of 5000, 4100 coins pass by being 900 short; at 10000,
    // 7500 coins are 2500 short but pass with a share of 0.75.
    const bool close = price - coins < AdOfferShortfall ||
                       static_cast<float>(coins) / static_cast<float>(price) > AdOfferShare;
    if (!close) return false;
    // The seed depends only on saved values, so repeated calls agree and the offer does not
    // flicker between refreshes. A KeySave::level of 12, model 3 and upgrade level 1 give 12000 +
    // 30 + 1 + 1 = 12032. The cast comes before the multiplication so that it is done in 64 bits.
    const std::int64_t seed =
        static_cast<std::int64_t>(KeySave::GetInt(KeySave::level)) * 1000 + id * 10 + level + 1;
    engine::RandomGenerator offer(static_cast<std::uint64_t>(seed));
    return offer.Value() < AdOfferChance;
}

bool CollectionPanel::AvailableForBuyOrUpgrade(int id) {
    const bool owned = IsOwned(id);
    if (owned && CanUpgradeByAds(id)) return false;
    // This model is unlocked through the ad button, so coins at hand do not make it available.
    if (!owned && id == KeySave::GetInt(KeySave::lastNotGetRewardedSkinId)) return false;
    const int level = UpgradeLevel(id);
    if (level == MaxLevel) return false;
    const CarSpecifications::Item item = CarSpecifications::GetCarItem(id);
    const int cost = owned ? StepPrice(item, level) : item.price;
    // The first test is needed because a missing step costs -1, which any balance of 0 or more
    // would cover.
    return cost >= 0 && KeySave::Coins() >= cost;
}

float CollectionPanel::CenteredStripPosition(int index, float screenWidth, float scale,
                                             float slotWidth, float spacing, float leftPadding,
                                             float stripWidth) {
    const float window = screenWidth / scale;
    // Half the window minus the tile's centre. With a screen of 1080, scale 2, tiles of 200,
    // spacing 20 and left padding 10, tile 3 has its centre at 100 + 660 + 10 = 770, so x is 270 -
    // 770 = -500. In a strip of 1320 tile 5 would give -940 and is held at 540 - 1320 = -780,
    // while tile 0 would give 160 and is held at 0.
    float x = screenWidth * 0.5f / scale -
              (slotWidth * 0.5f + (slotWidth + spacing) * static_cast<float>(index) + leftPadding);
    // The far end first: a strip narrower than the screen keeps its right end in view.
    if (x < window - stripWidth)
        x = window - stripWidth;
    else if (x > 0.0f)
        x = 0.0f;
    return x;
}

void CollectionPanel::Awake() { Create(); }

void CollectionPanel::Create() {
    // Awake and Open both come here, in either order; without the flag each handler would be added
    // twice and one press would buy or upgrade twice.
    if (_created) return;
    _created = true;
    if (GameObject* buy = _buyButton.Get()) {
        // The button's own sprite is kept as the enabled look, so it has to be read before
        // OnSelectCar first swaps in the disabled one.
        _buyBtnImage.Reset(buy->GetComponent<engine::Image>());
        if (auto* image = _buyBtnImage.Get()) _enableBuyBtnSprite = image->spritePath();
    }
    BindButtons();
}

void CollectionPanel::BindButtons() {
    // Skips a null button, so a screen lacking one still binds the others. The handler is captured
    // by value because the lambda outlives this call.
    auto bind = [this](engine::Button* button, void (CollectionPanel::*handler)()) {
        if (button) button->onClick.Add([this, handler] { (this->*handler)(); }, this);
    };
    bind(_closeButton.Get(), &CollectionPanel::OnClose_BtnClick);
    bind(ButtonOn(_buyButton.Get()), &CollectionPanel::OnBuy_BtnClick);
    bind(ButtonOn(_adsButton.Get()), &CollectionPanel::OnBuyAds_BtnClick);
    if (CollectionUpgradePanel* box = _upgradePanel.Get()) {
        bind(ButtonOn(box->BuyButton()), &CollectionPanel::OnUpgrade_BtnClick);
        bind(ButtonOn(box->AdsButton()), &CollectionPanel::OnUpgradeAds_BtnClick);
    }
}

void CollectionPanel::OnDestroy() {
    // The memory of coin upgrades lasts one level scene.
    _carsUpgradedBySoft.clear();
    // The delayed CenterStrip call captures a bare this and must not outlive the panel.
    engine::Engine::Current().tweens().KillByTarget(this);
    // Must name the same buttons as BindButtons; the last two stay null when there is no upgrade
    // box.
    engine::Button* buttons[] = {_closeButton.Get(), ButtonOn(_buyButton.Get()),
                                 ButtonOn(_adsButton.Get()), nullptr, nullptr};
    if (CollectionUpgradePanel* box = _upgradePanel.Get()) {
        buttons[3] = ButtonOn(box->BuyButton());
        buttons[4] = ButtonOn(box->AdsButton());
    }
    for (engine::Button* button : buttons)
        if (button) button->onClick.RemoveOwner(this);
}

void CollectionPanel::BringToFront() {
    // Drawn over the screen it opens from, whatever its place on the canvas.
    for (Transform* t = &transform(); t->parent(); t = t->parent()) {
        // Being last among its own siblings is not enough when a parent is covered, so each
        // ancestor is moved too, up to the child of the nearest canvas.
        t->SetSiblingIndex(t->parent()->childCount() - 1);
        if (t->parent()->gameObject().GetComponent<engine::Canvas>()) break;
    }
}

void CollectionPanel::Open() {
    BringToFront();
    gameObject().SetActive(true);
    Create();  // the buttons are bound even if the screen wakes later than this call
    CreateSlots();
    // The id and its catalogue entry are set before ShowViewedCar and UpdateActionPanel, which
    // read them, and the tiles must exist before the loop that marks them.
    _curSkinId = SelectedSkinId();
    _currentItemInfo = CarSpecifications::GetCarItem(_curSkinId);
    ShowViewedCar();
    UpdateActionPanel(true);
    for (const auto& slot : _carSlots)
        if (CarSlot* s = slot.Get()) {
            s->Select(_curSkinId);
            s->Choose(_curSkinId);
        }
    // The tiles have their places once the layout has run.
    engine::Engine::Current().tweens().KillByTarget(this);
    // The target lets KillByTarget find this call, both when the screen is opened again before it
    // has run and in OnDestroy.
    DelayedCall(2.0f * Time::deltaTime(), [this] { CenterStrip(); }).SetTarget(this);
}

void CollectionPanel::CreateSlots() {
    // Later openings reuse the tiles. The flag is set before the parts are checked, so a screen
    // without them logs its error once and not at every opening.
    if (_collectSkins) return;
    _collectSkins = true;
    CarSlot* slotTemplate = _carSlot.Get();
    engine::RectTransform* content = _carContent.Get();
    if (!slotTemplate || !content) {
        Log::Error("CollectionPanel: the screen has no tile template or no strip");
        return;
    }
    for (int id = 0; id < CarSkinManager::PlayerSkinCount; ++id) {
        // Unlisted models are skipped, so a position in _carSlots is not a skin id; match tiles by
        // Id().
        if (!DisplayCar(id)) continue;
        GameObject* copy = engine::Instantiate(slotTemplate->gameObject(), &content->transform());
        copy->SetActive(true);
        CarSlot* slot = copy->GetComponent<CarSlot>();
        slot->Init(*this, id);
        _carSlots.emplace_back(slot);
    }
    // The strip is as wide as its tiles, so it slides and centres within its ends.
    auto* row = content->gameObject().GetComponent<engine::HorizontalLayoutGroup>();
    const float w = engine::RectTransform::Of(slotTemplate->gameObject()).size().x;
    const float n = static_cast<float>(_carSlots.size());
    // Five tiles of 200 with spacing 20 and padding 10 + 10 make 20 + 1000 + 80 = 1100. With no
    // tiles the gaps are 0, not minus one spacing.
    const float gaps = n > 0 ? (n - 1.0f) * (row ? row->spacing : 0.0f) : 0.0f;
    const float padding = row ? row->padding.x + row->padding.y : 0.0f;
    content->SetSizeDelta({padding + n * w + gaps, content->sizeDelta().y});
}

void CollectionPanel::CenterStrip() {
    engine::RectTransform* content = _carContent.Get();
    if (!content || _carSlots.empty() || !_carSlots.front()) return;
    // Stays 0 when the viewed model has no tile, which centres the strip on the first one.
    int index = 0;
    for (std::size_t i = 0; i < _carSlots.size(); ++i)
        if (_carSlots[i] && _carSlots[i]->Id() == _curSkinId) index = static_cast<int>(i);
    auto* row = content->gameObject().GetComponent<engine::HorizontalLayoutGroup>();
    const engine::Canvas* canvas = content->canvas();
    // CenteredStripPosition divides by the scale, so a missing canvas or a scale of 0 counts as 1.
    const float scale = canvas && canvas->scale() > 0.0f ? canvas->scale() : 1.0f;
    const float x = CenteredStripPosition(
        index, engine::Canvas::CurrentScreenSize().x, scale,
        engine::RectTransform::Of(_carSlots.front()->gameObject()).size().x,
        row ? row->spacing : 0.0f, row ? row->padding.x : 0.0f, content->size().x);
    content->transform().SetLocalPosition({x, 0.0f, 0.0f});
}

void CollectionPanel::ShowViewedCar() {
    if (auto* name = _carNameText.Get()) name->SetText(_currentItemInfo.name);
    CarRenderManager* viewer = CarRenderManager::Instance();
    if (!viewer) return;
    viewer->ShowMainCam(_curSkinId);
    if (auto* view = _carView.Get()) view->SetTexture(viewer->MainCamTexture());
}

void CollectionPanel::OnClose_BtnClick() {
    gameObject().SetActive(false);
    if (CarRenderManager* viewer = CarRenderManager::Instance()) viewer->HideMainCam();
}

void CollectionPanel::OnSelectCar(int id, bool buyed) {
    const double now = Time::time();
    // Drops a press that comes within SelectionGuard of the last accepted one, before anything
    // changes. Dropped presses do not restart the wait. UnlockCar and UpgradeCar select through
    // here too, so their selection can also be dropped.
    if (now - _lastSelectTime < SelectionGuard) return;
    _lastSelectTime = now;
    _curSkinId = id;
    _currentItemInfo = CarSpecifications::GetCarItem(id);
    ShowViewedCar();
    UpdateActionPanel(buyed);
    for (const auto& slot : _carSlots)
        if (CarSlot* s = slot.Get()) s->Select(id);
    // A model that is not owned is only viewed: the saved selection and the badges stay as they
    // are and no event is raised.
    if (buyed) {
        for (const auto& slot : _carSlots)
            if (CarSlot* s = slot.Get()) s->Choose(id);
        // Saved before the events are raised, so a listener that reads selectedSkinId finds the
        // new model.
        KeySave::SetInt(KeySave::selectedSkinId, id);
        OnPlayerSkinChange.Raise();
        OnPlayerLevelChange.Raise();
        return;
    }
    if (auto* price = _priceText.Get()) price->SetText(std::to_string(_currentItemInfo.price));
    // Only the picture changes; the button can still be pressed, and OnBuy_BtnClick turns down a
    // short balance.
    if (auto* image = _buyBtnImage.Get())
        image->SetSprite(KeySave::Coins() < _currentItemInfo.price ? _disableBuyBtnSprite
                                                                   : _enableBuyBtnSprite);
}

// Shows one of four things: for an owned model the top-level text or the upgrade box, otherwise
// the coin button or, for the declined model, the ad button.
void CollectionPanel::UpdateActionPanel(bool buyed) {
    const int declined = KeySave::GetInt(KeySave::lastNotGetRewardedSkinId);
    if (GameObject* buy = _buyButton.Get()) buy->SetActive(!buyed && _curSkinId != declined);
    if (GameObject* ads = _adsButton.Get()) ads->SetActive(!buyed && _curSkinId == declined);
    const bool top = UpgradeLevel(_curSkinId) == MaxLevel;
    if (GameObject* text = _maxLevelText.Get()) text->SetActive(buyed && top);
    CollectionUpgradePanel* box = _upgradePanel.Get();
    if (!box) return;
    box->gameObject().SetActive(buyed && !top);
    // Runs for a hidden box as well, so UpdatePanel also receives models that are not owned or are
    // at the top level.
    box->UpdatePanel(_currentItemInfo, _curSkinId, CanUpgradeByAds(_curSkinId));
}

void CollectionPanel::OnBuy_BtnClick() {
    // An owned model has nothing to sell; the button is hidden then, keys aside.
    if (IsOwned(_curSkinId)) return;
    const int price = _currentItemInfo.price;
    const int coins = KeySave::Coins();
    if (coins < price) return;
    KeySave::SetCoins(coins - price);
    UnlockCar(true, _curSkinId);
}

void CollectionPanel::OnBuyAds_BtnClick() {
    // The id is fixed at the press, so the reward goes to the model the ad was started for even if
    // another is viewed by then. The Ref is tested on arrival because the panel may be gone.
    const int id = _curSkinId;
    Ref<CollectionPanel> self(this);
    AdsManager::ShowRewardedAd(
        [self, id] {
            if (CollectionPanel* panel = self.Get()) panel->UnlockCar(false, id);
        },
        AdsManager::AdPlacement::shop_car_unlock);
}

void CollectionPanel::UnlockCar(bool bySoft, int skinId) {
    // The order matters: CheckBuyStatus reads this value into each tile's _buyed, and the Choose
    // calls inside OnSelectCar need that flag. All tiles are refreshed because spent coins can put
    // out other dots.
    KeySave::SetInt(KeySave::PerSkin(KeySave::unlockSkin, skinId), Owned);
    for (const auto& slot : _carSlots)
        if (CarSlot* s = slot.Get()) s->CheckBuyStatus();
    OnSelectCar(skinId, true);
    // Pressed right after a selection the purchase does not select the model, but the
    // action area must not go on offering what is now owned.
    if (skinId == _curSkinId) UpdateActionPanel(true);
    Analytics::SkinUnlock(Analytics::SkinType::car, CarSpecifications::GetCarItem(skinId).name,
                          bySoft);
}

void CollectionPanel::OnUpgrade_BtnClick() {
    if (!IsOwned(_curSkinId)) return;
    const int level = UpgradeLevel(_curSkinId);
    if (level >= MaxLevel) return;
    const int price = StepPrice(_currentItemInfo, level);
    const int coins = KeySave::Coins();
    // Without the first test a missing step would pass as affordable, and subtracting -1 would add
    // a coin.
    if (price < 0 || coins < price) return;
    KeySave::SetCoins(coins - price);
    UpgradeCar(true, _curSkinId);
}

void CollectionPanel::OnUpgradeAds_BtnClick() {
    const int id = _curSkinId;
    Ref<CollectionPanel> self(this);
    AdsManager::ShowRewardedAd(
        [self, id] {
            if (CollectionPanel* panel = self.Get()) panel->UpgradeCar(false, id);
        },
        AdsManager::AdPlacement::shop_car_upgrade);
}

void CollectionPanel::UpgradeCar(bool bySoft, int skinId) {
    // An ad's reward can arrive while another model is viewed, so the upgraded one is selected
    // first.
    if (skinId != _curSkinId) OnSelectCar(skinId, true);
    const int level = UpgradeLevel(skinId);
    // Checked again here because the ad path makes no level check of its own.
    if (level >= MaxLevel) {
        Log::Warning("CollectionPanel: model " + std::to_string(skinId) +
                     " is at the top level already; nothing to upgrade");
        return;
    }
    // From the level in range: a bad saved value does not swallow the step.
    KeySave::SetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, skinId), level + 1);
    // A coin upgrade enters the model once and an ad upgrade takes it out, so after an ad step the
    // next offer has to pass the closeness test and the roll again. This comes before
    // UpdateActionPanel, which reads the list through CanUpgradeByAds.
    auto it = std::find(_carsUpgradedBySoft.begin(), _carsUpgradedBySoft.end(), skinId);
    if (bySoft && it == _carsUpgradedBySoft.end()) _carsUpgradedBySoft.push_back(skinId);
    if (!bySoft && it != _carsUpgradedBySoft.end()) _carsUpgradedBySoft.erase(it);
    UpdateActionPanel(true);
    // Every tile is refreshed, not just the upgraded one, since the coins spent may change what
    // the others can afford.
    for (const auto& slot : _carSlots)
        if (CarSlot* s = slot.Get()) s->UpdateSpecifications();
    OnPlayerLevelChange.Raise();
}

// Gives null for a model without a tile, such as one DisplayCar left out.
CarSlot* CollectionPanel::SlotOf(int id) const {
    for (const auto& slot : _carSlots)
        if (slot && slot->Id() == id) return slot.Get();
    return nullptr;
}

bool CollectionPanel::StripWasDragged() const {
    const CarStripScroll* scroll = _stripScroll.Get();
    // Holds only in the frame the finger lifts, so it must be asked while the press is being
    // handled. Without a scroll component each press counts as a tap.
    return scroll && scroll->ReleaseWasASlide();
}
