/*
 * Builds the finish list by keeping the arrival order of the finished cars and appending the
 * others, sorted by distance to the player's car.
 */
#include "game/ui/win/finish_list.h"

#include <algorithm>

#include "engine/base/maths.h"
#include "game/car/car.h"
#include "game/car/player_car_control.h"
#include "game/race/game.h"

bool FinishList::IsPlayer(const Car& car) {
    return car.gameObject().GetComponent<PlayerCarControl>() != nullptr;
}

std::vector<Car*> FinishList::Order(const std::vector<Car*>& finished,
                                    const std::vector<Car*>& notFinished) {
    std::vector<Car*> order = finished;
    const Car* player = nullptr;
    for (const auto* list : {&finished, &notFinished})
        for (const Car* car : *list)
            if (!player && IsPlayer(*car)) player = car;
    // With the player in neither list, the driver's car serves as the reference point; if that is
    // missing too, the racing cars keep their given order.
    if (!player)
        if (const auto* driver = PlayerCarControl::Instance()) player = driver->GetCar();

    std::vector<Car*> racing = notFinished;
    if (player) {
        const glm::vec3 from = player->transform().position();
        // A player still racing is at distance 0 from itself, so it leads this part. With A
        // finished, and B at 30, the player and C at 10 still racing, the result is A, player, C,
        // B.
        std::stable_sort(racing.begin(), racing.end(), [from](const Car* a, const Car* b) {
            return glm::distance(a->transform().position(), from) <
                   glm::distance(b->transform().position(), from);
        });
    }
    order.insert(order.end(), racing.begin(), racing.end());
    return order;
}

std::vector<Car*> FinishList::Order(const Game& game) {
    return Order(game.FinishedCars(), game.NotFinishedCars());
}
