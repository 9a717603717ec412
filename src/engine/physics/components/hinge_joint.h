#pragma once
// Holds its object's Rigidbody to another body (or the world) about one axis.
#include "engine/core/component.h"
#include "engine/physics/hinge_desc.h"

namespace engine {

class Rigidbody;

class HingeJoint : public Component {
    SM_COMPONENT(HingeJoint, Component)
  public:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Makes the hinge now, switched off, between the object's prepared body and `holdTo`
    // (see Rigidbody::Prepare). When the component starts, it holds from where the bodies
    // are then, to `connectedBody` as it is then, and that allocates nothing as long as it
    // is the body prepared with.
    void Prepare(Rigidbody* holdTo);

    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    bool useLimits = false;
    float minLimit = 0, maxLimit = 0;
    bool useMotor = false;
    float motorTargetVelocity = 0, motorForce = 0;
    bool useSpring = false;
    float springForce = 0, springDamper = 0, springTargetPosition = 0;
    bool enableCollision = false;

    // Re-attaches the far side at run time (null: the world).
    void SetConnectedBody(Rigidbody* body);
    float angle() const;
    float velocity() const;
    void ApplySettings();

  private:
    physics::HingeDesc Desc(const Rigidbody& body) const;

    physics::HingeHandle _handle;
};

}  // namespace engine
