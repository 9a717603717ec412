#pragma once
// The autopilot's visits to the collection: now and then, when the button that opens
// the collection is on screen and the coins buy or upgrade something, it opens the
// screen, slides the strip until the first tile with a red dot is in view, taps it,
// presses its buy or upgrade button (after an upgrade it taps its race car's tile again,
// since tapping the upgraded tile chose that model), and closes the screen, all by
// touches on the screen like a person's. One visit at most per level.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/ref.h"

class CollectionPanel;
namespace engine {
class GameObject;
}

class AutopilotCollection {
  public:
    // Levels on which a visit is due: the first chance and then about every other one.
    static bool VisitDue(int levelsWon);

    // Call once per frame; true while a visit holds the finger (the autopilot waits).
    bool Tick();
    // A new level scene: a visit may come up again.
    void NewLevel();

    int Visits() const { return _visits; }
    int Purchases() const { return _purchases; }
    int Upgrades() const { return _upgrades; }

  private:
    enum class Step { Idle, Opened, TileTapped, Pressed, Reselect, Leaving, Done };
    bool TapAt(glm::vec2 at);
    bool TapChild(const std::string& path);
    bool TapOpenButton();
    int PickModel() const;
    void SlideToward(engine::GameObject& tile);

    Step _step = Step::Idle;
    double _waitUntil = 0;
    engine::Ref<CollectionPanel> _panel;
    int _target = -1;
    bool _targetOwned = false;
    bool _fingerDown = false;
    glm::vec2 _fingerAt{0.0f};
    bool _dragging = false;
    glm::vec2 _dragFrom{0.0f};
    glm::vec2 _dragTo{0.0f};
    int _dragStep = 0;
    int _slides = 0;
    int _coinsBefore = 0;
    int _raceCarBefore = 0;
    int _visits = 0;
    int _purchases = 0;
    int _upgrades = 0;
};
