#pragma once
// The three figures the garage screens show for a car model at an upgrade level:
// health, speed and steering, with their whole-number texts.
#include <string>

class CarSlotUIValues {
  public:
    // Model `id` at its saved upgrade level.
    explicit CarSlotUIValues(int id);
    // Model `id` at `level` (the collection previews the next level this way).
    CarSlotUIValues(int id, int level);

    float Health() const { return _health; }
    float Speed() const { return _speed; }
    float Steering() const { return _steering; }

    // Rounded to a whole number, halves away from zero: 18.75 reads "19", 12.5 "13".
    std::string HealthString() const;
    std::string SpeedString() const;
    std::string SteeringString() const;

  private:
    float _health = 0.0f;
    float _speed = 0.0f;
    float _steering = 0.0f;
};
