#pragma once
// The autopilot's visit to the paint screen: on the first level where the garage's paint
// button can be pressed it taps it (or it starts on a paint screen that is already
// open), taps the car on two spots that belong to different palette rows, gives each
// row a new colour by dragging the picker's hue strip and its square, and saves. A new
// top car wipes the painted colours; like a player who repaints now and then rather than
// every new car, it comes back for a wiped car only once RepaintLevels levels have
// passed since its last visit. Every touch is a pointer event on the screen, like a
// person's.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

class AutopilotPainter {
  public:
    // Levels from one visit to the next at the soonest.
    static constexpr int RepaintLevels = 4;

    // Call once per frame, after the engine ran it. True while the painter has the
    // finger: the rest of the autopilot waits until it is done.
    bool Tick();

    bool done() const { return _step == Step::Done; }
    // Rows painted on the current (or last) visit, and the visits that ended in a save.
    int rowsPainted() const { return _rowsPainted; }
    int visits() const { return _visits; }
    // Stop after painting, before the save (pictures of the screen take it there).
    void HoldBeforeSave(bool hold) { _holdBeforeSave = hold; }

  private:
    enum class Step {
        LookForButton,
        WaitForScreen,
        Choose,
        TapCar,
        DragHue,
        DragSquare,
        Save,
        Done
    };
    struct Stroke {
        std::vector<glm::vec2> points;  // down at the first, moves, up at the last
        std::size_t next = 0;
    };

    bool TapPaintButton();
    void ChooseSpots();
    void Begin(Step step, Stroke stroke);
    // Plays the stroke one point per frame; true once the finger is up.
    bool PlayStroke();
    Stroke PickerStroke(bool hueStrip, int row) const;
    void Wait(double seconds);

    Step _step = Step::LookForButton;
    Stroke _stroke;
    bool _fingerDown = false;
    double _waitUntil = 0;
    double _openDeadline = 0;
    double _pressableSince = -1;  // when a paint button was first seen pressable, -1: not now  //
                                  // after the tap on a paint button: when to stop waiting
    std::vector<glm::vec2> _spots;
    int _rowsPainted = 0;
    int _visits = 0;
    std::uint64_t _visitedOn = 0;  // the level scene of the last visit
    int _visitedLevel = 0;         // and its level number
    bool _holdBeforeSave = false;
    std::uint64_t _retriedOn = 0;  // the level on which a tap on a paint button is repeated
    std::uint64_t _gaveUpOn = 0;   // the level on which a paint button did not open the screen
};
