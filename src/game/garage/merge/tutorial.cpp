/*
 * Runs the lesson as a small state machine, driven first by a button click and then by the board's
 * merge event. Start picks the step from the number of cars on the board; step 1 leads to step 2,
 * or back to itself while there are fewer than two cars, and step 2 ends by saving the completed
 * flag. Both steps animate the same finger, so its tweens are cleared between them.
 */
#include "game/garage/merge/tutorial.h"

#include "engine/core/instantiate.h"
#include "engine/render/components/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/core/key_save.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "game/garage/merge/merge_car.h"
#include "game/garage/merge/transform_tweens.h"

namespace CarsMerge {

SM_DEFINE_COMPONENT(Tutorial) {
    f("_step1Panel", &Tutorial::_step1Panel);
    f("_step1DublicateButton", &Tutorial::_step1DublicateButton);
    f("_buttonsPanel", &Tutorial::_buttonsPanel);
    f("_mergeCarsText", &Tutorial::_mergeCarsText);
    f("_raceButton", &Tutorial::_raceButton);
    f("_finger", &Tutorial::_finger);
    f("paintButton", &Tutorial::paintButton);
}

namespace {

engine::Tweens& Scheduler() { return engine::Engine::Current().tweens(); }

// The hand is a screen element: its place is its pivot's screen point.
engine::Tween MoveOnScreen(engine::RectTransform& rect, glm::vec2 to, float seconds) {
    Ref<engine::RectTransform> target(&rect);
    // Tagged with the transform, the same key that the scale tweens of the finger carry.
    return Scheduler()
        .To([target] { return target ? target->ScreenPosition() : glm::vec2(0.0f); },
            [target](glm::vec2 p) {
                if (target) target->SetScreenPosition(p);
            },
            to, seconds)
        .SetTarget(&rect.transform());
}

}  // namespace

bool Tutorial::Completed() { return KeySave::GetInt(KeySave::carsMergeTutorialComplete) == 1; }

void Tutorial::SetCompleted(bool) { KeySave::SetInt(KeySave::carsMergeTutorialComplete, 1); }

void Tutorial::Start() {
    if (Completed()) return;
    // Stays locked for the whole lesson; EndStep2 is what unlocks it.
    if (auto* paint = paintButton.Get()) paint->SetInteractable(false);
    CarsMergeManager* board = CarsMergeManager::Instance();
    // The current step is not saved, so it is worked out from the board: a player who returns with
    // two cars goes straight to step 2.
    if (board && board->ActiveCars().size() >= 2)
        StartStep2();
    else
        StartStep1();
}

void Tutorial::OnDestroy() {
    // The event is static and outlives this object, while its handler captures this, so it has to
    // be removed here.
    CarsMergeManager::OnCarsMerge.RemoveOwner(this);
    StopFinger();
    if (auto* copy = _step1Copy.Get()) copy->onClick.RemoveOwner(this);
}

void Tutorial::StopFinger() {
    // Step 2's sequence is held by handle, but the step 1 pulse is not kept anywhere and can only
    // be found by its target.
    _handSequence.Kill();
    if (Transform* finger = _finger.Get()) TransformTweens::Stop(*finger);
}

void Tutorial::StartStep1() {
    _step = Step::one;
    GameObject* panel = _step1Panel.Get();
    engine::Button* original = _step1DublicateButton.Get();
    if (!panel || !original) return;
    panel->SetActive(true);
    // The copy lies exactly over the button it stands for.
    auto* source = original->gameObject().GetComponent<engine::RectTransform>();
    GameObject* copyObject = engine::Instantiate(original->gameObject(), &panel->transform());
    // The copy is forced to be active, and below to be clickable, whatever state the original is
    // in, because its click is the one way out of this step.
    copyObject->SetActive(true);
    auto* copy = copyObject->GetComponent<engine::Button>();
    auto* copyRect = copyObject->GetComponent<engine::RectTransform>();
    if (source && copyRect) {
        // With both anchors at one point the size delta is the whole size, so the copy fits even
        // if the original stretches with its parent. The pivot is set before the position because
        // the position is that of the pivot.
        copyRect->SetSizeDelta(source->size());
        copyRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        copyRect->SetPivot(source->pivot());
        copyRect->SetScreenPosition(source->ScreenPosition());
    }
    _step1Copy.Reset(copy);
    if (copy) {
        copy->SetInteractable(true);
        copy->onClick.Add([this] { EndStep1(); }, this);
    }
    if (Transform* finger = _finger.Get()) {
        finger->gameObject().SetActive(true);
        if (auto* hand = finger->gameObject().GetComponent<engine::RectTransform>();
            hand && copyRect)
            hand->SetScreenPosition(copyRect->ScreenCenter());
        // The pulse starts from the current scale, so a size left by an interrupted pulse is reset
        // first. It then swings between 1 and 0.8, half a second each way, until StopFinger.
        finger->SetLocalScale(glm::vec3(1.0f));
        TransformTweens::Scale(*finger, glm::vec3(FingerPulseScale, FingerPulseScale, 1.0f),
                               FingerPulseTime)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void Tutorial::EndStep1() {
    if (_step != Step::one) return;
    // The copy buys nothing itself: it raises the real button's click and leaves the work to the
    // handlers there. Only a car that is on the board when this call returns counts in the check
    // below.
    if (engine::Button* original = _step1DublicateButton.Get()) original->onClick.Raise();
    if (GameObject* panel = _step1Panel.Get()) panel->SetActive(false);
    // The old copy goes before StartStep1 can run again, so repeated attempts do not pile up
    // copies on the panel.
    if (engine::Button* copy = _step1Copy.Get()) engine::Destroy(&copy->gameObject());
    _step1Copy.Reset();
    StopFinger();
    // The purchase went through an ad, or could not happen: show step 1 again rather
    // than point at a merge that the board cannot make.
    CarsMergeManager* board = CarsMergeManager::Instance();
    if (!board || board->ActiveCars().size() < 2) {
        StartStep1();
        return;
    }
    StartStep2();
}

namespace {

// Two cars on the board can be merged: the lesson's second step has something to show.
bool HasEqualPair(const std::vector<int>& cells) {
    // Cells below 0 never match each other: {-1, 3, -1, 5} gives false, {-1, 3, -1, 3} gives true
    // for the two 3s.
    for (std::size_t a = 0; a < cells.size(); ++a)
        for (std::size_t b = a + 1; b < cells.size(); ++b)
            if (cells[a] >= 0 && cells[a] == cells[b]) return true;
    return false;
}

}  // namespace

void Tutorial::StartStep2() {
    CarsMergeManager* board = CarsMergeManager::Instance();
    // A board with no two equal cars (a save from elsewhere) would hide the buttons with
    // no way out: the lesson ends here instead.
    if (board && !HasEqualPair(board->FieldData())) {
        _step = Step::two;
        // This also saves the lesson as complete, so it does not come back when the board later
        // gains a pair.
        EndStep2();
        return;
    }
    _step = Step::two;
    if (GameObject* buttons = _buttonsPanel.Get()) buttons->SetActive(false);
    if (GameObject* hint = _mergeCarsText.Get()) hint->SetActive(true);
    Transform* finger = _finger.Get();
    if (finger) finger->gameObject().SetActive(true);
    // Added before the early returns below, so a merge still ends the lesson when there is no
    // finger, camera or second car to animate.
    CarsMergeManager::OnCarsMerge.Add([this] { EndStep2(); }, this);
    if (!finger || !board || !board->Camera()) return;
    const std::vector<Car*> cars = board->ActiveCars();
    if (cars.size() < 2) return;
    const glm::vec3 a = board->Camera()->WorldToScreenPoint(cars[0]->BasePosition());
    const glm::vec3 b = board->Camera()->WorldToScreenPoint(cars[1]->BasePosition());
    auto* hand = finger->gameObject().GetComponent<engine::RectTransform>();
    if (!hand) return;
    finger->SetLocalScale(glm::vec3(1.0f));
    hand->SetScreenPosition({b.x, b.y});
    // Two tweens writing the same scale would fight, so any earlier motion ends before the new
    // sequence is built.
    StopFinger();
    _handSequence = Scheduler().Sequence();
    // One round takes 2 seconds: shrink to 0.8 in 0.5, slide to the first car in 1, grow back in
    // 0.5. The callback then puts the hand back on the second car, as each loop must begin there.
    _handSequence
        .Append(TransformTweens::Scale(*finger, glm::vec3(FingerPulseScale, FingerPulseScale, 1.0f),
                                       FingerPulseTime))
        .Append(MoveOnScreen(*hand, {a.x, a.y}, HandMoveTime))
        .Append(TransformTweens::Scale(*finger, glm::vec3(1.0f), FingerPulseTime))
        .AppendCallback([hand = Ref<engine::RectTransform>(hand), b] {
            if (hand) hand->SetScreenPosition({b.x, b.y});
        })
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(finger);
}

void Tutorial::EndStep2() {
    // Removed first, so later merges do not end the lesson again.
    CarsMergeManager::OnCarsMerge.RemoveOwner(this);
    SetCompleted(true);
    _step = Step::none;
    if (GameObject* buttons = _buttonsPanel.Get()) buttons->SetActive(true);
    if (GameObject* hint = _mergeCarsText.Get()) hint->SetActive(false);
    StopFinger();
    if (Transform* finger = _finger.Get()) finger->gameObject().SetActive(false);
    if (engine::Button* race = _raceButton.Get()) {
        // The tween starts from the current scale, so this line sets the lower end of the swing:
        // 0.9 to 1.1 and back, one second each way.
        race->transform().SetLocalScale(glm::vec3(0.9f, 0.9f, 1.0f));
        TransformTweens::Scale(race->transform(), glm::vec3(1.1f, 1.1f, 1.0f), 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (auto* paint = paintButton.Get()) paint->SetInteractable(true);
}

}  // namespace CarsMerge
