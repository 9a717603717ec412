#pragma once
// A small world for car tests: a fresh engine with the game's components, an in-memory
// store, the car catalogue, flat ground, and race cars built from the shipped prefabs.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/rigidbody.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/core/engine_names.h"
#include "game/game_components.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/car_specifications.h"

namespace car_test {

// Drives a car's model with fixed inputs every physics step, as a driver would.
class TestDriver : public Component {
    SM_COMPONENT(TestDriver, Component)
  public:
    void FixedUpdate() override {
        if (auto* c = gameObject().GetComponent<CarController>())
            c->Move({steering, accel, footbrake});
        if (onStep) onStep();
    }
    float steering = 0.0f;
    float accel = 0.0f;
    float footbrake = 0.0f;
    std::function<void()> onStep;
};

// Runs a callback every physics step (before the physics moves anything).
class StepHook : public Component {
    SM_COMPONENT(StepHook, Component)
  public:
    void FixedUpdate() override {
        if (onStep) onStep();
    }
    std::function<void()> onStep;
};

inline glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

class CarWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::Close();
        Log::SetEcho(false);
        RegisterGameComponents();
        CarSkinManager::ResetSkinLists();
        if (!CarSpecifications::IsLoaded()) CarSpecifications::LoadJson();
    }
    void TearDown() override { engine::Prefs::Close(); }

    // A static box whose top face is at `top`, centred at (x, z).
    engine::BoxCollider* Ground(float top = 0.0f, glm::vec3 size = {400.0f, 1.0f, 2000.0f},
                                float z = 400.0f) {
        GameObject* g = GameObject::Create("Ground");
        g->transform().SetPosition({0.0f, top - size.y * 0.5f, z});
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->Rebuild();
        return box;
    }

    // A player race car from the shipped prefab, its driver switched off, driven by a
    // TestDriver instead. Model: the saved selected skin (0 unless a test sets it).
    Car* DrivenCar(glm::vec3 position = {0.0f, 0.05f, 0.0f},
                   glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        Car* car = RaceCar("Prefabs/Race Cars/Player Car", position, rotation);
        for (const auto& c : car->gameObject().components())
            if (TypeName(*c) == "PlayerCarControl" || TypeName(*c) == "BotCarControl")
                c->SetEnabled(false);
        driver = car->gameObject().AddComponent<TestDriver>();
        return car;
    }

    Car* RaceCar(const std::string& prefab, glm::vec3 position,
                 glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        GameObject* t = engine::Resources::LoadPrefab(prefab);
        EXPECT_NE(t, nullptr) << prefab;
        GameObject* o = engine::Instantiate(*t, position, rotation);
        return o->GetComponent<Car>();
    }

    // Runs physics steps (frames of exactly one fixed step each would drift from the
    // 60 fps clock, so whole frames are run until the step count is reached).
    void Steps(int count) {
        const double end = e.time().fixedTime + count * e.time().fixedDeltaTime - 1e-6;
        while (e.time().fixedTime < end) e.RunFrame();
    }
    void Seconds(double s) { Steps(static_cast<int>(s / e.time().fixedDeltaTime + 0.5)); }
    // Steps until `done` or `limit` seconds; returns the seconds it took (or -1).
    double StepUntil(const std::function<bool()>& done, double limit) {
        const double start = e.time().fixedTime;
        while (e.time().fixedTime - start < limit) {
            Steps(1);
            if (done()) return e.time().fixedTime - start;
        }
        return -1.0;
    }

    engine::Engine e;
    TestDriver* driver = nullptr;
};

}  // namespace car_test
