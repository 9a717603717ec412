/*
 * Move applies a driver's input in a fixed order, and later writes replace earlier ones:
 * ApplyDrive brakes all wheels, then Move sets the rear brakes again. FixedUpdate keeps the
 * grounded flag that Move and its helpers read to choose between motor drive on the ground and
 * levelling in the air. Both work on the wheels SetSkin collected, and empty slots are skipped.
 * Speeds are compared in km/h, while the body's velocity is in m/s.
 */
#include "game/car/car_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/numbers.h"
#include "engine/core/reflection.h"
#include "game/car/car_math.h"
#include "game/garage/car_skin.h"

SM_DEFINE_COMPONENT(CarController) {}

namespace {
constexpr float KmhPerMs = 3.6f;
}  // namespace

void CarController::Awake() { m_Rigidbody.Reset(gameObject().GetComponent<engine::Rigidbody>()); }

void CarController::Start() {
    // The body is reached through the first wheel, so without a skin the centre of mass stays as
    // it was.
    if (engine::WheelCollider* wheel = m_WheelColliders[0].Get())
        if (engine::Rigidbody* body = wheel->attachedRigidbody())
            body->SetCenterOfMass(m_CentreOfMassOffset);
    // Locked rear wheels: the wheel treats any brake beyond what stops it as a full stop.
    m_MaxHandbrakeTorque = std::numeric_limits<float>::max();
    m_Rigidbody.Reset(gameObject().GetComponent<engine::Rigidbody>());
}

void CarController::SetSkin() {
    CarSkin* skin = nullptr;
    // A replaced skin can remain a child until the end of the frame, so the last one found wins.
    for (CarSkin* s : gameObject().GetComponentsInChildren<CarSkin>()) skin = s;
    // Cleared first, so a missing skin or a short wheel list leaves empty slots instead of the old
    // model's wheels.
    m_WheelColliders = {};
    m_WheelMeshes = {};
    if (!skin) return;
    const auto& colliders = skin->WheelColliders();
    const auto& meshes = skin->WheelMeshes();
    for (std::size_t i = 0; i < WheelCount; ++i) {
        if (i < colliders.size()) m_WheelColliders[i] = colliders[i];
        if (i < meshes.size()) m_WheelMeshes[i] = meshes[i];
    }
}

float CarController::CurrentSpeed() const {
    engine::Rigidbody* rb = m_Rigidbody.Get();
    return rb ? glm::length(rb->velocity()) * KmhPerMs : 0.0f;
}

void CarController::SetUpgradeValue(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    // A value of 0.5 gives torque 13000, steering 5 and inertia 0.25.
    _torque = (6.0f + 14.0f * v) * 1000.0f;
    _bodySteeringPower = 2.0f + 6.0f * v;
    _inertiaPower = 0.5f * v;
    Log::Info(gameObject().name + " - set torque " + engine::ShortestFloat(_torque) +
              " / steering " + engine::ShortestFloat(_bodySteeringPower) + " / inertia " +
              engine::ShortestFloat(_inertiaPower));
}

void CarController::FixedUpdate() {
    bool grounded = false;
    for (const auto& ref : m_WheelColliders) {
        engine::WheelCollider* wheel = ref.Get();
        if (!wheel || !wheel->isGrounded()) continue;
        grounded = true;
        _lastTrackPosition = transform().position();
    }
    // Listeners hear changes only; the flag starts false, so the first contact raises true.
    if (grounded != _isGrounded) {
        _isGrounded = grounded;
        OnGroundedStateChange.Raise(grounded);
    }
}

