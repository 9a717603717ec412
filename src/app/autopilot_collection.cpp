#include "app/autopilot_collection.h"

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

bool OnScreen(engine::GameObject& element) {
    const glm::vec2 at = engine::RectTransform::Of(element).ScreenCenter();
    const glm::vec2 screen = engine::Canvas::CurrentScreenSize();
    return at.x > 0 && at.y > 0 && at.x < screen.x && at.y < screen.y;
}

}  // namespace

bool AutopilotCollection::VisitDue(int levelsWon) { return levelsWon % 2 == 1; }

void AutopilotCollection::NewLevel() {
    _step = Step::Idle;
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
    // The cheapest thing with a red dot, as a careful player would.
    CollectionPanel* panel = _panel.Get();
    if (!panel) return -1;
    int best = -1;
    for (const auto& slot : panel->Slots()) {
        if (!slot || !slot->RedDot() || !slot->RedDot()->Shown()) continue;
        if (!OnScreen(slot->gameObject())) continue;
        best = slot->Id();
        break;
    }
    return best;
}

bool AutopilotCollection::Tick() {
    if (_fingerDown) {
        engine::Input::InjectPointerUp(Finger, _fingerAt);
        _fingerDown = false;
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
            ++_visits;
            _step = Step::Opened;
            return true;
        }
        case Step::Opened:
            _target = PickModel();
            if (_target < 0 || !_panel->SlotOf(_target)) {
                _step = Step::Pressed;  // nothing in reach after all: leave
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
            TapChild("Close Button");
            _step = Step::Done;
            return true;
        case Step::Done:
            break;
    }
    return false;
}
