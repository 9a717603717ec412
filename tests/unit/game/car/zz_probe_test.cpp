// Temporary probe.
#include <cstdio>
#include <cstdlib>

#include "car_fixture.h"
#include "game/core/game.h"
#include "engine/physics/components/wheel_collider.h"

namespace car_test {
// These tests print measurements and assert nothing, so a pass says only that the run got to its
// end. The numbers on stdout are the result.
class Probe : public CarWorld {};
TEST_F(Probe, Drive) {
    Ground();
    Car* car = DrivenCar();
    auto* c = car->Controller();
    // One second without throttle lets the car settle on its wheels before the measured run.
    Seconds(1);
    driver->accel = 1;
    // Twelve samples half a second apart cover six seconds of full throttle.
    for (int i = 0; i < 12; ++i) {
        Seconds(0.5);
        auto* rb = car->Rigidbody();
        std::printf("t=%.1f v=%.1f pos=(%.2f %.3f %.2f) g=%d", e.time().fixedTime, c->CurrentSpeed(), car->transform().position().x,
                    car->transform().position().y, car->transform().position().z, c->IsGrounded());
        for (auto& w : c->WheelColliders()) {
            // A fresh hit for each wheel keeps one wheel's slip and force from being printed for
            // the next.
            engine::WheelHit h;
            bool g = w->GetGroundHit(h);
            std::printf(" [m=%.0f b=%.0g rpm=%.0f g=%d fs=%.2f ss=%.2f F=%.0f]", w->motorTorque(), w->brakeTorque(), w->rpm(), g, h.forwardSlip, h.sidewaysSlip, h.force);
        }
        std::printf(" mass=%.0f\n", rb->mass());
    }
}
}  // namespace car_test
namespace car_test {
TEST_F(Probe, Track) {
    GameObject* t = engine::Resources::LoadPrefab("Prefabs/Race Cars/Player Car");
    (void)t;
    // The level's road as it is in the scene.
    GameObject* road = GameObject::Create("Road");
    auto* mc = road->AddComponent<engine::MeshCollider>();
    // The mesh is named by its asset path after the component is added, so Rebuild has to follow
    // before the car lands on it.
    mc->mesh = "Meshes/Tracks/Level 1/Road 0";
    mc->Rebuild();
    Car* car = DrivenCar({0, 40.05f, 0});
    auto* c = car->Controller();
    Seconds(1);
    driver->accel = 1;
    // Thirty half-second samples give fifteen seconds of driving along the road.
    for (int i = 0; i < 30; ++i) {
        Seconds(0.5);
        // The last value is the height of the car's up vector: 1 when level, 0 on its side, -1 on
        // its roof.
        std::printf("t=%.1f v=%.1f pos=(%.2f %.3f %.2f) g=%d up=%.3f", e.time().fixedTime, c->CurrentSpeed(), car->transform().position().x,
                    car->transform().position().y, car->transform().position().z, c->IsGrounded(), car->transform().up().y);
        for (auto& w : c->WheelColliders()) {
            engine::WheelHit h;
            bool g = w->GetGroundHit(h);
            std::printf(" [rpm=%.0f g=%d fs=%.2f F=%.0f]", w->rpm(), g, h.forwardSlip, h.force);
        }
        std::printf("\n");
    }
}
}  // namespace car_test
namespace car_test {
TEST_F(Probe, Models) {
    Ground();
    std::vector<std::pair<Car*, std::string>> cars;
    const char* names[] = {"Citroen", "Porsche911", "Mustang", "Tesla", "Ecto"};
    // Cars stand side by side ten units apart, at x = -20, -10, 0, 10 and 20, to keep them out of
    // each other's way.
    float x = -20;
    for (const char* n : names) {
        GameObject* o = GameObject::Create(n);
        o->transform().SetPosition({x, 0.05f, 0});
        x += 10;
        auto* rb = o->AddComponent<engine::Rigidbody>();
        // Mass, drag, upgrade value and throttle are equal for all five cars, so differences in
        // the printed speeds come from the models.
        rb->SetMass(1000); rb->SetDrag(0.1f);
        auto* c = o->AddComponent<CarController>();
        o->AddComponent<Car>();
        // The model is hung under the car before SetSkin runs; the controller can pick up only a
        // model that is already there.
        engine::Instantiate(*engine::Resources::LoadPrefab(std::string("Prefabs/Cars/") + n), &o->transform());
        c->SetSkin();
        c->SetUpgradeValue(0);
        auto* d = o->AddComponent<TestDriver>();
        d->accel = 1;
        cars.push_back({o->GetComponent<Car>(), n});
    }
    for (int i = 0; i < 10; ++i) {
        Seconds(1);
        std::printf("t=%.0f", e.time().fixedTime);
        // All cars start at z = 0, so z is also the distance driven.
        for (auto& [c, n] : cars) std::printf("  %s %.1f (z=%.1f)", n.c_str(), c->Controller()->CurrentSpeed(), c->transform().position().z);
        std::printf("\n");
    }
}
}  // namespace car_test
namespace car_test {
TEST_F(Probe, Spin) {
    Ground();
    Car* car = DrivenCar();
    auto* c = car->Controller();
    c->SetUpgradeValue(0.3f);
    // The brake holds the car while it settles, then is released just before the throttle opens,
    // so the run starts from rest.
    driver->footbrake = 1;
    Seconds(1);
    driver->footbrake = 0;
    driver->accel = 1;
    for (int i = 0; i < 24; ++i) {
        Seconds(0.5);
        std::printf("t=%.1f v=%.1f f=%.2f", e.time().fixedTime, c->CurrentSpeed(), c->TorqueSpeedFactor());
        for (auto& w : c->WheelColliders()) std::printf(" [m=%.0f rpm=%.0f]", w->motorTorque(), w->rpm());
        std::printf("\n");
    }
}
}  // namespace car_test
namespace car_test {
TEST_F(Probe, Creep) {
    Ground();
    Car* car = DrivenCar({0, 0.05f, 0});
    auto* c = car->Controller();
    // Setting the environment variable FB to any value, even 0, presses the brake fully; leaving
    // it unset keeps the brake off. Comparing both runs shows how far a car without set throttle
    // drifts.
    driver->footbrake = std::getenv("FB") ? 1.0f : 0.0f;
    for (int i = 0; i < 10; ++i) {
        Seconds(1);
        // Four decimals of z make movements far below a centimetre visible.
        std::printf("t=%.0f z=%.4f v=%.3f", e.time().fixedTime, car->transform().position().z, c->CurrentSpeed());
        for (auto& w : c->WheelColliders()) { engine::WheelHit h; w->GetGroundHit(h); std::printf(" [m=%.0f b=%.0g rpm=%.1f fs=%.3f F=%.0f]", w->motorTorque(), w->brakeTorque(), w->rpm(), h.forwardSlip, h.force); }
        std::printf("\n");
    }
}
}  // namespace car_test
namespace car_test {
TEST_F(Probe, Back) {
    Ground();
    // Turned by 180 degrees, the car faces negative z, so the velocity forced below carries it
    // forwards in its own frame but backwards along the track.
    Car* car = DrivenCar({0.0f, 0.05f, 0.0f}, Yaw(180.0f));
    Seconds(1);
    auto* hook = car->gameObject().AddComponent<StepHook>();
    engine::Rigidbody* rb = car->Rigidbody();
    // Setting the velocity again on each step overrides engine, drag and friction, so the car
    // holds 4 units a second.
    hook->onStep = [rb] { rb->SetVelocity({0, 0, -4}); };
    // Raised after the hook is in place, so no step of the race runs without the forced velocity.
    Game::OnStartGameAction.Raise();
    for (int i = 0; i < 20; ++i) {
        Steps(10);
        // Dividing by 3.6 turns km/h into metres a second, so v can be compared directly with the
        // forced 4.
        std::printf("t=%.1f stuck=%.2f v=%.2f fz=%.2f z=%.2f\n", e.time().fixedTime, car->StuckTime(), car->Controller()->CurrentSpeed() / 3.6f, car->transform().forward().z, car->transform().position().z);
    }
}
}  // namespace car_test
namespace car_test {
TEST_F(Probe, Tween) {
    std::vector<std::pair<int, float>> calls;
    auto make = [&](int id) {
        // The setter copies id, a parameter that is gone once make returns, and refers to calls,
        // which outlives the steps. Fixed update ties the tween to the steps that Steps runs; its
        // value goes from 1 to 0 in half a second.
        return e.tweens().To([] { return 1.0f; }, [&calls, id](float v) { calls.push_back({id, v}); }, 0.0f, 0.5f).SetUpdate(engine::UpdateKind::Fixed);
    };
    engine::Tween t = make(1);
    Steps(10);
    t.Kill(false);
    // The same handle now holds a second tween. In the printed id:value pairs, a 1 after the first
    // 2 would mean the killed tween still writes.
    t = make(2);
    Steps(30);
    for (auto& [id, v] : calls) std::printf("%d:%.3f ", id, v);
    std::printf("\n");
}
}  // namespace car_test