void CarController::Move(const CarInput& input) {
    _input = input;
    for (std::size_t i = 0; i < WheelCount; ++i) {
        engine::WheelCollider* wheel = m_WheelColliders[i].Get();
        Transform* mesh = m_WheelMeshes[i].Get();
        if (!wheel || !mesh) continue;
        glm::vec3 position;
        glm::quat rotation;
        wheel->GetWorldPose(position, rotation);
        mesh->SetPositionAndRotation(position, rotation);
    }

    const float accel = std::clamp(input.throttle, 0.0f, 1.0f);
    const float steering = std::clamp(input.steer, -1.0f, 1.0f);
    // Left unclamped so that a negative brake can still be recognised below.
    const float footbrake = input.brake;
    const float handbrake = std::clamp(footbrake, 0.0f, 1.0f);

    const float steerAngle = steering * m_MaximumSteerAngle;
    for (std::size_t i = 0; i < 2; ++i)
        if (engine::WheelCollider* wheel = m_WheelColliders[i].Get())
            wheel->SetSteerAngle(steerAngle);

    AddBodySteering(steering);
    ApplyDrive(accel, footbrake);
    CapSpeed();

    // Must follow ApplyDrive, whose rear brake torque it replaces: brake 0 frees the rear wheels,
    // and 1 applies the full handbrake torque. The clamp to 1 keeps the product within float
    // range.
    if (footbrake >= 0.0f) {
        for (std::size_t i = 2; i < WheelCount; ++i)
            if (engine::WheelCollider* wheel = m_WheelColliders[i].Get())
                wheel->SetBrakeTorque(handbrake * m_MaxHandbrakeTorque);
    }

    engine::Rigidbody* rb = m_Rigidbody.Get();
    if (engine::WheelCollider* wheel = m_WheelColliders[0].Get())
        if (engine::Rigidbody* body = wheel->attachedRigidbody())
            body->AddForce(-transform().up() * m_Downforce * glm::length(body->velocity()));

    CheckForWheelSpin();

    if (!rb) return;
    if (_isGrounded) {
        // Turns the direction of travel toward the nose without changing speed. Inertia 0.25 with
        // a 0.02 s step allows 0.005 rad; inertia 0 changes nothing.
        rb->SetVelocity(car_math::RotateTowards(rb->velocity(), transform().forward(),
                                                _inertiaPower * Time::fixedDeltaTime()));
    }
    // Applied per step, not per second: after ten steps about 60% of the spin is left.
    rb->SetAngularVelocity(rb->angularVelocity() * 0.95f);
    // Pushes along world X in proportion to how far the nose points that way: 0 when facing +Z,
    // 3000 at 30 degrees of yaw.
    if (!_isGrounded)
        rb->AddForce(glm::vec3(1.0f, 0.0f, 0.0f) * m_AirHorizontalForce * transform().forward().x);
}

void CarController::AddBodySteering(float steering) {
    engine::Rigidbody* rb = m_Rigidbody.Get();
    if (!rb) return;
    // Fades the yaw in with speed, so a standing car can't spin on the spot: half strength at 10
    // km/h, full from 20.
    const float k = std::clamp(CurrentSpeed() / 20.0f, 0.0f, 1.0f);
    const float yaw = _bodySteeringPower * steering * k;
    // Turning about the car's own up axis: the current rotation followed by the yaw.
    glm::quat rotation =
        rb->rotation() * glm::angleAxis(yaw * car_math::Deg2Rad, glm::vec3(0.0f, 1.0f, 0.0f));
    // In the air the pitch is drawn to -5 degrees while yaw and roll are kept, by at most 0.4
    // degrees in a 0.02 s step.
    if (!_isGrounded) {
        const glm::vec3 euler = engine::EulerDegreesFromQuat(rotation);
        const glm::quat level = engine::QuatFromEulerDegrees({-5.0f, euler.y, euler.z});
        rotation =
            car_math::RotateTowards(rotation, level, m_AirRotatePower * Time::fixedDeltaTime());
    }
    rb->MoveRotation(rotation);
}

