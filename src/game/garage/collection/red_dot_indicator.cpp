/*
 * Keeps the dots in step through one shared list and one shared event: a change in SetActive
 * raises the dot's rank, and dots of higher rank then scan the list. Initialize joins both and
 * OnDestroy leaves both, so neither keeps pointing at a destroyed dot.
 */
#include "game/garage/collection/red_dot_indicator.h"

#include <algorithm>

SM_DEFINE_COMPONENT(RedDotIndicator) { f("_levelId", &RedDotIndicator::_levelId); }

void RedDotIndicator::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _image.Reset(gameObject().GetComponent<engine::Image>());
    if (auto* image = _image.Get()) image->SetEnabled(false);
    _dots.push_back(this);
    OnStateChange.Add([this](int level) { OnStateChangeHandler(level); }, this);
    // A dot created after lower ones were lit picks up their state here instead of waiting for the
    // next change.
    OnStateChangeHandler(0);
}

void RedDotIndicator::OnDestroy() {
    if (!_initialized) return;
    std::erase(_dots, this);
    OnStateChange.RemoveOwner(this);
}

void RedDotIndicator::SetActive(bool value) {
    Initialize();
    if (value == _active) return;
    _active = value;
    if (auto* image = _image.Get()) image->SetEnabled(value);
    OnStateChange.Raise(_levelId);
}

bool RedDotIndicator::Shown() const {
    const engine::Image* image = _image.Get();
    return image && image->enabled() && gameObject().activeInHierarchy();
}

void RedDotIndicator::OnStateChangeHandler(int level) {
    // Equal ranks are skipped too, so a dot does not answer its own event.
    if (level >= _levelId) return;
    const bool lowerLit = std::any_of(_dots.begin(), _dots.end(), [this](const RedDotIndicator* d) {
        return d->_levelId < _levelId && d->_active;
    });
    if (auto* image = _image.Get()) image->SetEnabled(lowerLit);
}
