/*
 * Keeps a chosen rating, mirrors it in the stars and the rate button, and reports it when the
 * screen is left. Star presses may change the rating freely; only the rate or close button hides
 * the screen and sends a report. Closing reports 0 even if stars were chosen.
 */
#include "game/ui/settings/rate_us_panel.h"

#include "engine/net/url_opener.h"
#include "game/services/analytics.h"
#include "game/services/service_settings.h"
#include "game/ui/button_click.h"

SM_DEFINE_COMPONENT(RateUsPanel) {
    f("_stars", &RateUsPanel::_stars);
    f("_rateBtn", &RateUsPanel::_rateBtn);
    f("_starButtons", &RateUsPanel::_starButtons);
    f("_closeButton", &RateUsPanel::_closeButton);
}

void RateUsPanel::Awake() {
    if (auto* b = _rateBtn.Get()) b->onClick.Add([this] { OnRate_BtnClick(); }, this);
    if (auto* b = _closeButton.Get()) b->onClick.Add([this] { OnClose_BtnClick(); }, this);
    // The star number is copied into each handler: index 0 gives 1, index 4 gives 5.
    for (std::size_t i = 0; i < _starButtons.size(); ++i)
        if (auto* b = _starButtons[i].Get())
            b->onClick.Add([this, stars = static_cast<int>(i) + 1] { OnStar_Click(stars); }, this);
}

void RateUsPanel::OnDestroy() {
    if (auto* b = _rateBtn.Get()) b->onClick.RemoveOwner(this);
    if (auto* b = _closeButton.Get()) b->onClick.RemoveOwner(this);
    for (auto& button : _starButtons)
        if (auto* b = button.Get()) b->onClick.RemoveOwner(this);
}

void RateUsPanel::OnEnable() {
    // Each showing starts unrated, with the rate button disabled.
    _rating = 0;
    UpdateStars();
}

void RateUsPanel::UpdateStars() {
    if (auto* b = _rateBtn.Get()) b->SetInteractable(_rating > 0);
    // A rating of 3 lights indexes 0 to 2 and switches off the rest.
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (auto* star = _stars[i].Get()) star->SetActive(static_cast<int>(i) < _rating);
}

void RateUsPanel::OnStar_Click(int rating) {
    _rating = rating;
    UpdateStars();
}

void RateUsPanel::OnRate_BtnClick() {
    if (_rating == 5) engine::UrlOpener::Open(ServiceSettings::Current().storeUrl);
    // Copied first, so the report does not depend on what hiding the screen does to _rating.
    const int rating = _rating;
    gameObject().SetActive(false);
    PlayButtonClick();
    Analytics::RateUs(rating, Analytics::RateUsReason::settings);
}

void RateUsPanel::OnClose_BtnClick() {
    gameObject().SetActive(false);
    PlayButtonClick();
    Analytics::RateUs(0, Analytics::RateUsReason::settings);
}