void CarController::ApplyDrive(float accel, float footbrake) {
    // Off the ground nothing is written here, so motor torques and the speed factor keep their
    // last grounded values.
    if (!_isGrounded) return;
    const float speed = CurrentSpeed();
    // Fades the motor out over the last 10 km/h: with a cap of 100, full up to 90, half at 95,
    // none from 100.
    _torqueSpeedFactor = std::clamp((_maxSpeed - speed) / 10.0f, 0.0f, 1.0f);
    const float f = _torqueSpeedFactor;
    for (std::size_t i = 0; i < WheelCount; ++i) {
        engine::WheelCollider* wheel = m_WheelColliders[i].Get();
        if (!wheel) continue;
        // Wheels the drive type leaves out get no torque at all: otherwise the reverse
        // torque of a stop at the start line would stay on them for the whole race.
        const bool front = i < 2;
        float share = 0.0f;
        switch (m_CarDriveType) {
            case CarDriveType::FrontWheelDrive:
                share = front ? 0.5f : 0.0f;
                break;
            case CarDriveType::RearWheelDrive:
                share = front ? 0.0f : 0.5f;
                break;
            case CarDriveType::FourWheelDrive:
                share = 0.25f;
                break;
        }
        // The shares add up to 1 for each drive type. With torque 4000 and full throttle below the
        // fade, rear drive gives each rear wheel 2000.
        wheel->SetMotorTorque(f * _torque * share * accel);
    }

    engine::Rigidbody* rb = m_Rigidbody.Get();
    const glm::vec3 velocity = rb ? rb->velocity() : glm::vec3(0.0f);
    // The speed test is needed as well, because Angle returns 0 for a car at rest and would count
    // it as rolling forward.
    const bool rollingForward =
        speed > 5.0f && car_math::Angle(transform().forward(), velocity) < 50.0f;
    for (const auto& ref : m_WheelColliders) {
        engine::WheelCollider* wheel = ref.Get();
        if (!wheel) continue;
        if (rollingForward) {
            wheel->SetBrakeTorque(m_BrakeTorque * footbrake);
        } else if (footbrake > 0.0f) {
            // The brake is released so the wheel can turn, and the reverse torque replaces the
            // motor torque set above.
            wheel->SetBrakeTorque(0.0f);
            wheel->SetMotorTorque(-m_ReverseTorque * footbrake);
        }
    }
}

void CarController::CapSpeed() {
    engine::Rigidbody* rb = m_Rigidbody.Get();
    if (!rb || CurrentSpeed() <= _maxSpeed) return;
    const glm::vec3 v = rb->velocity();
    const glm::vec3 target = car_math::NormalizedOrZero(v) * (_maxSpeed / KmhPerMs);
    // Eases toward the cap instead of cutting to it: a 0.02 s step removes 4% of the excess, so
    // 110 km/h with a cap of 100 becomes 109.6.
    rb->SetVelocity(v + (target - v) * std::clamp(2.0f * Time::fixedDeltaTime(), 0.0f, 1.0f));
}

void CarController::CheckForWheelSpin() {
    bool allSliding = true;
    for (std::size_t i = 0; i < WheelCount; ++i) {
        WheelContact& contact = _wheelContacts[i];
        contact.wheel = m_WheelColliders[i].Get();
        contact.grounded = contact.wheel && contact.wheel->GetGroundHit(contact.hit);
        // The magnitude is compared, so slides to either side count. A missing or airborne wheel
        // is not sliding, which also rules out an all-wheel skid.
        contact.sliding = contact.grounded && std::fabs(contact.hit.sidewaysSlip) >= m_SlipLimit;
        if (!contact.sliding) allSliding = false;
    }
    // Raised on every call, before any skid change is announced. Listeners get a reference to the
    // array that the next call overwrites.
    OnWheelContacts.Raise(_wheelContacts);
    if (allSliding != _allWheelsSkidding) {
        _allWheelsSkidding = allSliding;
        OnSkiddingStateChange.Raise(allSliding);
    }
}
