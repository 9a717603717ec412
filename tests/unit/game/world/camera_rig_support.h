#pragma once
// A level built in code for the camera tests: the player's car and the chase rig
// (root with PlayerCam > lens > shake holder with ShakeCam > tilted part > main camera),
// on an engine that runs exactly one physics step per frame.
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/render/components/camera.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/car/player_car_control.h"
#include "game/ui/ui_controller.h"
#include "game/world/player_cam.h"
#include "game/world/shake_cam.h"

namespace camera_test {

inline engine::EngineOptions OneStepPerFrame() {
    engine::EngineOptions options;
    options.targetFrameRate = 50;  // a 0.02 s frame: one 0.02 s physics step each
    return options;
}

inline glm::vec3 Euler(float pitch, float yaw, float roll = 0.0f) { return {pitch, yaw, roll}; }

// Degrees of the rotation about the x axis (for a rotation about x only).
inline float TiltDegrees(const glm::quat& q) { return glm::degrees(2.0f * std::atan2(q.x, q.w)); }

class CameraLevel {
  public:
    CameraLevel() {
        engine::Log::ClearLines();
        engine::Log::SetEcho(false);
        engine::Prefs::Close();
    }
    ~CameraLevel() { engine::Log::SetEcho(true); }

    // The player's car at a pose. With a body it has a drive model and a rigid body
    // that coasts (no gravity, no drag) at `speedKmh` along its nose.
    Car* MakePlayer(const glm::vec3& position, const glm::vec3& euler, bool withBody = false,
                    float speedKmh = 0.0f) {
        GameObject* o = GameObject::Create("Player");
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        engine::Rigidbody* rb = nullptr;
        if (withBody) {
            rb = o->AddComponent<engine::Rigidbody>();
            rb->SetUseGravity(false);
            controller = o->AddComponent<CarController>();
            controller->SetMaxSpeed(1000.0f);  // let the tests go past the reference speed
        }
        car = o->AddComponent<Car>();
        driver = o->AddComponent<PlayerCarControl>();
        if (rb) rb->SetVelocity(o->transform().forward() * (speedKmh / 3.6f));
        return car;
    }

    void MakeRig(const glm::vec3& position = glm::vec3(0.0f),
                 const glm::vec3& euler = glm::vec3(0.0f), bool withShake = true) {
        rigRoot = GameObject::Create("Camera Rig");
        rigRoot->transform().SetPosition(position);
        rigRoot->transform().SetEulerAngles(euler);
        lens = Child("Lens", rigRoot);
        GameObject* holder = Child("Shake", lens);
        tilt = Child("Tilt", holder);
        GameObject* view = Child("Main Camera", tilt);
        view->tag = "MainCamera";
        camera = view->AddComponent<engine::Camera>();
        rig = rigRoot->AddComponent<PlayerCam>();
        if (withShake) shake = holder->AddComponent<ShakeCam>();
    }

    void MakeUI() { ui = GameObject::Create("Canvas")->AddComponent<UIController>(); }

    Transform& RigTransform() const { return rigRoot->transform(); }

    engine::Engine e{OneStepPerFrame()};
    Car* car = nullptr;
    PlayerCarControl* driver = nullptr;
    CarController* controller = nullptr;
    GameObject* rigRoot = nullptr;
    GameObject* lens = nullptr;
    GameObject* tilt = nullptr;
    engine::Camera* camera = nullptr;
    PlayerCam* rig = nullptr;
    ShakeCam* shake = nullptr;
    UIController* ui = nullptr;

  private:
    static GameObject* Child(const char* name, GameObject* parent) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        return o;
    }
};

}  // namespace camera_test
