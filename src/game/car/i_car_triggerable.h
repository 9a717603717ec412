#pragma once
// A track piece that reacts when a race car enters one of its trigger volumes whose tag
// the car does not know itself (springboard gates, for one). The car calls it on a
// component of the trigger's own object.
class Car;

class ICarTriggerable {
  public:
    virtual ~ICarTriggerable() = default;
    virtual void OnCarTrigger(Car& car) = 0;
};
