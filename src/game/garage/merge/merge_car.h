#pragma once
// A car standing on the merge board: grabbed, dragged over the board's floor, let go,
// gliding back or to a new cell, and its arrival animations. The board adds it to
// every car it places. The main car (the best one, on its own platform) drops in from
// above when it is new; its label stays put while it moves.
#include <functional>

#include "engine/base/maths.h"
#include "game/core/engine_names.h"

namespace CarsMerge {

class CarLevel;

class Car : public Component {
    SM_COMPONENT(Car, Component)
  public:
    static constexpr float DropHeight = 3.0f;
    static constexpr float DropTime = 0.5f;
    static constexpr float SquashTime = 0.15f;
    static constexpr float GrowTime = 0.3f;
    static constexpr float GlideTime = 0.2f;
    static constexpr float PunchTime = 0.3f;

    void Initialize(int id, bool scaleAnim, bool mainCar);
    // The finger takes the car / lets it go (gliding home when asked).
    void Touch();
    void Detouch(bool returnToBase);
    // A new resting place; the car glides there and then runs the callback.
    void Swap(const glm::vec3& position, std::function<void()> callback);

    int Id() const { return _id; }
    bool Dragging() const { return _drag; }
    const glm::vec3& BasePosition() const { return _basePosition; }
    // The main car's drop animation landed.
    Event<> OnDropDown;

    void OnDestroy() override;

  private:
    engine::Routine DragRoutine();
    void MoveToBase(std::function<void()> callback);
    // Where the pointer's ray meets the level of the car's resting place.
    bool PointerOnBoardPlane(glm::vec3& hit) const;

    int _id = 0;
    glm::vec3 _localScale{1.0f};
    glm::vec3 _basePosition{0.0f};
    Ref<CarLevel> _carLevel;
    bool _drag = false;
    glm::vec3 _offset{0.0f};
};

}  // namespace CarsMerge
