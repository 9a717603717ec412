/*
 * Turns the player car's trick events into labels on the race screen. Start finds the car's
 * components and subscribes; from then on activate, score, timeout and hide events switch,
 * recolour and animate the two long-trick labels, while one-off tricks spawn pop-ups from the
 * pool. Update moves whichever long-trick labels are shown after the car. The drift side is
 * measured once per drift and kept until the trick deactivates, so a resumed drift stays on the
 * same wheel.
 */
#include "game/tricks/trick_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/maths.h"
#include "engine/render/components/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/car/player_car_control.h"
#include "game/garage/car_skin.h"
#include "game/garage/car_skin_manager.h"
#include "game/tricks/simple_trick_popup.h"
#include "game/tricks/trick_label_motion.h"
#include "game/world/camera_position_keeper.h"
#include "game/world/particles.h"

// The pop-up stock is left out, as Start fills it at run time.
SM_DEFINE_COMPONENT(TrickPanel) {
    f("_totalScoreText", &TrickPanel::_totalScoreText);
    f("_simpleTrickTemplate", &TrickPanel::_simpleTrickTemplate);
    f("_driftGroup", &TrickPanel::_driftGroup);
    f("_driftText", &TrickPanel::_driftText);
    f("_driftHeader", &TrickPanel::_driftHeader);
    f("_onAirGroup", &TrickPanel::_onAirGroup);
    f("_onAirText", &TrickPanel::_onAirText);
    f("_onAirHeader", &TrickPanel::_onAirHeader);
    f("_scoreGradient", &TrickPanel::_scoreGradient);
}

// ---- rules ----

std::string TrickPanel::LongTrickScoreText(float score) {
    // Halves round away from zero, so 24.5 reads "+25".
    return "+" + std::to_string(std::llround(score));
}

std::string TrickPanel::TotalScoreText(int total) { return std::to_string(total); }

bool TrickPanel::TakePulse(float score, int& pulses) {
    // The comparison is strict and takes one pulse per call. The first comes as soon as the score
    // is above 0, the next once it passes 25 (exactly 25 gives 1 > 1, false). A score of 80 with
    // the count at 0 gives 3.2, so four calls in a row pulse before the count catches up.
    if (!(score / PulseStep > static_cast<float>(pulses))) return false;
    ++pulses;
    return true;
}

float TrickPanel::SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float lengths = glm::length(from) * glm::length(to);
    // A zero-length vector has no direction; answering 0 avoids the division.
    if (lengths <= 1e-12f) return 0.0f;
    // Rounding can push the ratio just past 1 for parallel vectors, and acos would then return
    // NaN.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // acos gives 0 to 180 without a side; the cross product supplies it. From (0,0,1) to (1,0,0)
    // about (0,1,0) the cross product is (0,1,0), so the result is +90; swapping the two vectors
    // gives -90.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

int TrickPanel::DriftWheelIndex(float startAngle) {
    // Must split at the same point as DriftLabelShift, or the label would sit on the wrong side of
    // its wheel. An angle of 20 picks wheel 2 with a shift of (-100, -100); 0 counts as the right
    // side, wheel 3 with (100, -100).
    return startAngle > 0.0f ? RearLeftWheel : RearRightWheel;
}

glm::vec2 TrickPanel::DriftLabelShift(float startAngle) {
    // The label sits on the outer side of the slide, off the car's body.
    return {startAngle > 0.0f ? -DriftLabelOffset : DriftLabelOffset, -DriftLabelOffset};
}

// ---- lifecycle ----

void TrickPanel::Start() {
    // Lets OnEnable subscribe from now on; before this the car has not been looked up.
    _initialized = true;
    if (PlayerCarControl* player = PlayerCarControl::Instance()) {
        _carTrick.Reset(player->gameObject().GetComponent<CarTrickManager>());
        _carSkinManager.Reset(player->gameObject().GetComponent<CarSkinManager>());
    }
    if (!_carTrick) Log::Warning("TrickPanel: the player's car has no trick scoring to show");
    if (auto* total = _totalScoreText.Get()) total->SetText(TotalScoreText(0));
    for (const Ref<engine::CanvasGroup>* group :
         {&_simpleTrickTemplate, &_driftGroup, &_onAirGroup})
        if (auto* g = group->Get()) g->alpha = 0.0f;
    if (auto* popup = _simpleTrickTemplate.Get())
        _popups.Prepare(*popup, transform(), PreparedPopups);
    // Does nothing when no trick manager was found, which leaves the panel showing a total of 0.
    Subscribe();
}

void TrickPanel::OnEnable() {
    if (_initialized) Subscribe();
}

void TrickPanel::OnDisable() { Unsubscribe(); }

// Events are cut off first, so no late one can start a tween after the tweens have been stopped.
void TrickPanel::OnDestroy() {
    Unsubscribe();
    _popups.Clear();
    TrickLabelMotion::Stop(_driftGroup.Get(), _driftText.Get());
    TrickLabelMotion::Stop(_onAirGroup.Get(), _onAirText.Get());
}

