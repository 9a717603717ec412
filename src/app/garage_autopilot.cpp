/*
 * Works through the open garage one gesture at a time. Each frame Tick first carries on a tap or
 * drag already begun; otherwise, once the pause is over, Act carries out the plan that Next reads
 * afresh from the screen and the board. HasWork asks the same Next, so both agree on what is left
 * to do. Gestures span several frames, and their state lives in the members between calls.
 */
#include "app/garage_autopilot.h"

#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/components/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/key_save.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "game/garage/merge/merge_panel.h"
#include "game/garage/merge/new_car_popup.h"
#include "game/garage/merge/platform.h"
#include "game/garage/merge/tutorial.h"
#include "game/ui/ui_controller.h"

namespace {

// Not the race autopilot's fingers.
constexpr int GarageTapFinger = 5;
constexpr int GarageDragFinger = 4;

double RealTime() { return engine::Time::unscaledTime(); }

bool Visible(const engine::Button* button) {
    return button && button->isActiveAndEnabled() && button->IsInteractable();
}

}  // namespace

bool GarageAutopilot::Tick() {
    // Gestures come before the garage check, so a finger that went down is lifted even if the
    // garage closes in the meantime. The release uses the stored point, wherever the button is by
    // then.
    if (_tapDown) {
        engine::Input::InjectPointerUp(GarageTapFinger, _tapAt);
        _tapDown = false;
        return true;
    }
    if (_dragging) {
        // The finger slides over a few frames, as a hand does, then lets go over the cell.
        if (_dragStep < _options.dragSteps) {
            ++_dragStep;
            // With 8 steps the moves land at 1/8, 2/8 and so on up to 8/8, so the finger is
            // already over the target cell a frame before it lifts. With 0 steps this branch is
            // skipped and nothing is divided by zero.
            const float t = static_cast<float>(_dragStep) / static_cast<float>(_options.dragSteps);
            engine::Input::InjectPointerMove(GarageDragFinger, glm::mix(_dragFrom, _dragTo, t));
        } else {
            engine::Input::InjectPointerUp(GarageDragFinger, _dragTo);
            _dragging = false;
            ++_drags;
        }
        return true;
    }
    UIController* ui = UIController::Instance();
    if (!ui || !ui->IsGarageOpen()) {
        _inGarage = false;
        return false;
    }
    const double now = RealTime();
    // First frame of a visit: the purchase count starts again and the settle time holds back the
    // first action.
    if (!_inGarage) {
        _inGarage = true;
        _purchasesThisVisit = 0;
        _nextActionAt = now + _options.settleTime;
    }
    if (now < _nextActionAt) return true;
    // The gap runs from the start of a gesture, not its end. When nothing could be pressed the
    // time stays as it is, so the next frame tries again.
    if (Act()) _nextActionAt = now + _options.actionGap;
    return true;
}

bool GarageAutopilot::TapButton(engine::Button* button) {
    if (!Visible(button)) return false;
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return false;
    _tapAt = rect->ScreenCenter();
    engine::Input::InjectPointerDown(GarageTapFinger, _tapAt);
    _tapDown = true;
    ++_taps;
    return true;
}

// Goes on past buttons of that name that are hidden or disabled, until one takes the tap.
bool GarageAutopilot::TapNamed(const char* name) {
    for (engine::Button* b : engine::Engine::Current().FindObjectsOfType<engine::Button>())
        if (b->gameObject().name == name && TapButton(b)) return true;
    return false;
}

// The order is the priority: popup and lesson come before the board, and merging comes before
// buying, so coins are spent only when no equal pair is left. Racing is what remains.
GarageAutopilot::Plan GarageAutopilot::Next() const {
    UIController* ui = UIController::Instance();
    CarsMerge::MergePanel* panel = ui ? ui->MergePanel() : nullptr;
    if (!ui || !ui->IsGarageOpen() || !panel || !panel->isActiveAndEnabled())
        return Plan::none;  // no garage, or another screen is over it
    if (CarsMerge::NewCarPopup* popup = panel->Popup(); popup && popup->IsShown())
        return Plan::closePopup;
    if (auto* lesson = engine::Engine::Current().FindObjectOfType<CarsMerge::Tutorial>())
        if (lesson->CurrentStep() == CarsMerge::Tutorial::Step::one) return Plan::lesson;
    int from = -1, to = -1;
    if (EqualPair(from, to)) return Plan::merge;
    if (CanBuy()) return Plan::buy;
    return Plan::race;
}

bool GarageAutopilot::HasWork() const {
    const Plan plan = Next();
    return plan != Plan::none && plan != Plan::race;
}

bool GarageAutopilot::Act() {
    switch (Next()) {
        case Plan::closePopup:
            return TapNamed("OK Button");
        case Plan::lesson: {
            auto* lesson = engine::Engine::Current().FindObjectOfType<CarsMerge::Tutorial>();
            return lesson && TapButton(lesson->Step1Button());
        }
        case Plan::merge:
            return DragEqualCars();
        case Plan::buy:
            if (!TapNamed("Buy Button")) return false;
            // Counts the press on the button, not a confirmed purchase; CanBuy compares this count
            // with the limit.
            ++_purchasesThisVisit;
            return true;
        case Plan::race:
            return TapNamed("Race Button");
        case Plan::none:
            break;
    }
    return false;
}

// Negative cells never pair. The later cell is dragged onto the earlier one, and a pair replaces
// the best so far only if its value is strictly higher: for cells 2, 5, 2, 5 the first find is
// from 2 to 0, then the fives win with from 3 to 1.
bool GarageAutopilot::EqualPair(int& from, int& to) const {
    CarsMergeManager* board = CarsMergeManager::Instance();
    if (!board || !board->Camera()) return false;
    const std::vector<int>& cells = board->FieldData();
    from = -1;
    to = -1;
    for (std::size_t a = 0; a < cells.size(); ++a)
        for (std::size_t b = a + 1; b < cells.size(); ++b)
            if (cells[a] >= 0 && cells[a] == cells[b] &&
                (from < 0 || cells[a] > cells[static_cast<std::size_t>(from)])) {
                from = static_cast<int>(b);
                to = static_cast<int>(a);
            }
    return from >= 0;
}

bool GarageAutopilot::DragEqualCars() {
    int from = -1, to = -1;
    if (!EqualPair(from, to)) return false;
    // EqualPair has just succeeded, so the board and its camera are known to exist here.
    CarsMergeManager* board = CarsMergeManager::Instance();
    engine::Camera* camera = board->Camera();
    const glm::vec3 a =
        camera->WorldToScreenPoint(board->GetPlatform(from)->transform().position());
    const glm::vec3 b = camera->WorldToScreenPoint(board->GetPlatform(to)->transform().position());
    _dragFrom = {a.x, a.y};
    _dragTo = {b.x, b.y};
    _dragStep = 0;
    _dragging = true;
    engine::Input::InjectPointerDown(GarageDragFinger, _dragFrom);
    return true;
}

bool GarageAutopilot::CanBuy() const {
    CarsMergeManager* board = CarsMergeManager::Instance();
    if (!board || board->GetFreeCells().empty() || _purchasesThisVisit >= _options.maxPurchases)
        return false;
    // What the price label says, against the coins on screen.
    return KeySave::Coins() >= board->CarPrice();
}
