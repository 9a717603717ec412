#pragma once
// A bare race car for the finish-list and win screens: a Car at (0, 0, z). The player's
// carries its driver and trick scoring (handed back through `tricks`), a bot its
// nickname label, which draws a name and flag from the level's nicknaming.
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "game/car/car.h"
#include "game/car/player_car_control.h"
#include "game/tricks/car_trick_manager.h"
#include "game/world/bot_nickname_info.h"

namespace test_support {

inline Car* MakeFinishListCar(const char* name, bool isPlayer, float z, CarTrickManager*& tricks) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform().SetPosition({0, 0, z});
    Car* car = o->AddComponent<Car>();
    if (isPlayer) {
        o->AddComponent<PlayerCarControl>();
        tricks = o->AddComponent<CarTrickManager>();
    } else {
        engine::GameObject* label = engine::GameObject::Create("Bot Nickname");
        label->transform().SetParent(&o->transform(), false);
        label->AddComponent<BotNicknameInfo>()->Init({0, 2, 0});
    }
    return car;
}

}  // namespace test_support