void TrickPanel::Subscribe() {
    CarTrickManager* tricks = _carTrick.Get();
    // A second subscription would run every handler twice per event, which the flag prevents when
    // Start and OnEnable both lead here.
    if (_subscribed || !tricks) return;
    _subscribed = true;
    // The handlers capture a plain pointer to the panel; passing it as the owner too is what lets
    // Unsubscribe remove them before the panel goes.
    tricks->OnTotalScoreChange.Add([this](int total) { CarTrick_OnTotalScoreChange(total); }, this);
    tricks->OnSimpleTrickAdd.Add(
        [this](CarTrickManager::SimpleTrickType type, glm::vec3 position, int points) {
            CarTrick_OnSimpleTrickAdd(type, position, points);
        },
        this);
    LongTrick& drift = tricks->Drift();
    drift.OnActivate.Add([this] { Drift_OnActivate(); }, this);
    drift.OnScoreUpdate.Add([this](float score) { Drift_OnScoreUpdate(score); }, this);
    drift.OnTimeout.Add([this] { Drift_OnTimeout(); }, this);
    drift.OnHide.Add([this] { Drift_OnHide(); }, this);
    // The banked score is not needed here; the event just marks that the next drift is a fresh
    // one. The flying trick has no such handler because it keeps no side.
    drift.OnDeactivate.Add([this](float) { Drift_OnDeactivate(); }, this);
    LongTrick& onAir = tricks->OnAir();
    onAir.OnActivate.Add([this] { OnAir_OnActivate(); }, this);
    onAir.OnScoreUpdate.Add([this](float score) { OnAir_OnScoreUpdate(score); }, this);
    onAir.OnTimeout.Add([this] { OnAir_OnTimeout(); }, this);
    onAir.OnHide.Add([this] { OnAir_OnHide(); }, this);
}

void TrickPanel::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    CarTrickManager* tricks = _carTrick.Get();
    // If the car went first, its events went with it and clearing the flag is enough.
    if (!tricks) return;
    tricks->OnTotalScoreChange.RemoveOwner(this);
    tricks->OnSimpleTrickAdd.RemoveOwner(this);
    for (LongTrick* trick : {&tricks->Drift(), &tricks->OnAir()}) {
        trick->OnActivate.RemoveOwner(this);
        trick->OnScoreUpdate.RemoveOwner(this);
        trick->OnTimeout.RemoveOwner(this);
        trick->OnHide.RemoveOwner(this);
        trick->OnDeactivate.RemoveOwner(this);
    }
}

// ---- the labels ----

void TrickPanel::ShowLabel(const Ref<engine::CanvasGroup>& group, const Ref<engine::Text>& text,
                           bool shown) {
    if (group && text) TrickLabelMotion::Show(*group, *text, shown);
}

void TrickPanel::UpdateScore(const Ref<engine::Text>& text, const Ref<engine::Text>& header,
                             float score, int& pulses) {
    // The colour runs along the gradient with the score: 150 points is 0.5, 300 is 1.
    const glm::vec4 color = _scoreGradient.Evaluate(score / GradientFullScore);
    if (auto* t = text.Get()) {
        t->SetText(LongTrickScoreText(score));
        t->color = color;
    }
    if (auto* h = header.Get()) h->color = color;
    // The count advances even when there is no text to pulse.
    if (TakePulse(score, pulses))
        if (auto* t = text.Get()) TrickLabelMotion::Pulse(*t);
}

void TrickPanel::ShrinkScore(const Ref<engine::Text>& text) {
    if (auto* t = text.Get()) TrickLabelMotion::Shrink(*t);
}

void TrickPanel::Drift_OnActivate() {
    _driftIsActive = true;
    ShowLabel(_driftGroup, _driftText, true);
    _driftPulsingTime = 0;
    if (!_driftResetPosition) return;
    // A drift resumed before it banked keeps its side, even if the car now points the
    // other way; a fresh one measures it.
    _driftResetPosition = false;
    engine::Camera* camera = engine::Camera::main();
    CarTrickManager* tricks = _carTrick.Get();
    if (camera && tricks) {
        const Transform& view = camera->transform();
        // Read from the camera's point of view at this moment; later camera or car turns do not
        // change the side.
        _driftStartAngle = SignedAngle(view.forward(), tricks->transform().forward(), view.up());
    }
}

void TrickPanel::Drift_OnScoreUpdate(float score) {
    UpdateScore(_driftText, _driftHeader, score, _driftPulsingTime);
}

void TrickPanel::Drift_OnTimeout() { ShrinkScore(_driftText); }

void TrickPanel::Drift_OnHide() {
    // Update has stopped following the wheel by now, so the label fades out where it was last
    // placed.
    _driftIsActive = false;
    ShowLabel(_driftGroup, _driftText, false);
}

// Comes after the lingering time, so a drift resumed between hide and this point skips the
// measurement in Drift_OnActivate.
void TrickPanel::Drift_OnDeactivate() { _driftResetPosition = true; }

