/*
 * Works out a car model's three garage figures once, at construction, from its catalogue entry and
 * an upgrade level; the text getters only round the stored results.
 */
#include "game/garage/car_slot_ui_values.h"

#include "engine/base/numbers.h"
#include "game/garage/car_specifications.h"

namespace {
std::string WholeNumber(float value) {
    return engine::FormatNumber(value, "0", engine::Midpoint::AwayFromZero);
}
}  // namespace

CarSlotUIValues::CarSlotUIValues(int id)
    : CarSlotUIValues(id, CarSpecifications::GetCarUpgradeLevel(id)) {}

CarSlotUIValues::CarSlotUIValues(int id, int level) {
    const CarSpecifications::Item item = CarSpecifications::GetCarItem(id);
    const float power = CarSpecifications::GetSpecificationValue(item.power, level);
    const float health = CarSpecifications::GetSpecificationValue(item.health, level);
    _health = health;
    // With power 0.5 and health 100, speed is 0.5 × 100 + 50 = 100 and steering is 100 × (5 + 5) /
    // 100 = 10.
    _speed = power * 100.0f + 50.0f;
    _steering = health * (power * 10.0f + 5.0f) / 100.0f;
}

std::string CarSlotUIValues::HealthString() const { return WholeNumber(_health); }
std::string CarSlotUIValues::SpeedString() const { return WholeNumber(_speed); }
std::string CarSlotUIValues::SteeringString() const { return WholeNumber(_steering); }
