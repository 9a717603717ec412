#pragma once
// The order of the win screen's finish list: cars that crossed the line in order of
// arrival, then the ones still racing, nearest to the player's car first (the one
// registered earlier first on equal distances).
#include <vector>

class Car;
class Game;

class FinishList {
  public:
    FinishList() = delete;
    static constexpr int Rows = 3;

    static std::vector<Car*> Order(const std::vector<Car*>& finished,
                                   const std::vector<Car*>& notFinished);
    static std::vector<Car*> Order(const Game& game);
    // Whether the car is the player's (it carries the player's driver).
    static bool IsPlayer(const Car& car);
};
