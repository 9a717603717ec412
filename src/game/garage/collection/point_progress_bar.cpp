/*
 * Gathers the pips once, on Awake or on the first update, whichever comes first, and then swaps
 * their sprites by index.
 */
#include "game/garage/collection/point_progress_bar.h"

SM_DEFINE_COMPONENT(PointProgressBar) { f("_activeSprite", &PointProgressBar::_activeSprite); }

void PointProgressBar::Awake() { CollectPoints(); }

void PointProgressBar::CollectPoints() {
    if (_collected) return;
    _collected = true;
    for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true)) {
        // The bar's own background is not a pip.
        if (&image->gameObject() == &gameObject()) continue;
        _points.emplace_back(image);
    }
    // Has to be read before UpdateProgress changes a sprite, or the dim look could be the lit one.
    if (!_points.empty()) _inactiveSprite = _points.front()->spritePath();
}

// A count above the number of pips lights them all; zero or less lights none.
void PointProgressBar::UpdateProgress(int activePoints) {
    CollectPoints();
    for (std::size_t i = 0; i < _points.size(); ++i)
        if (engine::Image* pip = _points[i].Get())
            pip->SetSprite(static_cast<int>(i) < activePoints ? _activeSprite : _inactiveSprite);
}

int PointProgressBar::LitPoints() const {
    int lit = 0;
    for (const auto& pip : _points)
        if (pip && pip->spritePath() == _activeSprite && _activeSprite != _inactiveSprite) ++lit;
    return lit;
}
