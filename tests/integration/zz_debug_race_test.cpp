// Temporary: prints a race's progress.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/autopilot.h"
#include "engine/core/scene.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/car/player_car_control.h"
#include "game/core/game.h"
#include "game/core/game_session.h"
#include "engine/physics/components/rigidbody.h"

// Checks nothing: it races with the autopilot and prints a row per second, plus a line for each
// reset and finish.
TEST(DebugRace, Print) {
    Game::ResetFirstLaunch();
    SessionOptions o;
    o.headless = true;
    o.persistentStore = false;
    o.assetDir = SM_ASSET_DIR;
    // SEED in the environment picks the race, 7 without it; text that is not a number gives seed
    // 0.
    o.seed = std::getenv("SEED") ? std::atoi(std::getenv("SEED")) : 7;
    GameSession session(o);
    session.Start();
    auto& e = session.engine();
    Autopilot::Options ao; ao.pressContinue = false;
    Autopilot pilot(ao);
    double next = 0;
    std::vector<engine::Ref<Car>> cars;
    // Game time, not wall time: the race is cut off at 150 s if cars are still out.
    while (e.time().time < 150) {
        e.RunFrame();
        pilot.Tick();
        // Retried each frame until cars are found, then never again, so each car gets its handlers
        // once.
        if (Game::Instance() && cars.empty()) {
            for (Car* c : e.FindObjectsOfType<Car>()) cars.emplace_back(c);
            for (auto& c : cars) {
                std::string n = c->gameObject().name;
                engine::Ref<Car> rc(c);
                c->OnDropInWorldBounds.Add([n, &e, rc] { auto p = rc->transform().position(); std::printf("  %.2f %s RESET at (%.1f %.1f %.1f) v=%.0f\n", e.time().time, n.c_str(), p.x, p.y, p.z, rc->Controller()->CurrentSpeed()); });
                c->OnFinish.Add([n, &e] { std::printf("  %.2f %s FINISH\n", e.time().time, n.c_str()); });
            }
        }
        if (e.time().time >= next) {
            // Steps by exactly 1 so rows keep to whole seconds: a row at 2.01 is followed by one
            // at 3 or just after.
            next += 1.0;
            std::printf("t=%.0f", e.time().time);
            for (auto& c : cars) {
                if (!c) continue;
                auto p = c->transform().position();
                auto f = c->transform().forward();
                auto u = c->transform().up();
                // u is the height of the car's up vector: 1 upright, 0 on its side, negative
                // upside down.
                std::printf(" | %s (%.1f %.1f %.1f) v=%.0f f=(%.2f %.2f) u=%.2f g=%d %s", c->gameObject().name.c_str(), p.x, p.y, p.z,
                            c->Controller()->CurrentSpeed(), f.x, f.z, u.y, c->Controller()->IsGrounded(), c->IsFinished() ? "FIN" : "");
            }
            std::printf("\n");
        }
        // The 5 s minimum keeps a list that is empty early on from ending the loop.
        if (Game::Instance() && Game::Instance()->NotFinishedCars().empty() && e.time().time > 5) break;
    }
}