void TrickPanel::OnAir_OnActivate() {
    _onAirIsActive = true;
    ShowLabel(_onAirGroup, _onAirText, true);
    _onAirPulsingTime = 0;
}

void TrickPanel::OnAir_OnScoreUpdate(float score) {
    UpdateScore(_onAirText, _onAirHeader, score, _onAirPulsingTime);
}

void TrickPanel::OnAir_OnTimeout() { ShrinkScore(_onAirText); }

void TrickPanel::OnAir_OnHide() {
    _onAirIsActive = false;
    ShowLabel(_onAirGroup, _onAirText, false);
}

void TrickPanel::CarTrick_OnTotalScoreChange(int total) {
    if (auto* text = _totalScoreText.Get()) text->SetText(TotalScoreText(total));
}

void TrickPanel::CarTrick_OnSimpleTrickAdd(CarTrickManager::SimpleTrickType type,
                                           glm::vec3 position, int points) {
    engine::CanvasGroup* templateGroup = _simpleTrickTemplate.Get();
    if (!templateGroup) return;
    // Fallback when there is no main camera to project the trick's position.
    glm::vec2 screen = engine::RectTransform::Of(gameObject()).ScreenCenter();
    if (engine::Camera* camera = engine::Camera::main()) {
        const glm::vec3 p = camera->WorldToScreenPoint(position);
        screen = {p.x, p.y};
    }
    SimpleTrickPopup::Spawn(_popups, *templateGroup, transform(), screen, type, points);
    if (type == CarTrickManager::SimpleTrickType::wreckage) ShowWreckage(position);
}

void TrickPanel::ShowWreckage(const glm::vec3& position) {
    engine::Camera* camera = engine::Camera::main();
    Particles* particles = Particles::Instance();
    if (!camera || !particles) return;
    // Between the wreck and the lens, then held there as the camera moves on.
    const glm::vec3 lens = camera->transform().position();
    const glm::vec3 toCamera = lens - position;
    const float length = glm::length(toCamera);
    // A wreck practically at the lens has no usable direction; the burst then appears at the wreck
    // itself.
    const glm::vec3 d = length > 1e-5f ? toCamera / length : glm::vec3(0.0f);
    // Five units from the wreck towards the camera. With the wreck at the origin and the lens at
    // (0,0,20), it spawns at (0,0,5) and the offset handed to the keeper is (0,0,-15).
    const glm::vec3 spawn = position + 5.0f * d;
    GameObject* effect = particles->Wreckage(spawn);
    if (!effect) return;
    if (auto* keeper = effect->GetComponent<CameraPositionKeeper>())
        keeper->SetOffset(spawn - lens);
}

// ---- every frame ----

float TrickPanel::CanvasScale() const {
    // Converts canvas units to screen pixels: at a scale of 1.5 the drift label's 100 units become
    // 150 pixels. Without a canvas, units count as pixels.
    const engine::Canvas* canvas = engine::RectTransform::Of(gameObject()).canvas();
    return canvas ? canvas->scale() : 1.0f;
}

void TrickPanel::Update() {
    if (_driftIsActive) PlaceDriftLabel();
    if (_onAirIsActive) PlaceOnAirLabel();
}

void TrickPanel::PlaceDriftLabel() {
    engine::Camera* camera = engine::Camera::main();
    CarSkinManager* skins = _carSkinManager.Get();
    // Looked up on each call, so the label follows the wheels of whichever skin is active now.
    CarSkin* skin = skins ? skins->ActiveSkin() : nullptr;
    engine::CanvasGroup* group = _driftGroup.Get();
    if (!camera || !skin || !group) return;
    const auto& wheels = skin->WheelMeshes();
    const auto index = static_cast<std::size_t>(DriftWheelIndex(_driftStartAngle));
    // A skin with fewer than four wheels, or an empty entry, leaves the label where it was instead
    // of reading past the list.
    const Transform* wheel = index < wheels.size() ? wheels[index].Get() : nullptr;
    if (!wheel) return;
    const glm::vec3 p = camera->WorldToScreenPoint(wheel->position());
    // Moves the group, while the slide in TrickLabelMotion works on the number's own local
    // position.
    engine::RectTransform::Of(group->gameObject())
        .SetScreenPosition(glm::vec2(p.x, p.y) + DriftLabelShift(_driftStartAngle) * CanvasScale());
}

void TrickPanel::PlaceOnAirLabel() {
    engine::Camera* camera = engine::Camera::main();
    CarTrickManager* tricks = _carTrick.Get();
    engine::CanvasGroup* group = _onAirGroup.Get();
    if (!camera || !tricks || !group) return;
    // Follows the car's origin, not a wheel, so no skin is needed and the label stays centred
    // under the car.
    const glm::vec3 p = camera->WorldToScreenPoint(tricks->transform().position());
    engine::RectTransform::Of(group->gameObject())
        .SetScreenPosition(glm::vec2(p.x, p.y - OnAirLabelDrop * CanvasScale()));
}
