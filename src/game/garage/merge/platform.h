#pragma once
// A cell of the merge board (or the main platform): where a car stands, what the
// finger presses, and where a dropped car is sorted into a merge, a swap or a return.
// Touches reach it through the garage screen's touch area, which casts the finger's
// ray from the board camera onto the platforms' colliders.
#include "engine/render/components/particle_system.h"
#include "game/core/engine_names.h"

namespace CarsMerge {

class Car;

class Platform : public Component {
    SM_COMPONENT(Platform, Component)
  public:
    static constexpr int MergeBurst = 30;
    static constexpr int LandingBurst = 50;

    int Id() const { return _id; }
    void SetId(int id) { _id = id; }
    Car* GetCar() const { return _car.Get(); }
    void SetCar(Car* car);
    void CarOnDropDown();
    // The burst over a cell where two cars just became one.
    void PlayMergeEffect();

    // The finger went down on this platform's collider / came up after that.
    void OnTouchDown();
    void OnTouchUp();
    bool Dragging() const { return _drag; }

    void OnDisable() override;

  private:
    int _id = 0;
    Ref<engine::ParticleSystem> _spawnEffect;
    Ref<engine::ParticleSystem> _mergeEffect;
    Ref<Car> _car;
    bool _drag = false;
};

}  // namespace CarsMerge
