#pragma once
// The drive model of a race car: turns a driver's inputs into wheel torques, steer
// angles and direct corrections of the car's body every physics step. The wheels carry
// the car and give grip and slip; on top of that the body is yawed for crisp turns, its
// speed is capped and aligned with its nose, its spin is damped and it levels itself in
// the air. It reports when the car leaves or touches the ground and when all four wheels
// slide sideways (a drift).
#include <array>

#include "engine/base/maths.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/wheel_collider.h"
#include "game/car/car_drive_type.h"
#include "game/car/car_input.h"
#include "game/core/engine_names.h"

class CarController : public Component {
    SM_COMPONENT(CarController, Component)
  public:
    static constexpr int WheelCount = 4;
    using WheelArray = std::array<Ref<engine::WheelCollider>, WheelCount>;
    // What a wheel met in one physics step: the ground (and how it touched it) or the air,
    // and whether it slid sideways past the slip limit.
    struct WheelContact {
        engine::WheelCollider* wheel = nullptr;
        bool grounded = false;
        engine::WheelHit hit;
        bool sliding = false;
    };
    using WheelContacts = std::array<WheelContact, WheelCount>;

    // Shared by every car; a car created afterwards takes the current values. The
    // tuning panel may change the four defaults at run time.
    static inline float DefaultMaxSpeed = 100.0f;  // km/h; cameras and effects divide by it
    static inline float DefaultTorque = 4000.0f;
    static inline float DefaultBodySteeringPower = 2.0f;
    static inline float DefaultInertiaPower = 0.0f;
    static inline float m_MaximumSteerAngle = 30.0f;  // degrees at full steering
    static inline float m_AirHorizontalForce = 6000.0f;

    void Awake() override;
    void Start() override;
    // The ground check; runs whether or not a driver calls Move this step.
    void FixedUpdate() override;

    // One drive step, called by the car's driver every physics step with what it wants
    // this step (steering + turns right; the brake, at low speed or going backwards,
    // reverses).
    void Move(const CarInput& input);
    // What the driver asked for in the last drive step.
    const CarInput& LastInput() const { return _input; }
    // Power from an upgrade value in [0, 1] (clamped): torque 6000..20000, body steering
    // 2..8 degrees per step, forward inertia 0..0.5 rad/s. The speed cap is kept.
    void SetUpgradeValue(float value);
    // Takes the wheels from the car's active skin: the last CarSkin among its children.
    void SetSkin();

    float CurrentSpeed() const;  // km/h
    float MaxSpeed() const { return _maxSpeed; }
    void SetMaxSpeed(float kmh) { _maxSpeed = kmh; }
    float Torque() const { return _torque; }
    void SetTorque(float torque) { _torque = torque; }
    float BodySteeringPower() const { return _bodySteeringPower; }
    float InertiaPower() const { return _inertiaPower; }
    CarDriveType DriveType() const { return m_CarDriveType; }
    void SetDriveType(CarDriveType type) { m_CarDriveType = type; }
    // Where the car was in the last physics step in which a wheel touched the ground.
    glm::vec3 LastTrackPosition() const { return _lastTrackPosition; }
    // The largest body yaw (degrees) the player's steering aims at.
    float MaxBodyAngle() const { return _angleDisableControl; }
    float SlipLimit() const { return m_SlipLimit; }
    bool IsGrounded() const { return _isGrounded; }
    bool AllWheelsSkidding() const { return _allWheelsSkidding; }
    float TorqueSpeedFactor() const { return _torqueSpeedFactor; }
    // Index 0 and 1 steer (front), 2 and 3 are the rear wheels.
    const WheelArray& WheelColliders() const { return m_WheelColliders; }
    engine::Rigidbody* Body() const { return m_Rigidbody.Get(); }

    Event<bool> OnGroundedStateChange;
    Event<bool> OnSkiddingStateChange;
    // Every physics step, once the wheels have been checked: the wheels' effects follow it.
    Event<const WheelContacts&> OnWheelContacts;

  private:
    void AddBodySteering(float steering);
    void ApplyDrive(float accel, float footbrake);
    void CapSpeed();
    void CheckForWheelSpin();

    Ref<engine::Rigidbody> m_Rigidbody;
    WheelArray m_WheelColliders;
    std::array<Ref<Transform>, WheelCount> m_WheelMeshes;
    WheelContacts _wheelContacts;
    glm::vec3 m_CentreOfMassOffset{0.0f, 0.2f, 0.0f};
    CarDriveType m_CarDriveType = CarDriveType::RearWheelDrive;
    float _bodySteeringPower = DefaultBodySteeringPower;
    float _inertiaPower = DefaultInertiaPower;
    float m_ReverseTorque = 500.0f;
    float m_Downforce = 100.0f;
    float m_BrakeTorque = 20000.0f;
    float m_MaxHandbrakeTorque = 1e8f;  // replaced by the largest float at start
    float m_SlipLimit = 0.5f;
    float m_AirRotatePower = 20.0f;
    float _angleDisableControl = 75.0f;
    bool _isGrounded = false;
    float _torqueSpeedFactor = 0.0f;
    bool _allWheelsSkidding = false;
    float _maxSpeed = DefaultMaxSpeed;
    float _torque = DefaultTorque;
    glm::vec3 _lastTrackPosition{0.0f};
    CarInput _input;
};
