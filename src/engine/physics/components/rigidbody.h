#pragma once
// A body moved by the physics: forces, gravity and contacts. Colliders on its object
// and on children without a body of their own form its shape.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/physics/body_desc.h"
#include "engine/physics/physics_types.h"

namespace engine {

using physics::ForceMode;

class Rigidbody : public Component {
    SM_COMPONENT(Rigidbody, Component)
  public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Makes the body now, while the component is still switched off, and keeps it out of
    // the simulation: switching the component on later allocates nothing (a panel that
    // comes loose in the middle of a race). Colliders prepared below attach to it.
    void Prepare();

    float mass() const { return _mass; }
    void SetMass(float mass);
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    float maxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    glm::vec3 centerOfMass() const;  // local
    void SetCenterOfMass(const glm::vec3& local);
    void ResetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;

    glm::vec3 position() const;
    glm::quat rotation() const;
    // Teleports (the transform follows at once).
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& r);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void WakeUp();

    physics::BodyHandle handle() const { return _handle; }
    // Re-attaches every collider and wheel below (after the shape changed, e.g. a new skin).
    void RebuildShape();

  private:
    friend class PhysicsSystem;
    physics::BodyDesc Desc() const;

    physics::BodyHandle _handle;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    float _maxAngularVelocity = 7.0f;
    bool _hasCustomCenterOfMass = false;
    glm::vec3 _centerOfMass{0.0f};
};

}  // namespace engine
