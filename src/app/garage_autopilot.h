#pragma once
// The autopilot's hand in the garage: it plays the merge board as a person would, with
// taps on the screen's buttons and drags of cars from cell to cell, all as pointer
// events the UI routes. It looks at the board (which car stands where) but never calls
// it: it answers the lesson, closes the new-car popup, drags two equal cars together
// while there are any, buys while a car is affordable and a cell is free (a dozen cars
// at most in one visit, as a person would), and then presses the race button.
#include <glm/vec2.hpp>

namespace engine {
class Button;
}

class GarageAutopilot {
  public:
    struct Options {
        float settleTime = 0.6f;  // real seconds after the garage appears before the first action
        float actionGap = 0.35f;  // real seconds between two actions (glides and pops run out)
        int dragSteps = 8;        // frames a drag takes from one cell to the other
        int maxPurchases = 12;    // cars bought in one visit at most
    };

    GarageAutopilot() : GarageAutopilot(Options{}) {}
    explicit GarageAutopilot(Options options) : _options(options) {}

    // Call once per frame after the engine ran it; true while the garage is on screen
    // (the race autopilot waits meanwhile).
    bool Tick();

    // A tap or a drag is under way (the finger is down).
    bool MidGesture() const { return _tapDown || _dragging; }
    // The garage is on screen and something is left to do on the board before the
    // race (the other visits, painting and the collection, wait until it is done).
    bool HasWork() const;

    int taps() const { return _taps; }
    int drags() const { return _drags; }

  private:
    enum class Plan { none, closePopup, lesson, merge, buy, race };
    Plan Next() const;
    bool Act();
    bool TapButton(engine::Button* button);
    bool TapNamed(const char* name);
    // The two cells of the best equal pair (the highest level that stands twice).
    bool EqualPair(int& from, int& to) const;
    bool CanBuy() const;
    bool DragEqualCars();

    Options _options;
    bool _inGarage = false;
    double _nextActionAt = 0;
    bool _tapDown = false;
    glm::vec2 _tapAt{0.0f};
    // A drag in progress: from, to, and how many move steps are done.
    bool _dragging = false;
    glm::vec2 _dragFrom{0.0f};
    glm::vec2 _dragTo{0.0f};
    int _dragStep = 0;
    int _purchasesThisVisit = 0;
    int _taps = 0;
    int _drags = 0;
};
