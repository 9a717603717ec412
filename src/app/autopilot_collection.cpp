#include "app/autopilot_collection.h"

#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/key_save.h"
#include "game/garage/collection/car_slot.h"
#include "game/garage/collection/collection_open_button.h"
#include "game/garage/collection/collection_panel.h"
#include "game/garage/collection/red_dot_indicator.h"

namespace {

constexpr int Finger = 8;
// A person looks before the next tap.
constexpr double Pause = 0.4;
// The open button's object in the level's screens.
const char* const OpenButtonName = "Collection Button";

double Now() { return engine::Time::unscaledTime(); }

// Frames a slide of the strip takes, and how many slides a visit tries.
constexpr int DragSteps = 8;
constexpr int MaxSlides = 6;

// The whole tile is in view, so a tap on its centre lands on it.
bool OnScreen(engine::GameObject& element) {
    const glm::vec2 at = engine::RectTransform::Of(element).ScreenCenter();
    const glm::vec2 half =
        engine::RectTransform::Of(element).ScreenRect().width * 0.5f * glm::vec2(1.0f);
    const glm::vec2 screen = engine::Canvas::CurrentScreenSize();
    return at.x - half.x >= 0 && at.x + half.x <= screen.x && at.y > 0 && at.y < screen.y;
}

}  // namespace

bool AutopilotCollection::VisitDue(int levelsWon) { return levelsWon % 2 == 1; }

void AutopilotCollection::NewLevel() {
    _step = Step::Idle;
    _slides = 0;
    _panel.Reset();
    _target = -1;
}

bool AutopilotCollection::TapAt(glm::vec2 at) {
    engine::Input::InjectPointerDown(Finger, at);
    _fingerDown = true;
    _fingerAt = at;
    _waitUntil = Now() + Pause;
    return true;
}

bool AutopilotCollection::TapChild(const std::string& path) {
    CollectionPanel* panel = _panel.Get();
    engine::Transform* t = panel ? panel->transform().Find(path) : nullptr;
    if (!t || !t->gameObject().activeInHierarchy()) return false;
    auto* button = t->gameObject().GetComponent<engine::Button>();
    if (button && !button->IsInteractable()) return false;
    return TapAt(engine::RectTransform::Of(t->gameObject()).ScreenCenter());
}

bool AutopilotCollection::TapOpenButton() {
    for (engine::Button* b : engine::Engine::Current().FindObjectsOfType<engine::Button>()) {
        if (b->gameObject().name != OpenButtonName || !b->isActiveAndEnabled() ||
            !b->IsInteractable())
            continue;
        return TapAt(engine::RectTransform::Of(b->gameObject()).ScreenCenter());
    }
    return false;
}

int AutopilotCollection::PickModel() const {
    // The race car's own next step if it has a dot, else the first tile with a dot along
    // the strip, on screen or not.
    CollectionPanel* panel = _panel.Get();
    if (!panel) return -1;
    auto dotted = [](const CarSlot* slot) {
        return slot && slot->RedDot() && slot->RedDot()->Shown();
    };
    if (const CarSlot* own = panel->SlotOf(KeySave::GetInt(KeySave::selectedSkinId)); dotted(own))
        return own->Id();
    for (const auto& slot : panel->Slots())
        if (dotted(slot.Get())) return slot->Id();
    return -1;
}

void AutopilotCollection::SlideToward(engine::GameObject& tile) {
    // A thumb on the strip pushes the tile toward the middle of the screen.
    const glm::vec2 at = engine::RectTransform::Of(tile).ScreenCenter();
    const float width = engine::Canvas::CurrentScreenSize().x;
    const float push = glm::clamp(width * 0.5f - at.x, -width * 0.4f, width * 0.4f);
    _dragFrom = {width * 0.5f, at.y};
    _dragTo = _dragFrom + glm::vec2(push, 0.0f);
    _dragStep = 0;
    _dragging = true;
    ++_slides;
    engine::Input::InjectPointerDown(Finger, _dragFrom);
}

bool AutopilotCollection::Tick() {
    if (_fingerDown) {
        engine::Input::InjectPointerUp(Finger, _fingerAt);
        _fingerDown = false;
        return true;
    }
    if (_dragging) {
        if (_dragStep < DragSteps) {
            ++_dragStep;
            const float t = static_cast<float>(_dragStep) / static_cast<float>(DragSteps);
            engine::Input::InjectPointerMove(Finger, glm::mix(_dragFrom, _dragTo, t));
        } else {
            engine::Input::InjectPointerUp(Finger, _dragTo);
            _dragging = false;
            _waitUntil = Now() + Pause;
        }
        return true;
    }
    if (_step == Step::Done) return false;
    if (_step != Step::Idle && Now() < _waitUntil) return true;
    switch (_step) {
        case Step::Idle: {
            // A person finishes the garage's lesson first.
            if (!VisitDue(KeySave::GetInt(KeySave::level)) ||
                KeySave::GetInt(KeySave::carsMergeTutorialComplete) == 0 ||
                !CollectionOpenButton::AnythingAvailable())
                return false;
            if (!TapOpenButton()) return false;
            _panel.Reset(engine::Engine::Current().FindObjectOfType<CollectionPanel>(true));
            _coinsBefore = KeySave::Coins();
            _raceCarBefore = KeySave::GetInt(KeySave::selectedSkinId);
            ++_visits;
            _step = Step::Opened;
            return true;
        }
        case Step::Opened:
            _target = PickModel();
            if (_target < 0 || !_panel->SlotOf(_target) || _slides > MaxSlides) {
                _step = Step::Leaving;  // nothing in reach after all
                return true;
            }
            if (!OnScreen(_panel->SlotOf(_target)->gameObject())) {
                SlideToward(_panel->SlotOf(_target)->gameObject());
                return true;
            }
            _targetOwned = CollectionPanel::IsOwned(_target);
            TapAt(engine::RectTransform::Of(_panel->SlotOf(_target)->gameObject()).ScreenCenter());
            _step = Step::TileTapped;
            return true;
        case Step::TileTapped:
            if (!TapChild("Buy Button")) TapChild("Upgrade Panel/Upgrade Button");
            _step = Step::Pressed;
            return true;
        case Step::Pressed:
            if (KeySave::Coins() < _coinsBefore) ++(_targetOwned ? _upgrades : _purchases);
            // Upgrading another owned model picked it as the race car on the way: a person
            // who only meant to upgrade it goes back to the car they drove. A bought model
            // stays the race car.
            _step = _targetOwned && KeySave::GetInt(KeySave::selectedSkinId) != _raceCarBefore &&
                            _panel && _panel->SlotOf(_raceCarBefore)
                        ? Step::Reselect
                        : Step::Leaving;
            return true;
        case Step::Reselect: {
            engine::GameObject& tile = _panel->SlotOf(_raceCarBefore)->gameObject();
            if (!OnScreen(tile) && _slides <= 2 * MaxSlides) {
                SlideToward(tile);
                return true;
            }
            TapAt(engine::RectTransform::Of(tile).ScreenCenter());
            _step = Step::Leaving;
            return true;
        }
        case Step::Leaving:
            TapChild("Close Button");
            _step = Step::Done;
            return true;
        case Step::Done:
            break;
    }
    return false;
}
