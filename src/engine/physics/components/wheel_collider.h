/*
 * Declares the wheel component, the spring and ground-hit values it works with, and the JSON
 * codecs that let its settings be loaded, saved and cloned. The public fields are plain data that
 * the simulation doesn't watch: after changing them, call ApplySettings, or Attach when `center`
 * or the body changed. Torques and steering go through setters instead and take effect without a
 * further call.
 */
#pragma once
// A raycast-suspension wheel with slip-curve tyre friction, hung from the nearest
// Rigidbody above it. Its transform (plus `center`) is the top of the suspension travel.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/wheel_desc.h"
#include "engine/physics/wheel_friction_curve.h"

namespace engine {

class Collider;
class Rigidbody;

using WheelFrictionCurve = physics::WheelFrictionCurve;

// Flattened into the spring, damper and target position of the wheel description by CopySettings.
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

// Filled by GetGroundHit only when it returns true. The default directions are unit axes, so an
// unfilled hit still holds usable vectors.
struct WheelHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 forwardDir{0.0f, 0.0f, 1.0f};
    glm::vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
    float force = 0.0f;
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};

class WheelCollider : public Component {
    SM_COMPONENT(WheelCollider, Component)
  public:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // Writing to these fields changes nothing in a running wheel until ApplySettings is called.
    float radius = 0.5f;
    float mass = 20.0f;
    float wheelDampingRate = 0.25f;
    float suspensionDistance = 0.3f;
    float forceAppPointDistance = 0.0f;
    glm::vec3 center{0.0f};
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::Forward();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::Sideways();

    // Returns the last value set, whether or not a wheel exists to receive it.
    float motorTorque() const { return _motorTorque; }
    void SetMotorTorque(float torque);
    float brakeTorque() const { return _brakeTorque; }
    void SetBrakeTorque(float torque);
    float steerAngle() const { return _steerAngle; }
    void SetSteerAngle(float degrees);

    bool isGrounded() const;
    bool GetGroundHit(WheelHit& hit) const;
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    float rpm() const;
    float sprungMass() const;
    Rigidbody* attachedRigidbody() const { return _body; }

    // Pushes changed settings (friction, spring, radius...) into the simulation.
    void ApplySettings();
    // Rebuilds the wheel from scratch on the nearest live body, keeping the torques and the steer
    // angle.
    void Attach();

  private:
    // The serialized settings into a simulation description.
    void CopySettings(physics::WheelDesc& d) const;
    // Null while unattached; the methods test it before they ask the world about the wheel.
    physics::WheelHandle _handle;
    // Not owned. Set by Attach and cleared by OnDisable together with the handle.
    Rigidbody* _body = nullptr;
    float _motorTorque = 0;
    float _brakeTorque = 0;
    float _steerAngle = 0;
};

// Friction curves and springs read from JSON objects with their field names.
template <>
struct FieldCodec<WheelFrictionCurve> {
    static constexpr const char* kind = "friction";
    // Keys missing from the JSON leave the matching members of v unchanged, so v must hold
    // sensible values beforehand.
    static void Read(WheelFrictionCurve& v, const Json& j, LoadContext& ctx);
    static Json Write(const WheelFrictionCurve& v, const SaveContext&);
    static void Copy(WheelFrictionCurve& d, const WheelFrictionCurve& s, const CloneContext&) {
        d = s;
    }
};
template <>
struct FieldCodec<JointSpring> {
    static constexpr const char* kind = "spring";
    static void Read(JointSpring& v, const Json& j, LoadContext& ctx);
    static Json Write(const JointSpring& v, const SaveContext&);
    static void Copy(JointSpring& d, const JointSpring& s, const CloneContext&) { d = s; }
};

}  // namespace engine
