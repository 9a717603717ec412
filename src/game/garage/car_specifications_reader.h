#pragma once
// Turns the catalogue document into records, refusing anything the garage could not
// use: every problem is a ContentError that names the asset and the entry.
#include <string>

#include "engine/core/reflection.h"
#include "game/garage/car_specifications.h"

class CarSpecificationsReader {
  public:
    CarSpecificationsReader() = delete;

    // `shownName` names the asset in error messages ("Resources/JSONs/...json").
    static CarSpecifications::Json Read(const engine::Json& document, const std::string& shownName);
};
